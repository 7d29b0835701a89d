/*
 * Holds the running application's context, paths, plugins, dispatcher and worker pool, and routes
 * each page call to its handler. route asks the ACL for admission, splits
 * "plugin:<name>|<command>" names, and parses and checks the JSON arguments. It then gives the
 * Invocation to the named plugin, or for plain names to the app's dispatcher; each failure along
 * the way becomes a rejection. Built-in plugins are added before the app's own, so a name lookup
 * finds a built-in first. Exit hooks run at most once, whether reached through restart or
 * otherwise.
 */
#include "shell/core.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <stdexcept>
#include <thread>

#include "builtin/builtin_plugins.h"
#include "shell/invocation.h"
#include "shell/json_input.h"

namespace shell {

namespace {
constexpr std::string_view kPluginPrefix = "plugin:";

// Without an ACL table, only calls whose origin is App are admitted.
acl::Admission admit(const Context& context, const CallRequest& request) {
  if (context.acl) {
    return context.acl->admit(request.command, request.window, request.webview, request.origin);
  }
  acl::Admission a;
  a.admitted = request.origin == acl::Origin::App;
  if (!a.admitted) a.error = "Command " + request.command + " not allowed by ACL";
  return a;
}
}  // namespace

AppCore::AppCore(Context context, Paths paths, std::vector<std::unique_ptr<Plugin>> plugins,
                 Dispatcher dispatcher, std::vector<std::string> args)
    : context_(std::move(context)),
      paths_(std::move(paths)),
      args_(std::move(args)),
      workers_(std::make_shared<WorkerPool>()),
      dispatcher_(std::move(dispatcher)) {
  plugins_.push_back(builtin::make_app_plugin());
  plugins_.push_back(builtin::make_event_plugin());
  plugins_.push_back(builtin::make_window_plugin());
  plugins_.push_back(builtin::make_path_plugin());
  plugins_.push_back(builtin::make_resources_plugin());
  for (const char* name : {"menu", "tray", "image", "webview"}) {
    plugins_.push_back(builtin::make_unsupported_plugin(name));
  }
  for (auto& p : plugins) plugins_.push_back(std::move(p));
}

AppCore::~AppCore() = default;

// Plugins are set up in order; the first failure is wrapped in a BuildError and the rest are not
// set up.
void AppCore::setup_plugins() {
  for (auto& p : plugins_) {
    try {
      p->setup(*this);
    } catch (const std::exception& e) {
      throw BuildError("plugin " + p->name() + " failed to set up: " + e.what());
    }
  }
}

Plugin* AppCore::plugin(std::string_view name) {
  for (auto& p : plugins_) {
    if (p->name() == name) return p.get();
  }
  return nullptr;
}

std::vector<std::string> AppCore::plugin_page_scripts() const {
  std::vector<std::string> scripts;
  for (const auto& p : plugins_) {
    for (auto& s : p->page_scripts()) scripts.push_back(std::move(s));
  }
  return scripts;
}

// Exceptions are swallowed so that one failing hook cannot stop the other plugins' hooks or the
// dispatcher's.
void AppCore::run_exit_hooks() {
  if (exited_) return;
  exited_ = true;
  for (auto& p : plugins_) {
    try {
      p->on_exit(*this);
    } catch (...) {
    }
  }
  if (dispatcher_.on_exit) {
    try {
      dispatcher_.on_exit(*this);
    } catch (...) {
    }
  }
}

// The child starts a new session and execs /proc/self/exe with the saved arguments, leaving with
// 127 if exec fails. argv points into args_, which outlives the call.
void AppCore::restart() {
  run_exit_hooks();
  std::vector<char*> argv;
  for (auto& a : args_) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (fork() == 0) {
    setsid();
    execv("/proc/self/exe", argv.data());
    _exit(127);
  }
  exit(0);  // the application's: ends the event loop, and run() then the process
}

WorkerPool& AppCore::workers() {
  if (!workers_) throw std::logic_error("the task run time has ended");
  return *workers_;
}

// workers_ is moved out, so later calls to workers() throw. The pool is released on a detached
// thread so the wait can be bounded by grace. Returns true only if every task finished in time.
bool AppCore::stop_tasks(std::chrono::milliseconds grace) {
  std::shared_ptr<WorkerPool> pool = std::move(workers_);
  if (!pool) return true;
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ended = done->get_future();
  // The pool's destructor waits for its tasks; a task that outlasts the grace keeps this thread.
  std::thread([pool = std::move(pool), done]() mutable {
    pool.reset();
    done->set_value();
  }).detach();
  return ended.wait_for(grace) == std::future_status::ready;
}

void AppCore::end_process(int code, std::chrono::milliseconds grace) {
  bool idle = stop_tasks(grace);
  // Output is flushed first because _exit skips the flushing that std::exit does.
  std::fflush(nullptr);
  if (idle) std::exit(code);
  _exit(code);  // a task still runs: no exit-time destructor may pull anything from under it
}

void AppCore::route(CallRequest request, Resolver resolver) {
  acl::Admission admission = admit(context_, request);
  if (!admission.admitted) {
    resolver.reject(admission.error);
    return;
  }

  Invocation call;
  call.command = request.command;
  call.window = request.window;
  call.webview = request.webview;
  call.acl = std::move(admission.entries);
  // "plugin:fs|read_file" gives plugin "fs" and name "read_file". "plugin:fs|a|b" gives name "a",
  // with the text after the second bar ignored. "plugin:fs" gives an empty name.
  bool is_plugin = call.command.rfind(kPluginPrefix, 0) == 0;
  if (is_plugin) {
    std::string rest = call.command.substr(kPluginPrefix.size());
    auto bar = rest.find('|');
    call.plugin = rest.substr(0, bar);
    if (bar != std::string::npos) {
      auto next = rest.find('|', bar + 1);
      call.name = rest.substr(bar + 1, next == std::string::npos ? next : next - bar - 1);
    }
  } else {
    call.name = call.command;
  }

  // Missing arguments count as "{}". Nesting depth is checked before parsing, and a parse failure
  // becomes null, which fails the object check.
  std::string_view text = request.args_json.empty() ? "{}" : std::string_view(request.args_json);
  if (json_nests_deeper_than(text)) {
    resolver.reject("invalid args for command `" + call.name + "`: nested too deeply");
    return;
  }
  call.args = parse_json_input(text).value_or(nullptr);
  if (!call.args.is_object()) {
    resolver.reject("invalid args for command `" + call.name + "`: expected a JSON object");
    return;
  }
  // An argument name cannot arrive both as bytes and inside the JSON.
  for (const auto& entry : request.bytes) {
    if (call.args.contains(entry.first)) {
      resolver.reject(call.argument_error(entry.first, "given as bytes and as JSON"));
      return;
    }
  }
  call.bytes = std::move(request.bytes);

  // The resolver moves into the call only after every check; earlier rejections use it directly.
  call.resolver = std::move(resolver);
  try {
    if (is_plugin) {
      Plugin* target = plugin(call.plugin);
      if (!target) {
        call.resolver.reject("plugin " + call.plugin + " not found");
        return;
      }
      if (!target->invoke(*this, call)) {
        call.resolver.reject("Command " + call.name + " not found");
      }
      return;
    }
    if (!dispatcher_.invoke || !dispatcher_.invoke(*this, call)) {
      call.resolver.reject("Command " + call.name + " not found");
    }
  } catch (const std::exception& e) {
    call.resolver.reject(e.what());
  }
}

}  // namespace shell
