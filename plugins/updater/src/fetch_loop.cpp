#include "fetch_loop.h"

#include <pthread.h>

#include <stdexcept>

namespace marvoki::plugins::updater {

namespace {

constexpr int kPollMilliseconds = 1000;

void call_safely(const FetchLoop::Finished& finished, CURLcode code) {
  try {
    finished(code);
  } catch (...) {
    // What a completion owes its call is answered by its dropped resolver.
  }
}

}  // namespace

FetchLoop::~FetchLoop() {
  stop();
  if (multi_) curl_multi_cleanup(multi_);
}

void FetchLoop::add(CURL* handle, Finished finished) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // `finished` is dropped with the argument
    if (!multi_) {
      static std::once_flag curl_ready;
      std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
      multi_ = curl_multi_init();
      if (!multi_) throw std::runtime_error("the HTTP client could not be created");
    }
    incoming_.emplace_back(handle, std::move(finished));
    if (!thread_.joinable()) {
      thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "update-transfer");
        run();
      });
    }
  }
  curl_multi_wakeup(multi_);
}

void FetchLoop::stop() {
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
  // their completions, which own them, are dropped.
  std::vector<Finished> dropped;
  for (auto& [handle, finished] : active_) {
    curl_multi_remove_handle(multi_, handle);
    dropped.push_back(std::move(finished));
  }
  active_.clear();
  std::lock_guard lock(mutex_);
  for (auto& [handle, finished] : incoming_) dropped.push_back(std::move(finished));
  incoming_.clear();
}

void FetchLoop::run() {
  while (!stopping_) {
    take_new();
    int running = 0;
    curl_multi_perform(multi_, &running);
    take_finished();
    // Returns early for a wake-up and for libcurl's own timers (time limits, slow transfers).
    if (!stopping_) curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
  }
}

void FetchLoop::take_new() {
  std::vector<std::pair<CURL*, Finished>> arrived;
  {
    std::lock_guard lock(mutex_);
    arrived.swap(incoming_);
  }
  for (auto& [handle, finished] : arrived) {
    if (curl_multi_add_handle(multi_, handle) == CURLM_OK) {
      active_.emplace(handle, std::move(finished));
    } else {
      call_safely(finished, CURLE_FAILED_INIT);
    }
  }
}

void FetchLoop::take_finished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* handle = message->easy_handle;
    CURLcode code = message->data.result;
    curl_multi_remove_handle(multi_, handle);
    // Once the loop is stopping, what is over is left for stop() to drop.
    if (stopping_) continue;
    auto it = active_.find(handle);
    if (it == active_.end()) continue;
    Finished finished = std::move(it->second);
    active_.erase(it);
    call_safely(finished, code);
  }
}

}  // namespace marvoki::plugins::updater
