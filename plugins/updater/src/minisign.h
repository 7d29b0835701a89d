#pragma once
#include <sodium.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace marvoki::plugins::updater {

// A minisign Ed25519 public key.
struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};
};

// A minisign signature file.
struct Signature {
  std::array<std::uint8_t, 2> algorithm{};  // "ED": BLAKE2b-512 prehashed; "Ed": legacy
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};
};

struct VerifyError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The key from the configured value: the base64 text of a minisign public-key file, the file's
// text itself, or its bare key line. Throws VerifyError.
PublicKey parse_public_key(std::string_view value);

// The signature from the manifest's value: the base64 text of a .minisig file, or the file's
// text itself. Throws VerifyError.
Signature parse_signature(std::string_view value);

// Checks a download against a signature while it arrives. The constructor refuses legacy
// signatures, a foreign key id and a trusted comment that its global signature does not cover;
// finish() checks the signature of the whole content. Nothing may use the content unless
// finish() returned true.
class Verification {
 public:
  Verification(const PublicKey& key, const Signature& signature);  // throws VerifyError
  void update(const void* data, std::size_t size);
  bool finish();

 private:
  PublicKey key_;
  Signature signature_;
  crypto_generichash_state hash_;
};

}  // namespace marvoki::plugins::updater
