#pragma once
#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "transfer.h"

namespace marvoki::api {

// The event loop of `api` transfers: one thread with libcurl's multi interface, so a call that
// waits on the network holds a socket, never a worker of the host's pool.
//
// Its owner stops it before anything that the completions use goes away: stop() takes every
// transfer off and drops it with its completion uncalled, so nothing runs for a call after that
// and each call is answered by its dropped resolver.
class TransferLoop {
 public:
  TransferLoop() = default;  // the client and the thread start with the first transfer
  ~TransferLoop();           // stops first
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
  void run();
  void take_new();
  void take_finished();
  void keep_completion(Transfer& transfer) noexcept;
  void answer_completed();

  std::mutex mutex_;
  CURLM* multi_ = nullptr;                           // made under mutex_
  std::atomic<bool> stopping_{false};                // set under mutex_
  std::vector<std::unique_ptr<Transfer>> incoming_;  // under mutex_
  std::thread thread_;                               // started under mutex_
  // The loop's thread only, while it runs: calls on their handles, and calls over, not yet
  // answered.
  std::vector<std::unique_ptr<Transfer>> active_;
  std::vector<Completion> completed_;
};

}  // namespace marvoki::api
