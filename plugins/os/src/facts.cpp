/*
 * Derives the OS facts from uname's machine and release fields, fixed Linux names, and a BCP-47
 * tag built from the first locale variable that is set. All of them are collected into one JSON
 * object.
 */
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>

#include "plugins/os.h"

namespace marvoki::plugins::os {

namespace {
// Empty input yields false, so an empty language or region never passes as all letters or all
// digits.
bool all_of(std::string_view s, int (*pred)(int)) {
  for (unsigned char c : s) {
    if (!pred(c)) return false;
  }
  return !s.empty();
}

// If uname fails, the field becomes an empty string rather than an error.
std::string uname_field(char (utsname::*field)[65]) {
  struct utsname u {};
  if (::uname(&u) != 0) return "";
  return u.*field;
}
}  // namespace

std::optional<std::string> bcp47_locale(std::string_view name) {
  // Drops the codeset and modifier, so "sr_RS@latin" becomes "sr_RS".
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return std::nullopt;
  // The region is everything after the first underscore, so "en_Latn_x" gives the region "Latn_x".
  std::string_view language = name.substr(0, name.find('_'));
  std::string_view region =
      language.size() < name.size() ? name.substr(language.size() + 1) : std::string_view();
  if (language.size() < 2 || language.size() > 3 || !all_of(language, ::isalpha)) {
    return std::nullopt;
  }
  std::string tag;
  for (unsigned char c : language) tag += static_cast<char>(std::tolower(c));
  if (!region.empty()) {
    bool letters = region.size() == 2 && all_of(region, ::isalpha);
    bool digits = region.size() == 3 && all_of(region, ::isdigit);
    // An unusable region is dropped but the language is kept: "en_Latn_x" gives "en".
    if (!letters && !digits) return tag;
    tag += '-';
    // Case is normalised on both parts, so "ID_id" gives "id-ID".
    for (unsigned char c : region) tag += static_cast<char>(std::toupper(c));
  }
  return tag;
}

std::optional<std::string> user_locale() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    // The first nonempty variable decides even when it is not a language name: LC_ALL=C gives
    // nothing rather than falling through to LANG.
    if (value && *value) return bcp47_locale(value);
  }
  return std::nullopt;
}

shell::Json page_facts() {
  std::optional<std::string> locale = user_locale();
  return {
      {"platform", "linux"},
      {"arch", uname_field(&utsname::machine)},
      {"family", "unix"},
      {"type", "linux"},
      {"version", uname_field(&utsname::release)},
      {"locale", locale ? shell::Json(*locale) : shell::Json(nullptr)},
      {"exe_extension", ""},
  };
}

}  // namespace marvoki::plugins::os
