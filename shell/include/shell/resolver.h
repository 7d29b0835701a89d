#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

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

  static CallResult success(Json v) { return {true, std::move(v), {}, {}}; }
  static CallResult failure(std::string e) { return {false, nullptr, std::move(e), {}}; }
  static CallResult raw(std::string text) { return {true, nullptr, {}, std::move(text)}; }
};

// The text the bridge hands the page for one answer: {"ok":true,"value":...} or
// {"ok":false,"error":"..."}. Ready JSON text is wrapped where it lies when it has
// kAnswerTextSpare bytes of spare capacity, so a large answer is not copied again.
inline constexpr std::size_t kAnswerTextSpare = 32;
std::string bridge_answer_text(CallResult result);

// Answers one page call exactly once. Movable, callable from any thread; the sink is responsible
// for handing the answer to the main thread. A resolver dropped without an answer rejects the
// call, so the page's promise never hangs.
class Resolver {
 public:
  using Sink = std::function<void(CallResult)>;

  Resolver();
  explicit Resolver(Sink sink);
  Resolver(Resolver&&) noexcept;
  Resolver& operator=(Resolver&&) noexcept;
  Resolver(const Resolver&) = delete;
  Resolver& operator=(const Resolver&) = delete;
  ~Resolver();

  void resolve(Json value);
  void reject(std::string message);
  // Answers with JSON text as it is (the caller guarantees it is valid JSON).
  void resolve_json_text(std::string text);
  void answer(CallResult result);
  // True while this resolver still owes its call an answer.
  bool pending() const { return state_ != nullptr; }

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace shell
