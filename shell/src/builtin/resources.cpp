/*
 * Handles the single command "close" of the "resources" group, releasing one resource id through
 * the app's resource table. Every other name returns false.
 */
#include <limits>

#include "builtin/builtin_plugins.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/json.h"

namespace shell::builtin {

namespace {
// close: drops the page's hold on any resource (an open file, a store, an update).
class ResourcesPlugin final : public Plugin {
 public:
  std::string name() const override { return "resources"; }
  bool invoke(App& app, Invocation& call) override {
    if (call.name != "close") return false;
    const Json& rid = call.arg("rid");
    // The id must be a JSON integer within 0..2^32-1 before get<uint32_t> narrows it, so -1 or
    // 4294967296 is an argument error instead of wrapping to some other id.
    if (!rid.is_number_integer() || rid.get<std::int64_t>() < 0 ||
        rid.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
      throw ArgumentError(call.argument_error("rid", "expected a resource id"));
    }
    // A close that finds nothing open rejects the call but still returns true, since the command
    // itself was found.
    if (!app.resources().close(rid.get<std::uint32_t>())) {
      call.resolver.reject("resource id " + std::to_string(rid.get<std::uint32_t>()) +
                           " is not open (unknown or already closed)");
      return true;
    }
    call.resolver.resolve(nullptr);
    return true;
  }
};
}  // namespace

std::unique_ptr<Plugin> make_resources_plugin() {
  return std::make_unique<ResourcesPlugin>();
}

}  // namespace shell::builtin
