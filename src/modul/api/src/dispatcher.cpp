#include "modul/api.h"

namespace marvoki::api {

bool command_dispatcher(shell::App&, shell::Invocation& call) { return call.command == "api" && false; }

}  // namespace marvoki::api
