#pragma once
#include <string>
#include <vector>

#include "lib/context.h"
#include "shell/forward.h"

namespace portiva::commands {

// Answers the serial ports of the machine as {"data":[{"nama":..,"alamat":..}]}.
void daftar_perangkat(shell::Invocation& call, const PluginContext& context);

// The answer's JSON text: compact, every record with `nama` before `alamat`.
std::string device_list_json(const std::vector<std::string>& names);

}  // namespace portiva::commands
