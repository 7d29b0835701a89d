#include "transfer_loop.h"

#include <pthread.h>

#include <algorithm>
#include <stdexcept>

namespace marvoki::api {

namespace {

constexpr int kPollMilliseconds = 1000;

}  // namespace

TransferLoop::~TransferLoop() {
  stop();
  if (multi_) curl_multi_cleanup(multi_);
}

void TransferLoop::add(std::unique_ptr<Transfer> transfer) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;  // dropped with the argument, once the lock is let go
    if (!multi_) {
      static std::once_flag curl_ready;
      std::call_once(curl_ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
      multi_ = curl_multi_init();
      if (!multi_) throw std::runtime_error("the HTTP client could not be created");
      // Calls share no connection, not even as streams of one HTTP/2 connection.
      curl_multi_setopt(multi_, CURLMOPT_PIPELINING, CURLPIPE_NOTHING);
    }
    incoming_.push_back(std::move(transfer));
    if (!thread_.joinable()) {
      thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "api-transfers");
        run();
      });
    }
  }
  curl_multi_wakeup(multi_);
}

void TransferLoop::stop() {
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
  // the transfers that own them are dropped; the resolvers go with them and answer their calls.
  for (auto& transfer : active_) curl_multi_remove_handle(multi_, transfer->handle());
  std::vector<std::unique_ptr<Transfer>> dropped = std::move(active_);
  std::vector<Completion> uncalled = std::move(completed_);
  std::lock_guard lock(mutex_);
  for (auto& transfer : incoming_) dropped.push_back(std::move(transfer));
  incoming_.clear();
}

void TransferLoop::run() {
  while (!stopping_) {
    take_new();
    int running = 0;
    curl_multi_perform(multi_, &running);
    take_finished();
    // Answered last, just before the loop waits, so that the woken caller finds the processor
    // free rather than behind the loop's own clean-up. Once the loop is stopping, stop() drops
    // what is left.
    if (stopping_) break;
    answer_completed();
    curl_multi_poll(multi_, nullptr, 0, kPollMilliseconds, nullptr);
  }
}

void TransferLoop::take_new() {
  std::vector<std::unique_ptr<Transfer>> arrived;
  {
    std::lock_guard lock(mutex_);
    arrived.swap(incoming_);
  }
  for (auto& transfer : arrived) {
    bool started = false;
    try {
      started = transfer->begin() && curl_multi_add_handle(multi_, transfer->handle()) == CURLM_OK;
      if (started) active_.push_back(std::move(transfer));
    } catch (...) {
      started = false;
    }
    if (!started) keep_completion(*transfer);
  }
}

void TransferLoop::take_finished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* handle = message->easy_handle;
    CURLcode code = message->data.result;
    curl_multi_remove_handle(multi_, handle);
    auto it = std::find_if(active_.begin(), active_.end(),
                           [handle](const auto& t) { return t->handle() == handle; });
    if (it == active_.end()) continue;
    bool again = false;
    try {
      again = (*it)->ended(code) && curl_multi_add_handle(multi_, handle) == CURLM_OK;
    } catch (...) {
      again = false;
    }
    if (again) continue;
    keep_completion(**it);
    active_.erase(it);
  }
}

void TransferLoop::keep_completion(Transfer& transfer) noexcept {
  try {
    completed_.push_back(transfer.take_completion());
  } catch (...) {
    // A completion that cannot be kept is dropped, and its resolver answers the call.
  }
}

void TransferLoop::answer_completed() {
  for (Completion& completion : completed_) {
    try {
      if (completion.done) completion.done(std::move(completion.outcome));
    } catch (...) {
      // A completion that throws has dropped its resolver, which answers the call.
    }
  }
  completed_.clear();
}

}  // namespace marvoki::api
