#include "call.h"
#include "modul/api.h"
#include "shell/invocation.h"

namespace marvoki::api {

bool command_dispatcher(shell::App& app, shell::Invocation& call) {
  if (call.command != "api") return false;
  return dispatch(app, call, production_options());
}

}  // namespace marvoki::api
