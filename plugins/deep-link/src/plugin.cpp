#include "plugins/deep_link.h"

namespace marvoki::plugins::deep_link {

namespace {
class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "deep-link"; }
  bool invoke(shell::App&, shell::Invocation&) override { return false; }
};
}  // namespace

std::unique_ptr<shell::Plugin> init() { return std::make_unique<Plugin>(); }

}  // namespace marvoki::plugins::deep_link

namespace marvoki::plugins::deep_link {
void handle(shell::App&, const std::vector<std::string>&) {}
}  // namespace marvoki::plugins::deep_link
