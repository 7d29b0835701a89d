#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "shell/forward.h"
#include "shell/plugin.h"

namespace shell {

// The host's handler of its own (non-plugin) commands. `invoke` returns false to leave a call
// unhandled. `on_exit`, when set, is told of the exit as the plugins are (after their on_exit,
// once, on the main thread): a handler that keeps work going past its calls ends it there.
struct Dispatcher {
  using Invoke = std::function<bool(App&, Invocation&)>;
  using Exit = std::function<void(App&)>;

  Dispatcher() = default;
  // A handler of calls alone, with nothing to end at exit.
  template <class Handler>
  requires std::is_constructible_v<Invoke, Handler> Dispatcher(Handler handler)
      : invoke(std::move(handler)) {}  // implicit: a handler is one
  Dispatcher(Invoke handler, Exit exit_hook)
      : invoke(std::move(handler)), on_exit(std::move(exit_hook)) {}

  Invoke invoke;
  Exit on_exit;
};

// A built application, ready to run its event loop.
class Application {
 public:
  virtual ~Application() = default;
  // Runs the event loop on the calling (main) thread; creates the windows when the loop is
  // ready. Returns the loop's exit code.
  virtual int run() = 0;
  virtual App& app() = 0;
  // Ends the process with the loop's code once run() has returned (AppCore::end_process).
  // Does not return.
  virtual void leave(int code) = 0;
};

// Thrown by Builder::build when a plugin's set-up fails.
struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The process's command line (program path first), read by the shell, not by the host.
std::vector<std::string> process_arguments();

class Builder {
 public:
  Builder();
  ~Builder();
  // Records a plugin; set-up happens in build(), in registration order.
  Builder& plugin(std::unique_ptr<Plugin> plugin);
  Builder& invoke_handler(Dispatcher dispatcher);
  // Builds the application for this platform. Sets the plugins up one after the other and stops
  // at the first failure (BuildError). The shell reads the process's own command line.
  std::unique_ptr<Application> build(Context context);

  // For tests and other backends: what build() hands to the platform.
  std::vector<std::unique_ptr<Plugin>> take_plugins() { return std::move(plugins_); }
  Dispatcher take_dispatcher() { return std::move(dispatcher_); }

 private:
  std::vector<std::unique_ptr<Plugin>> plugins_;
  Dispatcher dispatcher_;
};

}  // namespace shell
