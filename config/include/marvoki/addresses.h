#pragma once
#include <string>

namespace marvoki::settings {

// The addresses this build talks to. Production builds answer the compiled-in values; the
// end-to-end build lets the test runner point them at the local test back end through
// MARVOKI_TEST_BACKEND_URL, MARVOKI_TEST_PICTURE_URL, MARVOKI_TEST_WEB_URL and
// MARVOKI_TEST_UPDATE_URL.
std::string backend_url();
std::string picture_url();
std::string web_url();  // the maker's web site; the page builds its pages' addresses from it
std::string update_endpoint();  // "https://" + update host + update path
std::string update_pubkey();    // MARVOKI_TEST_UPDATE_PUBKEY in the end-to-end build

}  // namespace marvoki::settings
