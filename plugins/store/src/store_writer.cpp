/*
 * Writes a store's file on the worker pool, one write at a time. write replaces any pending
 * snapshot with the newest and adds its callback to the waiting list. A single drain job writes
 * the snapshot and answers every callback gathered with it. write_and_wait and wait_idle block the
 * caller on that job.
 */
#include "store_writer.h"

#include <future>
#include <utility>

namespace marvoki::plugins::store {

StoreWriter::StoreWriter(std::filesystem::path file, shell::WorkerPool& pool, Write write)
    : pool_(pool) {
  state_->file = std::move(file);
  state_->write = std::move(write);
}

void StoreWriter::write(shell::Json entries, Done done) {
  {
    std::lock_guard lock(state_->mutex);
    // A pending, unwritten snapshot is dropped: if two saves come during one write, both are
    // answered by the second snapshot's outcome.
    state_->next = std::move(entries);
    state_->waiting.push_back(std::move(done));
    if (state_->running) return;
    state_->running = true;
  }
  pool_.spawn([state = state_] { drain(state); });
}

void StoreWriter::write_and_wait(shell::Json entries) {
  auto written = std::make_shared<std::promise<void>>();
  std::future<void> outcome = written->get_future();
  write(std::move(entries), [written](std::exception_ptr failure) {
    if (failure) {
      written->set_exception(failure);
    } else {
      written->set_value();
    }
  });
  // get rethrows the exception that the write's callback stored.
  outcome.get();
}

void StoreWriter::wait_idle() {
  std::unique_lock lock(state_->mutex);
  state_->idle.wait(lock, [&] { return !state_->running; });
}

void StoreWriter::drain(const std::shared_ptr<State>& state) {
  for (;;) {
    shell::Json entries;
    std::vector<Done> answered;
    {
      std::lock_guard lock(state->mutex);
      if (!state->next) {
        state->running = false;
        // Wakes wait_idle callers under the lock, so none misses the change to running.
        state->idle.notify_all();
        return;
      }
      entries = std::move(*state->next);
      state->next.reset();
      answered.swap(state->waiting);
    }
    std::exception_ptr failure;
    try {
      state->write(state->file, entries);
    } catch (...) {
      failure = std::current_exception();
    }
    // Callbacks run outside the lock, so one may ask for another write without deadlocking.
    for (Done& done : answered) done(failure);
  }
}

}  // namespace marvoki::plugins::store
