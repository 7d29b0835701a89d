/*
 * Decides from one reply's status and Location whether a call goes on, and with which method,
 * payload and cookies, using target's URL helpers to resolve the Location and check its scheme and
 * origin.
 */
#include "redirect.h"

#include "target.h"

namespace marvoki::api {

bool is_followed_redirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

NextHop next_hop(const Hop& current, long status, const std::optional<std::string>& location,
                 const std::string& base_url) {
  NextHop next;
  if (!is_followed_redirect(status) || !location) return next;
  std::optional<std::string> url = resolve_location(current.url, *location);
  if (!url) return next;
  if (!is_https(*url)) {
    next.kind = NextHop::Kind::Fail;
    return next;
  }
  const bool home = same_origin(*url, base_url);
  next.hop = current;
  next.hop.url = *url;
  if (status == 307 || status == 308) {
    if (!home && current.with_body) {
      next.kind = NextHop::Kind::Fail;
      return next;
    }
  } else {
    next.hop.post = false;
    next.hop.with_body = false;
  }
  // Cookies stay off for good once a hop has left home, even if a later one returns.
  next.hop.with_cookie = current.with_cookie && home;
  next.kind = NextHop::Kind::Follow;
  return next;
}

}  // namespace marvoki::api
