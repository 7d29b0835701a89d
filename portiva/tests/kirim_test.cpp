#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <thread>

#include "plugin.h"
#include "pty_pair.h"
#include "serial_port.h"
#include "shell/testing/fake_app.h"

namespace marvoki::plugins::portiva {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr auto kQuiet = 300ms;
// Device access that takes a pty for a serial line (the end-to-end build's rule).
const DeviceRoots kPtyLines{.pty_is_serial = true};

Bytes receipt(std::size_t size, unsigned seed) {
  Bytes b(size);
  std::mt19937 random(seed);
  for (auto& x : b) x = static_cast<std::uint8_t>(random());
  // The control bytes that a cooked line would eat or turn around must pass as they are.
  const Bytes special = {0x00, 0x03, 0x04, 0x0a, 0x0d, 0x11, 0x13, 0x1a, 0x1b, 0x7f, 0xff};
  for (std::size_t i = 0; i < special.size() && i < size; ++i) b[i] = special[i];
  return b;
}

class PortivaKirim : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::unique_ptr<shell::Plugin>> plugins;
    // The printer is a pty, so this plugin takes ptys for serial lines as the end-to-end build
    // does.
    plugins.push_back(make_plugin({"/sys", printers_dir(), "/proc", true}));
    app_ = std::make_unique<shell::testing::FakeApp>(shell::Context{}, shell::Paths{},
                                                     std::move(plugins));
    app_->setup_plugins();
  }

  std::string printers_dir() const {
    return printer_.printer().substr(0, printer_.printer().rfind('/'));
  }

  shell::CallResult kirim(const shell::Json& muatan, std::chrono::milliseconds timeout = 10s) {
    return app_->call("plugin:portiva|kirim", {{"muatan", muatan}}, shell::acl::Origin::App,
                      timeout);
  }

  // Starts a call without waiting for its answer.
  std::future<shell::CallResult> start_kirim(const shell::Json& muatan) {
    auto promise = std::make_shared<std::promise<shell::CallResult>>();
    auto future = promise->get_future();
    shell::CallRequest request{"plugin:portiva|kirim", shell::Json{{"muatan", muatan}}.dump()};
    app_->route(std::move(request),
                shell::Resolver([promise](shell::CallResult r) { promise->set_value(r); }));
    return future;
  }

  static void expect_null(const shell::CallResult& r) {
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.value.is_null()) << r.value.dump();
  }

  testing::PtyPair printer_;
  std::unique_ptr<shell::testing::FakeApp> app_;
};

TEST_F(PortivaKirim, BytesArriveUnchanged) {
  for (std::size_t size : {0u, 5u, 10240u}) {
    Bytes data = receipt(size, static_cast<unsigned>(size));
    expect_null(kirim({{"alamat", printer_.printer()}, {"data", data}}));
    EXPECT_EQ(printer_.read_until_quiet(kQuiet), data) << size << " bytes";
  }
}

TEST_F(PortivaKirim, APortNameFromTheListAndTheArrayFormReachTheSameDevice) {
  // The name alone lies under the device folder, as the list gives it.
  expect_null(kirim({"printer", {27, 64}}));
  EXPECT_EQ(printer_.read_until_quiet(kQuiet), (Bytes{27, 64}));
  expect_null(kirim({{"data", {27, 64}}, {"alamat", "printer"}}));
  EXPECT_EQ(printer_.read_until_quiet(kQuiet), (Bytes{27, 64}));
}

TEST_F(PortivaKirim, TwoReceiptsForOnePortAtOnceOnlyOneIsPrinted) {
  // Nobody reads the far end yet, so the first receipt is held up in the middle of its write.
  Bytes first = receipt(256 * 1024, 1), second(64, 0xEE);
  auto first_answer = start_kirim({{"alamat", printer_.printer()}, {"data", first}});
  ASSERT_TRUE(printer_.wait_for_bytes(5s));
  auto second_answer = start_kirim({{"alamat", printer_.printer()}, {"data", second}});
  ASSERT_EQ(second_answer.wait_for(2s), std::future_status::ready);  // it did not wait
  expect_null(second_answer.get());
  // The printer takes bytes again: the first receipt finishes whole and alone.
  Bytes arrived;
  while (first_answer.wait_for(0ms) != std::future_status::ready ||
         printer_.wait_for_bytes(kQuiet)) {
    if (printer_.wait_for_bytes(10ms)) printer_.read_some(arrived, SIZE_MAX);
  }
  expect_null(first_answer.get());
  EXPECT_EQ(arrived.size(), first.size());
  EXPECT_TRUE(arrived == first);
}

TEST_F(PortivaKirim, WhatIsNoSerialLineIsNeverWritten) {
  shell::testing::TempFolder dir{"portiva"};
  const std::string file = dir / "struk.txt";
  { std::ofstream(file) << "asli"; }
  std::filesystem::create_directory(dir / "folder");
  const auto file_time = std::filesystem::last_write_time(file);
  for (std::string alamat :
       {(dir / "missing").string(), file, (dir / "folder").string(), std::string("missing-port"),
        std::string(), std::string("/dev/null")}) {
    expect_null(kirim({{"alamat", alamat}, {"data", {65, 66, 67}}}));
  }
  EXPECT_EQ(std::filesystem::last_write_time(file), file_time);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "asli");
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
  EXPECT_FALSE(std::filesystem::exists(printers_dir() + "/missing-port"));
  EXPECT_FALSE(printer_.wait_for_bytes(100ms));
}

TEST_F(PortivaKirim, OutsideTheEndToEndBuildAPseudoTerminalIsAPortThatCannotBeOpened) {
  // The production rule: /dev/pts/N is somebody's terminal, by its name, its full path or a link.
  std::vector<std::unique_ptr<shell::Plugin>> plugins;
  plugins.push_back(make_plugin({"/sys", printers_dir(), "/proc"}));
  shell::testing::FakeApp production(shell::Context{}, shell::Paths{}, std::move(plugins));
  production.setup_plugins();
  shell::testing::TempFolder elsewhere{"portiva"};
  std::filesystem::create_symlink(printer_.printer(), elsewhere / "printer-link");
  char pts[256] = {};
  ASSERT_GT(readlink(printer_.printer().c_str(), pts, sizeof pts - 1), 0);
  for (std::string alamat : {std::string("printer"), printer_.printer(),
                             (elsewhere / "printer-link").string(), std::string(pts)}) {
    expect_null(production.call("plugin:portiva|kirim", {{"muatan", {alamat, {27, 64}}}}));
    EXPECT_FALSE(printer_.wait_for_bytes(100ms)) << alamat;
  }
  // The same pty under the end-to-end rule is written.
  expect_null(kirim({std::string(pts), {27, 64}}));
  EXPECT_EQ(printer_.read_until_quiet(kQuiet), (Bytes{27, 64}));
}

TEST_F(PortivaKirim, APrinterThatStopsTakingBytesEndsTheCallAfterFourSeconds) {
  auto start = Clock::now();
  expect_null(kirim({{"alamat", printer_.printer()}, {"data", receipt(128 * 1024, 2)}}, 15s));
  auto took = Clock::now() - start;
  EXPECT_GE(took, 4000ms);
  // Well above the deadline: a loaded machine drains the pty slowly before it stalls.
  EXPECT_LT(took, 12000ms);
  // The port was released: the next receipt goes through.
  printer_.read_until_quiet(kQuiet);
  expect_null(kirim({{"alamat", printer_.printer()}, {"data", {1, 2, 3}}}));
  EXPECT_EQ(printer_.read_until_quiet(kQuiet), (Bytes{1, 2, 3}));
}

// The write limits with short times, straight on the device access.
class PortivaWriteLimits : public ::testing::Test {
 protected:
  // Reads chunk bytes from the far end every period until stop is set.
  std::thread slow_reader(std::size_t chunk, std::chrono::milliseconds period, Bytes& into) {
    return std::thread([this, chunk, period, &into] {
      while (!stop_) {
        if (printer_.wait_for_bytes(period)) printer_.read_some(into, chunk);
        std::this_thread::sleep_for(period);
      }
      while (printer_.wait_for_bytes(kQuiet)) printer_.read_some(into, SIZE_MAX);
    });
  }

  testing::PtyPair printer_;
  std::atomic<bool> stop_ = false;
};

TEST_F(PortivaWriteLimits, APrinterThatKeepsTakingBytesGetsTheWholeReceipt) {
  Bytes data = receipt(400 * 1024, 3), arrived;
  auto reader = slow_reader(16 * 1024, 40ms, arrived);
  auto start = Clock::now();
  auto outcome = send_receipt(printer_.printer(), data, kPtyLines, {300ms, 9600});
  auto took = Clock::now() - start;
  stop_ = true;
  reader.join();
  EXPECT_EQ(outcome, SendOutcome::Sent);
  EXPECT_GT(took, 300ms);  // longer than the no-progress limit, yet whole
  EXPECT_TRUE(arrived == data);
}

TEST_F(PortivaWriteLimits, NoProgressAndTheLineTimeBoundTheWrite) {
  Bytes data = receipt(400 * 1024, 4), arrived;
  // Nobody reads: given up once nothing moved for the stall time.
  auto start = Clock::now();
  EXPECT_EQ(send_receipt(printer_.printer(), data, kPtyLines, {300ms, 9600}),
            SendOutcome::TimedOut);
  auto took = Clock::now() - start;
  EXPECT_GE(took, 300ms);
  EXPECT_LT(took, 1500ms);
  printer_.read_until_quiet(kQuiet);

  // A slow but steady printer: the whole write may last the stall time plus the line time of
  // the bytes (400 KiB at 4 Mbaud: about 1 s), not more.
  auto reader = slow_reader(4 * 1024, 40ms, arrived);
  start = Clock::now();
  auto outcome = send_receipt(printer_.printer(), data, kPtyLines, {1000ms, 4'000'000});
  took = Clock::now() - start;
  stop_ = true;
  reader.join();
  EXPECT_EQ(outcome, SendOutcome::TimedOut);
  EXPECT_GE(took, 1900ms);
  EXPECT_LT(took, 2600ms);
  EXPECT_LT(arrived.size(), data.size());
}

}  // namespace
}  // namespace marvoki::plugins::portiva
