#include "commands/daftar_perangkat.h"

#include "desktop/port_list.h"
#include "shell/invocation.h"

namespace portiva::commands {

std::string device_list_json(const std::vector<std::string>& names) {
  std::string text = "{\"data\":[";
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string name =
        shell::Json(names[i]).dump(-1, ' ', false, shell::Json::error_handler_t::replace);
    if (i > 0) text += ',';
    text += "{\"nama\":" + name + ",\"alamat\":" + name + "}";
  }
  text += "]}";
  return text;
}

void daftar_perangkat(shell::Invocation& call, const PluginContext& context) {
  context.state.get();
  // Answered as the text itself: a shell::Json object would sort `alamat` before `nama`.
  call.resolver.resolve_json_text(device_list_json(desktop::list_ports(context.roots)));
}

}  // namespace portiva::commands
