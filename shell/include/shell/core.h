#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/acl.h"
#include "shell/app.h"
#include "shell/builder.h"
#include "shell/context.h"
#include "shell/plugin.h"
#include "shell/resolver.h"

namespace shell {

// One page call as the bridge receives it, before admission.
struct CallRequest {
  std::string command;
  std::string args_json;  // the page's named arguments as JSON text (must be an object)
  acl::Origin origin = acl::Origin::App;
  std::string window = "main";
  std::string webview = "main";
  // Byte arguments that came beside the JSON text, by argument name.
  std::map<std::string, std::string> bytes = {};
};

// The platform-independent half of a running application: context, folders, workers, resources,
// plugins and the command router. A platform backend derives from it and adds the windows, the
// event loop and event delivery.
class AppCore : public App {
 public:
  AppCore(Context context, Paths paths, std::vector<std::unique_ptr<Plugin>> plugins,
          Dispatcher dispatcher, std::vector<std::string> args);
  ~AppCore() override;

  // Sets every plugin up in order; throws BuildError naming the plugin at the first failure.
  void setup_plugins();

  // Admission and routing of one page call; the resolver gets exactly one answer.
  void route(CallRequest request, Resolver resolver);

  // Every plugin's on_exit, then the dispatcher's, once.
  void run_exit_hooks();

  // The page-world scripts of every plugin, in registration order.
  std::vector<std::string> plugin_page_scripts() const;

  const Context& context() const override { return context_; }
  const Paths& paths() const override { return paths_; }
  WorkerPool& workers() override;  // throws std::logic_error once stop_tasks has run
  ResourceTable& resources() override { return resources_; }
  Plugin* plugin(std::string_view name) override;
  const std::vector<std::string>& args() const override { return args_; }
  void restart() override;

  // Ends the process once the event loop has ended: the tasks still queued or running finish
  // first (a store save the page asked for just before closing), for at most `grace`, so that
  // nothing torn down at exit is still in use by one; past it the process ends without running
  // any exit-time destructor.
  static constexpr std::chrono::seconds kExitGrace{5};
  [[noreturn]] void end_process(int code, std::chrono::milliseconds grace = kExitGrace);

  // Ends the task run time: what is queued or running finishes (tasks that those spawn on the
  // pool they were given too), and workers() answers no more. True when every task ended within
  // `grace`; otherwise the rest go on ending on a thread of their own.
  bool stop_tasks(std::chrono::milliseconds grace);

 protected:
  Context context_;
  Paths paths_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  std::vector<std::string> args_;
  std::shared_ptr<WorkerPool> workers_;
  ResourceTable resources_;
  // After the pool, so that it is destroyed before it: what the dispatcher keeps going hands work
  // to the pool.
  Dispatcher dispatcher_;
  bool exited_ = false;
};

}  // namespace shell
