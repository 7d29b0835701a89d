/*
 * Tests the conversion of POSIX locale names, the order in which the locale variables are
 * consulted, and that every os command answers its page fact. Expected values come from the real
 * uname results.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "plugins/os.h"
#include "shell/testing/fake_app.h"

namespace marvoki::plugins::os {
namespace {
using shell::Json;

// Covers three-digit regions, codesets, modifiers, upper-case input, and names rejected for being
// C, POSIX, empty or starting with a digit.
TEST(OsLocale, PosixNamesBecomeBcp47Tags) {
  struct Case {
    const char* posix;
    std::optional<std::string> tag;
  } cases[] = {
      {"id_ID.UTF-8", "id-ID"},   {"en_US", "en-US"},        {"de", "de"},
      {"es_419.UTF-8", "es-419"}, {"sr_RS@latin", "sr-RS"},  {"ID_id", "id-ID"},
      {"C", std::nullopt},        {"C.UTF-8", std::nullopt}, {"POSIX", std::nullopt},
      {"", std::nullopt},         {"1x_ID", std::nullopt},   {"en_Latn_x", "en"},
  };
  for (const auto& c : cases) EXPECT_EQ(bcp47_locale(c.posix), c.tag) << c.posix;
}

TEST(OsLocale, LcAllWinsThenLcMessagesThenLang) {
  setenv("LANG", "en_GB.UTF-8", 1);
  // An empty LC_MESSAGES counts as unset, so once LC_ALL is removed the answer falls through to
  // LANG.
  setenv("LC_MESSAGES", "", 1);
  setenv("LC_ALL", "id_ID.UTF-8", 1);
  EXPECT_EQ(user_locale(), "id-ID");
  unsetenv("LC_ALL");
  EXPECT_EQ(user_locale(), "en-GB");
  setenv("LC_MESSAGES", "fr_FR", 1);
  EXPECT_EQ(user_locale(), "fr-FR");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
  EXPECT_EQ(user_locale(), std::nullopt);
}

TEST(OsCommands, AnswerThePageFacts) {
  // Sets LANG for the locale fact. The expected "id-ID" holds only while LC_ALL and LC_MESSAGES
  // are not set.
  setenv("LANG", "id_ID.UTF-8", 1);
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  plugins.push_back(init());
  shell::testing::FakeApp app({}, {}, std::move(plugins));
  struct utsname u {};
  ASSERT_EQ(uname(&u), 0);

  Json facts = page_facts();
  EXPECT_EQ(facts, Json({{"platform", "linux"},
                         {"arch", u.machine},
                         {"family", "unix"},
                         {"type", "linux"},
                         {"version", u.release},
                         {"locale", "id-ID"},
                         {"exe_extension", ""}}));
  struct Case {
    const char* command;
    Json expected;
  } cases[] = {
      {"platform", "linux"},  {"arch", u.machine}, {"family", "unix"},    {"os_type", "linux"},
      {"version", u.release}, {"locale", "id-ID"}, {"exe_extension", ""},
  };
  for (const auto& c : cases) {
    // Every command is called with no arguments and must answer the same value that page_facts
    // gives for it.
    auto r = app.call(std::string("plugin:os|") + c.command);
    EXPECT_TRUE(r.ok) << c.command << ": " << r.error;
    EXPECT_EQ(r.value, c.expected) << c.command;
  }
  // A name outside the table makes invoke return false, which the shell reports as not found.
  EXPECT_EQ(app.call("plugin:os|hostname").error, "Command hostname not found");
}

}  // namespace
}  // namespace marvoki::plugins::os
