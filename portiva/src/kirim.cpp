#include "commands/kirim.h"

#include "commands/muatan.h"
#include "desktop/serial_port.h"
#include "shell/invocation.h"

namespace portiva::commands {

void kirim(shell::Invocation& call, const PluginContext& context) {
  SPortivaMuatanKirim muatan;
  try {
    muatan = read_muatan(call);
  } catch (const shell::ArgumentError& e) {
    call.resolver.reject(e.what());
    return;
  }
  context.state.get();
  // The page cannot tell a printed receipt from a lost one, so the outcome is not reported.
  desktop::send_receipt(desktop::device_path(muatan.alamat, context.roots), muatan.data,
                        context.roots);
  call.resolver.resolve(nullptr);
}

}  // namespace portiva::commands
