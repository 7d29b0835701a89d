#pragma once
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "shell/json.h"
#include "shell/worker_pool.h"

namespace marvoki::plugins::store {

// Writes a store's file beside the store's queue: a save hands over the entries as they are at
// its turn, and the calls after it (a read, a change) are answered while the disk is slow, which
// on a busy machine can take seconds for one sync. The writes happen one at a time, in the order
// they were asked for; the saves asked while one is on the disk are written together as the
// newest of them, which holds the changes of them all, and are answered with its outcome.
class StoreWriter {
 public:
  using Write = std::function<void(const std::filesystem::path&, const shell::Json&)>;
  // Called on a worker once the entries are on the disk (null) or could not be written.
  using Done = std::function<void(std::exception_ptr)>;

  StoreWriter(std::filesystem::path file, shell::WorkerPool& pool, Write write);

  void write(shell::Json entries, Done done);
  // Writes and waits for it; throws what the write threw.
  void write_and_wait(shell::Json entries);
  // Waits until every write asked for so far has ended.
  void wait_idle();

 private:
  struct State {
    std::filesystem::path file;
    Write write;
    std::mutex mutex;
    std::condition_variable idle;
    std::optional<shell::Json> next;  // the newest entries not yet on their way to the disk
    std::vector<Done> waiting;        // the saves that `next` answers
    bool running = false;
  };
  static void drain(const std::shared_ptr<State>& state);

  shell::WorkerPool& pool_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace marvoki::plugins::store
