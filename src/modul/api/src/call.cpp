#include "call.h"

#include <memory>

namespace marvoki::api {

namespace {

void answer(shell::Invocation& call, const ClientOptions& options) {
  Request request;
  try {
    request = read_request(call);
  } catch (const shell::ArgumentError& e) {
    call.resolver.reject(e.what());
    return;
  }
  call.resolver.resolve(send(request, options));
}

}  // namespace

Request read_request(const shell::Invocation& call) {
  Request request;
  request.alamat = call.string_arg("alamat");
  if (const shell::Json* muatan = call.optional_arg("muatan")) request.muatan = *muatan;
  request.kuki = call.string_arg("kuki");
  return request;
}

bool dispatch(shell::App& app, shell::Invocation& call, ClientOptions options) {
  if (call.command != "api") return false;
  // The pool takes copyable tasks; the call (and its resolver) moves into shared ownership.
  auto owned = std::make_shared<shell::Invocation>(std::move(call));
  app.workers().spawn([owned, options = std::move(options)] { answer(*owned, options); });
  return true;
}

}  // namespace marvoki::api
