/*
 * Answers the "app" command group from the context's identity, plus a few fixed answers. Each
 * handled command resolves at once with one value. Any other name returns false, so the router
 * reports "Command ... not found".
 */
#include "shell/app.h"

#include "builtin/builtin_plugins.h"
#include "shell/context.h"
#include "shell/invocation.h"

namespace shell::builtin {

namespace {
// The shell version this host reports as the version of the shell itself.
constexpr const char* kShellVersion = "1.0.0";

class AppPlugin final : public Plugin {
 public:
  std::string name() const override { return "app"; }
  bool invoke(App& app, Invocation& call) override {
    const Context& ctx = app.context();
    if (call.name == "version") {
      call.resolver.resolve(ctx.identity.version);
    } else if (call.name == "name") {
      call.resolver.resolve(ctx.identity.product_name);
    } else if (call.name == "identifier") {
      call.resolver.resolve(ctx.identity.identifier);
    } else if (call.name == "shell_version") {
      call.resolver.resolve(kShellVersion);
    } else if (call.name == "bundle_type") {
      // bundle_type is answered with null.
      call.resolver.resolve(nullptr);
    } else if (call.name == "supports_multiple_windows") {
      call.resolver.resolve(true);
    } else if (call.name == "register_listener" || call.name == "remove_listener") {
      // Listener commands are accepted and resolved with null; nothing is recorded.
      call.resolver.resolve(nullptr);
    } else {
      return false;
    }
    return true;
  }
};
}  // namespace

std::unique_ptr<Plugin> make_app_plugin() { return std::make_unique<AppPlugin>(); }

}  // namespace shell::builtin
