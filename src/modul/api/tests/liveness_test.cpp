// Calls to a server that drips its reply must leave the host's local commands their workers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "fake_host.h"
#include "fixture.h"
#include "plugins/portiva.h"
#include "plugins/store.h"
#include "shell/testing/temp_folder.h"

namespace api_test {
namespace {

using namespace std::chrono_literals;
using shell::Json;

constexpr std::size_t kStalled = 200;
constexpr int kPoolThreads = 64;  // the most workers the host's pool starts

// Headers at once, then one byte of the body every 500 ms: the call is alive, never done.
RawReply dripping(const ReceivedRequest&) {
  RawReply reply = raw("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
  reply.more = []() -> std::optional<std::string> {
    std::this_thread::sleep_for(500ms);
    return std::string("1");
  };
  return reply;
}

template <class Ready>
bool wait_until(Ready ready, std::chrono::seconds limit) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

TEST(ApiLiveness, StoreAndPrinterAnswerWhileManyCallsStall) {
  shell::testing::TempFolder home("marvoki-api");
  auto backend = std::make_unique<LoopbackBackend>(dripping);
  shell::Paths paths;
  paths.data = paths.local_data = home.path();
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  plugins.push_back(marvoki::plugins::store::init());
  plugins.push_back(marvoki::plugins::portiva::init());
  auto options = backend->options();
  shell::testing::FakeApp app(shell::Context{}, paths, std::move(plugins),
                              marvoki::api::dispatcher_with([options] { return options; }));
  app.setup_plugins();

  std::atomic<std::size_t> answered{0};
  for (std::size_t i = 0; i < kStalled; ++i) {
    app.route({"api", R"({"alamat":"/marvoki/utama/unduh-laporan","muatan":{},"kuki":""})"},
              shell::Resolver([&answered](shell::CallResult) { ++answered; }));
  }
  EXPECT_TRUE(wait_until([&] { return backend->server().requests().size() == kStalled; }, 20s))
      << backend->server().requests().size() << " calls reached the server";

  shell::CallResult store = app.call("plugin:store|load", {{"path", "json.json"}}, {}, 1s);
  ASSERT_TRUE(store.ok) << store.error;
  shell::CallResult got =
      app.call("plugin:store|get", {{"rid", store.value}, {"key", "MesinCetak"}}, {}, 1s);
  EXPECT_TRUE(got.ok) << got.error;
  EXPECT_EQ(got.value, Json::array({nullptr, false}));
  shell::CallResult kirim =
      app.call("plugin:portiva|kirim",
               {{"muatan", {{"alamat", "ttyMARVOKI-tiada"}, {"data", {27, 64}}}}}, {}, 1s);
  EXPECT_TRUE(kirim.ok) << kirim.error;
  EXPECT_EQ(answered, 0u);

  backend.reset();  // the stalled calls end as failed sends
  EXPECT_TRUE(wait_until([&] { return answered == kStalled; }, 30s)) << answered;
}

TEST(ApiLiveness, ShortRepliesAreAnsweredWhileEveryWorkerIsBusy) {
  LoopbackBackend backend([](const ReceivedRequest&) { return http_reply(200, R"({"ok":1})"); });
  auto owner = app_sending_with(backend.options());
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  for (int i = 0; i < kPoolThreads; ++i) owner->workers().spawn([released] { released.wait(); });

  std::promise<shell::CallResult> answered;
  owner->route({"api", R"({"alamat":"/x","kuki":""})"},
               shell::Resolver([&](shell::CallResult r) { answered.set_value(std::move(r)); }));
  auto future = answered.get_future();
  bool ready = future.wait_for(20s) == std::future_status::ready;
  release.set_value();
  ASSERT_TRUE(ready);
  EXPECT_EQ(answer_value(future.get()),
            Json::parse(R"({"body":{"ok":1},"header":[],"status":200})"));
}

// A call whose reply is still on its way when its app ends (as the program ends: exit hooks, the
// task run time stopped, the app destroyed) must be answered by its exit, and nothing may run for
// it once the reply arrives: its completion uses the app's pool and a resolver whose sink is the
// app's. A call asked for once the exit has begun is answered without being sent.
TEST(ApiLiveness, ACallStillRunningWhenItsAppEndsCallsNothingBackAfterIt) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  const std::string body = "\"" + std::string(20000, 'a') + "\"";  // answered on a worker
  LoopbackBackend backend([released, body](const ReceivedRequest&) {
    RawReply reply = raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                         std::to_string(body.size()) + "\r\n\r\n");
    auto sent = std::make_shared<bool>(false);
    reply.more = [released, body, sent]() -> std::optional<std::string> {
      if (*sent) return std::nullopt;
      released.wait();
      *sent = true;
      return body;
    };
    return reply;
  });
  // The server's thread waits on the release: it is given before the server ends, at the latest.
  bool let_go = false;
  auto let_go_now = [&] {
    if (!std::exchange(let_go, true)) release.set_value();
  };
  struct AtEnd {
    std::function<void()> run;
    ~AtEnd() { run(); }
  } at_end{let_go_now};

  std::atomic<bool> app_gone{false};
  std::atomic<int> while_there{0}, after_it{0};
  auto app = app_sending_with(backend.options());
  auto send_one = [&] {
    app->route({"api", R"({"alamat":"/x","kuki":""})"},
               shell::Resolver([&](shell::CallResult) { ++(app_gone ? after_it : while_there); }));
  };
  send_one();
  ASSERT_TRUE(wait_until([&] { return backend.server().requests().size() == 1; }, 20s));

  app->run_exit_hooks();  // the program never destroys its app: the exit must end the call
  EXPECT_EQ(while_there, 1);
  send_one();  // asked for after the exit: answered at once, never sent
  EXPECT_EQ(while_there, 2);
  EXPECT_TRUE(app->stop_tasks(5s));
  app.reset();
  app_gone = true;
  EXPECT_EQ(backend.server().requests().size(), 1u);

  let_go_now();
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(after_it, 0);
}

}  // namespace
}  // namespace api_test
