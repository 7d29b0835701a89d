#pragma once
// Answers on their way to the relays: taken from any thread, and handed over together at the
// next turn of the main loop, one call into each window's relay for all that are ready.
#include <glib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "owned.h"

namespace shell::gtk {

class AnswerQueue {
 public:
  // `schedule` runs a function on the main loop; `hand_over` gets the answers of one window as
  // the arguments of kDeliverAnswers (consumed).
  using Schedule = std::function<void(std::function<void()>)>;
  using HandOver = std::function<void(const std::string& label, GVariant* answers)>;
  AnswerQueue(Schedule schedule, HandOver hand_over);

  // One answer for the window `label` (answer_arguments of relay_message.h).
  void add(std::string label, GVariant* answer);

 private:
  void hand_over();

  Schedule schedule_;
  HandOver hand_over_;
  std::mutex lock_;
  std::map<std::string, std::vector<Owned<GVariant>>> ready_;  // window label -> answers in order
  bool scheduled_ = false;
};

// {answers: {"0": answer, "1": answer, ...}}: the answers in their order, as the arguments of
// kDeliverAnswers.
GVariant* answers_arguments(const std::vector<Owned<GVariant>>& answers);

}  // namespace shell::gtk
