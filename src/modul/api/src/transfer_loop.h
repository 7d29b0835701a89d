#pragma once
#include <memory>
#include <vector>

#include "shell/curl_loop.h"
#include "transfer.h"

namespace marvoki::api {

// The event loop of `api` transfers: the host's transfer thread. A call whose reply is whole (its
// status alone, or a body of declared length) is answered from the transfer itself, before its
// connection is shut; the completions of the others (failures, bodies of unknown length) are
// answered last, just before the loop waits, so that the woken caller finds the processor free
// rather than behind the loop's own clean-up.
//
// Its owner stops it before anything that the completions use goes away: stop() takes every
// transfer off and drops it with its completion uncalled, so nothing runs for a call after that
// and each call is answered by its dropped resolver.
class TransferLoop {
 public:
  TransferLoop();   // the client and the thread start with the first transfer
  ~TransferLoop();  // stops first
  TransferLoop(const TransferLoop&) = delete;
  TransferLoop& operator=(const TransferLoop&) = delete;

  // Takes the call on; its `done` runs on the loop's thread once the call is over. Once the loop
  // has stopped, the transfer is dropped at once with its completion, uncalled.
  void add(std::unique_ptr<Transfer> transfer);

  // Ends the loop and returns when its thread has ended: a completion that is running finishes,
  // every transfer still under way comes off its handle and is dropped with its completion
  // uncalled (on the calling thread), and so are completions not yet called. Later calls do
  // nothing. Never from a completion.
  void stop();

 private:
  void answer_completed();

  // The loop's thread only, while it runs: calls over, not yet answered.
  std::vector<Completion> completed_;
  shell::CurlLoop loop_;
};

}  // namespace marvoki::api
