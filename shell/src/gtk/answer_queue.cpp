#include "answer_queue.h"

#include <utility>

namespace shell::gtk {

AnswerQueue::AnswerQueue(Schedule schedule, HandOver hand_over)
    : schedule_(std::move(schedule)), hand_over_(std::move(hand_over)) {}

void AnswerQueue::add(std::string label, GVariant* answer) {
  Owned<GVariant> held(g_variant_ref_sink(answer));
  bool first = false;
  {
    std::lock_guard<std::mutex> guard(lock_);
    ready_[std::move(label)].push_back(std::move(held));
    first = !std::exchange(scheduled_, true);
  }
  if (first) schedule_([this] { hand_over(); });
}

void AnswerQueue::hand_over() {
  std::map<std::string, std::vector<Owned<GVariant>>> ready;
  {
    std::lock_guard<std::mutex> guard(lock_);
    ready.swap(ready_);
    scheduled_ = false;
  }
  for (const auto& [label, answers] : ready) hand_over_(label, answers_arguments(answers));
}

GVariant* answers_arguments(const std::vector<Owned<GVariant>>& answers) {
  GVariantBuilder each;
  g_variant_builder_init(&each, G_VARIANT_TYPE_VARDICT);
  for (std::size_t i = 0; i < answers.size(); ++i) {
    g_variant_builder_add(&each, "{sv}", std::to_string(i).c_str(), answers[i].get());
  }
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&args, "{sv}", "answers", g_variant_builder_end(&each));
  return g_variant_builder_end(&args);
}

}  // namespace shell::gtk
