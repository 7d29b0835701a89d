#pragma once
// One JSON type for the whole host. nlohmann::json keeps object keys in a std::map, so every
// object the host writes comes out with its keys sorted by byte.
#include <nlohmann/json.hpp>

#include "shell/forward.h"
