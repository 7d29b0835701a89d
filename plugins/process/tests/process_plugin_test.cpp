#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "plugins/process.h"
#include "shell/testing/fake_app.h"
#include "shell/testing/file_text.h"
#include "shell/testing/temp_folder.h"

namespace marvoki::plugins::process {
namespace {
namespace fs = std::filesystem;
using shell::testing::read_text;

// Writes a line to the marker file named by the environment.
void mark(const std::string& line) {
  std::ofstream(std::getenv("MARVOKI_RESTART_MARKER"), std::ios::app) << line << "\n";
}

// Stands for the single-instance plugin: lets go of its lock when the application exits.
struct Lock final : shell::Plugin {
  std::string name() const override { return "single-instance"; }
  bool invoke(shell::App&, shell::Invocation&) override { return false; }
  void on_exit(shell::App&) override { mark("released"); }
};

struct RecordingApp final : shell::testing::FakeApp {
  using FakeApp::FakeApp;
  int restarts = 0;
  void restart() override { ++restarts; }
};

std::vector<std::unique_ptr<shell::Plugin>> plugins_with_process() {
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  plugins.push_back(init());
  return plugins;
}

TEST(ProcessCommands, RestartRestartsAndNothingElseIsOffered) {
  RecordingApp app({}, {}, plugins_with_process());
  auto r = app.call("plugin:process|restart");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(app.restarts, 1);
  EXPECT_EQ(app.call("plugin:process|exit", {{"code", 3}}).error, "Command exit not found");
  EXPECT_EQ(app.restarts, 1);
  EXPECT_FALSE(app.exit_code.has_value());
}

// The real restart, in a child process: the exit hooks run before the new program starts, the
// new program runs with the same arguments, and the old one asks to end with code 0.
TEST(ProcessCommands, RestartReleasesBeforeTheNewProcessStarts) {
  shell::testing::TempFolder dir("marvoki-restart");
  fs::path marker = dir / "marker";
  setenv("MARVOKI_RESTART_MARKER", marker.c_str(), 1);

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::vector<std::unique_ptr<shell::Plugin>> plugins;
    plugins.push_back(std::make_unique<Lock>());
    plugins.push_back(init());
    std::string self = fs::read_symlink("/proc/self/exe");
    shell::testing::FakeApp app({}, {}, std::move(plugins), {},
                                {self, "--gtest_filter=ProcessRestarted.*"});
    auto r = app.call("plugin:process|restart", shell::Json::object(), shell::acl::Origin::App,
                      std::chrono::seconds(5));
    mark(app.exit_code == 0 ? "old exits 0" : "old did not exit: " + r.error);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (read_text(marker).find("new started") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::string log = read_text(marker);
  EXPECT_LT(log.find("released"), log.find("new started")) << log;
  EXPECT_NE(log.find("old exits 0"), std::string::npos) << log;
  unsetenv("MARVOKI_RESTART_MARKER");
}

// Runs only as the program that the restart above starts.
TEST(ProcessRestarted, MarksThatItStarted) {
  if (!std::getenv("MARVOKI_RESTART_MARKER")) GTEST_SKIP() << "only run by the restart test";
  mark("new started");
}

}  // namespace
}  // namespace marvoki::plugins::process
