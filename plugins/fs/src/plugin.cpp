/*
 * Registers the fs plugin with the shell. invoke rejects watch and unwatch, looks every other name
 * up in the path and handle tables, and runs the command it finds on a worker. The plugin owns the
 * one Guard that all its commands share, and grant_path reaches that Guard through the app to add
 * paths at run time.
 */
#include "plugins/fs.h"

#include "commands.h"
#include "guard.h"
#include "shell/invocation.h"
#include "shell/worker_call.h"

namespace marvoki::plugins::fs {

namespace {
class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "fs"; }

  bool invoke(shell::App& app, shell::Invocation& call) override {
    if (call.name == "watch" || call.name == "unwatch") {
      call.resolver.reject("Command " + call.name + " is not supported on this platform");
      return true;
    }
    Command command = find(call.name);
    // Returning false reports the name as not handled by this plugin.
    if (!command) return false;
    shell::answer_on_worker(app, call, [this, &app, command](shell::Invocation& job) {
      // The job lambda captures the app by reference and this plugin's guard, so both must outlive
      // the worker call.
      Answer answer = command(Env{app, guard_}, job);
      if (auto* bytes = std::get_if<Bytes>(&answer)) {
        // Bytes answers carry a null JSON value with the content beside it under an empty key, so
        // the bytes are the whole value.
        return shell::CallResult::raw_with_bytes("null", std::move(bytes->data), "");
      }
      return shell::CallResult::success(std::move(std::get<shell::Json>(answer)));
    });
    return true;
  }

  void grant(const std::filesystem::path& path) { guard_.grant(path); }

 private:
  static Command find(const std::string& name) {
    // Path commands are searched first; a name in both tables would resolve to the path command.
    for (const auto* table : {&path_commands(), &handle_commands()}) {
      if (auto it = table->find(name); it != table->end()) return it->second;
    }
    return nullptr;
  }

  Guard guard_;
};
}  // namespace

std::unique_ptr<shell::Plugin> init() {
  return std::make_unique<Plugin>();
}

void grant_path(shell::App& app, const std::filesystem::path& path) {
  // Does nothing when no plugin named fs is loaded, or when it is not of this class.
  if (auto* plugin = dynamic_cast<Plugin*>(app.plugin("fs"))) plugin->grant(path);
}

}  // namespace marvoki::plugins::fs
