#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "shell/worker_pool.h"

namespace marvoki::plugins::store {

// Runs tasks one after another on the worker pool, in the order they were posted, so that the
// page's calls on one store take effect in the order it made them.
class SerialQueue {
 public:
  explicit SerialQueue(shell::WorkerPool& pool);
  void post(std::function<void()> task);

 private:
  struct State {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    bool running = false;
  };
  static void drain(const std::shared_ptr<State>& state);

  shell::WorkerPool& pool_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace marvoki::plugins::store
