#pragma once
#include <curl/curl.h>

#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace marvoki::plugins::updater {

// The thread that moves every update transfer: libcurl's multi interface on one thread of its
// own, so a download from a slow server holds a socket, never a worker of the host's pool (the
// `api` command keeps its calls off the pool the same way). It knows only easy handles and what to
// call when each is over.
class FetchLoop {
 public:
  using Finished = std::function<void(CURLcode)>;

  // The loop of this process, started on first use and kept until the process ends.
  static FetchLoop& shared();

  // Drives the transfer set up on `handle` to its end, then calls `finished` on the loop's thread
  // with its code. The handle stays the caller's; the loop has let go of it when `finished` runs.
  void add(CURL* handle, Finished finished);

 private:
  FetchLoop();
  void run();
  void take_new();
  void take_finished();

  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<std::pair<CURL*, Finished>> incoming_;
  std::map<CURL*, Finished> active_;  // the loop's thread only
  std::thread thread_;
};

}  // namespace marvoki::plugins::updater
