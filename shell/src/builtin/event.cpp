#include <atomic>

#include "builtin/builtin_plugins.h"
#include "shell/app.h"
#include "shell/invocation.h"

namespace shell::builtin {

namespace {
// Page listeners live in the page itself (its bridge client keeps the handlers); the host hands
// out ids and delivers every emitted event to every web view.
class EventPlugin final : public Plugin {
 public:
  std::string name() const override { return "event"; }
  bool invoke(App& app, Invocation& call) override {
    if (call.name == "listen") {
      call.string_arg("event");
      call.resolver.resolve(next_id_++);
    } else if (call.name == "unlisten") {
      call.string_arg("event");
      call.resolver.resolve(nullptr);
    } else if (call.name == "emit" || call.name == "emit_to") {
      std::string event = call.string_arg("event");
      const Json* payload = call.optional_arg("payload");
      app.emit(event, payload ? *payload : Json(nullptr));
      call.resolver.resolve(nullptr);
    } else {
      return false;
    }
    return true;
  }

 private:
  std::atomic<std::uint32_t> next_id_{1};
};
}  // namespace

std::unique_ptr<Plugin> make_event_plugin() { return std::make_unique<EventPlugin>(); }

}  // namespace shell::builtin
