// The hand-over under load, in one process: the running instance's server on a GLib loop of its
// own thread, second starts as threads, and raw sockets standing in for stalled ones.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <set>
#include <thread>

#include "client.h"
#include "message.h"
#include "server.h"
#include "shell/testing/temp_folder.h"
#include "unix_socket.h"

namespace marvoki::plugins::single_instance {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A connection that connects and then says nothing, as a stalled second start would.
UniqueFd silent_connection(const fs::path& socket) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  auto address = socket_address(socket);
  EXPECT_EQ(::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)), 0);
  return fd;
}

// The running instance's server, served by a loop on its own thread.
class RunningInstance {
 public:
  explicit RunningInstance(const fs::path& socket) {
    server_ = HandOverServer::start(socket, [this](std::string data) {
      std::lock_guard lock(mutex_);
      received_.insert(std::move(data));
      return true;
    });
    loop_ = g_main_loop_new(nullptr, FALSE);
    thread_ = std::thread([this] { g_main_loop_run(loop_); });
  }
  ~RunningInstance() {
    g_main_loop_quit(loop_);
    thread_.join();
    server_.reset();
    g_main_loop_unref(loop_);
  }
  bool started() const { return server_ != nullptr; }
  std::multiset<std::string> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  std::unique_ptr<HandOverServer> server_;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::multiset<std::string> received_;
};

// What a second start sends: its link, then `extra` in arguments of at most 120 KiB each (one
// command-line argument holds at most 128 KiB).
std::string second_start(int n, std::size_t extra = 0) {
  std::vector<std::string> args{"marvoki",
                                "marvoki://dunaro.id/marvoki/masuk?km=" + std::to_string(n)};
  for (; extra > 0; extra -= std::min<std::size_t>(extra, 120 << 10)) {
    args.emplace_back(std::min<std::size_t>(extra, 120 << 10), 'a' + static_cast<char>(n % 26));
  }
  return encode_hand_over("/home/kasir", args);
}

// The data part of a message, as the running instance hands it on.
std::string data_of(const std::string& message) {
  return message.substr(kHeaderSize);
}

// `n` second starts at once, the i-th with the link of second_start(i); what each came to.
std::vector<SendResult> start_at_once(const fs::path& socket, int n) {
  std::vector<std::future<SendResult>> starts;
  for (int i = 0; i < n; ++i) {
    starts.push_back(std::async(std::launch::async, [&socket, i] {
      return send_to_running_instance(socket, second_start(i));
    }));
  }
  std::vector<SendResult> results;
  for (auto& s : starts) results.push_back(s.get());
  return results;
}

// A running instance on a socket in a fresh folder, for the tests that load it with second starts.
class RunningInstanceUnderLoad : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(running.started()); }

  shell::testing::TempFolder dir{"marvoki-si"};
  const fs::path socket = dir.path() / "siw";
  RunningInstance running{socket};
};

TEST_F(RunningInstanceUnderLoad,
       EverySecondStartOfAConnectFloodIsDeliveredAndCountedOnlyOnItsAnswer) {
  // Stalled connections come first, and give up while the second starts are under way.
  std::vector<UniqueFd> stalled;
  for (int i = 0; i < 8; ++i) stalled.push_back(silent_connection(socket));
  constexpr int kStarts = 40;
  auto results = std::async(std::launch::async, [&] { return start_at_once(socket, kStarts); });
  std::this_thread::sleep_for(300ms);
  stalled.clear();

  EXPECT_EQ(results.get(), std::vector<SendResult>(kStarts, SendResult::Delivered));
  EXPECT_EQ(running.received().size(), static_cast<std::size_t>(kStarts));
}

TEST_F(RunningInstanceUnderLoad, StalledClientsHoldBackNoSecondStartAndEachLinkArrivesOnce) {
  // 200 connections that stay stalled for the whole test: half say nothing, half stop inside a
  // message.
  std::vector<UniqueFd> stalled;
  const std::string started = second_start(999).substr(0, kHeaderSize + 10);
  for (int i = 0; i < 200; ++i) {
    stalled.push_back(silent_connection(socket));
    if (i % 2) ::send(stalled.back().get(), started.data(), started.size(), MSG_NOSIGNAL);
  }

  constexpr int kStarts = 40;
  EXPECT_EQ(start_at_once(socket, kStarts),
            std::vector<SendResult>(kStarts, SendResult::Delivered));
  auto received = running.received();
  EXPECT_EQ(received.size(), static_cast<std::size_t>(kStarts));
  for (int i = 0; i < kStarts; ++i) EXPECT_EQ(received.count(data_of(second_start(i))), 1u) << i;
}

TEST_F(RunningInstanceUnderLoad, AHandOverAsLargeAsACommandLineIsTakenAndALargerOneRefused) {
  const std::string large = second_start(1, 1258291);  // 1.2 MiB
  EXPECT_EQ(send_to_running_instance(socket, large), SendResult::Delivered);
  const std::string largest = second_start(2, 6u << 20);  // all that a command line holds
  EXPECT_EQ(send_to_running_instance(socket, largest), SendResult::Delivered);
  EXPECT_EQ(running.received(), (std::multiset<std::string>{data_of(large), data_of(largest)}));

  // Refused at once, without trying again: the running instance answered.
  const SendLimits patient{500ms, 60s, 60s, 20ms};
  auto start = Clock::now();
  EXPECT_EQ(send_to_running_instance(socket, second_start(3, kMaxDataSize), patient),
            SendResult::Refused);
  EXPECT_LT(Clock::now() - start, 30s);
  EXPECT_EQ(running.received().size(), 2u);
}

// A listener on the socket whose first `unread` connections are closed unread; the next one gets
// `answer` (or nothing at all when `answer` is empty).
struct Listener {
  UniqueFd fd;
  std::thread thread;
  std::atomic<int> connections = 0;
  std::atomic<int> messages = 0;
  Listener(const fs::path& socket, int unread, std::optional<std::uint32_t> answer) {
    fd = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    auto address = socket_address(socket);
    EXPECT_EQ(::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)), 0);
    EXPECT_EQ(::listen(fd.get(), 16), 0);
    thread = std::thread([this, unread, answer] {
      for (;;) {
        UniqueFd c(::accept(fd.get(), nullptr, nullptr));
        if (!c) return;
        if (++connections <= unread) continue;
        char buffer[4096];
        if (::recv(c.get(), buffer, sizeof buffer, 0) > 0) ++messages;
        if (!answer) {
          std::this_thread::sleep_for(700ms);  // longer than the client waits
          continue;
        }
        std::string reply;
        put_u32(reply, *answer);
        ::send(c.get(), reply.data(), reply.size(), MSG_NOSIGNAL);
      }
    });
  }
  ~Listener() {
    ::shutdown(fd.get(), SHUT_RDWR);
    thread.join();
  }
};

TEST(HandOverLoad, ASecondStartRetriesWhatWasClosedUnreadButNeverSendsTwice) {
  const SendLimits limits{300ms, 2000ms, 500ms, 20ms};
  const std::string message = encode_hand_over("", {"marvoki", "marvoki://x"});
  struct Case {
    const char* what;
    int unread;
    std::optional<std::uint32_t> answer;
    SendResult result;
    int connections, messages;
  } cases[] = {
      {"closed unread twice, then answered", 2, kAnswer, SendResult::Delivered, 3, 1},
      {"read but never answered", 0, std::nullopt, SendResult::NotAnswered, 1, 1},
      {"answered with something else", 0, 7u, SendResult::NotAnswered, 1, 1},
  };
  for (const auto& c : cases) {
    shell::testing::TempFolder dir("marvoki-si");
    Listener listener(dir.path() / "siw", c.unread, c.answer);
    EXPECT_EQ(send_to_running_instance(dir.path() / "siw", message, limits), c.result) << c.what;
    EXPECT_EQ(listener.connections, c.connections) << c.what;
    EXPECT_EQ(listener.messages, c.messages) << c.what;
  }

  // Nobody there for the whole time: an ordinary start, after the retries.
  shell::testing::TempFolder dir("marvoki-si");
  auto start = Clock::now();
  EXPECT_EQ(send_to_running_instance(dir.path() / "siw", message, limits), SendResult::NoListener);
  auto took = Clock::now() - start;
  EXPECT_GE(took, limits.refused_for);
  EXPECT_LT(took, limits.retry_for);
}

// CPU time this process has used so far.
std::chrono::microseconds cpu_used() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto us = [](const timeval& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
  };
  return us(u.ru_utime) + us(u.ru_stime);
}

TEST(HandOverLoad, OutOfDescriptorsTheRunningInstanceRestsAndTakesTheQueuedStartLater) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        shell::testing::TempFolder dir("marvoki-si");
        RunningInstance running(dir.path() / "siw");
        if (!running.started()) std::_Exit(2);
        UniqueFd waiting = silent_connection(dir.path() / "siw");
        std::string message = encode_hand_over("", {"marvoki", "marvoki://x"});
        if (::send(waiting.get(), message.data(), message.size(), MSG_NOSIGNAL) < 0) std::_Exit(3);
        // No descriptor left for accept: the lowest free number becomes the limit.
        int lowest = ::dup(0);
        ::close(lowest);
        rlimit old{};
        getrlimit(RLIMIT_NOFILE, &old);
        rlimit tight = old;
        tight.rlim_cur = static_cast<rlim_t>(lowest);
        setrlimit(RLIMIT_NOFILE, &tight);
        auto before = cpu_used();
        std::this_thread::sleep_for(600ms);
        auto spent = cpu_used() - before;
        setrlimit(RLIMIT_NOFILE, &old);
        if (spent > 200ms) std::_Exit(4);  // the loop spun on the failing accept
        for (auto until = Clock::now() + 3s; Clock::now() < until;) {
          if (running.received().size() == 1) std::_Exit(0);
          std::this_thread::sleep_for(20ms);
        }
        std::_Exit(5);  // the queued start was never taken
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace marvoki::plugins::single_instance
