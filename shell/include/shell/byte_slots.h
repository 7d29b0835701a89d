#pragma once
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "shell/byte_feed.h"

namespace shell {

// Bytes of one call, all its byte arguments together, that the page may hand the host.
inline constexpr std::size_t kMaxCallBytes = std::size_t{256} << 20;

// Bytes on their way between the page and the host beside a call's JSON text: a byte argument
// that the page puts before its call, or the bytes of an answer that the page fetches after it.
// Each slot is named by a random token, taken once, and dropped when it is not taken in time: on
// a thread of its own when its time is up, so that bytes nobody asks for again (those of a page
// that was reloaded before it fetched them) are freed without waiting for another call.
// An answer's part can be fetched only once the page has its token, which a busy page gets long
// after the host began to hand it over (the web view runs the hand-over on the page's thread,
// behind whatever that thread is doing), and fetches later still: a part on its way to the page
// waits longer, and is dropped as soon as the page is known not to fetch it.
// Callable from any thread.
class ByteSlots {
 public:
  using Clock = std::chrono::steady_clock;
  // Fills `out` with the system's random bytes; false when it has none to give.
  static bool system_random(std::span<unsigned char> out);
  // Fresh room for `size` bytes (advised for huge pages); std::bad_alloc when it cannot be had.
  static std::string fresh_room(std::size_t size);
  struct Limits {
    std::size_t per_call = kMaxCallBytes;  // the sizes of one reservation together
    std::size_t held = 2 * kMaxCallBytes;  // everything reserved, put and offered at once
    std::size_t parts = 16;                // byte arguments of one call
    std::size_t answer_parts = 8;          // parts of one answer's bytes, at the most
    std::size_t answer_part_min = std::size_t{1} << 20;  // bytes of a part, at the least
    Clock::duration lifetime = std::chrono::seconds(60);
    // How long an answer's part handed to the page waits for its fetch, at the most: a page
    // that took its token and then went leaves nobody to fetch it.
    Clock::duration handover = std::chrono::minutes(10);
    std::function<Clock::time_point()> now = Clock::now;
    // Where the random bytes of the tokens come from, and the room that a put is read into:
    // seams for a test, which gives ones that fail.
    std::function<bool(std::span<unsigned char>)> random = system_random;
    std::function<std::string(std::size_t)> room = fresh_room;
  };

  ByteSlots();
  explicit ByteSlots(Limits limits);

  // One upload token for each size, or the reason they are refused (too many, too large). Throws
  // std::runtime_error, holding nothing, when no token can be made; so does offer.
  std::variant<std::vector<std::string>, std::string> reserve(
      const std::vector<std::uint64_t>& sizes);
  // Room of `size` bytes for the bytes of an awaited upload, to be read into and handed to fill;
  // std::bad_alloc when the memory cannot be had.
  std::string room(std::size_t size) { return limits_.room(size); }
  // The size reserved under an upload token whose bytes have not come yet.
  std::optional<std::size_t> awaited(const std::string& token);
  // Stores the bytes of an awaited upload; false (and nothing stored) unless their size is the
  // one reserved.
  bool fill(const std::string& token, std::string bytes);
  // The bytes put under an upload token, once.
  std::optional<std::string> take_upload(const std::string& token);

  // One part of an answer's bytes, to be fetched under its token.
  struct Part {
    std::string token;
    std::size_t size;
  };
  // Keeps an answer's bytes for the page's fetches, in parts that it fetches side by side (one
  // fetch moves bytes slowly; several at once move them several times faster): at least one
  // part, more for larger bytes, each fetched once. The parts share the bytes, which are freed
  // once every part is taken and let go, or dropped. The bytes may still be arriving: a part's
  // fetch then waits for them (ByteFeed::when_arrived).
  std::vector<Part> offer(std::shared_ptr<ByteFeed> bytes);
  std::vector<Part> offer(std::string bytes) { return offer(ByteFeed::whole(std::move(bytes))); }
  // One part as its fetch takes it: where it lies in the answer's bytes, which it keeps alive.
  struct Offered {
    std::shared_ptr<ByteFeed> whole;
    std::size_t offset;
    std::size_t size;
    std::string_view bytes() const { return whole->bytes(offset, size); }
  };
  // The tokens of these parts are on their way to the page, which fetches them once it has
  // them: each one not taken yet waits up to `handover` from now on (drop those the page turns
  // down).
  void handing_over(const std::vector<Part>& parts);
  // Drops the parts offered under these tokens that are not taken yet.
  void drop(const std::vector<Part>& parts);
  // The part offered under a token, once.
  std::optional<Offered> take_offer(const std::string& token);

  // Bytes reserved, put or offered that are neither taken nor dropped yet.
  std::size_t held();

 private:
  enum class Kind { Awaited, Filled, Offered };
  struct Slot {
    Kind kind;
    std::size_t size;
    std::string bytes;                 // an upload's
    std::shared_ptr<ByteFeed> answer;  // an offered part's, from `offset` on
    std::size_t offset = 0;
    Clock::time_point expires;
  };

  void sweep(Clock::time_point now);
  std::string new_token();
  // `count` tokens, made before any is held: when one cannot be made, nothing is.
  std::vector<std::string> new_tokens(std::size_t count);
  std::optional<Slot> take(const std::string& token, Kind kind);
  // Holds a new slot; starts the expiry thread with the first slot.
  void hold(std::string token, Slot slot);
  // Tells the expiry thread that a slot's time may now end before the one it waits for (a new
  // slot's, beside parts that wait longer).
  void deadlines_changed();
  // The expiry thread: drops each slot when its time is up, until stopped.
  void expire(std::stop_token stop);

  Limits limits_;
  std::mutex mutex_;
  std::condition_variable_any deadlines_changed_;
  std::uint64_t deadline_changes_ = 0;
  std::map<std::string, Slot> slots_;
  std::size_t held_ = 0;
  std::jthread expiry_;  // last: stopped and joined before the rest goes
};

}  // namespace shell
