#include "transfer_loop.h"

#include <utility>

namespace marvoki::api {

namespace {

// A call on the loop: once it is over, its completion is kept to be answered before the loop
// waits, and the transfer is let go.
class Call final : public shell::CurlLoop::Job {
 public:
  Call(std::unique_ptr<Transfer> transfer, std::vector<Completion>& completed)
      : transfer_(std::move(transfer)), completed_(completed) {}

  CURL* handle() const override { return transfer_->handle(); }
  bool begin() override { return transfer_->begin(); }
  bool ended(CURLcode code) override { return transfer_->ended(code); }

  void over() noexcept override {
    try {
      completed_.push_back(transfer_->take_completion());
    } catch (...) {
      // A completion that cannot be kept is dropped, and its resolver answers the call.
    }
  }

 private:
  std::unique_ptr<Transfer> transfer_;
  std::vector<Completion>& completed_;
};

}  // namespace

// Calls share no connection, not even as streams of one HTTP/2 connection.
TransferLoop::TransferLoop()
    : loop_({.thread_name = "api-transfers", .multiplex = false, .before_wait = [this] {
               answer_completed();
             }}) {}

TransferLoop::~TransferLoop() {
  stop();
}

void TransferLoop::add(std::unique_ptr<Transfer> transfer) {
  loop_.add(std::make_unique<Call>(std::move(transfer), completed_));
}

void TransferLoop::stop() {
  loop_.stop();
  // The thread has ended: the completions not yet called are dropped, and their resolvers answer.
  std::vector<Completion> uncalled = std::move(completed_);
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
