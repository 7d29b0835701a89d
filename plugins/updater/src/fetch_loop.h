#pragma once
#include <curl/curl.h>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace marvoki::plugins::updater {

// The thread that moves update transfers: libcurl's multi interface on one thread of its own, so
// a download from a slow server holds a socket, never a worker of the host's pool (the `api`
// command keeps its calls off the pool the same way). It knows only easy handles and what to call
// when each is over.
//
// Its owner ends it before anything that the completions use goes away: stop() takes every
// transfer off and drops its completion uncalled, so nothing runs for a transfer after that.
class FetchLoop {
 public:
  using Finished = std::function<void(CURLcode)>;

  FetchLoop() = default;  // the client and the thread start with the first transfer
  ~FetchLoop();           // stops first
  FetchLoop(const FetchLoop&) = delete;
  FetchLoop& operator=(const FetchLoop&) = delete;

  // Drives the transfer set up on `handle` to its end, then calls `finished` on the loop's thread
  // with its code. The handle stays the caller's; the loop has let go of it when `finished` runs
  // or is dropped. Once the loop has stopped, `finished` is dropped at once, uncalled.
  void add(CURL* handle, Finished finished);

  // Ends the loop and returns when its thread has ended: a completion that is running finishes,
  // every transfer still under way is taken off its handle and its completion dropped uncalled
  // (on the calling thread). Later calls do nothing. Never from a completion.
  void stop();

 private:
  void run();
  void take_new();
  void take_finished();

  std::mutex mutex_;
  CURLM* multi_ = nullptr;                            // made under mutex_
  std::atomic<bool> stopping_{false};                 // set under mutex_
  std::vector<std::pair<CURL*, Finished>> incoming_;  // under mutex_
  std::map<CURL*, Finished> active_;                  // the loop's thread only, while it runs
  std::thread thread_;                                // started under mutex_
};

}  // namespace marvoki::plugins::updater
