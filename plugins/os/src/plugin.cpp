#include "plugins/os.h"

namespace marvoki::plugins::os {

namespace {
class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "os"; }
  bool invoke(shell::App&, shell::Invocation& call) override {
    static const std::pair<const char*, const char*> kCommands[] = {
        {"platform", "platform"},
        {"arch", "arch"},
        {"family", "family"},
        {"os_type", "type"},
        {"version", "version"},
        {"locale", "locale"},
        {"exe_extension", "exe_extension"},
    };
    for (const auto& [command, fact] : kCommands) {
      if (call.name == command) {
        call.resolver.resolve(page_facts()[fact]);
        return true;
      }
    }
    return false;
  }
};
}  // namespace

std::unique_ptr<shell::Plugin> init() {
  return std::make_unique<Plugin>();
}

}  // namespace marvoki::plugins::os
