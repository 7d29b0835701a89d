#include "plugins/process.h"

#include "shell/app.h"
#include "shell/invocation.h"

namespace marvoki::plugins::process {

namespace {
class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "process"; }
  bool invoke(shell::App& app, shell::Invocation& call) override {
    if (call.name != "restart") return false;
    // Answered first: the page may get the answer before the process ends, never after.
    call.resolver.resolve(nullptr);
    app.restart();
    return true;
  }
};
}  // namespace

std::unique_ptr<shell::Plugin> init() {
  return std::make_unique<Plugin>();
}

}  // namespace marvoki::plugins::process
