#include "portiva/portiva.h"

namespace portiva {

namespace {
class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "portiva"; }
  bool invoke(shell::App&, shell::Invocation&) override { return false; }
};
}  // namespace

std::unique_ptr<shell::Plugin> init() { return std::make_unique<Plugin>(); }

}  // namespace portiva
