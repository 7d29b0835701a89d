#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/forward.h"

namespace marvoki::plugins::portiva {

// The argument of `kirim`: the port to print on and the receipt's bytes.
struct SPortivaMuatanKirim {
  std::string alamat;
  std::vector<std::uint8_t> data;
};

// Reads the argument `muatan` of call, as an object {alamat, data} or as the array
// [alamat, data]. Throws shell::ArgumentError with the bridge's standard text at the first
// complaint.
SPortivaMuatanKirim read_muatan(const shell::Invocation& call);

}  // namespace marvoki::plugins::portiva
