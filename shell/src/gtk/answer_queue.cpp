/*
 * Collects answers by window label from any thread under one mutex, and arranges one scheduled
 * hand-over for all that pile up between runs. hand_over takes the whole map at once and passes
 * each label's answers, in the order added, with their byte parts joined in that same order.
 */
#include "answer_queue.h"

#include <utility>

namespace shell::gtk {

AnswerQueue::AnswerQueue(Schedule schedule, HandOver hand_over, Queued queued)
    : schedule_(std::move(schedule)),
      hand_over_(std::move(hand_over)),
      queued_(std::move(queued)) {}

void AnswerQueue::add(std::string label, BridgeAnswer answer) {
  if (queued_ && !answer.parts.empty()) queued_(answer.parts);
  bool first = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    ready_[std::move(label)].push_back(std::move(answer));
    // Only the answer that finds no run pending schedules one; later answers ride along until
    // hand_over clears the flag.
    first = !std::exchange(scheduled_, true);
  }
  if (!first) return;
  try {
    schedule_([this] { hand_over(); });
  } catch (...) {
    // Not scheduled (no memory for it): the next answer asks again, and takes this one along.
    std::lock_guard<std::mutex> guard(lock_);
    scheduled_ = false;
    throw;
  }
}

void AnswerQueue::hand_over() {
  std::map<std::string, std::vector<BridgeAnswer>> ready;
  {
    std::lock_guard<std::mutex> guard(lock_);
    ready.swap(ready_);
    scheduled_ = false;
  }
  for (auto& [label, answers] : ready) {
    std::vector<ByteSlots::Part> parts;
    for (const BridgeAnswer& answer : answers) {
      parts.insert(parts.end(), answer.parts.begin(), answer.parts.end());
    }
    hand_over_(label, answers_arguments(std::move(answers)), std::move(parts));
  }
}

}  // namespace shell::gtk
