#include "daftar_perangkat.h"

#include "port_list.h"
#include "shell/invocation.h"

namespace marvoki::plugins::portiva {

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

shell::CallResult daftar_perangkat(const shell::Invocation&, const DeviceRoots& roots) {
  // Answered as the text itself: a shell::Json object would sort `alamat` before `nama`.
  return shell::CallResult::raw(device_list_json(list_ports(roots)));
}

}  // namespace marvoki::plugins::portiva
