#pragma once
#include <string_view>

namespace marvoki::api {

// The root certificates the back end's chain must end in, as PEM text: the public roots taken
// from the build machine's CA bundle, plus the test CA in the end-to-end build.
std::string_view trusted_roots();

}  // namespace marvoki::api
