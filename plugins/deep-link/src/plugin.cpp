#include <mutex>
#include <optional>

#include "plugins/deep_link.h"
#include "shell/context.h"
#include "shell/invocation.h"
#include "shell/json.h"
#include "url.h"

namespace marvoki::plugins::deep_link {

namespace {

constexpr const char* kEvent = "deep-link://new-url";

// The desktop schemes of the "deep-link" configuration; nothing when it has none.
std::optional<std::vector<std::string>> configured_schemes(const shell::App& app) {
  const shell::Json& config = app.context().plugins;
  auto it = config.find("deep-link");
  // No "deep-link" object gives nothing; an object without desktop schemes gives an empty list,
  // which matches no link, so then nothing is accepted.
  if (it == config.end() || !it->is_object()) return std::nullopt;
  std::vector<std::string> schemes;
  auto desktop = it->find("desktop");
  if (desktop != it->end() && desktop->is_object()) {
    auto list = desktop->find("schemes");
    if (list != desktop->end() && list->is_array()) {
      for (const auto& s : *list) {
        if (s.is_string()) schemes.push_back(s.get<std::string>());
      }
    }
  }
  return schemes;
}

class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "deep-link"; }

  // The process's own link becomes the current one; no page exists yet to be told.
  void setup(shell::App& app) override { accept(app, app.args(), false); }

  bool invoke(shell::App&, shell::Invocation& call) override {
    // Any other command name returns false without resolving the call.
    if (call.name != "get_current") return false;
    std::lock_guard lock(mutex_);
    // current_ holds zero or one link: empty resolves null, otherwise the page gets a one-element
    // list.
    if (current_.empty()) {
      call.resolver.resolve(nullptr);
    } else {
      call.resolver.resolve(current_);
    }
    return true;
  }

  void accept(shell::App& app, const std::vector<std::string>& args, bool announce) {
    auto schemes = configured_schemes(app);
    if (!schemes || args.size() != 2) return;
    auto url = parse_url(args[1]);
    if (!url) return;
    bool known = false;
    // parse_url lowercases the scheme while configured schemes are compared as written, so a
    // configured "Marvoki" never matches.
    for (const auto& s : *schemes) known = known || s == url->scheme;
    if (!known) return;
    {
      std::lock_guard lock(mutex_);
      current_ = {url->text};
    }
    // The event is emitted after the lock is released.
    if (announce) app.emit(kEvent, shell::Json::array({url->text}));
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> current_;
};

}  // namespace

std::unique_ptr<shell::Plugin> init() {
  return std::make_unique<Plugin>();
}

void handle(shell::App& app, const std::vector<std::string>& args) {
  // Yields null when the app has no "deep-link" plugin or it is of another type, and then nothing
  // happens.
  if (auto* plugin = dynamic_cast<Plugin*>(app.plugin("deep-link"))) {
    plugin->accept(app, args, true);
  }
}

}  // namespace marvoki::plugins::deep_link
