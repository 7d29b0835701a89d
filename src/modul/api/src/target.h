#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace marvoki::api {

// The URL of a call: base address and path written one after the other. Answers nothing when
// the path does not begin with "/", the text is not a URL, or the URL would leave the base
// address's scheme, host and port.
std::optional<std::string> target_url(std::string_view base_url, std::string_view alamat);

// The absolute URL that a Location value points to, read against the URL that was asked for as
// a browser reads it; nothing when it is not a URL.
std::optional<std::string> resolve_location(const std::string& from, std::string_view location);

// True when both URLs parse and share scheme, host and port.
bool same_origin(const std::string& a, const std::string& b);

// True when the URL parses and its scheme is https.
bool is_https(const std::string& url);

}  // namespace marvoki::api
