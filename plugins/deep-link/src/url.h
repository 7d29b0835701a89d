#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace marvoki::plugins::deep_link {

// An absolute URL as the deep-link handler needs it: its scheme (lower case) and its text with the
// scheme lower-cased, the surrounding C0 controls and spaces trimmed and tabs and newlines removed
// (as a URL parser does).
struct Url {
  std::string scheme;
  std::string text;
};

// Parses an absolute URL: scheme = ALPHA *(ALPHA / DIGIT / "+" / "-" / ".") ":", and, when the
// rest starts with "//", an authority whose host holds no forbidden host code point and whose port
// is a number up to 65535. Anything else (a relative reference, a plain word) gives nothing.
std::optional<Url> parse_url(std::string_view input);

}  // namespace marvoki::plugins::deep_link
