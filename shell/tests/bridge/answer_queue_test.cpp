#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <new>
#include <thread>
#include <utility>

#include "answer_queue.h"
#include "owned.h"
#include "relay_message.h"

namespace shell::gtk {
namespace {

// The call names of one hand-over, in the order the relay takes them.
std::vector<std::string> calls_of(GVariant* floating) {
  Owned<GVariant> args(g_variant_ref_sink(floating));
  const char* head = nullptr;
  EXPECT_TRUE(g_variant_lookup(args.get(), "h", "&s", &head));
  std::vector<std::string> out;
  for (const auto& entry : nlohmann::json::parse(head ? head : "[]")) out.push_back(entry.at(0));
  return out;
}

// A main loop that the test turns by hand.
struct Loop {
  std::mutex lock;
  std::vector<std::function<void()>> due;
  std::vector<std::pair<std::string, std::vector<std::string>>> handed;
  std::vector<std::vector<ByteSlots::Part>> handed_parts;  // the parts of each hand-over

  AnswerQueue queue{
      [this](std::function<void()> fn) {
        std::lock_guard<std::mutex> guard(lock);
        due.push_back(std::move(fn));
      },
      [this](const std::string& label, GVariant* args, std::vector<ByteSlots::Part> parts) {
        handed.emplace_back(label, calls_of(args));
        handed_parts.push_back(std::move(parts));
      }};

  std::size_t turn() {
    std::vector<std::function<void()>> now;
    {
      std::lock_guard<std::mutex> guard(lock);
      now.swap(due);
    }
    for (auto& fn : now) fn();
    return now.size();
  }
};

BridgeAnswer answer(const std::string& call) {
  return {call, R"({"ok":true,"value":1})", {}, ""};
}

TEST(AnswerQueue, AnswersReadyTogetherReachEachWindowInOneHandOverInOrder) {
  Loop loop;
  loop.queue.add("main", answer("a-1"));
  loop.queue.add("other", answer("b-1"));
  loop.queue.add("main", answer("a-2"));
  loop.queue.add("main", answer("a-3"));
  EXPECT_EQ(loop.turn(), 1u) << "one turn of the loop for all that are ready";
  using Handed = std::vector<std::pair<std::string, std::vector<std::string>>>;
  EXPECT_EQ(loop.handed, (Handed{{"main", {"a-1", "a-2", "a-3"}}, {"other", {"b-1"}}}));
  EXPECT_EQ(loop.turn(), 0u);

  loop.queue.add("main", answer("a-4"));  // a later answer asks for a turn of its own
  EXPECT_EQ(loop.turn(), 1u);
  EXPECT_EQ(loop.handed.back(),
            (std::pair<std::string, std::vector<std::string>>{"main", {"a-4"}}));
}

// The page gets the tokens of the answers' parts with the hand-over, so the parts' time counts
// from its end: each hand-over names the parts of the answers it carries, bytes handed ahead too.
TEST(AnswerQueue, AHandOverNamesThePartsOfItsAnswers) {
  Loop loop;
  loop.queue.add("main", {"a-1", "", {{"t1", 3}, {"t2", 2}}, "", true});
  loop.queue.add("other", {"b-1", R"({"ok":true,"value":null})", {{"t3", 1}}, "body"});
  loop.queue.add("main", answer("a-2"));
  loop.queue.add("main", {"a-1", R"({"ok":true,"value":null})", {{"t1", 3}, {"t2", 2}}, ""});
  loop.turn();
  auto tokens = [](const std::vector<ByteSlots::Part>& parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.push_back(part.token);
    return out;
  };
  ASSERT_EQ(loop.handed_parts.size(), 2u);
  EXPECT_EQ(tokens(loop.handed_parts[0]), (std::vector<std::string>{"t1", "t2", "t1", "t2"}));
  EXPECT_EQ(tokens(loop.handed_parts[1]), (std::vector<std::string>{"t3"}));
  loop.queue.add("main", answer("a-3"));
  loop.turn();
  EXPECT_TRUE(loop.handed_parts.back().empty());
}

TEST(AnswerQueue, AnswersFromManyThreadsArriveEachOnceInTheOrderOfTheirThread) {
  Loop loop;
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  std::atomic<int> finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&loop, &finished, t] {
      for (int i = 0; i < kEach; ++i) {
        loop.queue.add("main", answer(std::to_string(t) + "-" + std::to_string(i)));
      }
      ++finished;
    });
  }
  std::vector<std::string> seen;
  auto take = [&] {  // the loop turns while the workers answer
    loop.turn();
    for (auto& [label, calls] : loop.handed) seen.insert(seen.end(), calls.begin(), calls.end());
    loop.handed.clear();
  };
  while (finished < kThreads) take();
  for (auto& w : workers) w.join();
  take();
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const std::string& call : seen) {
    int t = std::stoi(call.substr(0, call.find('-')));
    int i = std::stoi(call.substr(call.find('-') + 1));
    EXPECT_EQ(i, next[t]++) << call;
  }
}

// A turn of the loop that cannot be asked for (no memory for it) fails that answer's hand-over,
// not every one after it: the next answer asks again and takes the first along.
TEST(AnswerQueue, ATurnThatCannotBeAskedForIsAskedForByTheNextAnswer) {
  std::vector<std::function<void()>> due;
  std::vector<std::string> handed;
  bool refuse = true;
  AnswerQueue queue(
      [&](std::function<void()> fn) {
        if (std::exchange(refuse, false)) throw std::bad_alloc();
        due.push_back(std::move(fn));
      },
      [&](const std::string&, GVariant* args, std::vector<ByteSlots::Part>) {
        for (std::string& call : calls_of(args)) handed.push_back(std::move(call));
      });
  EXPECT_THROW(queue.add("main", answer("a-1")), std::bad_alloc);
  queue.add("main", answer("a-2"));
  ASSERT_EQ(due.size(), 1u);
  due.front()();
  EXPECT_EQ(handed, (std::vector<std::string>{"a-1", "a-2"}));
}

}  // namespace
}  // namespace shell::gtk
