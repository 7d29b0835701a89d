#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/forward.h"

namespace shell {

// Thrown by a plugin's set-up to stop the build of the application.
struct SetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A shell plugin. Registered on the builder, set up in registration order while the application
// is built; receives the admitted calls "plugin:<name>|<command>" on the main thread.
class Plugin {
 public:
  virtual ~Plugin() = default;

  // The identifier the plugin is registered under ("store").
  virtual std::string name() const = 0;

  // Called once while the application is built, before any window exists. Throw SetupError (or
  // any std::exception) to fail the build.
  virtual void setup(App& app) { (void)app; }

  // Handles one admitted call on the main thread. Returns false (leaving the call untouched)
  // when the plugin has no such command; the bridge then fails the call with
  // "Command <name> not found". A plugin that returns true owns the call's resolver and must
  // answer it exactly once, from any thread (long work goes to app.workers()).
  virtual bool invoke(App& app, Invocation& call) = 0;

  // Scripts placed in every page at document start (page world, top frame only).
  virtual std::vector<std::string> page_scripts() const { return {}; }

  // Called once on the main thread when the application exits or restarts.
  virtual void on_exit(App& app) { (void)app; }
};

}  // namespace shell
