/*
 * Routes the plugin's notification commands to a Service that talks to the desktop notification
 * daemon. invoke checks arguments on the calling thread and throws ArgumentError before anything
 * is queued. It then hands service work to later, which answers from a worker so a slow bus never
 * blocks the caller. Commands with no desktop counterpart are answered at once, and setup renames
 * the Service after the app's product.
 */
#include <memory>

#include "plugins/notification.h"
#include "service.h"
#include "shell/app.h"
#include "shell/context.h"
#include "shell/invocation.h"
#include "shell/json.h"
#include "shell/worker_call.h"

namespace marvoki::plugins::notification::embedded {
extern const unsigned char permission_script[];
extern const std::size_t permission_script_size;
}  // namespace marvoki::plugins::notification::embedded

namespace marvoki::plugins::notification {

namespace {

using shell::Json;

struct Message {
  std::string title;
  std::string body;
};

// {title, body?} of a notification's options.
Message read_message(const shell::Invocation& call, const Json& options, const char* key) {
  // Every failure names key, so an error from any batch entry reports "notifications", not the
  // entry's index.
  auto bad = [&](const char* reason) {
    return shell::ArgumentError(call.argument_error(key, reason));
  };
  if (!options.is_object()) throw bad("expected an object with a `title`");
  auto title = options.find("title");
  if (title == options.end() || !title->is_string()) throw bad("`title` must be text");
  Message m{title->get<std::string>(), {}};
  // A missing or null body leaves the body empty, so {title:"t"} and {title:"t", body:null} show
  // the same notification; any other non-text body is refused.
  if (auto body = options.find("body"); body != options.end() && !body->is_null()) {
    if (!body->is_string()) throw bad("`body` must be text");
    m.body = body->get<std::string>();
  }
  return m;
}

class Plugin final : public shell::Plugin {
 public:
  std::string name() const override { return "notification"; }

  void setup(shell::App& app) override {
    const std::string& product = app.context().identity.product_name;
    // An empty product name falls back to the built-in default, the same name service_ starts
    // with.
    service_ = std::make_shared<Service>(product.empty() ? "Marvoki" : product);
  }

  std::vector<std::string> page_scripts() const override {
    return {std::string(reinterpret_cast<const char*>(embedded::permission_script),
                        embedded::permission_script_size)};
  }

  bool invoke(shell::App& app, shell::Invocation& call) override {
    const std::string& n = call.name;
    if (n == "is_permission_granted") {
      later(app, call, [](Service& s) { return Json(s.available()); });
    } else if (n == "request_permission" || n == "permission_state" || n == "check_permissions") {
      // All three names share one answer: "granted" exactly when the probe succeeds; nothing is
      // actually asked of the user.
      later(app, call, [](Service& s) { return Json(s.available() ? "granted" : "denied"); });
    } else if (n == "notify" || n == "show") {
      // Parsed before queuing so a bad argument rejects the call synchronously; m is captured by
      // copy because invoke returns before the worker runs.
      Message m = read_message(call, call.arg("options"), "options");
      later(app, call, [m](Service& s) {
        s.show(m.title, m.body);
        return Json(nullptr);
      });
    } else if (n == "batch") {
      const Json& list = call.arg("notifications");
      if (!list.is_array()) {
        throw shell::ArgumentError(call.argument_error("notifications", "expected a list"));
      }
      std::vector<Message> messages;
      // Every entry is checked before any is shown, so one bad entry rejects the whole batch and
      // nothing reaches the desktop.
      for (const auto& options : list)
        messages.push_back(read_message(call, options, "notifications"));
      later(app, call, [messages](Service& s) {
        // show's result is dropped; the call resolves to null even if delivery failed.
        for (const auto& m : messages) s.show(m.title, m.body);
        return Json(nullptr);
      });
    } else if (n == "get_active" || n == "get_pending" || n == "list_channels") {
      call.resolver.resolve(Json::array());  // nothing is scheduled or grouped on this desktop
    } else if (n == "cancel" || n == "remove_active" || n == "create_channel" ||
               n == "delete_channel" || n == "register_action_types") {
      call.resolver.resolve(nullptr);
    } else if (n == "register_listener") {
      call.resolver.reject("notification: listeners are not supported on this platform");
    } else {
      // Any other name is not this plugin's command; true means the call has been answered or
      // queued.
      return false;
    }
    return true;
  }

 private:
  // Answers with work's value, computed on a worker: the service may be slow or missing.
  void later(shell::App& app, shell::Invocation& call, std::function<Json(Service&)> work) {
    // The lambda copies the shared_ptr, keeping the Service alive for the worker even if setup
    // replaces service_ meanwhile.
    shell::answer_on_worker(
        app, call, [service = service_, work = std::move(work)] { return work(*service); });
  }

  // Initialized here so invoke works even before setup runs.
  std::shared_ptr<Service> service_ = std::make_shared<Service>("Marvoki");
};

}  // namespace

std::unique_ptr<shell::Plugin> init() {
  return std::make_unique<Plugin>();
}

}  // namespace marvoki::plugins::notification
