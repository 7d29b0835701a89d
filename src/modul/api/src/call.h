#pragma once
#include <functional>

#include "client.h"
#include "shell/builder.h"
#include "shell/forward.h"

namespace marvoki::api {

// Reads the arguments in the order alamat, muatan, kuki (the payload is moved out of the call);
// throws shell::ArgumentError at the first one that is missing or of the wrong type.
Request read_request(shell::Invocation& call);

class TransferLoop;

// Sends an "api" call with `options`; true, as it takes the call on. The call's transfer runs on
// `loop`; its answer is written there or on the app's worker pool and handed to the resolver. The
// loop must be stopped before the app's pool is.
bool dispatch(TransferLoop& loop, shell::App& app, shell::Invocation& call, ClientOptions options);

// The dispatcher of "api" calls, each sent with the options that `options_of` gives, on a transfer
// loop of its own. Its exit hook stops the loop: the calls still under way are answered by their
// dropped resolvers, and nothing runs for them once their replies arrive.
shell::Dispatcher dispatcher_with(std::function<ClientOptions()> options_of);

}  // namespace marvoki::api
