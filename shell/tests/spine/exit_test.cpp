// How the process ends after its event loop: tasks finish first, within a grace.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "shell/testing/fake_app.h"

namespace shell {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::Not;

// Stands for what is torn down at exit (the protection key's locked memory).
struct Torn {
  ~Torn() { std::fputs("torn down\n", stderr); }
};

TEST(EndProcessDeathTest, LeavesOnlyAfterTheRunningTasksHaveEnded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static Torn torn;
        testing::FakeApp app;
        app.workers().spawn([] {
          std::this_thread::sleep_for(300ms);
          std::fputs("task ended\n", stderr);
        });
        app.end_process(3, 5s);
      },
      ::testing::ExitedWithCode(3), HasSubstr("task ended\ntorn down\n"));
}

TEST(EndProcessDeathTest, ATaskThatOutlastsTheGraceFindsNothingTornDown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static Torn torn;
        testing::FakeApp app;
        app.workers().spawn([] { std::this_thread::sleep_for(1h); });
        std::this_thread::sleep_for(50ms);
        app.end_process(4, 200ms);
      },
      ::testing::ExitedWithCode(4), Not(HasSubstr("torn down")));
}

TEST(StopTasks, QueuedTasksStillRunAndTheRunTimeAnswersNoMore) {
  testing::FakeApp app;
  std::atomic<int> ran = 0;
  WorkerPool& pool = app.workers();
  pool.spawn([&] {
    std::this_thread::sleep_for(100ms);
    pool.spawn([&] { ++ran; });  // spawned on the pool it was given, while the run time ends
    ++ran;
  });
  EXPECT_TRUE(app.stop_tasks(5s));
  EXPECT_EQ(ran, 2);
  EXPECT_THROW(app.workers(), std::logic_error);
}

}  // namespace
}  // namespace shell
