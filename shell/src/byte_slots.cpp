/*
 * Keeps byte transfers between the page and the host under short-lived random tokens. reserve
 * hands out tokens for uploads of announced sizes (Awaited), fill stores the bytes (Filled), and
 * take_upload removes them. offer splits an answer ByteFeed into parts under Offered tokens, which
 * take_offer hands out. Every slot adds its size to held_, which caps new reservations, and
 * carries a deadline. Each access sweeps expired slots, and a background jthread started with the
 * first slot wakes at the earliest deadline to sweep as well.
 */
#include "shell/byte_slots.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "huge_pages.h"

namespace shell {

namespace {
constexpr std::size_t kTokenBytes = 16;
}  // namespace

ByteSlots::ByteSlots() : ByteSlots(Limits{}) {}

ByteSlots::ByteSlots(Limits limits) : limits_(std::move(limits)) {}

// getrandom may return fewer bytes than asked or be interrupted, so it is repeated until the span
// is full. Any error other than EINTR gives false.
bool ByteSlots::system_random(std::span<unsigned char> out) {
  std::size_t got = 0;
  while (got < out.size()) {
    ssize_t n = getrandom(out.data() + got, out.size() - got, 0);
    if (n < 0 && errno != EINTR) return false;
    if (n > 0) got += static_cast<std::size_t>(n);
  }
  return true;
}

// The huge-page advice is given on the reserved capacity before resize writes into it.
std::string ByteSlots::fresh_room(std::size_t size) {
  std::string room;
  room.reserve(size);
  advise_huge_pages(room.data(), size);
  room.resize(size);
  return room;
}

// 16 random bytes become 32 lowercase hex digits, high nibble first. The thrown error reaches
// reserve or offer before any slot is held.
std::string ByteSlots::new_token() {
  unsigned char random[kTokenBytes];
  if (!limits_.random(random)) {
    throw std::runtime_error(
        "the host cannot make a token for the bytes: the system gives no random bytes");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : random) {
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 15]);
  }
  return token;
}

std::vector<std::string> ByteSlots::new_tokens(std::size_t count) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < count; ++i) tokens.push_back(new_token());
  return tokens;
}

// Callers hold mutex_. Subtracting each dropped size keeps held_ equal to the total size of live
// slots.
void ByteSlots::sweep(Clock::time_point now) {
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (it->second.expires <= now) {
      held_ -= it->second.size;
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
}

// Runs under mutex_. The first slot starts the expiry thread, which blocks on mutex_ until the
// caller releases it; later slots only wake that thread.
void ByteSlots::hold(std::string token, Slot slot) {
  held_ += slot.size;
  slots_.emplace(std::move(token), std::move(slot));
  if (!expiry_.joinable()) {
    expiry_ = std::jthread([this](std::stop_token stop) { expire(stop); });
  } else {
    deadlines_changed();
  }
}

void ByteSlots::deadlines_changed() {
  ++deadline_changes_;
  deadlines_changed_.notify_one();
}

// With no slots, the thread sleeps until a deadline change. Otherwise it sleeps until the earliest
// deadline, a change, or a stop, then sweeps again. seen is read under the same lock that changes
// the counter, so no change between the sweep and the wait is missed.
void ByteSlots::expire(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    sweep(limits_.now());
    const std::uint64_t seen = deadline_changes_;
    const auto changed = [this, seen] { return deadline_changes_ != seen; };
    if (slots_.empty()) {
      deadlines_changed_.wait(lock, stop, changed);
      continue;
    }
    Clock::time_point first = Clock::time_point::max();
    for (const auto& entry : slots_) first = std::min(first, entry.second.expires);
    deadlines_changed_.wait_for(lock, stop, first - limits_.now(), changed);
  }
}

std::variant<std::vector<std::string>, std::string> ByteSlots::reserve(
    const std::vector<std::uint64_t>& sizes) {
  // Checking each size alone first keeps total + size at most twice per_call. Example: with
  // per_call at 8 MiB, sizes of 5 MiB and 4 MiB fail on the second, because 9 MiB is more than 8
  // MiB.
  if (sizes.size() > limits_.parts) {
    return "a call takes at most " + std::to_string(limits_.parts) + " byte arguments";
  }
  std::uint64_t total = 0;
  for (std::uint64_t size : sizes) {
    if (size > limits_.per_call || total + size > limits_.per_call) {
      return "the bytes of one call are larger than " + std::to_string(limits_.per_call >> 20) +
             " MiB";
    }
    total += size;
  }
  std::lock_guard lock(mutex_);
  const Clock::time_point now = limits_.now();
  sweep(now);
  // Offers are not refused, so what is held may already be past the limit.
  if (held_ > limits_.held || total > limits_.held - held_)
    return "the host holds too many bytes already; try again";
  // Tokens are made under the lock. If random bytes fail, the call throws before any slot is held.
  std::vector<std::string> tokens = new_tokens(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    hold(tokens[i], Slot{Kind::Awaited,
                         static_cast<std::size_t>(sizes[i]),
                         {},
                         nullptr,
                         0,
                         now + limits_.lifetime});
  }
  return tokens;
}

// Returns the announced size only while the upload is still unfilled.
std::optional<std::size_t> ByteSlots::awaited(const std::string& token) {
  std::lock_guard lock(mutex_);
  sweep(limits_.now());
  auto it = slots_.find(token);
  if (it == slots_.end() || it->second.kind != Kind::Awaited) return std::nullopt;
  return it->second.size;
}

// The bytes must match the announced size exactly. A filled slot keeps its original deadline.
bool ByteSlots::fill(const std::string& token, std::string bytes) {
  std::lock_guard lock(mutex_);
  sweep(limits_.now());
  auto it = slots_.find(token);
  if (it == slots_.end() || it->second.kind != Kind::Awaited || bytes.size() != it->second.size) {
    return false;
  }
  it->second.kind = Kind::Filled;
  it->second.bytes = std::move(bytes);
  return true;
}

// The slot is removed only when its kind matches, so an upload token cannot be taken as an offer,
// nor the reverse.
std::optional<ByteSlots::Slot> ByteSlots::take(const std::string& token, Kind kind) {
  std::lock_guard lock(mutex_);
  sweep(limits_.now());
  auto it = slots_.find(token);
  if (it == slots_.end() || it->second.kind != kind) return std::nullopt;
  Slot slot = std::move(it->second);
  held_ -= slot.size;
  slots_.erase(it);
  return slot;
}

std::optional<std::string> ByteSlots::take_upload(const std::string& token) {
  std::optional<Slot> slot = take(token, Kind::Filled);
  if (!slot) return std::nullopt;
  return std::move(slot->bytes);
}

// Example: with size 11, answer_part_min 4 and answer_parts 2, wanted is 3, count is clamped to 2,
// and the parts are 6 and 5 bytes at offsets 0 and 6. Size 0 still makes one empty part. Offers
// skip the held limit.
std::vector<ByteSlots::Part> ByteSlots::offer(std::shared_ptr<ByteFeed> answer) {
  const std::size_t size = answer->size();
  const std::size_t wanted = (size + limits_.answer_part_min - 1) / limits_.answer_part_min;
  const std::size_t count =
      std::clamp<std::size_t>(wanted, 1, std::max<std::size_t>(1, limits_.answer_parts));
  std::lock_guard lock(mutex_);
  const Clock::time_point now = limits_.now();
  sweep(now);
  std::vector<std::string> tokens = new_tokens(count);
  std::vector<Part> parts;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t part = size / count + (i < size % count ? 1 : 0);
    parts.push_back({std::move(tokens[i]), part});
    hold(parts.back().token, Slot{Kind::Offered, part, {}, answer, offset, now + limits_.lifetime});
    offset += part;
  }
  return parts;
}

std::optional<ByteSlots::Offered> ByteSlots::take_offer(const std::string& token) {
  std::optional<Slot> slot = take(token, Kind::Offered);
  if (!slot) return std::nullopt;
  return Offered{std::move(slot->answer), slot->offset, slot->size};
}

// Only parts that are still offered get the handover deadline; parts already taken or expired are
// skipped.
void ByteSlots::handing_over(const std::vector<Part>& parts) {
  std::lock_guard lock(mutex_);
  const Clock::time_point now = limits_.now();
  sweep(now);
  for (const Part& part : parts) {
    auto it = slots_.find(part.token);
    if (it != slots_.end() && it->second.kind == Kind::Offered) {
      it->second.expires = now + limits_.handover;
    }
  }
  // Only later deadlines: the expiry thread finds them when it wakes for the old ones.
}

// Releases parts nobody claimed; parts already taken are ignored.
void ByteSlots::drop(const std::vector<Part>& parts) {
  for (const Part& part : parts) take(part.token, Kind::Offered);
}

std::size_t ByteSlots::held() {
  std::lock_guard lock(mutex_);
  return held_;
}

}  // namespace shell
