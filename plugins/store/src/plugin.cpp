#include "plugins/store.h"

namespace marvoki::plugins::store {

namespace {
class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "store"; }
  bool invoke(shell::App&, shell::Invocation&) override { return false; }
};
}  // namespace

std::unique_ptr<shell::Plugin> init() { return std::make_unique<Plugin>(); }

}  // namespace marvoki::plugins::store
