#include "kirim.h"

#include "muatan.h"
#include "serial_port.h"
#include "shell/invocation.h"

namespace marvoki::plugins::portiva {

shell::CallResult kirim(const shell::Invocation& call, const DeviceRoots& roots) {
  SPortivaMuatanKirim muatan = read_muatan(call);
  // The page cannot tell a printed receipt from a lost one, so the outcome is not reported.
  send_receipt(device_path(muatan.alamat, roots), muatan.data, roots);
  return shell::CallResult::success(nullptr);
}

}  // namespace marvoki::plugins::portiva
