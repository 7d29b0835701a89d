#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "child.h"
#include "message.h"

namespace marvoki::plugins::single_instance {
namespace {

namespace fs = std::filesystem;
using testing::Child;
using namespace std::chrono_literals;

constexpr const char* kLink = "marvoki://dunaro.id/marvoki/masuk?km=k1";

// Each test gets its own runtime folder, so the instances of one test meet only each other.
class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "marvoki-si-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    runtime_ = pattern;
  }
  void TearDown() override { fs::remove_all(runtime_); }

  std::unique_ptr<Child> start(std::vector<std::string> args, fs::path cwd = {}) {
    args.insert(args.begin(), SINGLE_INSTANCE_PROBE);
    return std::make_unique<Child>(
        args, cwd.empty() ? runtime_ : cwd,
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime_.string()});
  }

  // Starts the running instance and waits until it runs.
  std::unique_ptr<Child> start_running(std::vector<std::string> args = {}) {
    auto c = start(std::move(args));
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

  // The running instance's current link; fails on any event seen before it.
  std::string current(Child& running) {
    running.write_line("current");
    auto line = running.read_line();
    EXPECT_TRUE(line && line->rfind("current ", 0) == 0) << line.value_or("(nothing)");
    return line ? line->substr(std::string("current ").size()) : "";
  }

  // Sends one raw message to the running instance; the 4-byte answer, or -1 without one.
  long raw_send(const std::string& bytes) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string path = (runtime_ / "com.dunaro.marvoki-siw").string();
    std::snprintf(address.sun_path, sizeof(address.sun_path), "%s", path.c_str());
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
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

  fs::path runtime_;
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
  EXPECT_EQ(raw_send(frame(kHandOverTag, "|p|marvoki://big/" + std::string(kMaxDataSize, 'x'))), 1);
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

TEST_F(SingleInstance, NextStartAfterAnExitBecomesTheRunningInstance) {
  auto first = start_running();
  first->write_line("quit");
  EXPECT_EQ(first->wait(), 0);
  EXPECT_FALSE(fs::exists(runtime_ / "com.dunaro.marvoki-siw"));

  auto next = start_running();
  hand_over({kLink});
  EXPECT_EQ(next->read_line(), std::string("event deep-link://new-url [\"") + kLink + "\"]");
}

TEST_F(SingleInstance, StaleLockAndSocketOfACrashedInstanceDoNotBlock) {
  auto crashed = start_running();
  crashed->kill_hard();
  ASSERT_TRUE(fs::exists(runtime_ / "com.dunaro.marvoki-siw"));
  ASSERT_TRUE(fs::exists(runtime_ / "com.dunaro.marvoki-sim"));

  auto next = start_running();
  hand_over({kLink});
  EXPECT_EQ(next->read_line(), std::string("event deep-link://new-url [\"") + kLink + "\"]");
}

TEST_F(SingleInstance, RunningInstanceWithoutSocketLetsTheNextStartRun) {
  auto running = start_running();
  fs::remove(runtime_ / "com.dunaro.marvoki-siw");
  auto ordinary = start_running({kLink});
  EXPECT_EQ(current(*ordinary), std::string("[\"") + kLink + "\"]");
}

}  // namespace
}  // namespace marvoki::plugins::single_instance
