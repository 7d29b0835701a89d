/*
 * Runs posted tasks one at a time on the worker pool, oldest first. A drain job is spawned only
 * when none is running, and it takes tasks until the deque is empty.
 */
#include "serial_queue.h"

namespace marvoki::plugins::store {

SerialQueue::SerialQueue(shell::WorkerPool& pool) : pool_(pool) {}

void SerialQueue::post(std::function<void()> task) {
  {
    std::lock_guard lock(state_->mutex);
    state_->tasks.push_back(std::move(task));
    if (state_->running) return;
    state_->running = true;
  }
  // The job holds its own shared_ptr to the state, so queued tasks still run if the queue object
  // goes away.
  pool_.spawn([state = state_] { drain(state); });
}

void SerialQueue::drain(const std::shared_ptr<State>& state) {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(state->mutex);
      if (state->tasks.empty()) {
        // Cleared under the same lock as the empty check, so a later post sees false and spawns a
        // new drain.
        state->running = false;
        return;
      }
      task = std::move(state->tasks.front());
      state->tasks.pop_front();
    }
    task();
  }
}

}  // namespace marvoki::plugins::store
