#include "shell/worker_pool.h"

#include <chrono>
#include <thread>

#include "shell/guarded.h"

namespace shell {

namespace {
constexpr auto kIdleLifetime = std::chrono::seconds(10);
}

WorkerPool::WorkerPool(std::size_t max_threads) : max_threads_(max_threads ? max_threads : 1) {}

WorkerPool::~WorkerPool() {
  std::unique_lock lock(mutex_);
  stopping_ = true;
  wake_.notify_all();
  all_done_.wait(lock, [&] { return threads_ == 0; });
}

void WorkerPool::spawn(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(task));
  // An idle worker takes the task only when there are idle workers for every queued task;
  // otherwise a burst would wait behind one worker that has been woken but not yet run.
  if (idle_ >= queue_.size()) {
    wake_.notify_one();
    return;
  }
  if (threads_ < max_threads_) {
    ++threads_;
    std::thread([this] { worker(); }).detach();
  }
}

void WorkerPool::worker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (!queue_.empty()) {
      {
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        // A task must not take the host down; its resolver answers the call when dropped.
        guarded(task, [](const char*) {});
      }
      // The task and what it holds are gone before the lock is taken again: freeing a large
      // body must not hold up every spawn, and a capture whose release spawns (a resolver that
      // answers on its way out) must not wait for a lock its own thread holds.
      lock.lock();
      continue;
    }
    if (stopping_) break;
    ++idle_;
    bool woke = wake_.wait_for(lock, kIdleLifetime, [&] { return !queue_.empty() || stopping_; });
    --idle_;
    if (!woke) break;
  }
  --threads_;
  if (threads_ == 0) all_done_.notify_all();
}

}  // namespace shell
