/*
 * A fixed-size byte buffer that fills in order as pieces arrive, where callers can wait until a
 * given prefix has arrived. append copies each piece into the next free bytes and wakes the
 * waiters whose end is now covered. fail wakes all pending waiters with false. whole wraps a
 * string that is already complete. Callbacks always run after the mutex is released, so they may
 * call back into the feed.
 */
#include "shell/byte_feed.h"

#include <cstring>

#include "huge_pages.h"

namespace shell {

ByteFeed::ByteFeed(std::size_t size)
    : size_(size), room_(std::make_unique_for_overwrite<char[]>(size)), data_(room_.get()) {
  advise_huge_pages(data_, size_);
}

std::shared_ptr<ByteFeed> ByteFeed::whole(std::string bytes) {
  auto feed = std::make_shared<ByteFeed>(0);
  feed->room_.reset();
  feed->owned_ = std::move(bytes);
  feed->size_ = feed->arrived_ = feed->owned_.size();
  feed->data_ = feed->owned_.data();
  return feed;
}

bool ByteFeed::append(std::string_view piece) {
  std::vector<Waiter> ready;
  {
    std::lock_guard lock(mutex_);
    // A piece larger than the remaining room is refused whole. After fail, nothing more is taken.
    if (failed_ || piece.size() > size_ - arrived_) return false;
    std::memcpy(data_ + arrived_, piece.data(), piece.size());
    arrived_ += piece.size();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->end <= arrived_) {
        ready.push_back(std::move(*it));
        it = waiting_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (Waiter& w : ready) w.then(true);
  return true;
}

void ByteFeed::fail() {
  std::vector<Waiter> told;
  {
    std::lock_guard lock(mutex_);
    // A feed that is already complete cannot fail, so later when_arrived calls still report true.
    if (arrived_ == size_ || failed_) return;
    failed_ = true;
    told.swap(waiting_);
  }
  for (Waiter& w : told) w.then(false);
}

// With size 100 and 40 bytes arrived: end 30 runs then(true) at once, end 60 is queued, and end
// 120 runs then(false) at once. After a failure, every unmet end gets false at once.
void ByteFeed::when_arrived(std::size_t end, std::function<void(bool)> then) {
  bool arrived = false;
  {
    std::lock_guard lock(mutex_);
    arrived = end <= arrived_;
    if (!arrived && !failed_ && end <= size_) {
      waiting_.push_back({end, std::move(then)});
      return;
    }
  }
  then(arrived);
}

bool ByteFeed::complete() const {
  std::lock_guard lock(mutex_);
  return arrived_ == size_;
}

}  // namespace shell
