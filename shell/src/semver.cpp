/*
 * Parses and orders semantic versions of the form [v]MAJOR.MINOR.PATCH[-PRE][+BUILD], throwing
 * std::invalid_argument carrying the whole text on any malformed part. Build metadata is dropped
 * and takes no part in comparison.
 */
#include <charconv>
#include <stdexcept>
#include <string>

#include "shell/context.h"

namespace shell {

namespace {
int number(std::string_view part, std::string_view whole) {
  int value = 0;
  // Empty parts and leading zeros such as "01" are refused; so is a part that from_chars cannot
  // consume wholly, such as one holding a further dot or too large for int.
  if (part.empty() || (part.size() > 1 && part[0] == '0')) {
    throw std::invalid_argument("not a semantic version: " + std::string(whole));
  }
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (ec != std::errc() || end != part.data() + part.size()) {
    throw std::invalid_argument("not a semantic version: " + std::string(whole));
  }
  return value;
}
}  // namespace

SemVer SemVer::parse(std::string_view text) {
  std::string_view whole = text;
  if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.remove_prefix(1);
  std::string_view core = text;
  SemVer v;
  // Build metadata is cut first, so "1.2.3+b-x" has no pre-release, while "v1.2.3-rc.1+7" gives 1,
  // 2, 3 and pre "rc.1".
  if (auto plus = core.find('+'); plus != std::string_view::npos) core = core.substr(0, plus);
  if (auto dash = core.find('-'); dash != std::string_view::npos) {
    v.pre = std::string(core.substr(dash + 1));
    if (v.pre.empty()) throw std::invalid_argument("not a semantic version: " + std::string(whole));
    core = core.substr(0, dash);
  }
  auto d1 = core.find('.');
  auto d2 = d1 == std::string_view::npos ? d1 : core.find('.', d1 + 1);
  if (d1 == std::string_view::npos || d2 == std::string_view::npos) {
    throw std::invalid_argument("not a semantic version: " + std::string(whole));
  }
  v.major = number(core.substr(0, d1), whole);
  v.minor = number(core.substr(d1 + 1, d2 - d1 - 1), whole);
  v.patch = number(core.substr(d2 + 1), whole);
  return v;
}

int SemVer::compare(const SemVer& o) const {
  if (major != o.major) return major < o.major ? -1 : 1;
  if (minor != o.minor) return minor < o.minor ? -1 : 1;
  if (patch != o.patch) return patch < o.patch ? -1 : 1;
  // A pre-release is lower than the release itself; two pre-releases compare as text.
  if (pre == o.pre) return 0;
  // For example 1.0.0 is greater than 1.0.0-rc, and pre-release "alpha" sorts below "beta".
  if (pre.empty()) return 1;
  if (o.pre.empty()) return -1;
  return pre < o.pre ? -1 : 1;
}

}  // namespace shell
