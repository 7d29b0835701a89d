#pragma once
// Whether this object is part of the end-to-end program, which reads the addresses of the local
// test back end from the environment (MARVOKI_TEST_BACKEND_URL and friends) and trusts the test
// CA; the production program never does. Only the sources compiled once per program know it
// (marvoki_variant_library defines MARVOKI_TEST_SEAMS), so a shared one cannot include this.
#ifndef MARVOKI_TEST_SEAMS
#error "marvoki/end_to_end.h is for the sources compiled once per program"
#endif

namespace marvoki::settings {

inline constexpr bool kEndToEnd = MARVOKI_TEST_SEAMS;

}  // namespace marvoki::settings
