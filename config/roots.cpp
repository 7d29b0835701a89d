/*
 * Builds the trusted roots text once, on the first call, by joining the public roots blob with the
 * extra roots blob. It then returns a view of that function-static string, which stays valid for
 * the rest of the program.
 */
#include "marvoki/roots.h"

#include <cstddef>
#include <string>

namespace marvoki::settings::roots {
extern const unsigned char public_roots[];
extern const std::size_t public_roots_size;
extern const unsigned char extra_roots[];
extern const std::size_t extra_roots_size;
}  // namespace marvoki::settings::roots

namespace marvoki::settings {

std::string_view trusted_roots_pem() {
  static const std::string text = [] {
    std::string pem(reinterpret_cast<const char*>(roots::public_roots), roots::public_roots_size);
    if (roots::extra_roots_size > 0) {
      // A newline goes in between so the extra certificates start on a line of their own when the
      // public text ends without one; with no extra roots the public text is returned as it is.
      if (!pem.empty() && pem.back() != '\n') pem += '\n';
      pem.append(reinterpret_cast<const char*>(roots::extra_roots), roots::extra_roots_size);
    }
    return pem;
  }();
  return text;
}

}  // namespace marvoki::settings
