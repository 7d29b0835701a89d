#include "lib/plugin.h"

#include "lib/context.h"
#include "lib/dispatcher.h"
#include "lib/setup.h"

namespace portiva {

namespace {
class Plugin final : public shell::Plugin {
 public:
  explicit Plugin(desktop::DeviceRoots roots)
      : context_(std::make_shared<PluginContext>(std::move(roots))) {}

  std::string name() const override { return "portiva"; }

  void setup(shell::App& app) override { portiva_setup(app, context_->state); }

  bool invoke(shell::App& app, shell::Invocation& call) override {
    return portiva_command_dispatcher(app, call, context_);
  }

 private:
  std::shared_ptr<PluginContext> context_;
};
}  // namespace

std::unique_ptr<shell::Plugin> make_plugin(desktop::DeviceRoots roots) {
  return std::make_unique<Plugin>(std::move(roots));
}

}  // namespace portiva
