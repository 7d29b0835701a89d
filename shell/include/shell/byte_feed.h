#pragma once
// Bytes of a size known beforehand that arrive over time, written from one thread and read from
// others: a reader asks to be told when the bytes up to some end have come, and reads them where
// they lie. A feed that will get no more bytes before it is whole has failed, and says so to
// every reader still waiting.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

class ByteFeed {
 public:
  // Room for `size` bytes, none of them come yet.
  explicit ByteFeed(std::size_t size);
  // Bytes that are all there already.
  static std::shared_ptr<ByteFeed> whole(std::string bytes);
  ByteFeed(const ByteFeed&) = delete;
  ByteFeed& operator=(const ByteFeed&) = delete;

  std::size_t size() const { return size_; }

  // The writer's side. Appends the next bytes; false (and nothing kept) when they would run past
  // the size or the feed has failed.
  bool append(std::string_view piece);
  // No more bytes will come; readers still waiting are told at once. Nothing once it is whole.
  void fail();

  // The readers' side. Calls `then(true)` once the bytes before `end` have come (at once when
  // they have), or `then(false)` once the feed has failed before that; on the thread that makes
  // it so, outside every lock, exactly once.
  void when_arrived(std::size_t end, std::function<void(bool)> then);
  // True once every byte has come.
  bool complete() const;
  // The memory the bytes take.
  std::size_t capacity() const { return room_ ? size_ : owned_.capacity(); }
  // The bytes from `offset` on, `count` of them; only for bytes that have come.
  std::string_view bytes(std::size_t offset, std::size_t count) const {
    return std::string_view(data_ + offset, count);
  }

 private:
  struct Waiter {
    std::size_t end;
    std::function<void(bool)> then;
  };

  std::size_t size_;
  std::string owned_;             // the bytes of a whole feed
  std::unique_ptr<char[]> room_;  // where the bytes of a growing feed go
  char* data_ = nullptr;
  mutable std::mutex mutex_;
  std::size_t arrived_ = 0;
  bool failed_ = false;
  std::vector<Waiter> waiting_;
};

}  // namespace shell
