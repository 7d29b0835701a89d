#include "call.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/worker_call.h"

#include <memory>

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

bool dispatch(shell::App& app, shell::Invocation& call, ClientOptions options) {
  if (call.command != "api") return false;
  Request request;
  try {
    request = read_request(call);
  } catch (const shell::ArgumentError& e) {
    call.resolver.reject(e.what());
    return true;
  }
  const bool has_body = request.muatan.has_value();
  shell::SharedResolver resolver = shell::take_resolver(call);
  shell::WorkerPool& workers = app.workers();
  start(std::move(request), std::move(options), [&workers, resolver, has_body](Outcome outcome) {
    // A small answer is written and handed over at once, on the loop's thread; a large one is
    // work for a worker, not for the loop that moves every call.
    if (outcome.body.size() <= kAnsweredOnTheLoop) {
      resolver->answer(answer(std::move(outcome), has_body));
      return;
    }
    auto arrived = std::make_shared<Outcome>(std::move(outcome));
    shell::answer_on(workers, resolver,
                     [arrived, has_body] { return answer(std::move(*arrived), has_body); });
  });
  return true;
}

}  // namespace marvoki::api
