#include "plugins/dialog.h"

namespace marvoki::plugins::dialog {

namespace {
class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "dialog"; }
  bool invoke(shell::App&, shell::Invocation&) override { return false; }
};
}  // namespace

std::unique_ptr<shell::Plugin> init() { return std::make_unique<Plugin>(); }

}  // namespace marvoki::plugins::dialog
