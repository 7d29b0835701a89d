/*
 * Answers each os command with one field of page_facts, recomputed on every call. The same facts
 * are placed in the page as a script.
 */
#include "plugins/os.h"
#include "shell/invocation.h"

namespace marvoki::plugins::os {

namespace {
class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "os"; }
  bool invoke(shell::App&, shell::Invocation& call) override {
    // Maps command names to fact keys. Only os_type differs from its key, and reads "type".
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

  // The facts are in the page before its own script runs (window.__MARVOKI__.os), as data.
  std::vector<std::string> page_scripts() const override {
    // The facts are serialised twice. The first dump gives JSON text, and dumping that string
    // again makes a quoted JavaScript string literal, so the facts enter the script only as data
    // through JSON.parse.
    shell::Json text = page_facts().dump();
    return {"(() => { const m = window.__MARVOKI__; if (m) Object.assign(m.os, JSON.parse(" +
            text.dump() + ")); })();"};
  }
};
}  // namespace

std::unique_ptr<shell::Plugin> init() {
  return std::make_unique<Plugin>();
}

}  // namespace marvoki::plugins::os
