/*
 * Builds the opener plugin, which places the embedded link script in every page and serves
 * open_url and reveal_item_in_dir. Each command is checked on the calling thread, so bad input is
 * rejected at once. Only then is the work handed to the Desktop on a worker through
 * shell::answer_on_worker, where a thrown error becomes the call's error text. The worker lambdas
 * copy the shared_ptr, which keeps the Desktop alive while they run.
 */
#include <filesystem>
#include <system_error>

#include "desktop.h"
#include "plugins/opener.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/scope.h"
#include "shell/worker_call.h"

namespace marvoki::plugins::opener::embedded {
extern const unsigned char link_script[];
extern const std::size_t link_script_size;
}  // namespace marvoki::plugins::opener::embedded

namespace marvoki::plugins::opener {

// Copies exactly link_script_size bytes, so the result does not depend on a terminating zero.
std::string link_script() {
  return {reinterpret_cast<const char*>(embedded::link_script), embedded::link_script_size};
}

namespace {

// Returns a reference, so the case with no table needs a static empty scope that outlives the
// call. With a table, the opener's global scope is used.
const shell::acl::Scope& opener_scope(const shell::App& app) {
  static const shell::acl::Scope none;
  const auto* table = app.context().acl;
  return table ? table->global_scope("opener") : none;
}

class Plugin final : public shell::Plugin {
 public:
  explicit Plugin(std::shared_ptr<Desktop> desktop) : desktop_(std::move(desktop)) {}

  std::string name() const override { return "opener"; }

  std::vector<std::string> page_scripts() const override { return {link_script()}; }

  bool invoke(shell::App& app, shell::Invocation& call) override {
    if (call.name == "open_url") {
      std::string url = call.string_arg("url");
      // Any "with" argument is refused before the address is checked, so the reply names the
      // unsupported option rather than the scope.
      if (call.optional_arg("with")) {
        call.resolver.reject("opener: opening with a chosen program is not supported");
        return true;
      }
      if (!shell::url_allowed(opener_scope(app), url)) {
        // The echoed address is cut to 200 characters, which keeps an oversized input out of the
        // error text.
        call.resolver.reject("Not allowed to open url " + url.substr(0, 200));
        return true;
      }
      shell::answer_on_worker(app, call, [desktop = desktop_, url] { desktop->open_uri(url); });
      return true;
    }
    if (call.name == "reveal_item_in_dir") {
      std::filesystem::path path = call.string_arg("path");
      // symlink_status counts a dangling link as existing. With ec, a lookup error gives an
      // unknown status that exists() reports as false instead of throwing. An empty path already
      // fails is_absolute.
      std::error_code ec;
      if (!path.is_absolute() ||
          !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        call.resolver.reject("opener: no such file: " + path.string().substr(0, 200));
        return true;
      }
      shell::answer_on_worker(app, call, [desktop = desktop_, path] { desktop->reveal(path); });
      return true;
    }
    // false tells the shell that this command is not handled by this plugin.
    return false;
  }

 private:
  std::shared_ptr<Desktop> desktop_;
};

}  // namespace

std::unique_ptr<shell::Plugin> make_plugin(std::shared_ptr<Desktop> desktop) {
  return std::make_unique<Plugin>(std::move(desktop));
}

std::unique_ptr<shell::Plugin> init() {
  return make_plugin(gio_desktop());
}

}  // namespace marvoki::plugins::opener
