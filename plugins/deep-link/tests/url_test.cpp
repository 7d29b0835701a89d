/*
 * Runs parse_url over a table of inputs: rows with a null scheme must fail to parse, and the
 * others must give exactly the listed scheme and normalized text. The rows cover lower-casing of
 * the scheme only, trimming and removal of tabs and newlines, the allowed scheme characters, and
 * opaque paths. They also cover the authority's host, port and bracketed IPv6 checks.
 */
#include <gtest/gtest.h>

#include "url.h"

namespace marvoki::plugins::deep_link {
namespace {

struct Case {
  const char* input;
  const char* scheme;  // nullptr: does not parse
  const char* text;
};

TEST(DeepLinkUrl, ParsesAbsoluteUrlsOnly) {
  const Case cases[] = {
      {"marvoki://dunaro.id/marvoki/masuk?km=abc", "marvoki",
       "marvoki://dunaro.id/marvoki/masuk?km=abc"},
      {"MarVoki://Host/Path", "marvoki", "marvoki://Host/Path"},
      {"  marvoki://h/p\t\n ", "marvoki", "marvoki://h/p"},
      {"mar\tvoki://h", "marvoki", "marvoki://h"},
      {"https://example.com", "https", "https://example.com"},
      {"marvoki:", "marvoki", "marvoki:"},
      {"marvoki:opaque path", "marvoki", "marvoki:opaque path"},
      {"web+x.y-z://h:8080/", "web+x.y-z", "web+x.y-z://h:8080/"},
      {"marvoki://user:pw@h/", "marvoki", "marvoki://user:pw@h/"},
      {"marvoki://[::1]:1/", "marvoki", "marvoki://[::1]:1/"},
      {"", nullptr, nullptr},
      {"hello", nullptr, nullptr},
      {"/marvoki/masuk", nullptr, nullptr},
      {"1marvoki://h", nullptr, nullptr},
      {"://h", nullptr, nullptr},
      {"mar voki://h", nullptr, nullptr},
      {"marvoki://ho st/", nullptr, nullptr},
      {"marvoki://h^/", nullptr, nullptr},
      {"marvoki://h:99999/", nullptr, nullptr},
      {"marvoki://h:8x/", nullptr, nullptr},
      {"marvoki://[zz]/", nullptr, nullptr},
      {"marvoki:///masuk", "marvoki", "marvoki:///masuk"},
      {"marvoki://@h/", "marvoki", "marvoki://@h/"},
      {"marvoki://[::ffff:10.0.0.1]/", "marvoki", "marvoki://[::ffff:10.0.0.1]/"},
      // An authority with credentials or a port needs a host; brackets hold an IPv6 address.
      {"marvoki://:80/masuk?km=k1", nullptr, nullptr},
      {"marvoki://:/masuk", nullptr, nullptr},
      {"marvoki://user@/masuk?km=k1", nullptr, nullptr},
      {"marvoki://user:pw@:1/masuk?km=k1", nullptr, nullptr},
      {"marvoki://[1:2]/masuk?km=k1", nullptr, nullptr},
      {"marvoki://[:::]/masuk?km=k1", nullptr, nullptr},
      {"marvoki://[1::2::3]/masuk?km=k1", nullptr, nullptr},
      {"marvoki://[::1%eth0]/", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    auto url = parse_url(c.input);
    if (!c.scheme) {
      EXPECT_FALSE(url) << c.input;
      continue;
    }
    // ASSERT rather than EXPECT stops the test before url is dereferenced when a row that should
    // parse does not.
    ASSERT_TRUE(url) << c.input;
    EXPECT_EQ(url->scheme, c.scheme) << c.input;
    EXPECT_EQ(url->text, c.text) << c.input;
  }
}

}  // namespace
}  // namespace marvoki::plugins::deep_link
