/*
 * Drives the updater plugin end to end through FakeApp calls against one loopback HTTPS server
 * kept for the suite. check fetches the manifest, trusting the fixture certificate by default, and
 * returns a rid that download, install and download_and_install take. SetUp gives each test a
 * fresh marker, its own cache folder and the real installer at /installer. The tests cover version
 * comparison, signature and TLS refusals, download limits, and whether the bytes that run are the
 * ones that were verified. They also cover whether other plugins still answer while downloads
 * stall, and how ending the app answers and stops pending calls.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "fixture.h"
#include "manifest.h"
#include "plugins/portiva.h"
#include "plugins/store.h"
#include "shell/testing/fake_app.h"
#include "shell/testing/temp_folder.h"
#include "updater.h"

namespace marvoki::plugins::updater {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using shell::Json;
using testing::base64;
using testing::read_text;

class Updater : public testing::SigningSuite {
 protected:
  static void SetUpTestSuite() {
    make_suite_material("marvoki-updater");
    // The server is made after the material because it loads the certificate and key from the
    // suite's folder.
    server_ = std::make_unique<testing::Server>(material().cert, material().key);
  }
  static void TearDownTestSuite() {
    // The server is destroyed before the base teardown removes the folder that holds its
    // certificate; its destructor also ends any drip still running.
    server_.reset();
    SigningSuite::TearDownTestSuite();
  }

  void SetUp() override {
    // Removing the marker means installer_ran sees only this test's run.
    fs::remove(material().marker);
    // A cache named after the test keeps downloads_left from seeing files another test left.
    cache_ = dir() / ("cache-" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // The answer is reset because a signature test serves a tampered installer at this path.
    server_->answer("/installer", read_text(material().installer));
  }

  // An app that ends as the program does, or (`as_the_program_ends` false) one that is only
  // destroyed, without exit hooks and without waiting for its tasks first.
  std::unique_ptr<shell::testing::FakeApp> make_app(std::vector<std::string> endpoints = {},
                                                    std::string roots = {}, Limits limits = {},
                                                    bool as_the_program_ends = true) {
    if (endpoints.empty()) endpoints = {server_->url("/manifest.json")};
    shell::Context c;
    // The app's own version is 0.4.3; every version in the manifests below is compared against it.
    c.identity = {"Marvoki", "0.4.3", "com.dunaro.marvoki"};
    c.plugins["updater"] = {{"endpoints", endpoints},
                            {"pubkey", own().pubkey_setting()},
                            {"windows", {{"installMode", "passive"}}}};
    shell::Paths paths;
    paths.cache = cache_;
    std::vector<std::unique_ptr<shell::Plugin>> plugins;
    plugins.push_back(
        make_plugin(Options{roots.empty() ? read_text(material().cert) : roots, kTarget, limits}));
    std::unique_ptr<shell::testing::FakeApp> app;
    if (as_the_program_ends) {
      app =
          std::make_unique<testing::ProgramApp>(std::move(c), std::move(paths), std::move(plugins));
    } else {
      app = std::make_unique<shell::testing::FakeApp>(std::move(c), std::move(paths),
                                                      std::move(plugins));
    }
    // Plugins are set up before any call is made.
    app->setup_plugins();
    return app;
  }

  static Json manifest(const std::string& version, const std::string& signature_text,
                       const std::string& download = "/installer") {
    return {{"version", version},
            {"notes", "Marvoki " + version},
            {"pub_date", "2026-01-15T08:00:00Z"},
            {"platforms",
             {{"linux-x86_64",
               {{"signature", base64(signature_text)}, {"url", server_->url(download)}}},
              {"windows-x86_64", {{"signature", "x"}, {"url", server_->url("/w.exe")}}}}}};
  }

  void offer(const std::string& version, const std::string& signature_text,
             const std::string& download = "/installer") {
    server_->answer("/manifest.json", manifest(version, signature_text, download).dump());
  }

  bool installer_ran(std::chrono::milliseconds wait) {
    auto deadline = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < deadline) {
      // The shell creates the marker before printf fills it, so an empty file does not yet count
      // as a run.
      if (fs::exists(material().marker) && !read_text(material().marker).empty()) return true;
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  bool downloads_left() {
    std::error_code ec;
    // The error_code overloads make a missing updates folder count as no downloads rather than
    // throw.
    return fs::exists(cache_ / "updates", ec) && !fs::is_empty(cache_ / "updates", ec);
  }

  static inline std::unique_ptr<testing::Server> server_;
  fs::path cache_;
};

TEST_F(Updater, NoNewerVersionAnswersNull) {
  auto app = make_app();
  // Equal, older, a prerelease of the current version (lower under semver) and an older minor all
  // answer null, and so does a 204 manifest answer.
  for (const char* version : {"0.4.3", "0.4.2", "0.4.3-rc.1", "0.3.9"}) {
    offer(version, material().sign(material().installer, own()));
    auto r = app->call("plugin:updater|check");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, nullptr) << version;
  }
  server_->answer("/manifest.json", "", 204);
  auto r = app->call("plugin:updater|check");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, nullptr);
}

TEST_F(Updater, NewerValidUpdateRunsTheInstallerAndEndsTheProgram) {
  auto app = make_app();
  offer("0.5.0", material().sign(material().installer, own()));
  auto check = app->call("plugin:updater|check");
  ASSERT_TRUE(check.ok) << check.error;
  ASSERT_TRUE(check.value.is_object());
  EXPECT_EQ(check.value["currentVersion"], "0.4.3");
  EXPECT_EQ(check.value["version"], "0.5.0");
  EXPECT_EQ(check.value["date"], "2026-01-15T08:00:00Z");
  EXPECT_EQ(check.value["body"], "Marvoki 0.5.0");
  EXPECT_EQ(check.value["rawJson"]["version"], "0.5.0");
  ASSERT_TRUE(check.value["rid"].is_number_unsigned());

  auto r = app->call("plugin:updater|download_and_install", {{"rid", check.value["rid"]}});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, nullptr);
  ASSERT_TRUE(installer_ran(5s));
  std::string args = read_text(material().marker);
  // rfind(..., 0) == 0 is a starts-with test: the arguments begin with --passive --relaunch and an
  // absolute path.
  EXPECT_EQ(args.rfind("--passive --relaunch /", 0), 0u) << args;
  // The program ends after the call has answered, so exit_code is polled for up to 2 s.
  auto deadline = std::chrono::steady_clock::now() + 2s;
  while (!app->exit_code && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(5ms);
  EXPECT_EQ(app->exit_code, 0);
}

TEST_F(Updater, DownloadThenInstallAsTwoCalls) {
  auto app = make_app();
  offer("1.0.0", material().sign(material().installer, own()));
  auto check = app->call("plugin:updater|check");
  ASSERT_TRUE(check.ok) << check.error;
  Json rid = {{"rid", check.value["rid"]}};
  // Installing before downloading is refused with its own message.
  auto early = app->call("plugin:updater|install", rid);
  EXPECT_FALSE(early.ok);
  EXPECT_EQ(early.error, "updater: the update has not been downloaded");
  ASSERT_TRUE(app->call("plugin:updater|download", rid).ok);
  // Download alone neither runs the installer nor ends the program.
  EXPECT_FALSE(installer_ran(100ms));
  EXPECT_FALSE(app->exit_code);
  ASSERT_TRUE(app->call("plugin:updater|install", rid).ok);
  EXPECT_TRUE(installer_ran(5s));
}

TEST_F(Updater, NothingRunsWithoutAValidSignature) {
  std::string good = material().sign(material().installer, own());
  std::string altered = good;
  altered.replace(altered.find("marvoki 0.5.0"), 13, "marvoki 0.5.1");
  std::string tampered = read_text(material().installer);
  // Flipping bit 0x20 of the last character before the final newline changes the served bytes,
  // while the signature still covers the original file.
  tampered[tampered.size() - 2] ^= 0x20;
  struct Case {
    const char* name;
    std::string signature;
    std::string served;
    const char* error;
  } cases[] = {
      {"tampered file", good, tampered,
       "updater: the update's signature does not match its content"},
      {"wrong key",
       material().sign(material().installer, foreign()),
       {},
       "the update was signed with another key"},
      {"legacy signature",
       material().sign(material().installer, own(), true),
       {},
       "the update signature is not prehashed (legacy signatures are refused)"},
      {"altered trusted comment",
       altered,
       {},
       "the trusted comment of the update signature does not verify"},
      {"not a signature",
       "untrusted comment: x\n",
       {},
       "the update signature is not a minisign signature"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto app = make_app();
    offer("0.5.0", c.signature);
    // Every case but the tampered one serves the real installer, so only the signature differs.
    server_->answer("/installer", c.served.empty() ? read_text(material().installer) : c.served);
    auto check = app->call("plugin:updater|check");
    ASSERT_TRUE(check.ok) << check.error;
    auto r = app->call("plugin:updater|download_and_install", {{"rid", check.value["rid"]}});
    EXPECT_FALSE(r.ok);
    // Only the tampered case fails after the content is hashed; the others fail on the signature
    // itself, and each message is matched exactly.
    EXPECT_EQ(r.error, c.error);
    EXPECT_FALSE(installer_ran(200ms));
    EXPECT_FALSE(app->exit_code);
    // No refused download may be left in the cache.
    EXPECT_FALSE(downloads_left());
  }
}

TEST_F(Updater, AnInstallerThatCannotStartEndsNothing) {
  fs::path not_a_program = dir() / "not-a-program";
  std::ofstream(not_a_program) << "plain text, no interpreter line\n";
  auto app = make_app();
  // The file has no interpreter line, so it passes the signature check but cannot be started. The
  // call then fails without ending the program, and the download is removed.
  offer("0.5.0", material().sign(not_a_program, own()));
  server_->answer("/installer", read_text(not_a_program));
  auto check = app->call("plugin:updater|check");
  ASSERT_TRUE(check.ok) << check.error;
  auto r = app->call("plugin:updater|download_and_install", {{"rid", check.value["rid"]}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("cannot start the installer", 0), 0u) << r.error;
  EXPECT_FALSE(app->exit_code);
  EXPECT_FALSE(downloads_left());
}

TEST_F(Updater, BadManifestsAndServersFailTheCheck) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    const char* error;
  } cases[] = {
      {"not JSON", "<html>", 200,
       "update manifest: parse error at line 1, column 1: syntax error while parsing value - "
       "invalid literal; last read: '<'"},
      {"no entry for this platform",
       R"({"version":"0.5.0","platforms":{"windows-x86_64":{"signature":"s","url":"https://h/i"}}})",
       200, "update manifest: no entry for linux-x86_64"},
      {"server error", "", 500, "updater: the update server answered 500"},
  };
  auto app = make_app();
  // One app serves all cases; each case replaces the manifest answer and expects the exact error.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_->answer("/manifest.json", c.body, c.status);
    auto r = app->call("plugin:updater|check");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.error);
  }

  // A server whose certificate the roots do not hold is refused.
  offer("0.5.0", material().sign(material().installer, own()));
  // "no roots" holds no certificate, so the server's chain cannot be verified; only the prefix is
  // matched because the rest of the text comes from the TLS layer.
  auto untrusting = make_app({}, "no roots");
  auto r = untrusting->call("plugin:updater|check");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error.rfind("updater: the update manifest cannot be fetched: ", 0), 0u) << r.error;

  // Plain http is never used.
  auto plain = make_app({"http://127.0.0.1:1/manifest.json"});
  EXPECT_FALSE(plain->call("plugin:updater|check").ok);
}

TEST_F(Updater, LaterEndpointIsTriedWhenOneFails) {
  offer("0.5.0", material().sign(material().installer, own()));
  // /missing.json has no set answer and gets 404, so the second endpoint answers the check.
  auto app = make_app({server_->url("/missing.json"), server_->url("/manifest.json")});
  auto r = app->call("plugin:updater|check");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value["version"], "0.5.0");
}

TEST_F(Updater, ASlowOrEndlessDownloadFailsWithinItsLimits) {
  struct Case {
    const char* name;
    std::string chunk;
    std::chrono::milliseconds every;
    Limits limits;
    const char* why;
  } cases[] = {
      // Never stalled, never done: 2 bytes a second is far below the minimum rate.
      {"2 bytes a second", "ab", 1000ms, Limits{30s, 600s, 1024, 1s}, "too slow"},
      // Fast enough, but without end: the time limit ends it.
      {"an endless body", std::string(16 << 10, 'x'), 20ms, Limits{30s, 1500ms, 1024, 30s},
       "timed out"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_->drip("/endless", c.chunk, c.every);
    offer("0.5.0", material().sign(material().installer, own()), "/endless");
    auto app = make_app({}, {}, c.limits);
    auto check = app->call("plugin:updater|check");
    ASSERT_TRUE(check.ok) << check.error;
    // The call may take up to 20 s, well above either limit, so the failure comes from the limits.
    auto r = app->call("plugin:updater|download_and_install", {{"rid", check.value["rid"]}},
                       shell::acl::Origin::App, 20s);
    // Stopping the drip after the call lets the server threads end before the next case drips
    // again.
    server_->stop_dripping();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind("updater: the update cannot be downloaded: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    EXPECT_FALSE(installer_ran(100ms));
    EXPECT_FALSE(app->exit_code);
  }
}

TEST_F(Updater, WhatRunsIsWhatWasVerifiedWhateverChangesMeanwhile) {
  fs::path impostor = dir() / "impostor.sh";
  // The impostor writes "impostor" to the marker, so a run of it is told apart from the real
  // installer's arguments.
  std::ofstream(impostor) << "#!/bin/sh\nprintf 'impostor\\n' > '" << material().marker.string()
                          << "'\n";
  fs::permissions(impostor, fs::perms::owner_all);
  auto app = make_app();
  offer("0.5.0", material().sign(material().installer, own()));
  auto check = app->call("plugin:updater|check");
  ASSERT_TRUE(check.ok) << check.error;
  Json rid = {{"rid", check.value["rid"]}};
  ASSERT_TRUE(app->call("plugin:updater|download", rid).ok);

  // Between download and install, every file that the download left is swapped for another
  // program, and every descriptor that this process holds open on one is written to.
  std::size_t swapped = 0;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(cache_, ec)) {
    if (!entry.is_regular_file()) continue;
    // Every regular file in the cache is overwritten with the impostor after verification.
    fs::copy_file(impostor, entry.path(), fs::copy_options::overwrite_existing);
    ++swapped;
  }
  std::size_t written = 0;
  const std::string program = read_text(impostor);
  // Descriptors open on anything whose path holds "marvoki-update" are reopened for writing. None
  // may accept the impostor's bytes, so written must stay 0.
  for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
    std::string target = fs::read_symlink(fd.path(), ec).string();
    if (ec || target.find("marvoki-update") == std::string::npos) continue;
    int out = ::open(fd.path().c_str(), O_WRONLY);
    if (out < 0) continue;
    if (::pwrite(out, program.data(), program.size(), 0) > 0) ++written;
    ::close(out);
  }
  EXPECT_EQ(written, 0u);

  ASSERT_TRUE(app->call("plugin:updater|install", rid).ok);
  ASSERT_TRUE(installer_ran(5s)) << swapped << " files swapped";
  // The marker holds the real installer's arguments, so what ran is what was verified, not the
  // swapped files.
  EXPECT_EQ(read_text(material().marker).rfind("--passive --relaunch /", 0), 0u)
      << read_text(material().marker);
}

TEST_F(Updater, StoreAndPrinterAnswerWhileManyDownloadsStall) {
  // Seventy downloads stall at once, while the store and portiva plugins must still answer.
  constexpr std::size_t kStalled = 70;
  server_->drip("/stalled", "ab", 500ms);
  offer("0.5.0", material().sign(material().installer, own()), "/stalled");
  shell::Context c;
  c.identity = {"Marvoki", "0.4.3", "com.dunaro.marvoki"};
  c.plugins["updater"] = {{"endpoints", {server_->url("/manifest.json")}},
                          {"pubkey", own().pubkey_setting()}};
  shell::Paths paths;
  // The store plugin keeps its files under data, pointed here at the test's cache folder.
  paths.data = paths.local_data = cache_;
  fs::create_directories(cache_);
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  // Rate limits out of the way: the downloads stall until the server lets them go.
  plugins.push_back(
      make_plugin(Options{read_text(material().cert), kTarget, Limits{30s, 600s, 1, 600s}}));
  plugins.push_back(store::init());
  plugins.push_back(marvoki::plugins::portiva::init());
  testing::ProgramApp app(std::move(c), std::move(paths), std::move(plugins));
  app.setup_plugins();

  std::vector<Json> rids;
  for (std::size_t i = 0; i < kStalled; ++i) {
    auto check = app.call("plugin:updater|check");
    ASSERT_TRUE(check.ok) << check.error;
    rids.push_back(check.value["rid"]);
  }
  std::atomic<std::size_t> answered{0};
  for (const Json& rid : rids) {
    // route answers through the resolver later, so the loop returns at once; answered counts
    // completions.
    app.route({"plugin:updater|download", Json{{"rid", rid}}.dump()},
              shell::Resolver([&answered](shell::CallResult) { ++answered; }));
  }
  auto deadline = std::chrono::steady_clock::now() + 20s;
  // All 70 downloads are in flight once the server has counted 70 requests for the path.
  while (server_->requests("/stalled") < kStalled && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(server_->requests("/stalled"), kStalled);

  // Failures here still let the downloads go below: the app waits for its workers.
  auto store = app.call("plugin:store|load", {{"path", "json.json"}}, {}, 1s);
  EXPECT_TRUE(store.ok) << store.error;
  if (store.ok) {
    auto got = app.call("plugin:store|get", {{"rid", store.value}, {"key", "MesinCetak"}}, {}, 1s);
    EXPECT_TRUE(got.ok) << got.error;
  }
  auto devices = app.call("plugin:portiva|daftar_perangkat", Json::object(), {}, 1s);
  EXPECT_TRUE(devices.ok) << devices.error;
  EXPECT_EQ(answered, 0u);

  server_->stop_dripping();  // the stalled downloads break off and fail
  deadline = std::chrono::steady_clock::now() + 30s;
  while (answered < kStalled && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  // Once the drips stop, every download fails and all 70 resolvers run within 30 s.
  EXPECT_EQ(answered, kStalled);
}

// Waits (up to 30 s) until the thread `tid` of this process sleeps, blocked on a lock or a wait.
void wait_until_asleep(pid_t tid) {
  // A stat line reads "pid (comm) state ..."; comm may hold ')' itself, so the last ')' is found,
  // and the state letter is two characters past it.
  const std::string stat = "/proc/self/task/" + std::to_string(tid) + "/stat";
  auto deadline = std::chrono::steady_clock::now() + 30s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::string text = read_text(stat);
    auto close = text.rfind(')');
    // 'S' is an interruptible sleep; after 30 s the function returns without any failure.
    if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S') return;
    std::this_thread::sleep_for(1ms);
  }
}

TEST_F(Updater, TheAppEndsOnlyAfterAnAnsweredInstallHasEndedTheProgram) {
  auto app = make_app();
  offer("0.5.0", material().sign(material().installer, own()));
  auto check = app->call("plugin:updater|check");
  ASSERT_TRUE(check.ok) << check.error;

  // The answer is held on its worker until the test thread, ending the app, waits: what the
  // install does after answering then meets an app that is being ended.
  const pid_t ender = gettid();
  auto answer = std::make_shared<std::promise<shell::CallResult>>();
  auto answered = answer->get_future();
  std::promise<void> ending;
  std::shared_future<void> ends = ending.get_future().share();
  app->route({"plugin:updater|download_and_install", Json{{"rid", check.value["rid"]}}.dump()},
             shell::Resolver([answer, ends, ender](shell::CallResult r) {
               // The result is published first, then the resolver waits for ending and for the
               // test thread to sleep. Only then does the worker go on to the rest of the install.
               answer->set_value(std::move(r));
               ends.wait();
               wait_until_asleep(ender);
             }));
  ASSERT_EQ(answered.wait_for(10s), std::future_status::ready);
  auto r = answered.get();
  EXPECT_TRUE(r.ok) << r.error;
  // Once released, the app's destruction blocks in ProgramApp's wait for tasks; the installer must
  // still run afterwards.
  ending.set_value();
  app.reset();
  EXPECT_TRUE(installer_ran(5s));
}

TEST_F(Updater, EndingTheAppAnswersItsStalledDownloadsAndNothingCallsBackLater) {
  constexpr std::size_t kStalled = 8;
  const std::string path = "/stalled-at-the-end";
  const std::string dropped = "call dropped without an answer";
  struct Case {
    const char* name;
    // Both ways of ending must answer every pending download with the same error.
    bool exit_hooks;  // the program ends (and the app stays); otherwise the app is destroyed
  } cases[] = {{"the program ends", true}, {"the app is destroyed", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server_->drip(path, "ab", 500ms);
    offer("0.5.0", material().sign(material().installer, own()), path);
    auto app = make_app({}, {}, Limits{30s, 600s, 1, 600s}, c.exit_hooks);
    std::vector<Json> rids;
    for (std::size_t i = 0; i < kStalled; ++i) {
      auto check = app->call("plugin:updater|check");
      ASSERT_TRUE(check.ok) << check.error;
      rids.push_back(check.value["rid"]);
    }
    std::mutex mutex;
    std::vector<std::string> answers;
    auto answers_now = [&] {
      std::lock_guard lock(mutex);
      return answers;
    };
    // Counts are taken relative to before because the server and the path outlive the first case.
    const std::size_t before = server_->requests(path);
    for (const Json& rid : rids) {
      app->route({"plugin:updater|download", Json{{"rid", rid}}.dump()},
                 shell::Resolver([&](shell::CallResult r) {
                   std::lock_guard lock(mutex);
                   answers.push_back(r.ok ? "success" : r.error);
                 }));
    }
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (server_->requests(path) < before + kStalled &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(10ms);
    ASSERT_EQ(server_->requests(path), before + kStalled);

    if (c.exit_hooks) {
      app->run_exit_hooks();
      // After the exit hooks, a new call is dropped too, while the app itself stays alive.
      auto late = app->call("plugin:updater|check", Json::object(), shell::acl::Origin::App, 5s);
      EXPECT_EQ(late.error, dropped);
    } else {
      app.reset();
    }
    // All eight answers carry the same text, so the order in which they came does not matter.
    const std::vector<std::string> at_the_end(kStalled, dropped);
    EXPECT_EQ(answers_now(), at_the_end);

    // The server lets the transfers go; nothing may be called back for them now.
    server_->stop_dripping();
    // Two seconds after the transfers are let go, the answers must be unchanged: no resolver is
    // called again.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(answers_now(), at_the_end);
    // In the first case this destroys the app; in the second it is already gone.
    app.reset();
  }
}

TEST_F(Updater, RidArgumentsAreChecked) {
  auto app = make_app();
  // An unknown rid, a rid of the wrong type and a missing rid each fail; the first two with their
  // exact messages.
  auto unknown = app->call("plugin:updater|download_and_install", {{"rid", 999}});
  EXPECT_EQ(unknown.error, "updater: no update with this resource id");
  auto wrong = app->call("plugin:updater|install", {{"rid", "one"}});
  EXPECT_EQ(wrong.error, "invalid args `rid` for command `install`: expected a resource id");
  auto missing = app->call("plugin:updater|download", Json::object());
  EXPECT_FALSE(missing.ok);
}

}  // namespace
}  // namespace marvoki::plugins::updater
