#include "lib/dispatcher.h"

#include <string_view>

#include "commands/daftar_perangkat.h"
#include "commands/kirim.h"
#include "shell/app.h"
#include "shell/invocation.h"

namespace portiva {

namespace {
using Command = void (*)(shell::Invocation&, const PluginContext&);

Command find_command(std::string_view name) {
  if (name == "kirim") return commands::kirim;
  if (name == "daftar_perangkat") return commands::daftar_perangkat;
  return nullptr;
}
}  // namespace

bool portiva_command_dispatcher(shell::App& app, shell::Invocation& call,
                                const std::shared_ptr<const PluginContext>& context) {
  Command command = find_command(call.name);
  if (!command) return false;
  // The pool takes copyable tasks, so the call travels behind a shared pointer. Should the task
  // end without answering, the resolver's destructor still answers the call once.
  auto owned = std::make_shared<shell::Invocation>(std::move(call));
  app.workers().spawn([command, owned, context] { command(*owned, *context); });
  return true;
}

}  // namespace portiva
