#pragma once
// The shell's main types, declared only: for headers that name them without using them (by
// reference, by pointer, in a function's declaration). A file that uses one includes its header.
#include <nlohmann/json_fwd.hpp>

namespace shell {

using Json = nlohmann::json;  // shell/json.h
class App;                    // shell/app.h
class Builder;                // shell/builder.h
struct Context;               // shell/context.h
struct Dispatcher;            // shell/builder.h
struct Invocation;            // shell/invocation.h
class Plugin;                 // shell/plugin.h

}  // namespace shell
