#include <gtest/gtest.h>

#include "plugins/deep_link.h"
#include "shell/testing/fake_app.h"

namespace marvoki::plugins::deep_link {
namespace {

using shell::Json;

// The accepted schemes come from the plugin's "desktop" settings.
shell::Context context_with_schemes() {
  shell::Context c;
  c.identity = {"Marvoki", "0.4.3", "com.dunaro.marvoki"};
  c.plugins["deep-link"] = {{"desktop", {{"schemes", {"marvoki"}}}}};
  return c;
}

// The default arguments hold only the program name, so setup finds no startup link.
std::unique_ptr<shell::testing::FakeApp> make_app(shell::Context context,
                                                  std::vector<std::string> args = {"marvoki"}) {
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  plugins.push_back(init());
  auto app = std::make_unique<shell::testing::FakeApp>(
      std::move(context), shell::Paths{}, std::move(plugins), shell::Dispatcher{}, std::move(args));
  app->setup_plugins();
  return app;
}

Json current(shell::testing::FakeApp& app) {
  auto r = app.call("plugin:deep-link|get_current");
  EXPECT_TRUE(r.ok) << r.error;
  return r.value;
}

TEST(DeepLinkHandler, AcceptsOneLinkOfAConfiguredScheme) {
  auto app = make_app(context_with_schemes());
  EXPECT_EQ(current(*app), nullptr);

  // The scheme is lower-cased and the rest is kept as given; the event carries the link in a
  // one-element array.
  handle(*app, {"/usr/bin/marvoki", "MARVOKI://dunaro.id/marvoki/masuk?km=k1"});
  ASSERT_EQ(app->events.size(), 1u);
  EXPECT_EQ(app->events[0].first, "deep-link://new-url");
  EXPECT_EQ(app->events[0].second, Json::array({"marvoki://dunaro.id/marvoki/masuk?km=k1"}));
  EXPECT_EQ(current(*app), Json::array({"marvoki://dunaro.id/marvoki/masuk?km=k1"}));

  // A later link replaces the current one.
  handle(*app, {"/usr/bin/marvoki", "marvoki://second"});
  EXPECT_EQ(app->events.size(), 2u);
  EXPECT_EQ(current(*app), Json::array({"marvoki://second"}));
}

TEST(DeepLinkHandler, IgnoresEverythingElse) {
  auto app = make_app(context_with_schemes());
  handle(*app, {"/usr/bin/marvoki", "marvoki://first"});
  // Ignored here: no entries, the program alone, a URL without the program entry, two URLs, a
  // non-URL, an unconfigured scheme, an empty string, a host with a space, and a scheme that
  // merely starts with the configured one.
  const std::vector<std::vector<std::string>> ignored = {
      {},
      {"/usr/bin/marvoki"},
      {"marvoki://only-one-entry"},
      {"/usr/bin/marvoki", "marvoki://a", "marvoki://b"},
      {"/usr/bin/marvoki", "not a url"},
      {"/usr/bin/marvoki", "https://dunaro.id/marvoki/masuk?km=1"},
      {"/usr/bin/marvoki", ""},
      {"/usr/bin/marvoki", "marvoki://bad host/"},
      {"/usr/bin/marvoki", "marvokix://h"},
  };
  for (const auto& args : ignored) handle(*app, args);
  EXPECT_EQ(app->events.size(), 1u);
  EXPECT_EQ(current(*app), Json::array({"marvoki://first"}));
}

TEST(DeepLinkHandler, DoesNothingWithoutSettingsOrPlugin) {
  shell::Context bare;
  auto app = make_app(bare);
  handle(*app, {"/usr/bin/marvoki", "marvoki://x"});
  EXPECT_TRUE(app->events.empty());
  EXPECT_EQ(current(*app), nullptr);

  // Without the plugin registered, handle has nothing to pass the arguments to.
  shell::testing::FakeApp without_plugin(context_with_schemes());
  handle(without_plugin, {"/usr/bin/marvoki", "marvoki://x"});
  EXPECT_TRUE(without_plugin.events.empty());
}

TEST(DeepLinkHandler, OwnCommandLineSetsTheLinkWithoutAnnouncingIt) {
  auto app = make_app(context_with_schemes(), {"/usr/bin/marvoki", "marvoki://from-argv"});
  EXPECT_TRUE(app->events.empty());
  EXPECT_EQ(current(*app), Json::array({"marvoki://from-argv"}));

  // Three entries are not one link.
  auto other = make_app(context_with_schemes(), {"/usr/bin/marvoki", "https://x", "y"});
  EXPECT_EQ(current(*other), nullptr);
}

TEST(DeepLinkHandler, OtherCommandsAreNotHandled) {
  auto app = make_app(context_with_schemes());
  auto r = app->call("plugin:deep-link|register", {{"protocol", "marvoki"}});
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "Command register not found");
}

}  // namespace
}  // namespace marvoki::plugins::deep_link
