#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace marvoki::plugins::secrets {

// No key can be had: no Secret Service, a locked keyring, a refused request.
struct Unavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A protected text that does not open with this user's key (damaged, or made under another key).
struct Undecryptable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Key = std::array<std::uint8_t, 32>;

// Where the per-user key lives. Implementations are called under the vault's lock.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The stored key, or nothing when none has been made yet. Throws Unavailable.
  virtual std::optional<Key> load() = 0;
  // Keeps a newly made key. Throws Unavailable.
  virtual void store(const Key& key) = 0;
};

// The key kept in the Secret Service under the schema named by the identifier. A locked keyring
// is unlocked through the service's own prompt, which is dismissed when the user has not answered
// it within `prompt_limit`. An existing key is never replaced: when it cannot be had (the prompt
// dismissed or unanswered, its secret unreadable) the source is Unavailable.
std::unique_ptr<KeySource> secret_service_key_source(
    std::string schema_name, std::chrono::milliseconds prompt_limit = std::chrono::minutes(2));

// A key made for this run and kept nowhere else: what it protects opens only in this process.
std::unique_ptr<KeySource> run_key_source();

// Turns clear texts into protected texts and back with XChaCha20-Poly1305 under the per-user key.
// The key is fetched (or made and stored) on first use and then kept in locked memory. When it
// cannot be had, that answer stands for the rest of the run: the source is not asked again (a
// refused unlock prompt is not shown a second time).
// Protected text: base64 of nonce (24 bytes) followed by the ciphertext with its tag.
// `context` is bound to the ciphertext as associated data: a protected text only opens with the
// context it was made for (the store key's name), so it cannot be moved to another entry.
// Thread-safe.
class Vault {
 public:
  explicit Vault(std::unique_ptr<KeySource> source);
  ~Vault();
  Vault(const Vault&) = delete;
  Vault& operator=(const Vault&) = delete;

  std::string protect(std::string_view clear, std::string_view context);  // throws Unavailable
  std::string reveal(std::string_view protected_text,
                     std::string_view context);  // throws Unavailable, Undecryptable

 private:
  const std::uint8_t* key();

  std::mutex mutex_;
  std::unique_ptr<KeySource> source_;
  std::uint8_t* key_ = nullptr;         // sodium_malloc'd, 32 bytes, once loaded
  std::optional<std::string> failure_;  // why no key can be had, once that is known
};

// The program's vault: the Secret Service key of "com.dunaro.marvoki".
Vault& system_vault();

// The vault of this run's own key: for values kept in memory while the system vault has no key.
Vault& run_vault();

}  // namespace marvoki::plugins::secrets
