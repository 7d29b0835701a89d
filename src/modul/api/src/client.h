#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "reply.h"
#include "shell/json.h"
#include "trusted_roots.h"

namespace marvoki::api {

// One call of the command `api`, its arguments already read.
struct Request {
  std::string alamat;                 // server path, appended to the base address
  std::optional<shell::Json> muatan;  // request body; absent means no body
  std::string kuki;                   // value of the Cookie header, possibly empty
};

// Where and how a call is sent. The host uses production_options(); tests pass their own.
struct ClientOptions {
  std::string base_url;  // "https://host[:port]", no path, no trailing slash
  std::shared_ptr<const RootStore> trusted_roots;  // the server's chain must end in one
  std::chrono::seconds connect_timeout{30};
  // A transfer that receives fewer than one byte per second for this long is abandoned.
  std::chrono::seconds stall_time{60};
  // A readable reply whose body is longer than this is a failed send, read no further.
  std::size_t max_body = std::size_t{256} << 20;
};

// The compiled-in base address and roots, with the time limits of a live build.
ClientOptions production_options();

class TransferLoop;

// Starts one call on `loop`: a POST to the base address and the redirects it may follow, on its
// own connection. `done` gets what came back, at most once, on the loop's thread, and must return
// quickly; when the loop stops first, it is dropped uncalled. `ahead`, when given, gets a body of
// bytes as it begins (Transfer::Ahead), on the loop's thread.
void start(TransferLoop& loop, Request request, ClientOptions options,
           std::function<void(Outcome)> done,
           std::function<void(std::shared_ptr<shell::ByteFeed>)> ahead = nullptr);

// Sends one call on a loop of its own, waits for it and gives the answer as the page receives it
// (the reply object, "G" or a failure text).
shell::Json send(const Request& request, const ClientOptions& options);

}  // namespace marvoki::api
