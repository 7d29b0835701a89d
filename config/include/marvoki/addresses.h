#pragma once
#include <string>

namespace marvoki::settings {

// The addresses this build talks to. Production builds answer the compiled-in values; the
// end-to-end build lets the test runner point them at the local test back end through
// MARVOKI_TEST_BACKEND_URL, MARVOKI_TEST_PICTURE_URL, MARVOKI_TEST_REGISTER_URL,
// MARVOKI_TEST_RESET_URL and MARVOKI_TEST_UPDATE_URL.
std::string backend_url();
std::string picture_url();
std::string register_url();
std::string reset_url();
std::string update_endpoint();  // "https://" + update host + update path
std::string update_pubkey();    // MARVOKI_TEST_UPDATE_PUBKEY in the end-to-end build

}  // namespace marvoki::settings
