#pragma once
#include <curl/curl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace shell {

// A thread that moves HTTP transfers: libcurl's multi interface on one thread of its own, so a
// transfer that waits on the network holds a socket, never a worker of the host's pool. Each user
// owns its loop; the client and the thread start with the first transfer.
//
// Its owner stops it before anything that the completions use goes away: stop() takes every
// transfer off its handle and drops it uncalled, so nothing runs for a transfer after that.
class CurlLoop {
 public:
  // One transfer on its easy handle, driven by the loop on the loop's thread.
  class Job {
   public:
    virtual ~Job() = default;
    virtual CURL* handle() const = 0;
    // Sets up the first request; false when the transfer cannot start.
    virtual bool begin() { return true; }
    // The current request ended with `code`. True when another request is set up on the same
    // handle; false when the transfer is over.
    virtual bool ended(CURLcode code) = 0;
    // The transfer is over (or could not start) and off its handle; the loop drops it next.
    virtual void over() noexcept = 0;
  };

  struct Options {
    const char* thread_name = "curl-loop";
    // False: transfers share no connection, not even as streams of one HTTP/2 connection.
    bool multiplex = true;
    // Runs on the loop's thread each time just before it waits, never once it is stopping.
    std::function<void()> before_wait;
  };

  using Finished = std::function<void(CURLcode)>;

  explicit CurlLoop(Options options);
  ~CurlLoop();  // stops first
  CurlLoop(const CurlLoop&) = delete;
  CurlLoop& operator=(const CurlLoop&) = delete;

  // Takes the transfer on. Once the loop has stopped, it is dropped at once, uncalled.
  void add(std::unique_ptr<Job> job);

  // Drives the transfer set up on `handle` to its end, then calls `finished` on the loop's thread
  // with its code (CURLE_FAILED_INIT when it could not start). The handle stays the caller's; the
  // loop has let go of it when `finished` runs or is dropped.
  void add(CURL* handle, Finished finished);

  // Ends the loop and returns when its thread has ended: a completion that is running finishes,
  // every transfer still under way comes off its handle and is dropped uncalled (on the calling
  // thread). Later calls do nothing. Never from the loop's thread.
  void stop();

 private:
  void run();
  void take_new();
  void take_finished();

  Options options_;
  std::mutex mutex_;
  CURLM* multi_ = nullptr;                      // made under mutex_
  std::atomic<bool> stopping_{false};           // set under mutex_
  std::vector<std::unique_ptr<Job>> incoming_;  // under mutex_
  std::vector<std::unique_ptr<Job>> active_;    // the loop's thread only, while it runs
  std::thread thread_;                          // started under mutex_
};

}  // namespace shell
