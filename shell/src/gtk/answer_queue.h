#pragma once
// Answers on their way to the relays: taken from any thread, and handed over together at the
// next turn of the main loop, one call into each window's relay for all that are ready.
#include <glib.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "relay_message.h"

namespace shell::gtk {

class AnswerQueue {
 public:
  // `schedule` runs a function on the main loop; `hand_over` gets the answers of one window as
  // the arguments of kDeliverAnswers (answers_arguments of relay_message.h, consumed), and the
  // parts of their bytes, whose tokens the page gets with them.
  using Schedule = std::function<void(std::function<void()>)>;
  using HandOver = std::function<void(const std::string& label, GVariant* answers,
                                      std::vector<ByteSlots::Part> parts)>;
  // `queued`, when given, gets the parts of each answer that carries bytes as it is added.
  using Queued = std::function<void(const std::vector<ByteSlots::Part>& parts)>;
  AnswerQueue(Schedule schedule, HandOver hand_over, Queued queued = nullptr);

  // One answer for the window `label`. Throws what `schedule` throws; the answer then waits for
  // the next one, which asks again.
  void add(std::string label, BridgeAnswer answer);

 private:
  void hand_over();

  Schedule schedule_;
  HandOver hand_over_;
  Queued queued_;
  std::mutex lock_;
  std::map<std::string, std::vector<BridgeAnswer>> ready_;  // window label -> answers in order
  bool scheduled_ = false;
};

}  // namespace shell::gtk
