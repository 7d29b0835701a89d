#include "acl/text.h"

#include "shell/json.h"

namespace shell::acl {

std::string utf8_lossy(std::string_view text) {
  // The JSON writer already knows how to replace invalid sequences; reading its output back
  // gives the repaired text.
  std::string quoted = Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
  return Json::parse(quoted).get<std::string>();
}

}  // namespace shell::acl
