#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/forward.h"
#include "shell/paths.h"
#include "shell/resources.h"
#include "shell/worker_pool.h"

namespace shell {

// A window of the running application as the plugins see it. Main thread only.
class Window {
 public:
  virtual ~Window() = default;
  virtual std::string label() const = 0;
  virtual std::string title() const = 0;
  virtual bool is_fullscreen() const = 0;
  virtual void set_fullscreen(bool on) = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_minimized() const = 0;
  virtual bool is_visible() const = 0;
  virtual bool is_focused() const = 0;
  virtual bool is_decorated() const = 0;
  virtual bool is_resizable() const = 0;
  virtual double scale_factor() const = 0;
  struct Size {
    int width = 0, height = 0;
  };
  virtual Size inner_size() const = 0;  // physical pixels
  virtual Size outer_size() const = 0;
  virtual Size inner_position() const = 0;
  virtual Size outer_position() const = 0;
  // The native toplevel (a GtkWindow* on Linux) for dialogs that need a parent; may be null.
  virtual void* native_handle() const = 0;
};

// The running application as plugins and commands see it.
class App {
 public:
  virtual ~App() = default;

  virtual const Context& context() const = 0;
  virtual const Paths& paths() const = 0;
  virtual WorkerPool& workers() = 0;
  virtual ResourceTable& resources() = 0;

  // Runs fn on the main thread (later, from the event loop). Callable from any thread.
  virtual void run_on_main(std::function<void()> fn) = 0;

  // Sends an event with a JSON payload to every web view. Callable from any thread.
  virtual void emit(const std::string& event, const Json& payload) = 0;

  // Ends the event loop with this exit code (from any thread). Plugins' on_exit run first.
  virtual void exit(int code) = 0;

  // Runs every plugin's on_exit (releasing what a new instance needs), starts the program
  // again with the same arguments and ends this process with code 0.
  virtual void restart() = 0;

  virtual Plugin* plugin(std::string_view name) = 0;
  virtual Window* window(std::string_view label) = 0;

  // Program path and its arguments as given on the command line (argv[0] first).
  virtual const std::vector<std::string>& args() const = 0;
};

}  // namespace shell
