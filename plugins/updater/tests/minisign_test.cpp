/*
 * Checks the minisign verifier against real signatures made by the minisign tool. Content is
 * streamed into a Verification and judged by finish(). Legacy, foreign-key and altered-comment
 * signatures throw VerifyError when the Verification is built, before any content is read. Keys
 * and signatures that cannot be parsed throw from parse_public_key and parse_signature.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "fixture.h"
#include "minisign.h"

namespace marvoki::plugins::updater {
namespace {

namespace fs = std::filesystem;
using testing::base64;
using testing::read_text;

class UpdaterMinisign : public testing::SigningSuite {
 protected:
  using KeyPair = testing::KeyPair;

  static void SetUpTestSuite() {
    // All of the suite's tests sign this one payload file, written once for the suite.
    make_suite_material("marvoki-minisign");
    file_ = dir() / "payload";
    std::ofstream(file_) << "payload bytes\n";
  }

  static bool verifies(const std::string& content, const std::string& sig, const KeyPair& key) {
    // The .minisig text is base64-encoded first, the form in which the plugin's settings and
    // manifests carry it.
    Verification v(parse_public_key(key.pubkey_setting()), parse_signature(base64(sig)));
    v.update(content.data(), content.size());
    return v.finish();
  }

  static inline fs::path file_;
};

TEST_F(UpdaterMinisign, VerifiesAPrehashedSignatureOfTheExactContent) {
  std::string sig = material().sign(file_, own());
  EXPECT_TRUE(verifies("payload bytes\n", sig, own()));
  // Content that differs by one byte, or is empty, makes finish() return false rather than throw.
  EXPECT_FALSE(verifies("payload bytes!\n", sig, own()));
  EXPECT_FALSE(verifies("", sig, own()));

  // The key may also be given as the key file's text or as its bare key line, and the signature
  // as the .minisig text itself.
  std::string pub_text = read_text(own().pub);
  // The key file's first line is the untrusted comment, so this keeps the second line, the bare
  // key.
  std::string key_line = pub_text.substr(pub_text.find('\n') + 1);
  key_line = key_line.substr(0, key_line.find('\n'));
  for (const std::string& k : {pub_text, key_line}) {
    Verification v(parse_public_key(k), parse_signature(sig));
    // 14 is the length of "payload bytes\n".
    v.update("payload bytes\n", 14);
    EXPECT_TRUE(v.finish());
  }
}

TEST_F(UpdaterMinisign, RefusesLegacyForeignAndAlteredSignatures) {
  auto key = parse_public_key(own().pubkey_setting());
  std::string good = material().sign(file_, own());

  // The legacy flag makes the tool sign without prehashing, and that is refused as early as a key
  // mismatch.
  EXPECT_THROW(Verification(key, parse_signature(material().sign(file_, own(), true))),
               VerifyError);
  EXPECT_THROW(Verification(key, parse_signature(material().sign(file_, foreign()))), VerifyError);

  std::string altered = good;
  auto at = altered.find("marvoki 0.5.0");
  ASSERT_NE(at, std::string::npos);
  // Thirteen characters is exactly the length of the trusted comment, so the format stays valid
  // and only the signature over the comment fails.
  altered.replace(at, 13, "marvoki 9.9.9");
  EXPECT_THROW(Verification(key, parse_signature(altered)), VerifyError);
}

TEST_F(UpdaterMinisign, RefusesMalformedKeysAndSignatures) {
  // In order: empty, not base64, base64 of key-file text with a key line too short, and 42
  // arbitrary bytes.
  for (const std::string& bad :
       {std::string(), std::string("not base64 at all!"), base64("untrusted comment: x\nAAAA\n"),
        base64(std::string(42, 'x'))}) {
    EXPECT_THROW(parse_public_key(bad), VerifyError) << bad;
  }
  std::string good = material().sign(file_, own());
  // Cutting the text before the trusted comment leaves a signature with no comment or global
  // signature; it is refused both as text and base64-encoded.
  std::string truncated = good.substr(0, good.find("trusted comment:"));
  for (const std::string& bad :
       {std::string(), std::string("%%%"), base64("hello"), truncated, base64(truncated)}) {
    EXPECT_THROW(parse_signature(bad), VerifyError) << bad;
  }
}

}  // namespace
}  // namespace marvoki::plugins::updater
