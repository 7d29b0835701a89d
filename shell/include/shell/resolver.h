#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "shell/byte_feed.h"
#include "shell/json.h"

namespace shell {

// What one page call ends with: a JSON value, or an error text that rejects the page's promise.
struct CallResult {
  bool ok = true;
  Json value;
  std::string error;
  // A success answered as ready JSON text (for records whose field order matters); when set,
  // it is the value and `value` is ignored.
  std::optional<std::string> json_text;
  // Raw bytes that belong in the value as the list of their byte values: under the key
  // `bytes_key` of the value (an object), or as the whole value when the key is empty. The bridge
  // carries them beside the JSON text, and the page puts them in place as a Uint8Array. They are
  // whole by the time of the answer (they may have been handed ahead: Resolver::bytes_ahead).
  std::shared_ptr<ByteFeed> bytes;
  std::string bytes_key;

  static CallResult success(Json v) { return {true, std::move(v), {}, {}, {}, {}}; }
  static CallResult failure(std::string e) { return {false, nullptr, std::move(e), {}, {}, {}}; }
  static CallResult raw(std::string text) { return {true, nullptr, {}, std::move(text), {}, {}}; }
  // Ready JSON text with bytes that belong under `key` of it (the whole value when empty).
  static CallResult raw_with_bytes(std::string text, std::shared_ptr<ByteFeed> bytes,
                                   std::string key) {
    return {true, nullptr, {}, std::move(text), std::move(bytes), std::move(key)};
  }
  static CallResult raw_with_bytes(std::string text, std::string bytes, std::string key) {
    return raw_with_bytes(std::move(text), ByteFeed::whole(std::move(bytes)), std::move(key));
  }
  // The bytes, when there are some and all have come (for tests and tools).
  std::optional<std::string_view> whole_bytes() const;
};

// The text the bridge hands the page for one answer: {"ok":true,"value":...} or
// {"ok":false,"error":"..."}, without the answer's bytes. Ready JSON text is wrapped where it lies
// when it has kAnswerTextSpare bytes of spare capacity, so a large answer is not copied again.
inline constexpr std::size_t kAnswerTextSpare = 32;
std::string bridge_answer_text(CallResult result);

// The value of a success as the page receives it, the bytes put in place as the list of their
// values in JSON (for tests and tools; the bridge never builds it).
Json page_value(const CallResult& result);

// Answers one page call exactly once. Movable, callable from any thread; the sink is responsible
// for handing the answer to the main thread. A resolver dropped without an answer rejects the
// call, so the page's promise never hangs.
class Resolver {
 public:
  using Sink = std::function<void(CallResult)>;
  // Takes bytes that the answer will carry while they still arrive (see bytes_ahead).
  using AheadSink = std::function<void(std::shared_ptr<ByteFeed>)>;

  Resolver();
  explicit Resolver(Sink sink);
  Resolver(Sink sink, AheadSink ahead);
  Resolver(Resolver&&) noexcept;
  Resolver& operator=(Resolver&&) noexcept;
  Resolver(const Resolver&) = delete;
  Resolver& operator=(const Resolver&) = delete;
  ~Resolver();

  void resolve(Json value);
  void reject(std::string message);
  // Answers with JSON text as it is (the caller guarantees it is valid JSON).
  void resolve_json_text(std::string text);
  // Hands the answer to the sink; when the sink throws, it is handed the failure with the
  // reason instead (guarded.h), so that the call is still answered. Never throws.
  void answer(CallResult result);
  // Hands on, before the answer, the bytes that its value will carry (the answer names the same
  // feed), so that the page can begin to take them while they still arrive; a sink without an
  // AheadSink waits for the answer, and so does one that throws. At most once, before the answer.
  void bytes_ahead(std::shared_ptr<ByteFeed> feed);
  // True while this resolver still owes its call an answer.
  bool pending() const { return state_ != nullptr; }

 private:
  struct State;
  // Answers a call still owed as dropped without an answer.
  void drop() noexcept;
  std::unique_ptr<State> state_;
};

}  // namespace shell
