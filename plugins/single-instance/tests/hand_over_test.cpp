#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "child.h"
#include "message.h"
#include "shell/testing/temp_folder.h"
#include "unix_socket.h"

namespace marvoki::plugins::single_instance {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using namespace std::chrono_literals;

constexpr const char* kLink = "marvoki://dunaro.id/marvoki/masuk?km=k1";

// Each test gets its own runtime folder, so the instances of one test meet only each other.
class SingleInstance : public ::testing::Test {
 protected:
  std::unique_ptr<Child> start(std::vector<std::string> args, fs::path cwd = {},
                               std::vector<std::string> env = {}) {
    args.insert(args.begin(), SINGLE_INSTANCE_PROBE);
    env.push_back("XDG_RUNTIME_DIR=" + runtime_.string());
    return std::make_unique<Child>(args, cwd.empty() ? runtime_ : cwd, env);
  }

  // Starts the running instance and waits until it runs.
  std::unique_ptr<Child> start_running(std::vector<std::string> args = {},
                                       std::vector<std::string> env = {}) {
    auto c = start(std::move(args), {}, std::move(env));
    EXPECT_EQ(c->read_line(), "later plugin set up");
    EXPECT_EQ(c->read_line(), "ready");
    return c;
  }

  // A second start: it must end with 0 without setting up any later plugin.
  void hand_over(std::vector<std::string> args, fs::path cwd = {}) {
    auto second = start(std::move(args), std::move(cwd));
    EXPECT_EQ(second->wait(), 0);
    EXPECT_EQ(second->read_line(100ms), std::nullopt) << "the second start went on";
  }

  // A start becomes the running instance and takes the link of the next start.
  void expect_a_new_running_instance() {
    auto next = start_running();
    hand_over({kLink});
    EXPECT_EQ(next->read_line(), std::string("event deep-link://new-url [\"") + kLink + "\"]");
  }

  // The running instance's current link; fails on any event seen before it.
  std::string current(Child& running) {
    running.write_line("current");
    auto line = running.read_line();
    EXPECT_TRUE(line && line->rfind("current ", 0) == 0) << line.value_or("(nothing)");
    return line ? line->substr(std::string("current ").size()) : "";
  }

  fs::path socket_path() const { return runtime_ / "com.dunaro.marvoki-siw"; }

  // A connection to the running instance's socket.
  UniqueFd connect_running() {
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    auto address = socket_address(socket_path());
    EXPECT_EQ(connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)), 0);
    return fd;
  }

  // Sends one raw message to the running instance; the 4-byte answer, or -1 without one.
  long raw_send(const std::string& bytes) {
    int fd = connect_running().release();
    send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    unsigned char answer[4];
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    ssize_t n = recv(fd, answer, sizeof(answer), MSG_WAITALL);
    close(fd);
    return n == 4 ? static_cast<long>(get_u32(answer)) : -1;
  }

  static std::string frame(std::uint32_t tag, const std::string& data) {
    std::string m;
    put_u32(m, tag);
    put_u32(m, static_cast<std::uint32_t>(data.size()));
    return m + data;
  }

  shell::testing::TempFolder temp_{"marvoki-si"};
  const fs::path& runtime_ = temp_.path();
};

TEST_F(SingleInstance, SecondStartHandsItsLinkToTheRunningInstance) {
  auto running = start_running({"marvoki://from-first-start"});
  // The first start's own link is current, but the page was not told.
  EXPECT_EQ(current(*running), R"(["marvoki://from-first-start"])");

  hand_over({});
  EXPECT_EQ(current(*running), R"(["marvoki://from-first-start"])");

  hand_over({kLink});
  EXPECT_EQ(running->read_line(), std::string("event deep-link://new-url [\"") + kLink + "\"]");
  EXPECT_EQ(current(*running), std::string("[\"") + kLink + "\"]");

  hand_over({"MARVOKI://Host/Path"});
  EXPECT_EQ(running->read_line(), R"(event deep-link://new-url ["marvoki://Host/Path"])");
}

TEST_F(SingleInstance, RunningInstanceIgnoresEverythingButOneLinkOfItsScheme) {
  auto running = start_running();
  hand_over({kLink, "marvoki://second"});
  hand_over({"not a url"});
  hand_over({"https://dunaro.id/marvoki/masuk?km=k1"});
  hand_over({"marvoki://a|b"});
  hand_over({""});
  fs::path barred = runtime_ / "kasir|toko";
  fs::create_directory(barred);
  hand_over({kLink}, barred);
  // Every second start above was handled before it ended: no event came before this answer.
  EXPECT_EQ(current(*running), "null");
}

TEST_F(SingleInstance, RawMessagesHaveQuietOutcomes) {
  auto running = start_running();
  EXPECT_EQ(raw_send(frame(7, std::string("|p|marvoki://other-tag\0", 23))), 1);
  EXPECT_EQ(raw_send(frame(kHandOverTag, "")), 1);
  EXPECT_EQ(raw_send(frame(kHandOverTag, std::string(100000, '|'))), 1);
  // More than the running instance takes is refused.
  EXPECT_EQ(raw_send(frame(kHandOverTag, std::string(kMaxPieces, '|'))), 0);
  EXPECT_EQ(raw_send(frame(kHandOverTag, "|p|marvoki://big/" + std::string(kMaxDataSize, 'x'))), 0);
  // Declares more than it sends, then closes: dropped without an answer.
  EXPECT_EQ(raw_send(frame(kHandOverTag, "").substr(0, 4) + std::string("\x10\0\0\0|p", 6)), -1);
  EXPECT_EQ(raw_send("\x06"), -1);
  EXPECT_EQ(current(*running), "null");

  // Ill-formed UTF-8 is replaced; what follows the zero byte is not read.
  EXPECT_EQ(raw_send(frame(kHandOverTag, std::string("\xFF\xFE|p|marvoki://z\0|more", 21))), 1);
  EXPECT_EQ(running->read_line(), R"(event deep-link://new-url ["marvoki://z"])");
  EXPECT_EQ(raw_send(frame(kHandOverTag, "|p|marvoki://h/\xC3")), 1);
  EXPECT_EQ(running->read_line(), "event deep-link://new-url [\"marvoki://h/\xEF\xBF\xBD\"]");

  hand_over({"marvoki://still-alive"});
  EXPECT_EQ(running->read_line(), R"(event deep-link://new-url ["marvoki://still-alive"])");
}

TEST_F(SingleInstance, ASecondStartEndsWithZeroOnceTheRunningInstanceHasItsArguments) {
  auto running = start_running({}, {"PROBE_REPORT_HAND_OVERS=1"});
  // 200 connections that stay stalled: half say nothing, half stop inside a message.
  std::vector<UniqueFd> stalled;
  const std::string started = frame(kHandOverTag, std::string(100, 'x')).substr(0, 20);
  for (int i = 0; i < 200; ++i) {
    stalled.push_back(connect_running());
    if (i % 2) send(stalled.back().get(), started.data(), started.size(), MSG_NOSIGNAL);
  }
  auto second = start({kLink});
  EXPECT_EQ(second->wait(20s), 0);
  EXPECT_EQ(running->read_line().value_or("").rfind("handed 2 ", 0), 0u);
  EXPECT_EQ(running->read_line(), std::string("event deep-link://new-url [\"") + kLink + "\"]");

  // 1.2 MiB of arguments, each of them no longer than one argument may be.
  std::vector<std::string> large;
  std::size_t bytes = runtime_.native().size() + std::string(SINGLE_INSTANCE_PROBE).size();
  for (int i = 0; i < 10; ++i) {
    large.emplace_back(125829, static_cast<char>('a' + i));
    bytes += large.back().size();
  }
  second = start(large);
  EXPECT_EQ(second->wait(20s), 0);
  EXPECT_EQ(running->read_line(), "handed 11 " + std::to_string(bytes));
  EXPECT_EQ(current(*running), std::string("[\"") + kLink + "\"]") << "each arrived once";
}

TEST_F(SingleInstance, ASecondStartThatTheRunningInstanceDoesNotTakeEndsWithOne) {
  // This test holds the instance's lock and its socket, as a running instance would.
  UniqueFd lock(open((runtime_ / "com.dunaro.marvoki-sim").c_str(), O_RDWR | O_CREAT, 0600));
  ASSERT_EQ(flock(lock.get(), LOCK_EX | LOCK_NB), 0);
  auto listen_on_socket = [&] {
    fs::remove(socket_path());
    UniqueFd fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    auto address = socket_address(socket_path());
    EXPECT_EQ(bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)), 0);
    EXPECT_EQ(listen(fd.get(), 16), 0);
    return fd;
  };

  // Never taken: the connection waits in the queue and no answer comes.
  UniqueFd listener = listen_on_socket();
  auto unanswered = start({kLink});
  EXPECT_EQ(unanswered->wait(30s), 1);
  EXPECT_EQ(unanswered->read_line(100ms), std::nullopt) << "the second start went on";

  // Refused: the message is read and answered 0.
  listener = listen_on_socket();
  std::thread refusing([&] {
    UniqueFd c(accept(listener.get(), nullptr, nullptr));
    char buffer[4096];
    recv(c.get(), buffer, sizeof buffer, 0);
    std::string answer;
    put_u32(answer, 0);
    send(c.get(), answer.data(), answer.size(), MSG_NOSIGNAL);
  });
  auto refused = start({kLink});
  EXPECT_EQ(refused->wait(20s), 1);
  EXPECT_EQ(refused->read_line(100ms), std::nullopt) << "the second start went on";
  refusing.join();
}

TEST_F(SingleInstance, NextStartAfterAnExitBecomesTheRunningInstance) {
  auto first = start_running();
  first->write_line("quit");
  EXPECT_EQ(first->wait(), 0);
  EXPECT_FALSE(fs::exists(runtime_ / "com.dunaro.marvoki-siw"));

  expect_a_new_running_instance();
}

TEST_F(SingleInstance, StaleLockAndSocketOfACrashedInstanceDoNotBlock) {
  auto crashed = start_running();
  crashed->kill_hard();
  ASSERT_TRUE(fs::exists(runtime_ / "com.dunaro.marvoki-siw"));
  ASSERT_TRUE(fs::exists(runtime_ / "com.dunaro.marvoki-sim"));

  expect_a_new_running_instance();
}

TEST_F(SingleInstance, RunningInstanceWithoutSocketLetsTheNextStartRun) {
  auto running = start_running();
  fs::remove(runtime_ / "com.dunaro.marvoki-siw");
  auto ordinary = start_running({kLink});
  EXPECT_EQ(current(*ordinary), std::string("[\"") + kLink + "\"]");
}

}  // namespace
}  // namespace marvoki::plugins::single_instance
