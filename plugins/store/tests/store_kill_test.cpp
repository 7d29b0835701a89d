#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>

#include "file_texts.h"
#include "store_file.h"

namespace marvoki::plugins::store {
namespace {
namespace fs = std::filesystem;
using shell::Json;

std::size_t pad_size(int n) {
  return static_cast<std::size_t>(n) * 7919 % 300000;
}

// Saves version after version of a store, going on from the number in the file, until killed.
[[noreturn]] void save_forever(const fs::path& file) {
  for (int n = Json::parse(read_text(file)).at("n").get<int>() + 1;; ++n) {
    write_store_file(file, {{"n", n}, {"pad", {{"value", std::string(pad_size(n), 'x')}}}});
  }
}

// Single-threaded test process, so the child may run ordinary code after fork().
TEST(StoreKill, KilledSavesAlwaysLeaveACompleteFile) {
  TempFolder dir;
  fs::path file = dir.path() / "json.json";
  write_store_file(file, {{"n", -1}, {"pad", {{"value", ""}}}});
  std::mt19937 rng(std::random_device{}());
  std::set<int> seen;
  // Five seconds of kills, and at least enough of them to prove something: on a busy disk a
  // child killed in its sync ends only once the sync has, so a round can take a second or more.
  auto start = std::chrono::steady_clock::now();
  auto spent = [&] { return std::chrono::steady_clock::now() - start; };
  int rounds = 0;
  auto enough = [&] {
    return rounds >= 400 || spent() > std::chrono::minutes(2) ||
           (spent() > std::chrono::seconds(5) && rounds > 20 && seen.size() >= 3);
  };
  while (!enough()) {
    ++rounds;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) save_forever(file);
    usleep(2000 + rng() % 80000);
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    Json stored;
    ASSERT_NO_THROW(stored = Json::parse(read_text(file))) << "round " << rounds;
    ASSERT_TRUE(stored.is_object());
    int n = stored.at("n").get<int>();
    // The file is one whole version: its padding is the one written with its number.
    ASSERT_EQ(stored.at("pad").at("value").get<std::string>().size(), n < 0 ? 0 : pad_size(n));
    seen.insert(n);
  }
  EXPECT_GT(rounds, 20);
  EXPECT_GE(seen.size(), 3u) << "the children hardly saved; the test proved little";

  remove_stale_temporaries(file);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace marvoki::plugins::store
