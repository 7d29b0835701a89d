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
#include "unix_socket.h"

namespace marvoki::plugins::single_instance {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "marvoki-si-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~Folder() { fs::remove_all(path); }
};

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
  std::set<std::string> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  std::unique_ptr<HandOverServer> server_;
  GMainLoop* loop_ = nullptr;
  std::thread thread_;
  std::mutex mutex_;
  std::set<std::string> received_;
};

TEST(HandOverLoad, EverySecondStartOfAConnectFloodIsDeliveredAndCountedOnlyOnItsAnswer) {
  Folder dir;
  const fs::path socket = dir.path / "siw";
  RunningInstance running(socket);
  ASSERT_TRUE(running.started());

  // Stalled connections take every place in service first.
  std::vector<UniqueFd> stalled;
  for (int i = 0; i < 8; ++i) stalled.push_back(silent_connection(socket));

  constexpr int kStarts = 40;
  std::vector<std::future<SendResult>> starts;
  for (int i = 0; i < kStarts; ++i) {
    starts.push_back(std::async(std::launch::async, [&socket, i] {
      std::string link = "marvoki://dunaro.id/marvoki/masuk?km=" + std::to_string(i);
      return send_to_running_instance(socket, encode_hand_over("", {"marvoki", link}));
    }));
  }
  std::this_thread::sleep_for(300ms);
  stalled.clear();  // the stalled ones give up; the queued ones get their turn

  int delivered = 0;
  for (auto& s : starts) delivered += s.get() == SendResult::Delivered;
  EXPECT_EQ(delivered, kStarts);
  EXPECT_EQ(running.received().size(), static_cast<std::size_t>(kStarts));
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
    Folder dir;
    Listener listener(dir.path / "siw", c.unread, c.answer);
    EXPECT_EQ(send_to_running_instance(dir.path / "siw", message, limits), c.result) << c.what;
    EXPECT_EQ(listener.connections, c.connections) << c.what;
    EXPECT_EQ(listener.messages, c.messages) << c.what;
  }

  // Nobody there for the whole time: an ordinary start, after the retries.
  Folder dir;
  auto start = Clock::now();
  EXPECT_EQ(send_to_running_instance(dir.path / "siw", message, limits), SendResult::NoListener);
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
        Folder dir;
        RunningInstance running(dir.path / "siw");
        if (!running.started()) std::_Exit(2);
        UniqueFd waiting = silent_connection(dir.path / "siw");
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
