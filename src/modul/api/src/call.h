#pragma once
#include "client.h"
#include "shell/forward.h"

namespace marvoki::api {

// Reads the arguments in the order alamat, muatan, kuki (the payload is moved out of the call);
// throws shell::ArgumentError at the first one that is missing or of the wrong type.
Request read_request(shell::Invocation& call);

// The dispatcher with its client options given: handles exactly "api". The call's transfer runs
// on the transfer loop; its answer is written on the worker pool and handed to the resolver.
bool dispatch(shell::App& app, shell::Invocation& call, ClientOptions options);

}  // namespace marvoki::api
