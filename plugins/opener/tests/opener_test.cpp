/*
 * Tests the opener plugin inside a FakeApp built with the resolved permission table, against a
 * FakeDesktop that records what it is asked to open or reveal. They check which addresses the
 * scope admits and how argument, permission and desktop failures reach the caller. They also check
 * which paths get through to reveal and that the link script is placed in the page.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "desktop.h"
#include "shell/testing/fake_app.h"

namespace marvoki::plugins::opener {
namespace {

using shell::Json;

// The mutex guards the vectors because the plugin calls the desktop from worker threads. fail
// makes open_uri throw, as a desktop with no handler would.
class FakeDesktop final : public Desktop {
 public:
  void open_uri(const std::string& uri) override {
    std::lock_guard lock(mutex);
    if (fail) throw std::runtime_error("opener: no handler");
    opened.push_back(uri);
  }
  void reveal(const std::filesystem::path& item) override {
    std::lock_guard lock(mutex);
    revealed.push_back(item);
  }
  std::mutex mutex;
  bool fail = false;
  std::vector<std::string> opened;
  std::vector<std::filesystem::path> revealed;
};

class Opener : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::Context c;
    c.acl = &shell::acl::Table::resolved();
    std::vector<std::unique_ptr<shell::Plugin>> plugins;
    // The plugin shares the same FakeDesktop that the tests inspect, since make_plugin takes a
    // shared_ptr.
    plugins.push_back(make_plugin(desktop_));
    app_ =
        std::make_unique<shell::testing::FakeApp>(std::move(c), shell::Paths{}, std::move(plugins));
    app_->setup_plugins();
  }
  std::shared_ptr<FakeDesktop> desktop_ = std::make_shared<FakeDesktop>();
  std::unique_ptr<shell::testing::FakeApp> app_;
};

// Admitted addresses must reach the desktop unchanged and in order. Each refused one must fail
// with the scope message: other schemes, plain paths, embedded or surrounding whitespace, a
// malformed scheme separator and the empty string.
TEST_F(Opener, OpensOnlyAddressesInsideItsScope) {
  const std::vector<std::string> allowed = {
      "https://dunaro.id/pendaftaran?td=marvoki%3A%2F%2Fdunaro.id%2Fmarvoki%2Fmasuk%3Fkm%3D",
      "http://example.com/",
      "mailto:kasir@dunaro.id",
      "tel:+62211234567",
  };
  const std::vector<std::string> refused = {
      "ftp://example.com/",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "marvoki://dunaro.id/marvoki/masuk?km=1",
      "app://localhost/index.html",
      "/usr/bin/xterm",
      "https://example.com/a b",
      " https://example.com/",
      "https://example.com/\n",
      "https:/example.com",
      "",
  };
  for (const auto& url : allowed) {
    auto r = app_->call("plugin:opener|open_url", {{"url", url}});
    EXPECT_TRUE(r.ok) << url << ": " << r.error;
  }
  for (const auto& url : refused) {
    auto r = app_->call("plugin:opener|open_url", {{"url", url}});
    EXPECT_FALSE(r.ok) << url;
    // Every refused address is shorter than 200 characters, so the message carries it whole.
    EXPECT_EQ(r.error, "Not allowed to open url " + url);
  }
  // Compared only after the refused loop, which proves that none of the refused addresses reached
  // open_uri.
  EXPECT_EQ(desktop_->opened, allowed);
}

TEST_F(Opener, ReportsBadArgumentsAndDesktopFailures) {
  // A missing url fails inside string_arg itself. Only the message prefix is checked, since the
  // rest of the text comes from that function.
  auto missing = app_->call("plugin:opener|open_url", Json::object());
  EXPECT_EQ(missing.error.rfind("invalid args `url` for command `open_url`", 0), 0u)
      << missing.error;
  auto with = app_->call("plugin:opener|open_url", {{"url", "https://x/"}, {"with", "firefox"}});
  EXPECT_EQ(with.error, "opener: opening with a chosen program is not supported");

  // With fail set, the exception thrown on the worker becomes the call's error text.
  desktop_->fail = true;
  auto failed = app_->call("plugin:opener|open_url", {{"url", "https://x/"}});
  EXPECT_EQ(failed.error, "opener: no handler");

  // open_path is not in the permission table, so the shell refuses it before the plugin sees it.
  // opened stays empty because the only admitted open_url in this test ran with fail set.
  auto open_path = app_->call("plugin:opener|open_path", {{"path", "/tmp"}});
  EXPECT_EQ(open_path.error, "Command plugin:opener|open_path not allowed by ACL");
  EXPECT_TRUE(desktop_->opened.empty());
}

TEST_F(Opener, RevealsExistingAbsolutePathsOnly) {
  auto tmp = std::filesystem::temp_directory_path();
  // The temp directory exists and is absolute, so it should be the only path that reaches reveal.
  // The relative, missing and empty paths are refused before the desktop is called.
  EXPECT_TRUE(app_->call("plugin:opener|reveal_item_in_dir", {{"path", tmp.string()}}).ok);
  for (const char* bad : {"relative/file", "/no/such/marvoki/file", ""}) {
    auto r = app_->call("plugin:opener|reveal_item_in_dir", {{"path", bad}});
    EXPECT_FALSE(r.ok) << bad;
  }
  EXPECT_EQ(desktop_->revealed, std::vector<std::filesystem::path>{tmp});
}

TEST_F(Opener, PlacesItsLinkScriptInThePage) {
  auto scripts = app_->plugin("opener")->page_scripts();
  ASSERT_EQ(scripts.size(), 1u);
  // The script must name the command it sends to and the "_blank" target it intercepts.
  EXPECT_NE(scripts[0].find("plugin:opener|open_url"), std::string::npos);
  EXPECT_NE(scripts[0].find("_blank"), std::string::npos);
}

}  // namespace
}  // namespace marvoki::plugins::opener
