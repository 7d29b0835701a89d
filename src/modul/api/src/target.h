#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace marvoki::api {

// The URL of a call: base address and path written one after the other. Answers nothing when
// the path does not begin with "/", the text is not a URL, or the URL would leave the base
// address's scheme, host and port.
std::optional<std::string> target_url(std::string_view base_url, std::string_view alamat);

}  // namespace marvoki::api
