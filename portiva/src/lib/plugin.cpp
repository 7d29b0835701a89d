/*
 * Wraps the device roots in one shared PluginContext that set-up and every dispatched call use;
 * init builds the roots and make_plugin builds the plugin around them.
 */
#include "lib/plugin.h"

#include <cstdlib>

#include "lib/context.h"
#include "lib/dispatcher.h"
#include "lib/setup.h"
#include "portiva/portiva.h"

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

std::unique_ptr<shell::Plugin> init() {
  desktop::DeviceRoots roots;
#ifdef PORTIVA_E2E_ROOTS
  // End-to-end builds only: the suite presents a fixture machine whose port is a pty.
  roots.pty_is_serial = true;
  // An unset or empty variable keeps the default root.
  if (const char* sys = std::getenv("MARVOKI_E2E_SYSFS_ROOT"); sys && *sys) roots.sys = sys;
  if (const char* dev = std::getenv("MARVOKI_E2E_DEV_ROOT"); dev && *dev) roots.dev = dev;
#endif
  return make_plugin(std::move(roots));
}

}  // namespace portiva
