/*
 * Builds the live build's options, queues a call as a Transfer on a loop, and in send runs one
 * call synchronously by waiting on a promise that its completion fills.
 */
#include "client.h"

#include <future>

#include "marvoki/addresses.h"
#include "transfer_loop.h"

namespace marvoki::api {

ClientOptions production_options() {
  ClientOptions options;
  options.base_url = settings::backend_url();
  options.trusted_roots = trusted_roots();
  return options;
}

void start(TransferLoop& loop, Request request, ClientOptions options,
           std::function<void(Outcome)> done,
           std::function<void(std::shared_ptr<shell::ByteFeed>)> ahead) {
  // The loop takes ownership of the Transfer.
  loop.add(std::make_unique<Transfer>(std::move(request), std::move(options), std::move(done),
                                      std::move(ahead)));
}

shell::Json send(const Request& request, const ClientOptions& options) {
  TransferLoop loop;
  std::promise<Outcome> outcome;
  std::future<Outcome> arrived = outcome.get_future();
  // The completion fulfils the promise on the loop's thread; arrived.get() blocks this thread
  // until then.
  start(loop, request, options, [&outcome](Outcome o) { outcome.set_value(std::move(o)); });
  return shell::page_value(answer(arrived.get(), request.muatan.has_value()));
}

}  // namespace marvoki::api
