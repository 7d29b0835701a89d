#include "plugin.h"

#include <string_view>

#include "daftar_perangkat.h"
#include "kirim.h"
#include "shell/worker_call.h"

namespace marvoki::plugins::portiva {

namespace {
using Command = shell::CallResult (*)(const shell::Invocation&, const DeviceRoots&);

// Exact names only: "Kirim" or "kirim " is an unknown command.
Command find_command(std::string_view name) {
  if (name == "kirim") return kirim;
  if (name == "daftar_perangkat") return daftar_perangkat;
  return nullptr;
}

class Plugin final : public shell::Plugin {
 public:
  explicit Plugin(DeviceRoots roots)
      : roots_(std::make_shared<const DeviceRoots>(std::move(roots))) {}

  std::string name() const override { return "portiva"; }

  // Both commands run on a worker: a device may take seconds to open or to take the bytes.
  bool invoke(shell::App& app, shell::Invocation& call) override {
    Command command = find_command(call.name);
    if (!command) return false;
    shell::answer_on_worker(app, call, [command, roots = roots_](shell::Invocation& job) {
      return command(job, *roots);
    });
    return true;
  }

 private:
  std::shared_ptr<const DeviceRoots> roots_;
};
}  // namespace

std::unique_ptr<shell::Plugin> make_plugin(DeviceRoots roots) {
  return std::make_unique<Plugin>(std::move(roots));
}

}  // namespace marvoki::plugins::portiva
