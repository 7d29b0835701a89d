#pragma once
#include <optional>
#include <string>

#include "plugins/secrets.h"
#include "shell/json.h"

namespace marvoki::plugins::store {

// The form a value takes in memory and on disk. A value the page sends as
// {"value": "<text>", "lindungi": true} is kept only as {"terlindung": "<protected text>"}; the
// clear text never stays in the store. Every other value is kept as sent. Throws
// std::invalid_argument for a malformed protected value or one that uses the reserved field
// "terlindung", and secrets::Unavailable when no key can be had.
shell::Json seal_value(const std::string& key, const shell::Json& value, secrets::Vault& vault);

// The value as the page reads it: a protected entry opens to {"value": "<text>"}. Nothing when a
// protected entry does not open with this user's key (its value is lost for good). Throws
// secrets::Unavailable when no key can be had.
std::optional<shell::Json> open_value(const std::string& key, const shell::Json& stored,
                                      secrets::Vault& vault);

}  // namespace marvoki::plugins::store
