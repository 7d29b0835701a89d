#pragma once
#include <functional>
#include <memory>
#include <string>

#include "shell/json.h"

namespace shell {

// What one page call ends with: a JSON value, or an error text that rejects the page's promise.
struct CallResult {
  bool ok = true;
  Json value;
  std::string error;

  static CallResult success(Json v) { return {true, std::move(v), {}}; }
  static CallResult failure(std::string e) { return {false, nullptr, std::move(e)}; }
};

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
  void answer(CallResult result);
  // True while this resolver still owes its call an answer.
  bool pending() const { return state_ != nullptr; }

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace shell
