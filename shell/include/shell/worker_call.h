#pragma once
// Taking a call to a worker and answering it from what the work gives.
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/resolver.h"

namespace shell {

// A call's resolver in shared ownership: the pool copies its tasks, so the resolver travels
// behind a pointer. Dropped unanswered, it still answers the call once.
using SharedResolver = std::shared_ptr<Resolver>;

inline SharedResolver take_resolver(Invocation& call) {
  return std::make_shared<Resolver>(std::move(call.resolver));
}

// Answers with what `work()` gives: a CallResult as it is, any other value as the call's JSON
// value, nothing as null. A std::exception from the work rejects the call with its what(); any
// other throw passes on. True when the work gave an answer rather than a failure.
template <class Work>
bool answer_from(Resolver& resolver, Work&& work) {
  using Given = std::invoke_result_t<Work&>;
  try {
    if constexpr (std::is_void_v<Given>) {
      work();
      resolver.resolve(nullptr);
    } else if constexpr (std::is_same_v<std::decay_t<Given>, CallResult>) {
      resolver.answer(work());
    } else {
      resolver.resolve(work());
    }
    return true;
  } catch (const std::exception& e) {
    resolver.reject(e.what());
    return false;
  }
}

// Runs `work` on a worker of `pool` and answers `resolver` from it.
template <class Work>
void answer_on(WorkerPool& pool, SharedResolver resolver, Work work) {
  pool.spawn([resolver = std::move(resolver), work = std::move(work)]() mutable {
    answer_from(*resolver, work);
  });
}

// Takes the call to a worker and answers it there from `work`, which runs with the call when it
// takes an Invocation& (to read its arguments there) and without it otherwise. The pool is asked
// for first: once the task run time has ended this throws before the call is taken, so the
// router answers it with that text.
template <class Work>
void answer_on_worker(App& app, Invocation& call, Work work) {
  WorkerPool& pool = app.workers();
  if constexpr (std::is_invocable_v<Work&, Invocation&>) {
    pool.spawn(
        [job = std::make_shared<Invocation>(std::move(call)), work = std::move(work)]() mutable {
          answer_from(job->resolver, [&]() -> decltype(auto) { return work(*job); });
        });
  } else {
    answer_on(pool, take_resolver(call), std::move(work));
  }
}

}  // namespace shell
