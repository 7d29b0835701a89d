#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace marvoki::api {

// One request of a call: the first, or one that a redirect asked for.
struct Hop {
  std::string url;
  bool post = true;         // else GET
  bool with_body = false;   // the payload goes along (POST only)
  bool with_cookie = true;  // the page's cookies go along
};

// What a reply means for the call.
struct NextHop {
  enum class Kind {
    Answer,  // not a redirect that is followed: the reply is answered by its own status
    Follow,  // send `hop` next
    Fail,    // a failed send
  } kind = Kind::Answer;
  Hop hop;
};

// True for the statuses whose Location is followed: 301, 302, 303, 307 and 308.
bool is_followed_redirect(long status);

// Where a reply to `current` leads. 301, 302 and 303 go on as GET without the payload; 307 and
// 308 keep the method and the payload, and so may not leave the base address's origin while a
// payload goes along. Cookies go only to the base address's origin, and never again once the
// chain has left it. Only https targets are followed.
NextHop next_hop(const Hop& current, long status, const std::optional<std::string>& location,
                 const std::string& base_url);

}  // namespace marvoki::api
