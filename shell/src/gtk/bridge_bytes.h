#pragma once
// Bytes beside the bridge's calls: the page reserves tokens for a call's byte arguments (through
// the relay), puts the bytes to the app scheme under them and names the tokens in the call; an
// answer's bytes wait in parts, each under a token, until the page fetches them.
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "shell/byte_slots.h"
#include "shell/core.h"

namespace shell::gtk {

// Answers a reservation with one token for each size, or refuses it.
void reserve_bytes(ByteSlots& slots, acl::Origin origin, const std::vector<std::uint64_t>& sizes,
                   Resolver& resolver);

// Moves the bytes put under each token into the call; false (the call refused) when some did not
// arrive.
bool take_uploads(ByteSlots& slots, const std::map<std::string, std::string>& tokens,
                  CallRequest& request, Resolver& resolver);

// Runs a function on the main loop, from any thread.
using OnMain = std::function<void(std::function<void()>)>;

// Serves a request of the app scheme on the bytes path: PUT stores an upload, GET fetches a part
// of an answer's bytes, once they have come (the request waits for them; `on_main` finishes it).
// False when the request is not for that path.
bool serve_bytes(ByteSlots& slots, const OnMain& on_main, WebKitURISchemeRequest* request);

}  // namespace shell::gtk
