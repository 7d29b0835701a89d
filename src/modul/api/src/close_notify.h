#pragma once
// Whether the server ended TLS with close_notify. A reply body that runs to the connection's
// close is whole only then: a connection that breaks or is cut ends without it, and libcurl
// takes either end for the body's end.
#include <openssl/ssl.h>

#include <memory>

namespace marvoki::api {

// Sets `seen` once close_notify is read on a connection made with `context`. The context holds
// its share of `seen`, which it lets go when it is freed. False when it cannot be watched.
bool watch_close_notify(SSL_CTX* context, std::shared_ptr<bool> seen);

}  // namespace marvoki::api
