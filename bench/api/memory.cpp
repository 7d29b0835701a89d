// Peak memory of one `api` call whose reply is a large body that is not JSON (a report archive):
// the call goes through the dispatcher and the worker pool, and its answer is turned into what the
// bridge hands the page: the answer text, and the bytes kept for the page's fetch. Each size runs
// in a fresh child process; the figure is the growth of the child's peak resident memory over what
// it held before the call, against the body's size.
// Usage: bench_api_memory [MiB ...]   (default 10 50)
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "fake_host.h"
#include "fixture.h"
#include "shell/byte_slots.h"

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long status_kib(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

// Runs one call in this process and prints its figures; answers whether the call succeeded.
bool measure(std::size_t mib) {
  std::string body(mib * kMiB, '\0');
  std::mt19937 bytes(42);  // archive-like: every byte value, evenly spread
  for (char& c : body) c = static_cast<char>(bytes());
  body[0] = 'P';  // not JSON from the first byte on, like a zip archive
  api_test::LoopbackBackend backend([&body](const api_test::ReceivedRequest&) {
    return api_test::http_reply(200, body, {{"Content-Type", "application/zip"}});
  });
  auto owner = api_test::app_sending_with(backend.options());
  shell::testing::FakeApp& app = *owner;

  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  long before = status_kib("VmRSS");
  std::promise<std::pair<std::size_t, std::size_t>> answered;
  shell::ByteSlots slots;
  app.route({"api", R"({"alamat":"/marvoki/utama/unduh-laporan","muatan":{},"kuki":""})"},
            shell::Resolver([&answered, &slots](shell::CallResult result) {
              bool ok = result.ok && result.bytes;
              std::vector<shell::ByteSlots::Part> parts;
              if (ok) parts = slots.offer(std::move(*result.bytes));
              std::string text = shell::bridge_answer_text(std::move(result));
              std::size_t fetched = 0;
              for (const auto& part : parts) {
                if (auto taken = slots.take_offer(part.token)) fetched += taken->bytes.size();
              }
              answered.set_value({ok ? text.size() : 0, fetched});
            }));
  auto [text_size, byte_size] = answered.get_future().get();
  long peak = status_kib("VmHWM");
  double growth_mib = static_cast<double>(peak - before) / 1024.0;
  std::printf(
      "body %4zu MiB: answer text %5zu bytes and %7.1f MiB of bytes, peak growth %8.1f MiB, "
      "ratio %5.1f x body\n",
      mib, text_size, static_cast<double>(byte_size) / kMiB, growth_mib,
      growth_mib / static_cast<double>(mib));
  std::fflush(stdout);
  return text_size > 0 && byte_size == mib * kMiB;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::strtoul(argv[i], nullptr, 10));
  if (sizes.empty()) sizes = {10, 50};
  int failures = 0;
  for (std::size_t mib : sizes) {
    pid_t child = fork();
    if (child == 0) _exit(measure(mib) ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("body %4zu MiB: the call failed\n", mib);
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
