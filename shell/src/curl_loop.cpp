#include "shell/curl_loop.h"

#include <pthread.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace shell {

namespace {

constexpr int kPollMilliseconds = 1000;

// A transfer whose only completion is a function of its code.
class CallbackJob final : public CurlLoop::Job {
 public:
  CallbackJob(CURL* handle, CurlLoop::Finished finished)
      : handle_(handle), finished_(std::move(finished)) {}

  CURL* handle() const override { return handle_; }

  bool ended(CURLcode code) override {
    code_ = code;
    return false;
  }

  void over() noexcept override {
    try {
      finished_(code_);
    } catch (...) {
      // What a completion owes its call is answered by its dropped resolver.
    }
  }

 private:
  CURL* handle_;
  CurlLoop::Finished finished_;
  CURLcode code_ = CURLE_FAILED_INIT;
};

}  // namespace

CurlLoop::CurlLoop(Options options) : options_(std::move(options)) {}

CurlLoop::~CurlLoop() {
  stop();
  if (multi_) curl_multi_cleanup(multi_);
}

void CurlLoop::add(CURL* handle, Finished finished) {
  add(std::make_unique<CallbackJob>(handle, std::move(finished)));
}

void CurlLoop::add(std::unique_ptr<Job> job) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // dropped with the argument, once the lock is let go
    if (!multi_) {
      static std::once_flag curl_ready;
      std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
      multi_ = curl_multi_init();
      if (!multi_) throw std::runtime_error("the HTTP client could not be created");
      if (!options_.multiplex) curl_multi_setopt(multi_, CURLMOPT_PIPELINING, CURLPIPE_NOTHING);
    }
    incoming_.push_back(std::move(job));
    if (!thread_.joinable()) {
      thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), options_.thread_name);
        run();
      });
    }
  }
  curl_multi_wakeup(multi_);
}

void CurlLoop::stop() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  if (thread_.joinable()) {
    curl_multi_wakeup(multi_);
    thread_.join();
  }
  // The thread has ended: what it held is this thread's now. Handles come off the loop before
  // the transfers that own them are dropped.
  for (auto& job : active_) curl_multi_remove_handle(multi_, job->handle());
  std::vector<std::unique_ptr<Job>> dropped = std::move(active_);
  std::lock_guard lock(mutex_);
  for (auto& job : incoming_) dropped.push_back(std::move(job));
  incoming_.clear();
}

void CurlLoop::run() {
  while (!stopping_) {
    take_new();
    int running = 0;
    curl_multi_perform(multi_, &running);
    take_finished();
    // Once the loop is stopping, stop() drops what is left.
    if (stopping_) break;
    if (options_.before_wait) options_.before_wait();
    // Returns early for a wake-up and for libcurl's own timers (time limits, slow transfers).
    curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
  }
}

void CurlLoop::take_new() {
  std::vector<std::unique_ptr<Job>> arrived;
  {
    std::lock_guard lock(mutex_);
    arrived.swap(incoming_);
  }
  for (auto& job : arrived) {
    bool started = false;
    try {
      started = job->begin() && curl_multi_add_handle(multi_, job->handle()) == CURLM_OK;
      if (started) active_.push_back(std::move(job));
    } catch (...) {
      started = false;
    }
    if (!started) job->over();
  }
}

void CurlLoop::take_finished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* handle = message->easy_handle;
    CURLcode code = message->data.result;
    curl_multi_remove_handle(multi_, handle);
    // Once the loop is stopping, what is over is left for stop() to drop.
    if (stopping_) continue;
    auto it = std::find_if(active_.begin(), active_.end(),
                           [handle](const auto& job) { return job->handle() == handle; });
    if (it == active_.end()) continue;
    bool again = false;
    try {
      again = (*it)->ended(code) && curl_multi_add_handle(multi_, handle) == CURLM_OK;
    } catch (...) {
      again = false;
    }
    if (again) continue;
    (*it)->over();
    active_.erase(it);
  }
}

}  // namespace shell
