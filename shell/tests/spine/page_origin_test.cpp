#include <gtest/gtest.h>

#include "page_origin.h"

namespace shell {
namespace {

Context with_dev_server(bool on) {
  Context c;
  c.dev_url = "http://localhost:1420/";
  c.page_from_dev_url = on;
  return c;
}

TEST(PageOrigins, TheProgramOpensItsEmbeddedPageAndTheDevelopmentProgramTheServer) {
  EXPECT_EQ(PageOrigins(with_dev_server(false), "app://localhost").start_url(), "app://localhost/");
  EXPECT_EQ(PageOrigins(with_dev_server(true), "app://localhost").start_url(),
            "http://localhost:1420/");
}

TEST(PageOrigins, BridgeCallsComeFromTheApplicationOnlyFromItsOwnPages) {
  struct Call {
    bool dev;
    const char* reported;
    const char* page;
  };
  const Call from_the_application[] = {
      {false, "app://localhost", "app://localhost/utama"},
      {true, "http://localhost:1420", "http://localhost:1420/masuk?x=1"},
      {true, "app://localhost", "app://localhost/"},
  };
  const Call remote[] = {
      {false, "http://localhost:1420", "http://localhost:1420/"},
      {false, "app://localhost", "http://localhost:1420/"},
      // The reported origin and the shown page must agree, and match the server exactly.
      {true, "http://localhost:1420", "app://localhost/"},
      {true, "app://localhost", "http://localhost:1420/"},
      {true, "http://localhost:14201", "http://localhost:14201/"},
      {true, "http://localhost:1420", "http://localhost:1420.example/"},
      {true, "http://127.0.0.1:1420", "http://127.0.0.1:1420/"},
      {true, "https://localhost:1420", "https://localhost:1420/"},
      {true, "", ""},
  };
  auto expect = [](const Call& c, acl::Origin expected) {
    PageOrigins origins(with_dev_server(c.dev), "app://localhost");
    EXPECT_EQ(origins.classify(c.reported, c.page), expected)
        << "dev " << c.dev << ", reported " << c.reported << ", page " << c.page;
  };
  for (const Call& c : from_the_application) expect(c, acl::Origin::App);
  for (const Call& c : remote) expect(c, acl::Origin::Remote);
}

TEST(PageOrigins, NavigationStaysOnTheApplicationsPages) {
  PageOrigins program(with_dev_server(false), "app://localhost");
  PageOrigins development(with_dev_server(true), "app://localhost");
  EXPECT_TRUE(program.owns("app://localhost/panduan"));
  EXPECT_FALSE(program.owns("http://localhost:1420/"));
  EXPECT_TRUE(development.owns("http://localhost:1420/panduan"));
  EXPECT_FALSE(development.owns("http://localhost:1420@evil.example/"));
  EXPECT_FALSE(development.owns("http://localhost:14200/"));
}

TEST(PageOrigins, OriginOfAnAddress) {
  EXPECT_EQ(origin_of("http://localhost:1420/"), "http://localhost:1420");
  EXPECT_EQ(origin_of("HTTP://LocalHost:1420"), "http://localhost:1420");
  EXPECT_EQ(origin_of("http://user@host/"), "");
  EXPECT_EQ(origin_of("localhost:1420"), "");
}

}  // namespace
}  // namespace shell
