// A running application with only the single-instance and deep-link plugins and a GLib main loop,
// started as a real process by the tests. It writes what the page would see to standard output:
// - "ready": set-up finished; this process runs;
// - "handed <n> <bytes>": a hand-over of n arguments and that many bytes in all arrived (only
//   with PROBE_REPORT_HAND_OVERS set);
// - "current <json>": the answer of plugin:deep-link|get_current, on the input line "current";
// - "event <name> <json>": an event sent to the page;
// - "later plugin set up": a plugin registered after the two was set up;
// and ends with code 0 on the input line "quit" or on SIGTERM.
#include <glib-unix.h>
#include <glib.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "plugins/deep_link.h"
#include "plugins/single_instance.h"
#include "shell/testing/fake_app.h"

namespace {

namespace p = marvoki::plugins;

class ProbeApp final : public shell::testing::FakeApp {
 public:
  using FakeApp::FakeApp;
  void emit(const std::string& event, const shell::Json& payload) override {
    std::printf("event %s %s\n", event.c_str(), payload.dump().c_str());
    std::fflush(stdout);
  }
};

class LaterPlugin final : public shell::Plugin {
 public:
  std::string name() const override { return "later"; }
  void setup(shell::App&) override {
    std::printf("later plugin set up\n");
    std::fflush(stdout);
  }
  bool invoke(shell::App&, shell::Invocation&) override { return false; }
};

struct Probe {
  ProbeApp* app;
  GMainLoop* loop;
  std::string input;
};

void quit(Probe& probe) {
  probe.app->run_exit_hooks();
  g_main_loop_quit(probe.loop);
}

gboolean on_stdin(int fd, GIOCondition, gpointer data) {
  auto& probe = *static_cast<Probe*>(data);
  char buffer[256];
  ssize_t n = read(fd, buffer, sizeof(buffer));
  if (n <= 0) {
    quit(probe);
    return G_SOURCE_REMOVE;
  }
  probe.input.append(buffer, static_cast<std::size_t>(n));
  for (auto nl = probe.input.find('\n'); nl != std::string::npos; nl = probe.input.find('\n')) {
    std::string line = probe.input.substr(0, nl);
    probe.input.erase(0, nl + 1);
    if (line == "current") {
      auto r = probe.app->call("plugin:deep-link|get_current");
      std::printf("current %s\n", r.ok ? r.value.dump().c_str() : r.error.c_str());
      std::fflush(stdout);
    } else if (line == "quit") {
      quit(probe);
      return G_SOURCE_REMOVE;
    }
  }
  return G_SOURCE_CONTINUE;
}

gboolean on_term(gpointer data) {
  quit(*static_cast<Probe*>(data));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  shell::Context context;
  context.identity = {"Marvoki", "0.4.3", "com.dunaro.marvoki"};
  context.plugins["deep-link"] = {{"desktop", {{"schemes", {"marvoki"}}}}};
  shell::Paths paths;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) paths.runtime = runtime;

  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  const bool report = std::getenv("PROBE_REPORT_HAND_OVERS") != nullptr;
  plugins.push_back(p::single_instance::init(
      [report](shell::App& app, std::vector<std::string> args, std::string cwd) {
        if (report) {
          std::size_t bytes = cwd.size();
          for (const auto& a : args) bytes += a.size();
          std::printf("handed %zu %zu\n", args.size(), bytes);
          std::fflush(stdout);
        }
        p::deep_link::handle(app, args);
      }));
  plugins.push_back(p::deep_link::init());
  plugins.push_back(std::make_unique<LaterPlugin>());
  ProbeApp app(std::move(context), std::move(paths), std::move(plugins), shell::Dispatcher{},
               std::vector<std::string>(argv, argv + argc));
  app.setup_plugins();

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  Probe probe{&app, loop, {}};
  g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), on_stdin, &probe);
  g_unix_signal_add(SIGTERM, on_term, &probe);
  std::printf("ready\n");
  std::fflush(stdout);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
