#pragma once
#include <string>
#include <vector>

#include "roots.h"
#include "shell/forward.h"
#include "shell/resolver.h"

namespace marvoki::plugins::portiva {

// Answers the serial ports of the machine as {"data":[{"nama":..,"alamat":..}]}.
shell::CallResult daftar_perangkat(const shell::Invocation& call, const DeviceRoots& roots);

// The answer's JSON text: compact, every record with `nama` before `alamat`.
std::string device_list_json(const std::vector<std::string>& names);

}  // namespace marvoki::plugins::portiva
