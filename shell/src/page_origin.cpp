/*
 * Knows the origins the page may come from: the app's own, plus the dev server's when the context
 * loads the page from a dev URL. owns tells whether a URI belongs to either. classify grants App
 * only when the origin the relay reported equals one of them and the page's URI lies under that
 * same origin; everything else is Remote.
 */
#include "page_origin.h"

#include <cctype>

namespace shell {

namespace {
// Whether uri is origin itself or a path under it (origin followed by '/', '?' or '#').
bool under(std::string_view uri, std::string_view origin) {
  if (origin.empty() || uri.substr(0, origin.size()) != origin) return false;
  if (uri.size() == origin.size()) return true;
  char next = uri[origin.size()];
  return next == '/' || next == '?' || next == '#';
}
}  // namespace

std::string origin_of(std::string_view url) {
  auto colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return {};
  auto end = url.find_first_of("/?#", colon + 3);
  std::string_view authority =
      url.substr(colon + 3, end == std::string_view::npos ? end : end - colon - 3);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return {};
  std::string out(url.substr(0, colon + 3));
  out.append(authority);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

PageOrigins::PageOrigins(const Context& context, std::string app_origin)
    : app_(std::move(app_origin)) {
  if (context.page_from_dev_url) {
    dev_url_ = context.dev_url;
    dev_ = origin_of(dev_url_);
  }
}

std::string PageOrigins::start_url() const {
  return dev_.empty() ? app_ + "/" : dev_url_;
}

bool PageOrigins::owns(std::string_view uri) const {
  return under(uri, app_) || under(uri, dev_);
}

acl::Origin PageOrigins::classify(std::string_view reported_origin,
                                  std::string_view page_uri) const {
  for (const std::string* origin : {&app_, &dev_}) {
    if (!origin->empty() && reported_origin == *origin && under(page_uri, *origin)) {
      return acl::Origin::App;
    }
  }
  return acl::Origin::Remote;
}

}  // namespace shell
