/*
 * Builds the host's api dispatcher from the live build's options.
 */
#include "call.h"
#include "modul/api.h"
#include "shell/builder.h"

namespace marvoki::api {

shell::Dispatcher command_dispatcher() {
  return dispatcher_with(production_options);
}

}  // namespace marvoki::api
