#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace shell {

// Bytes of one call, all its byte arguments together, that the page may hand the host.
inline constexpr std::size_t kMaxCallBytes = std::size_t{256} << 20;

// Bytes on their way between the page and the host beside a call's JSON text: a byte argument
// that the page puts before its call, or the bytes of an answer that the page fetches after it.
// Each slot is named by a random token, taken once, and dropped when it is not taken in time: on
// a thread of its own when its time is up, so that bytes nobody asks for again (those of a page
// that was reloaded before it fetched them) are freed without waiting for another call.
// Callable from any thread.
class ByteSlots {
 public:
  using Clock = std::chrono::steady_clock;
  struct Limits {
    std::size_t per_call = kMaxCallBytes;  // the sizes of one reservation together
    std::size_t held = 2 * kMaxCallBytes;  // everything reserved, put and offered at once
    std::size_t parts = 16;                // byte arguments of one call
    Clock::duration lifetime = std::chrono::seconds(60);
    std::function<Clock::time_point()> now = Clock::now;
  };

  ByteSlots();
  explicit ByteSlots(Limits limits);

  // One upload token for each size, or the reason they are refused (too many, too large).
  std::variant<std::vector<std::string>, std::string> reserve(
      const std::vector<std::uint64_t>& sizes);
  // The size reserved under an upload token whose bytes have not come yet.
  std::optional<std::size_t> awaited(const std::string& token);
  // Stores the bytes of an awaited upload; false (and nothing stored) unless their size is the
  // one reserved.
  bool fill(const std::string& token, std::string bytes);
  // The bytes put under an upload token, once.
  std::optional<std::string> take_upload(const std::string& token);

  // Keeps an answer's bytes for one fetch; the token to fetch them with.
  std::string offer(std::string bytes);
  // The bytes offered under a token, once.
  std::optional<std::string> take_offer(const std::string& token);

  // Bytes reserved, put or offered that are neither taken nor dropped yet.
  std::size_t held();

 private:
  enum class Kind { Awaited, Filled, Offered };
  struct Slot {
    Kind kind;
    std::size_t size;
    std::string bytes;
    Clock::time_point expires;
  };

  void sweep(Clock::time_point now);
  std::string new_token();
  std::optional<std::string> take(const std::string& token, Kind kind);
  // Holds a new slot; wakes the expiry thread (started with the first slot) when it was idle.
  void hold(std::string token, Slot slot);
  // The expiry thread: drops each slot when its time is up, until stopped.
  void expire(std::stop_token stop);

  Limits limits_;
  std::mutex mutex_;
  std::condition_variable_any slot_added_;
  std::map<std::string, Slot> slots_;
  std::size_t held_ = 0;
  std::jthread expiry_;  // last: stopped and joined before the rest goes
};

}  // namespace shell
