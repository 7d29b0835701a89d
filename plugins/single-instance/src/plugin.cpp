#include "plugins/single_instance.h"

namespace marvoki::plugins::single_instance {

namespace {
class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "single-instance"; }
  bool invoke(shell::App&, shell::Invocation&) override { return false; }
};
}  // namespace

std::unique_ptr<shell::Plugin> init(Callback) { return std::make_unique<Plugin>(); }

}  // namespace marvoki::plugins::single_instance
