/*
 * Delivers the one answer of a bridge call: a Resolver owns a heap State holding the answer sink
 * and an optional sink for bytes sent ahead, and answering moves that State out so later answers
 * do nothing. A resolver destroyed or overwritten while still unanswered sends a failure.
 * bridge_answer_text wraps a result in the ok/value or ok/error envelope for the page, and
 * page_value turns a result carrying bytes into a JSON array of byte values.
 */
#include "shell/resolver.h"

#include <atomic>

#include "shell/guarded.h"

namespace shell {

struct Resolver::State {
  Sink sink;
  AheadSink ahead;
};

Resolver::Resolver(Sink sink) : Resolver(std::move(sink), nullptr) {}

Resolver::Resolver(Sink sink, AheadSink ahead)
    : state_(std::make_unique<State>(State{std::move(sink), std::move(ahead)})) {}

Resolver::Resolver() = default;
Resolver::Resolver(Resolver&&) noexcept = default;

// The call this resolver still holds is failed before it takes over the other one's state.
Resolver& Resolver::operator=(Resolver&& other) noexcept {
  if (this != &other) {
    drop();
    state_ = std::move(other.state_);
  }
  return *this;
}

Resolver::~Resolver() {
  drop();
}

void Resolver::drop() noexcept {
  // A default-made or already answered resolver has no state, so dropping it sends nothing.
  if (!state_) return;
  guarded([&] { answer(CallResult::failure("call dropped without an answer")); },
          [&](const char* why) { answer(CallResult::failure(why)); });
}

void Resolver::resolve(Json value) {
  answer(CallResult::success(std::move(value)));
}

void Resolver::resolve_json_text(std::string text) {
  answer(CallResult::raw(std::move(text)));
}

void Resolver::reject(std::string message) {
  answer(CallResult::failure(std::move(message)));
}

std::string bridge_answer_text(CallResult result) {
  // Pre-serialized JSON is spliced in without being parsed: the text [1,2] becomes
  // {"ok":true,"value":[1,2]}.
  if (result.ok && result.json_text) {
    constexpr std::string_view kPrefix = "{\"ok\":true,\"value\":";
    std::string text = std::move(*result.json_text);
    text.insert(0, kPrefix);
    text.push_back('}');
    return text;
  }
  Json answer = result.ok ? Json{{"ok", true}, {"value", std::move(result.value)}}
                          : Json{{"ok", false}, {"error", std::move(result.error)}};
  // The replace handler writes invalid UTF-8 inside strings as U+FFFD instead of throwing.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string_view> CallResult::whole_bytes() const {
  if (!bytes || !bytes->complete()) return std::nullopt;
  return bytes->bytes(0, bytes->size());
}

Json page_value(const CallResult& result) {
  Json value = result.json_text ? Json::parse(*result.json_text) : result.value;
  if (!result.bytes) return value;
  // Each byte becomes a number from 0 to 255; without a key the list is the whole value, otherwise
  // it is stored under bytes_key. A feed that is not yet complete yields an empty list.
  Json list = Json::array();
  std::string_view bytes = result.whole_bytes().value_or(std::string_view());
  list.get_ref<Json::array_t&>().reserve(bytes.size());
  for (char c : bytes) list.push_back(static_cast<unsigned char>(c));
  if (result.bytes_key.empty()) return list;
  value[result.bytes_key] = std::move(list);
  return value;
}

void Resolver::bytes_ahead(std::shared_ptr<ByteFeed> feed) {
  if (!state_ || !state_->ahead) return;
  // The ahead sink is moved out and cleared, so a feed is handed ahead at most once per resolver.
  AheadSink ahead = std::move(state_->ahead);
  state_->ahead = nullptr;
  // Bytes that cannot be handed ahead go with the answer instead.
  guarded([&] { ahead(std::move(feed)); }, [](const char*) {});
}

void Resolver::answer(CallResult result) {
  if (!state_) return;  // already answered: every call gets exactly one answer
  auto state = std::move(state_);
  // The state is already gone here, so even a resolver without a sink counts as answered.
  if (!state->sink) return;
  // A sink that cannot hand on the answer (no token or no memory for its bytes) hands on why.
  guarded([&] { state->sink(std::move(result)); },
          [&](const char* why) { state->sink(CallResult::failure(why)); });
}

}  // namespace shell
