// A store's saves on a slow disk: the calls after a save are answered while its file is written.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>

#include "file_texts.h"
#include "store.h"

namespace marvoki::plugins::store {
namespace {
using shell::Json;
using namespace std::chrono_literals;

struct NoProtectedValues final : secrets::KeySource {
  std::optional<secrets::Key> load() override { throw secrets::Unavailable("not in this test"); }
  void store(const secrets::Key&) override {}
};

// A disk whose writes wait until they are let through, one at a time; each write is recorded.
struct SlowDisk {
  std::mutex mutex;
  std::condition_variable changed;
  int let_through = 0;
  int arrived = 0;  // writes that came to the disk
  std::vector<Json> written;
  bool fail_next = false;

  void write(const std::filesystem::path& file, const Json& entries) {
    std::unique_lock lock(mutex);
    ++arrived;
    changed.notify_all();
    changed.wait(lock, [&] { return let_through > 0; });
    --let_through;
    written.push_back(entries);
    if (std::exchange(fail_next, false)) throw std::runtime_error("the disk is full");
    write_store_file(file, entries);
  }
  void let_one_through(bool fail = false) {
    std::lock_guard lock(mutex);
    ++let_through;
    fail_next = fail;
    changed.notify_all();
  }
  void wait_for_writes(int n) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return arrived >= n; });
  }
};

struct StoreWriterTest : ::testing::Test {
  TempFolder home;
  secrets::Vault lasting{std::make_unique<NoProtectedValues>()};
  secrets::Vault this_run{std::make_unique<NoProtectedValues>()};
  SlowDisk disk;
  shell::WorkerPool pool;
  Store store{home.path() / "json.json",
              Json::object(),
              false,
              Vaults{lasting, this_run},
              pool,
              [this](const std::filesystem::path& f, const Json& e) { disk.write(f, e); }};

  // Runs an operation on the store's queue, as the plugin does; its value when it is done.
  template <class F>
  std::future<Json> on_queue(F op) {
    auto done = std::make_shared<std::promise<Json>>();
    store.queue().post([this, done, op] { done->set_value(op(store)); });
    return done->get_future();
  }
  // A save on the queue; its outcome ("" when written) when the write has ended.
  std::future<std::string> save() {
    auto done = std::make_shared<std::promise<std::string>>();
    store.queue().post([this, done] {
      store.save([done](std::exception_ptr failure) {
        try {
          if (failure) std::rethrow_exception(failure);
          done->set_value("");
        } catch (const std::exception& e) {
          done->set_value(e.what());
        }
      });
    });
    return done->get_future();
  }
  std::future<Json> set(const std::string& key, Json value) {
    return on_queue([key, value](Store& s) { return Json(s.set(key, value)); });
  }
};

TEST_F(StoreWriterTest, CallsAfterASaveAreAnsweredWhileItsFileIsOnTheDisk) {
  set("NiTempatUsaha", {{"value", "t-1"}});
  std::future<std::string> saved = save();
  set("NiSesi", {{"value", "s-1"}});
  std::future<Json> read = on_queue([](Store& s) { return s.get("NiTempatUsaha"); });

  ASSERT_EQ(read.wait_for(5s), std::future_status::ready) << "a read waited for the disk";
  EXPECT_EQ(read.get(), Json::array({{{"value", "t-1"}}, true}));
  EXPECT_EQ(saved.wait_for(100ms), std::future_status::timeout);

  // The save writes the entries as they were at its turn, and a reload reads them once written.
  std::future<Json> reloaded = on_queue([](Store& s) { return s.reload(), Json(s.keys()); });
  EXPECT_EQ(reloaded.wait_for(100ms), std::future_status::timeout) << "reload read too early";
  disk.let_one_through();
  EXPECT_EQ(saved.get(), "");
  EXPECT_EQ(reloaded.get(), Json::array({"NiTempatUsaha"}));
  EXPECT_EQ(disk.written, std::vector<Json>({{{"NiTempatUsaha", {{"value", "t-1"}}}}}));
}

TEST_F(StoreWriterTest, SavesAskedDuringAWriteAreWrittenOnceAsTheNewestAndAllHearHowItWent) {
  set("n", 1);
  std::future<std::string> first = save();
  disk.wait_for_writes(1);  // its write waits at the disk
  std::vector<std::future<std::string>> later;
  for (int n = 2; n <= 4; ++n) {
    set("n", n);
    later.push_back(save());
  }
  on_queue([](Store&) { return Json(); }).get();  // the later saves have handed over

  disk.let_one_through();
  EXPECT_EQ(first.get(), "");
  for (auto& s : later) EXPECT_EQ(s.wait_for(100ms), std::future_status::timeout);
  disk.let_one_through(/*fail=*/true);
  for (auto& s : later) EXPECT_EQ(s.get(), "the disk is full");
  EXPECT_EQ(disk.written, std::vector<Json>({{{"n", 1}}, {{"n", 4}}}));

  // The next save is written again, whole.
  std::future<std::string> again = save();
  disk.let_one_through();
  EXPECT_EQ(again.get(), "");
  EXPECT_EQ(Json::parse(read_text(home.path() / "json.json")), Json({{"n", 4}}));
}

}  // namespace
}  // namespace marvoki::plugins::store
