#include "builtin/builtin_plugins.h"
#include "shell/invocation.h"

namespace shell::builtin {

namespace {
// A command group the table admits that this platform does not offer: every command answers
// with a clear error instead of "not found", so the page can tell the two apart.
class Unsupported final : public Plugin {
 public:
  explicit Unsupported(std::string name) : name_(std::move(name)) {}
  std::string name() const override { return name_; }
  bool invoke(App&, Invocation& call) override {
    call.resolver.reject("Command " + call.name + " is not supported on this platform");
    return true;
  }

 private:
  std::string name_;
};
}  // namespace

std::unique_ptr<Plugin> make_unsupported_plugin(const char* name) {
  return std::make_unique<Unsupported>(name);
}

}  // namespace shell::builtin
