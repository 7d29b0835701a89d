#pragma once
#include <string>
#include <string_view>

#include "shell/acl.h"
#include "shell/context.h"

namespace shell {

// The origins whose pages belong to the application: always its own embedded page, and in the
// development program (Context::page_from_dev_url) the development server's too.
class PageOrigins {
 public:
  PageOrigins(const Context& context, std::string app_origin);

  // The address the window opens first.
  std::string start_url() const;
  // Whether a main-frame address belongs to one of the application's origins.
  bool owns(std::string_view uri) const;
  // Where a bridge call comes from: the origin its relay reported, checked against the address of
  // the page that the window shows.
  acl::Origin classify(std::string_view reported_origin, std::string_view page_uri) const;

 private:
  std::string app_;
  std::string dev_;      // empty unless the page comes from the development server
  std::string dev_url_;  // that server's address
};

// "scheme://host[:port]" of an absolute URL, lower-cased scheme and host; empty when the text has
// no such prefix.
std::string origin_of(std::string_view url);

}  // namespace shell
