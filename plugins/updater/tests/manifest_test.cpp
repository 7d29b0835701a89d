/*
 * Feeds JSON text straight to parse_manifest. It checks that the linux-x86_64 entry is read, that
 * notes and pub_date may be missing, and that unusable manifests throw ManifestError. Depth and
 * NUL refusals are checked down to their exact messages.
 */
#include <gtest/gtest.h>

#include "manifest.h"

namespace marvoki::plugins::updater {
namespace {

TEST(UpdaterManifest, ReadsThisPlatformsEntry) {
  // The windows entry is present but ignored; only linux-x86_64's url and signature come back, and
  // the leading "v" of the version still parses (minor 5).
  auto r = parse_manifest(R"({"version":"v0.5.0","notes":"n","pub_date":"2026-01-15T08:00:00Z",
    "platforms":{"windows-x86_64":{"signature":"w","url":"https://h/w.exe"},
                 "linux-x86_64":{"signature":"s","url":"https://h/marvoki-installer"}}})");
  EXPECT_EQ(r.version, "v0.5.0");
  EXPECT_EQ(r.semver.minor, 5);
  EXPECT_EQ(r.notes, "n");
  EXPECT_EQ(r.pub_date, "2026-01-15T08:00:00Z");
  EXPECT_EQ(r.url, "https://h/marvoki-installer");
  EXPECT_EQ(r.signature, "s");

  // Without notes and pub_date the result still parses, and both fields test false.
  auto bare = parse_manifest(
      R"({"version":"1.0.0","platforms":{"linux-x86_64":{"signature":"s","url":"https://h/i"}}})");
  EXPECT_FALSE(bare.notes);
  EXPECT_FALSE(bare.pub_date);
}

TEST(UpdaterManifest, RefusesWhatItCannotUse) {
  // One refusal each: empty, not JSON, not an object, no version, a version that is not semver, no
  // platforms, no linux entry, no signature, a plain http url, and notes of the wrong type.
  const char* bad[] = {
      "",
      "not json",
      "[]",
      R"({"platforms":{"linux-x86_64":{"signature":"s","url":"https://h/i"}}})",
      R"({"version":"five","platforms":{"linux-x86_64":{"signature":"s","url":"https://h/i"}}})",
      R"({"version":"1.0.0"})",
      R"({"version":"1.0.0","platforms":{"windows-x86_64":{"signature":"s","url":"https://h/i"}}})",
      R"({"version":"1.0.0","platforms":{"linux-x86_64":{"url":"https://h/i"}}})",
      R"({"version":"1.0.0","platforms":{"linux-x86_64":{"signature":"s","url":"http://h/i"}}})",
      R"({"version":"1.0.0","notes":5,"platforms":{"linux-x86_64":{"signature":"s","url":"https://h/i"}}})",
  };
  for (const char* text : bad) EXPECT_THROW(parse_manifest(text), ManifestError) << text;
}

// The refusal's text, or "" when the manifest is taken.
std::string refusal(const std::string& text) {
  try {
    parse_manifest(text);
  } catch (const ManifestError& e) {
    return e.what();
  }
  return "";
}

TEST(UpdaterManifest, ADeepManifestIsRefusedBeforeItReachesThePage) {
  // Goes back to the page whole as rawJson: 100,000 levels would overflow a worker's stack there.
  const std::string entry = R"("platforms":{"linux-x86_64":{"signature":"s","url":"https://h/i"}})";
  // The outer object is one level and levels - 1 arrays nest inside it, so with_nesting(128) is
  // exactly 128 deep and is taken, while 129 is refused.
  auto with_nesting = [&](std::size_t levels) {
    return R"({"version":"1.0.0",)" + entry + R"(,"x":)" + std::string(levels - 1, '[') +
           std::string(levels - 1, ']') + "}";
  };
  EXPECT_EQ(refusal(with_nesting(128)), "");
  EXPECT_EQ(refusal(with_nesting(129)), "update manifest: it nests deeper than 128 levels");
  EXPECT_EQ(refusal(with_nesting(100000)), "update manifest: it nests deeper than 128 levels");
  // Giving the length 3 keeps the NUL in the string; it sits after the closing brace, and the text
  // is still refused.
  EXPECT_EQ(refusal(R"({"version":"1.0.0",)" + entry + "}" + std::string("\0[]", 3)),
            "update manifest: it holds a NUL byte");
  EXPECT_EQ(refusal("[]"), "update manifest: not a JSON object");
}

}  // namespace
}  // namespace marvoki::plugins::updater
