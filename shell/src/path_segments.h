#pragma once
// A POSIX path text cut at its slashes.
#include <string_view>
#include <vector>

namespace shell {

// The names between the slashes, in order, without the empty ones and ".": "a//./b/" is
// {"a", "b"}; ".." is kept for the caller to resolve or refuse.
inline std::vector<std::string_view> path_segments(std::string_view path) {
  std::vector<std::string_view> segments;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t next = path.find('/', at);
    if (next == std::string_view::npos) next = path.size();
    std::string_view segment = path.substr(at, next - at);
    at = next + 1;
    if (!segment.empty() && segment != ".") segments.push_back(segment);
  }
  return segments;
}

}  // namespace shell
