/*
 * Each address getter returns its compiled-in value. In the end-to-end program only, a set and
 * non-empty test variable takes its place.
 */
#include <cstdlib>

#include "marvoki/addresses.h"
#include "marvoki/end_to_end.h"
#include "marvoki/settings.h"

namespace marvoki::settings {

namespace {
std::string value(const char* test_variable, std::string compiled) {
  // `if constexpr` drops the getenv branch from production builds, so there the environment is
  // never read; an empty variable also falls back to the compiled value.
  if constexpr (kEndToEnd) {
    if (const char* v = std::getenv(test_variable); v && *v) return v;
  }
  return compiled;
}
}  // namespace

std::string backend_url() { return value("MARVOKI_TEST_BACKEND_URL", kBackendUrl); }
std::string picture_url() { return value("MARVOKI_TEST_PICTURE_URL", kPictureUrl); }
std::string web_url() { return value("MARVOKI_TEST_WEB_URL", kWebUrl); }
std::string update_endpoint() {
  return value("MARVOKI_TEST_UPDATE_URL", std::string("https://") + kUpdateHost + kUpdatePath);
}
std::string update_pubkey() { return value("MARVOKI_TEST_UPDATE_PUBKEY", kUpdatePubkey); }

}  // namespace marvoki::settings
