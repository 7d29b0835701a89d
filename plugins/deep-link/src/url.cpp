/*
 * Checks a deep link. Spaces and control bytes are trimmed from both ends, and tabs and line
 * breaks are dropped anywhere. The scheme must start with a letter, continue with scheme
 * characters and end at a colon, and it is lowercased. When "//" follows, the host and port of the
 * authority are checked. The result is the scheme plus the whole cleaned text, or nothing when any
 * check fails.
 */
#include "url.h"

#include <arpa/inet.h>

#include <cctype>
#include <string>

namespace marvoki::plugins::deep_link {

namespace {

bool is_c0_or_space(char c) {
  // Covers bytes 0x00 to 0x20, space included; the unsigned cast keeps bytes above 0x7F out.
  return static_cast<unsigned char>(c) <= 0x20;
}

bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_scheme_char(char c) {
  return is_alpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

bool is_forbidden_host_char(char c) {
  switch (c) {
    case '\0':
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '#':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '@':
    case '[':
    case '\\':
    case ']':
    case '^':
    case '|':
      return true;
    default:
      return false;
  }
}

// The host and port of an authority, its userinfo already taken off. A host may be left out only
// where the authority holds nothing else: neither credentials nor a port.
bool valid_host_and_port(std::string_view hp, bool has_userinfo) {
  std::string_view host = hp;
  std::string_view port;
  bool has_port = false;
  // A bracketed host must be an IPv6 address that inet_pton accepts, and after ']' only ":port"
  // may follow.
  if (!hp.empty() && hp.front() == '[') {
    auto close = hp.find(']');
    if (close == std::string_view::npos) return false;
    std::string address(hp.substr(1, close - 1));
    in6_addr parsed{};
    if (inet_pton(AF_INET6, address.c_str(), &parsed) != 1) return false;
    host = hp.substr(0, close + 1);
    std::string_view rest = hp.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      has_port = true;
    }
  } else {
    if (auto colon = hp.find(':'); colon != std::string_view::npos) {
      host = hp.substr(0, colon);
      port = hp.substr(colon + 1);
      has_port = true;
    }
    for (char c : host) {
      if (is_forbidden_host_char(c)) return false;
    }
  }
  if (host.empty() && (has_port || has_userinfo)) return false;
  if (port.size() > 5) return false;
  unsigned value = 0;
  for (char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value <= 65535;
}

}  // namespace

std::optional<Url> parse_url(std::string_view input) {
  while (!input.empty() && is_c0_or_space(input.front())) input.remove_prefix(1);
  while (!input.empty() && is_c0_or_space(input.back())) input.remove_suffix(1);
  std::string text;
  text.reserve(input.size());
  for (char c : input) {
    if (c != '\t' && c != '\n' && c != '\r') text.push_back(c);
  }

  if (text.empty() || !is_alpha(text.front())) return std::nullopt;
  // Index 0 is already known to be a letter; for "Abc+1:x" the scan stops at the colon, index 5.
  std::size_t colon = 1;
  while (colon < text.size() && is_scheme_char(text[colon])) ++colon;
  // Text without a colon after the scheme characters, e.g. "toko/1", is no link.
  if (colon >= text.size() || text[colon] != ':') return std::nullopt;
  for (std::size_t i = 0; i < colon; ++i) {
    text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  }

  std::string_view rest = std::string_view(text).substr(colon + 1);
  if (rest.substr(0, 2) == "//") {
    std::string_view authority = rest.substr(2);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The last '@' ends the userinfo, so "a@b@host" leaves the host "host".
    auto at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!valid_host_and_port(authority, at != std::string_view::npos)) return std::nullopt;
  }
  // Only the scheme was lowercased; the rest of the text is kept as it came.
  return Url{text.substr(0, colon), std::move(text)};
}

}  // namespace marvoki::plugins::deep_link
