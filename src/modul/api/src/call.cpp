#include "call.h"

#include <memory>

#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/worker_call.h"
#include "transfer_loop.h"

namespace marvoki::api {

namespace {

// The largest body whose answer the transfer loop writes itself: checking and wrapping it holds
// the loop for tens of microseconds at most.
constexpr std::size_t kAnsweredOnTheLoop = 8 * 1024;

}  // namespace

Request read_request(shell::Invocation& call) {
  Request request;
  request.alamat = call.string_arg("alamat");
  if (call.optional_arg("muatan")) request.muatan = std::move(call.args["muatan"]);
  request.kuki = call.string_arg("kuki");
  return request;
}

bool dispatch(TransferLoop& loop, shell::App& app, shell::Invocation& call, ClientOptions options) {
  Request request;
  try {
    request = read_request(call);
  } catch (const shell::ArgumentError& e) {
    call.resolver.reject(e.what());
    return true;
  }
  const bool has_body = request.muatan.has_value();
  shell::SharedResolver resolver = shell::take_resolver(call);
  // The app outlives the loop's completions: its exit stops the loop before the pool.
  auto done = [&app, resolver, has_body](Outcome outcome) {
    // A small answer is written and handed over at once, on the loop's thread; a large one is
    // work for a worker, not for the loop that moves every call.
    if (outcome.body.size() <= kAnsweredOnTheLoop) {
      resolver->answer(answer(std::move(outcome), has_body));
      return;
    }
    auto arrived = std::make_shared<Outcome>(std::move(outcome));
    shell::answer_on(app.workers(), resolver,
                     [arrived, has_body] { return answer(std::move(*arrived), has_body); });
  };
  // A body of bytes goes on to the page while it comes.
  auto ahead = [resolver](std::shared_ptr<shell::ByteFeed> feed) {
    resolver->bytes_ahead(std::move(feed));
  };
  start(loop, std::move(request), std::move(options), std::move(done), std::move(ahead));
  return true;
}

shell::Dispatcher dispatcher_with(std::function<ClientOptions()> options_of) {
  auto loop = std::make_shared<TransferLoop>();
  return shell::Dispatcher(
      [loop, options_of = std::move(options_of)](shell::App& app, shell::Invocation& call) {
        return call.command == "api" && dispatch(*loop, app, call, options_of());
      },
      [loop](shell::App&) { loop->stop(); });
}

}  // namespace marvoki::api
