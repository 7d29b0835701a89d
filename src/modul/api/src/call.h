#pragma once
#include "client.h"
#include "shell/app.h"
#include "shell/invocation.h"

namespace marvoki::api {

// Reads the arguments in the order alamat, muatan, kuki; throws shell::ArgumentError at the
// first one that is missing or of the wrong type.
Request read_request(const shell::Invocation& call);

// The dispatcher with its client options given: handles exactly "api" by moving the call into a
// task on the worker pool, and answers the call from there.
bool dispatch(shell::App& app, shell::Invocation& call, ClientOptions options);

}  // namespace marvoki::api
