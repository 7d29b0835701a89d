/*
 * Runs plugins and commands in a test with no real window or event loop: FakeApp stands in for the
 * host, queuing main-thread work instead of running it and recording emitted events and the exit
 * code. A test routes a call through call_request, which gives the router a resolver backed by a
 * promise. It then polls the future every 5 ms and drains the queue between polls, so work posted
 * back to the main thread runs on the test's own thread. The single FakeWindow answers to the
 * label "main" and keeps only its fullscreen flag as state.
 */
#pragma once
// A running application without windows, for unit tests of plugins and commands.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "shell/core.h"

namespace shell::testing {

class FakeWindow final : public Window {
 public:
  std::string label() const override { return "main"; }
  std::string title() const override { return "Marvoki"; }
  bool is_fullscreen() const override { return fullscreen; }
  void set_fullscreen(bool on) override { fullscreen = on; }
  bool is_maximized() const override { return false; }
  bool is_minimized() const override { return false; }
  bool is_visible() const override { return true; }
  bool is_focused() const override { return true; }
  bool is_decorated() const override { return true; }
  bool is_resizable() const override { return true; }
  double scale_factor() const override { return 1.0; }
  Size inner_size() const override { return {800, 600}; }
  Size outer_size() const override { return {800, 600}; }
  Size inner_position() const override { return {0, 0}; }
  Size outer_position() const override { return {0, 0}; }
  void* native_handle() const override { return nullptr; }
  // The one changeable field: set_fullscreen writes it and is_fullscreen reads it back, so a test
  // can check a command's effect on the window.
  bool fullscreen = false;
};

class FakeApp : public AppCore {
 public:
  explicit FakeApp(Context context = {}, Paths paths = {},
                   std::vector<std::unique_ptr<Plugin>> plugins = {}, Dispatcher dispatcher = {},
                   std::vector<std::string> args = {"marvoki"})
      : AppCore(std::move(context), std::move(paths), std::move(plugins), std::move(dispatcher),
                std::move(args)) {}

  // Queues rather than runs: nothing posted here executes until drain is called, normally from
  // call_request's wait loop.
  void run_on_main(std::function<void()> fn) override {
    std::lock_guard lock(mutex_);
    main_queue_.push_back(std::move(fn));
    cv_.notify_all();
  }
  // Records each emit in order of arrival, with its payload, for the test to inspect afterwards.
  void emit(const std::string& event, const Json& payload) override {
    std::lock_guard lock(mutex_);
    events.emplace_back(event, payload);
    cv_.notify_all();
  }
  void exit(int code) override {
    std::lock_guard lock(mutex_);
    exit_code = code;
    cv_.notify_all();
  }
  // Any label other than "main" gives nullptr, as an unknown window would.
  Window* window(std::string_view label) override {
    return label == "main" ? &main_window : nullptr;
  }

  // Runs queued main-thread work until none is left.
  void drain() {
    // The lock is released before fn runs, so a task may queue more work. That work runs in the
    // same drain, because the loop stops only once it finds the queue empty.
    for (;;) {
      std::function<void()> fn;
      {
        std::lock_guard lock(mutex_);
        if (main_queue_.empty()) return;
        fn = std::move(main_queue_.front());
        main_queue_.pop_front();
      }
      fn();
    }
  }

  // Routes one call as the bridge would and waits (up to timeout) for its answer.
  CallResult call(const std::string& command, const Json& args = Json::object(),
                  acl::Origin origin = acl::Origin::App,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    // The arguments are turned into text so the call takes the same path as one coming from the
    // page.
    return call_text(command, args.dump(), origin, timeout);
  }
  CallResult call_text(const std::string& command, const std::string& args_json,
                       acl::Origin origin = acl::Origin::App,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    // Window and webview labels are both "main", matching the only window the fake offers, so ACL
    // entries are checked against that label.
    return call_request({command, args_json, origin, "main", "main"}, timeout);
  }
  // A call with byte arguments beside its JSON text, as the page's Uint8Array arguments come.
  CallResult call_with_bytes(const std::string& command, const Json& args,
                             std::map<std::string, std::string> bytes,
                             std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    return call_request({command, args.dump(), acl::Origin::App, "main", "main", std::move(bytes)},
                        timeout);
  }
  // The answer's `value` is the value as the page receives it (ready JSON text parsed, bytes put
  // in place); `json_text` and `bytes` stay as they came.
  CallResult call_request(CallRequest request, std::chrono::milliseconds timeout) {
    // The promise sits behind a shared_ptr because the sink is a std::function, which must be
    // copyable, while std::promise is not.
    auto promise = std::make_shared<std::promise<CallResult>>();
    auto future = promise->get_future();
    route(std::move(request),
          Resolver([promise](CallResult r) { promise->set_value(std::move(r)); }));
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // Polls instead of waiting outright: an answer that needs main-thread work only arrives once
    // drain runs it. With the default 10 s timeout, a call that is never answered becomes a
    // failure result instead of hanging the test.
    while (future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
      drain();
      if (std::chrono::steady_clock::now() > deadline) {
        return CallResult::failure("test: no answer within the time-out");
      }
    }
    CallResult result = future.get();
    // Only successes are rewritten: page_value folds ready JSON text and bytes into value, while a
    // failure keeps its error text as it came.
    if (result.ok) result.value = page_value(result);
    return result;
  }

  std::vector<std::pair<std::string, Json>> events;
  // Empty until exit is called; afterwards it holds the last code passed.
  std::optional<int> exit_code;
  FakeWindow main_window;

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> main_queue_;
};

}  // namespace shell::testing
