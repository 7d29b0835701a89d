#pragma once
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "transfer.h"

namespace marvoki::api {

// The event loop of every `api` transfer: one thread with libcurl's multi interface, so a call
// that waits on the network holds a socket, never a worker of the host's pool.
class TransferLoop {
 public:
  // The loop of this process, started on first use and kept until the process ends.
  static TransferLoop& shared();

  // Takes the call on; its `done` runs on the loop's thread once the call is over.
  void add(std::unique_ptr<Transfer> transfer);

 private:
  TransferLoop();
  void run();
  void take_new(std::vector<std::unique_ptr<Transfer>>& active);
  void take_finished(std::vector<std::unique_ptr<Transfer>>& active);
  void keep_completion(Transfer& transfer) noexcept;
  void answer_completed();

  CURLM* multi_ = nullptr;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Transfer>> incoming_;
  std::vector<Completion> completed_;  // the loop's own: calls over, not yet answered
  std::thread thread_;
};

}  // namespace marvoki::api
