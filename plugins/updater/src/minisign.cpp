/*
 * Reads minisign public keys and signatures, given either as file text or as the base64 of that
 * text, and checks streamed content against them with libsodium. Verification must be used in
 * order: construct it with a key and a signature, feed every chunk of content to update(), then
 * call finish() once. The constructor first checks the algorithm, the key id and the global
 * signature over the trusted comment. Only then does it start a BLAKE2b hash. finish() checks the
 * Ed25519 signature over that hash's 64-byte digest.
 */
#include "minisign.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace marvoki::plugins::updater {

namespace {

constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";
// The decoded layouts follow the copies below: 2 algorithm bytes, an 8-byte key id, then a 32-byte
// key (42 bytes) or a 64-byte signature (74 bytes).
constexpr std::size_t kPublicKeySize = 2 + 8 + 32;
constexpr std::size_t kSignatureSize = 2 + 8 + 64;

// Every entry point calls this before using libsodium; a negative return is libsodium's failure
// signal.
void ensure_sodium() {
  if (sodium_init() < 0) throw VerifyError("the signature library cannot start");
}

std::optional<std::vector<std::uint8_t>> base64(std::string_view text) {
  // Base64 always decodes to fewer bytes than its text, so a buffer the size of the text suffices.
  // Spaces, CR and LF are skipped, and the result is trimmed to the decoded size.
  std::vector<std::uint8_t> out(text.size());
  std::size_t size = 0;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \r\n", &size, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

// Splits on LF and drops a trailing CR from each line, so "a\r\nb\n" gives {"a", "b"}; a final
// newline adds no empty line.
std::vector<std::string_view> lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    out.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

// The file text behind a configured value: the value itself when it is already a minisign
// file, else its base64 decoding.
std::string file_text(std::string_view value) {
  if (value.substr(0, kUntrusted.size()) == kUntrusted) return std::string(value);
  auto decoded = base64(value);
  // Text that does not decode gives an empty string; its split has no lines, so both callers
  // refuse it.
  if (!decoded) return {};
  return std::string(decoded->begin(), decoded->end());
}

}  // namespace

PublicKey parse_public_key(std::string_view value) {
  ensure_sodium();
  std::optional<std::vector<std::uint8_t>> raw;
  // A value that decodes to exactly 42 bytes is taken as the bare key line; anything else is read
  // as a key file whose second line holds the key.
  if (auto bare = base64(value); bare && bare->size() == kPublicKeySize) {
    raw = bare;
  } else {
    auto text = file_text(value);
    auto all = lines(text);
    if (all.size() >= 2 && all[0].substr(0, kUntrusted.size()) == kUntrusted) raw = base64(all[1]);
  }
  // The algorithm bytes of a key must be "Ed".
  if (!raw || raw->size() != kPublicKeySize || (*raw)[0] != 'E' || (*raw)[1] != 'd') {
    throw VerifyError("the update public key is not a minisign Ed25519 key");
  }
  PublicKey key;
  std::memcpy(key.key_id.data(), raw->data() + 2, 8);
  std::memcpy(key.key.data(), raw->data() + 10, 32);
  return key;
}

Signature parse_signature(std::string_view value) {
  ensure_sodium();
  auto text = file_text(value);
  auto all = lines(text);
  // The file must have at least four lines: the untrusted comment, the signature, the trusted
  // comment, and the global signature.
  if (all.size() < 4 || all[0].substr(0, kUntrusted.size()) != kUntrusted ||
      all[2].substr(0, kTrusted.size()) != kTrusted) {
    throw VerifyError("the update signature is not a minisign signature");
  }
  auto sig = base64(all[1]);
  auto global = base64(all[3]);
  if (!sig || sig->size() != kSignatureSize || !global || global->size() != 64) {
    throw VerifyError("the update signature is not a minisign signature");
  }
  Signature s;
  std::memcpy(s.algorithm.data(), sig->data(), 2);
  std::memcpy(s.key_id.data(), sig->data() + 2, 8);
  std::memcpy(s.signature.data(), sig->data() + 10, 64);
  s.trusted_comment = std::string(all[2].substr(kTrusted.size()));
  std::memcpy(s.global_signature.data(), global->data(), 64);
  return s;
}

Verification::Verification(const PublicKey& key, const Signature& signature)
    : key_(key), signature_(signature) {
  ensure_sodium();
  // Only "ED", the prehashed form, is accepted.
  if (signature.algorithm[0] != 'E' || signature.algorithm[1] != 'D') {
    throw VerifyError("the update signature is not prehashed (legacy signatures are refused)");
  }
  if (signature.key_id != key.key_id) {
    throw VerifyError("the update was signed with another key");
  }
  // The global signature covers the 64 signature bytes followed by the trusted comment text, so a
  // changed comment fails here.
  std::vector<std::uint8_t> global(signature.signature.begin(), signature.signature.end());
  global.insert(global.end(), signature.trusted_comment.begin(), signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global.data(), global.size(),
                                  key.key.data()) != 0) {
    throw VerifyError("the trusted comment of the update signature does not verify");
  }
  // No key is given, and the output is crypto_generichash_BYTES_MAX bytes (64), the digest size
  // finish() signs against.
  crypto_generichash_init(&hash_, nullptr, 0, crypto_generichash_BYTES_MAX);
}

void Verification::update(const void* data, std::size_t size) {
  crypto_generichash_update(&hash_, static_cast<const unsigned char*>(data), size);
}

bool Verification::finish() {
  std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
  crypto_generichash_final(&hash_, digest.data(), digest.size());
  // Returns true only when the Ed25519 signature verifies over the digest of all bytes passed to
  // update().
  return crypto_sign_verify_detached(signature_.signature.data(), digest.data(), digest.size(),
                                     key_.key.data()) == 0;
}

}  // namespace marvoki::plugins::updater
