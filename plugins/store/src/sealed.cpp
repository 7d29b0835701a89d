/*
 * Converts values between the form the page sends and the form the store keeps, sealing protected
 * text with the vault under its entry's key. An entry counts as sealed only when it is an object
 * with exactly one string field, "terlindung".
 */
#include "sealed.h"

#include <stdexcept>

namespace marvoki::plugins::store {

namespace {
constexpr const char* kSealed = "terlindung";
constexpr const char* kProtect = "lindungi";

bool is_sealed(const shell::Json& stored) {
  return stored.is_object() && stored.size() == 1 && stored.contains(kSealed) &&
         stored[kSealed].is_string();
}
}  // namespace

shell::Json seal_value(const std::string& key, const shell::Json& value, secrets::Vault& vault) {
  if (!value.is_object()) return value;
  // Refusing this field on write keeps a plain value from passing for a sealed one on read.
  if (value.contains(kSealed)) {
    throw std::invalid_argument("the field `terlindung` is reserved for protected values");
  }
  auto flag = value.find(kProtect);
  if (flag == value.end()) return value;
  auto text = value.find("value");
  if (!flag->is_boolean()) throw std::invalid_argument("`lindungi` must be a boolean");
  if (value.size() != 2 || text == value.end() || !text->is_string()) {
    throw std::invalid_argument("a protected value is {\"value\": <text>, \"lindungi\": true}");
  }
  // The unprotected form drops the flag and keeps only the text.
  if (!flag->get<bool>()) return shell::Json{{"value", *text}};
  return shell::Json{{kSealed, vault.protect(text->get<std::string>(), key)}};
}

std::optional<shell::Json> open_value(const std::string& key, const shell::Json& stored,
                                      secrets::Vault& vault) {
  if (!is_sealed(stored)) return stored;
  try {
    return shell::Json{{"value", vault.reveal(stored[kSealed].get<std::string>(), key)}};
  } catch (const secrets::Undecryptable&) {
    return std::nullopt;
  }
}

}  // namespace marvoki::plugins::store
