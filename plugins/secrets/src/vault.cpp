/*
 * Encrypts and decrypts strings with XChaCha20-Poly1305 under a key taken from a KeySource. The
 * key is read from the source on first use, or generated at random and handed to the source to
 * store, then kept in sodium_malloc memory until the vault is destroyed. A failure to get the key
 * is remembered so later calls throw the same message without asking the source again. protect and
 * reveal hold mutex_, produce or accept base64 of nonce followed by ciphertext and tag, and bind
 * `context` as associated data so a value opens only under the context it was sealed with.
 */
#include <sodium.h>

#include <cstring>
#include <vector>

#include "plugins/secrets.h"

namespace marvoki::plugins::secrets {

namespace {
// Random per value and stored in front of the ciphertext; the tag follows it.
constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The standard base64 alphabet with padding, used for both encoding and decoding.
constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;

// sodium_init returns 1 when it has already run, so only a negative result is a failure.
void ensure_sodium() {
  if (sodium_init() < 0) throw Unavailable("the encryption library could not be initialised");
}

// The encoded length includes the terminating NUL that sodium_bin2base64 writes; the resize drops
// it.
std::string to_base64(const std::vector<unsigned char>& bytes) {
  std::string out(sodium_base64_encoded_len(bytes.size(), kVariant), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), kVariant);
  out.resize(std::strlen(out.c_str()));
  return out;
}

// Decoding never yields more bytes than characters, so the text's size is enough. Text that is not
// valid base64 of this variant gives nullopt.
std::optional<std::vector<unsigned char>> from_base64(std::string_view text) {
  std::vector<unsigned char> out(text.size());
  std::size_t len = 0;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, nullptr,
                        kVariant) != 0) {
    return std::nullopt;
  }
  out.resize(len);
  return out;
}

// Makes a key when asked and keeps it only in the vault that asked.
class RunKeySource final : public KeySource {
 public:
  // load never finds a key, so a vault using this source generates a fresh key on first use and
  // store discards it: values protected with it open only within the same process.
  std::optional<Key> load() override { return std::nullopt; }
  void store(const Key&) override {}
};
}  // namespace

Vault::Vault(std::unique_ptr<KeySource> source) : source_(std::move(source)) {}

Vault::~Vault() {
  if (key_) sodium_free(key_);
}

std::unique_ptr<KeySource> run_key_source() {
  return std::make_unique<RunKeySource>();
}

// One vault per process, built on first call.
Vault& run_vault() {
  static Vault vault(run_key_source());
  return vault;
}

// Callers hold mutex_ (protect and reveal lock it before calling).
const std::uint8_t* Vault::key() {
  if (key_) return key_;
  // A key that could not be loaded or stored earlier fails again with the same message.
  if (failure_) throw Unavailable(*failure_);
  ensure_sodium();
  std::optional<Key> stored;
  Key fresh{};
  try {
    stored = source_->load();
    if (!stored) {
      // A new key is made only when the source has none, and it is stored before it is used; when
      // store throws, the key is wiped and never used.
      randombytes_buf(fresh.data(), fresh.size());
      source_->store(fresh);
    }
  } catch (const Unavailable& e) {
    sodium_memzero(fresh.data(), fresh.size());
    failure_ = e.what();
    throw;
  }
  // Guarded memory that the destructor releases with sodium_free.
  auto* locked = static_cast<std::uint8_t*>(sodium_malloc(sizeof(Key)));
  if (!locked) throw Unavailable("no memory for the protection key");
  // After the copy both the stack key and the loaded one are wiped.
  std::memcpy(locked, stored ? stored->data() : fresh.data(), sizeof(Key));
  sodium_memzero(fresh.data(), fresh.size());
  if (stored) sodium_memzero(stored->data(), stored->size());
  key_ = locked;
  return key_;
}

std::string Vault::protect(std::string_view clear, std::string_view context) {
  std::lock_guard lock(mutex_);
  const std::uint8_t* k = key();
  // Room for nonce, ciphertext and tag: 10 clear bytes give 24 + 10 + 16 = 50 bytes, which encode
  // to 68 base64 characters.
  std::vector<unsigned char> out(kNonce + clear.size() + kTag);
  randombytes_buf(out.data(), kNonce);
  unsigned long long written = 0;
  // The context is the associated data: it is authenticated but not stored, so reveal must be
  // given the same context.
  crypto_aead_xchacha20poly1305_ietf_encrypt(
      out.data() + kNonce, &written, reinterpret_cast<const unsigned char*>(clear.data()),
      clear.size(), reinterpret_cast<const unsigned char*>(context.data()), context.size(), nullptr,
      out.data(), k);
  // `written` counts ciphertext plus tag.
  out.resize(kNonce + written);
  return to_base64(out);
}

std::string Vault::reveal(std::string_view protected_text, std::string_view context) {
  std::lock_guard lock(mutex_);
  auto bytes = from_base64(protected_text);
  // Checked before the key is fetched, so damaged text never causes a key to be created.
  if (!bytes || bytes->size() < kNonce + kTag) {
    throw Undecryptable("the protected value is damaged");
  }
  const std::uint8_t* k = key();
  std::string clear(bytes->size() - kNonce - kTag, '\0');
  unsigned long long len = 0;
  // A different key, a different context or any altered byte all fail authentication here.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(
          reinterpret_cast<unsigned char*>(clear.data()), &len, nullptr, bytes->data() + kNonce,
          bytes->size() - kNonce, reinterpret_cast<const unsigned char*>(context.data()),
          context.size(), bytes->data(), k) != 0) {
    throw Undecryptable("the protected value does not open with this user's key");
  }
  clear.resize(len);
  return clear;
}

}  // namespace marvoki::plugins::secrets
