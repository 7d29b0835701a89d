#pragma once
#include <string_view>

namespace marvoki::settings {

// The PEM text of the root certificates every HTTPS client of the host trusts: the public roots
// compiled in at build time, and in the end-to-end build the test CA after them.
std::string_view trusted_roots_pem();

}  // namespace marvoki::settings
