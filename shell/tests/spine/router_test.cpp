#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "shell/invocation.h"
#include "shell/testing/fake_app.h"

namespace shell {
namespace {

using testing::FakeApp;

// Records its set-up and its exit in a shared log; fails its set-up when asked to.
class Probe final : public Plugin {
 public:
  Probe(std::string name, std::vector<std::string>& log, bool fail = false)
      : name_(std::move(name)), log_(log), fail_(fail) {}
  std::string name() const override { return name_; }
  void setup(App&) override {
    log_.push_back(name_);
    if (fail_) throw SetupError("no device");
  }
  void on_exit(App&) override { log_.push_back(name_ + " exit"); }
  bool invoke(App& app, Invocation& call) override {
    if (call.name == "echo") {
      call.resolver.resolve(call.args);
    } else if (call.name == "twice") {
      call.resolver.resolve(1);
      call.resolver.resolve(2);
    } else if (call.name == "later") {
      auto r = std::make_shared<Resolver>(std::move(call.resolver));
      app.workers().spawn([r] { r->resolve("done"); });
    } else if (call.name == "drop") {
      Resolver gone = std::move(call.resolver);
    } else if (call.name == "arg") {
      call.resolver.resolve(call.string_arg("teks"));
    } else {
      return false;
    }
    return true;
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  bool fail_;
};

std::vector<std::unique_ptr<Plugin>> probes(std::vector<std::string>& log, int failing = -1) {
  std::vector<std::unique_ptr<Plugin>> list;
  for (int i = 0; i < 4; ++i) {
    list.push_back(std::make_unique<Probe>("p" + std::to_string(i), log, i == failing));
  }
  return list;
}

TEST(ExitHooks, TellEveryPluginThenTheDispatcherOnce) {
  std::vector<std::string> log;
  FakeApp app({}, {}, probes(log),
              Dispatcher([](App&, Invocation&) { return false; },
                         [&log](App&) { log.push_back("dispatcher exit"); }));
  app.run_exit_hooks();
  app.run_exit_hooks();
  EXPECT_EQ(log, (std::vector<std::string>{"p0 exit", "p1 exit", "p2 exit", "p3 exit",
                                           "dispatcher exit"}));
}

TEST(PluginSetup, RunsInRegistrationOrderAndStopsAtTheFirstFailure) {
  std::vector<std::string> log;
  FakeApp ok({}, {}, probes(log));
  ok.setup_plugins();
  EXPECT_EQ(log, (std::vector<std::string>{"p0", "p1", "p2", "p3"}));

  log.clear();
  FakeApp failing({}, {}, probes(log, 1));
  try {
    failing.setup_plugins();
    FAIL() << "set-up should fail";
  } catch (const BuildError& e) {
    EXPECT_NE(std::string(e.what()).find("p1"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("no device"), std::string::npos);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"p0", "p1"}));
}

TEST(Router, RoutesAndAnswersEveryCallExactlyOnce) {
  std::vector<std::string> log;
  bool dispatched = false;
  FakeApp app({}, {}, probes(log), [&](App&, Invocation& call) {
    if (call.name != "api") return false;
    dispatched = true;
    call.resolver.resolve("host");
    return true;
  });

  struct Case {
    std::string command, args;
    bool ok;
    Json value;
    std::string error;
  } cases[] = {
      {"plugin:p0|echo", R"({"a":[1,2]})", true, Json{{"a", {1, 2}}}, ""},
      {"plugin:p0|echo", "", true, Json::object(), ""},
      {"plugin:p2|twice", "{}", true, 1, ""},
      {"plugin:p3|later", "{}", true, "done", ""},
      {"plugin:p1|drop", "{}", false, nullptr, "call dropped without an answer"},
      {"plugin:p1|nope", "{}", false, nullptr, "Command nope not found"},
      {"plugin:absent|echo", "{}", false, nullptr, "plugin absent not found"},
      {"api", "{}", true, "host", ""},
      {"apix", "{}", false, nullptr, "Command apix not found"},
      {"plugin:p0|echo", "[1]", false, nullptr,
       "invalid args for command `echo`: expected a JSON object"},
      {"plugin:p0|echo", "{not json", false, nullptr,
       "invalid args for command `echo`: expected a JSON object"},
      {"plugin:p0|echo", std::string(100000, '[') + std::string(100000, ']'), false, nullptr,
       "invalid args for command `echo`: nested too deeply"},
      {"plugin:p0|arg", R"({"teks":5})", false, nullptr,
       "invalid args `teks` for command `arg`: invalid type: number, expected a string"},
      {"plugin:p0|arg", "{}", false, nullptr,
       "invalid args `teks` for command `arg`: command arg missing required key teks"},
  };
  for (const Case& c : cases) {
    CallResult r = app.call_text(c.command, c.args);
    EXPECT_EQ(r.ok, c.ok) << c.command << " " << r.error;
    if (c.ok) {
      EXPECT_EQ(r.value, c.value) << c.command;
    } else {
      EXPECT_EQ(r.error, c.error) << c.command;
    }
  }
  EXPECT_TRUE(dispatched);
}

TEST(Router, CallsFromAnotherOriginNeverReachAPluginOrTheDispatcher) {
  std::vector<std::string> log;
  bool dispatched = false;
  FakeApp app({}, {}, probes(log), [&](App&, Invocation&) { return dispatched = true; });
  CallResult host = app.call("api", Json::object(), acl::Origin::Remote);
  EXPECT_FALSE(host.ok);
  EXPECT_EQ(host.error, "Command api not allowed by ACL");
  EXPECT_FALSE(app.call("plugin:p0|echo", Json::object(), acl::Origin::Remote).ok);
  EXPECT_FALSE(dispatched);
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

TEST(WorkerPool, ABurstOfBlockingTasksRunsSideBySideAfterAnIdlePeriod) {
  WorkerPool pool;
  std::atomic<int> running{0}, peak{0}, done{0};
  auto task = [&] {
    int now = ++running;
    int seen = peak.load();
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    --running;
    ++done;
  };
  pool.spawn(task);  // leaves one idle worker behind
  while (done < 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  for (int i = 0; i < 8; ++i) pool.spawn(task);
  while (done < 9) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(peak.load(), 8);
}

// A finished task's captures are let go before the worker takes the pool's lock again: a
// capture whose release spawns (a resolver that answers when dropped) must not stop that worker,
// and with it every spawn after it.
TEST(WorkerPool, AFinishedTaskIsReleasedOutsideThePoolsLock) {
  auto* pool = new WorkerPool;
  std::promise<void> ran;
  std::shared_ptr<int> capture(new int(0), [pool, &ran](int* p) {
    delete p;
    pool->spawn([&ran] { ran.set_value(); });
  });
  pool->spawn([capture = std::move(capture)] {});
  const bool done =
      ran.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  EXPECT_TRUE(done) << "the task spawned while a capture was released never ran";
  if (done) delete pool;  // a pool whose worker is stuck would never end
}

}  // namespace
}  // namespace shell
