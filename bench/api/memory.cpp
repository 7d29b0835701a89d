// Peak memory and time of one `api` call with a large reply body: the call goes through the
// dispatcher, and its answer is turned into what the bridge hands the page: the answer text, and
// the bytes kept for the page's fetch. Each body runs in a fresh child process; the figures are
// the growth of the child's peak resident memory over what it held before the call, against the
// body's size, and the time from the call to its answer text. A JSON body is also timed against
// the same call with a body of as many bytes that is not JSON (which is only carried), in the same
// run. The server streams the body from the one copy built before the call.
// Usage: bench_api_memory [bytes MiB... | records|reversed COUNT... |
//                          objects|swapped|arrays|numbers MiB... | json]
//   bytes:    an archive-like body that is not JSON (default: bytes 10 50)
//   records:  a JSON list of COUNT ordinary records, their keys in ascending order
//   reversed: the same records with their keys in descending order
//   objects, swapped, arrays, numbers: a JSON list of {}, of {"b":0,"a":1} (keys out of order),
//            of [] or of numbers, MiB long
//   enclosed: the swapped list as the first of two members of an object whose keys come out of
//            order, so that the whole body is one object to reorder, MiB long
//   json:     records and reversed 40000 160000 320000, objects, swapped, enclosed, arrays,
//            numbers 50
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
constexpr std::size_t kPiece = 64 * 1024;
constexpr unsigned kChildSeconds = 300;  // a call slower than this is reported as such

struct Job {
  std::string kind;    // bytes, records, reversed, objects, swapped, enclosed, arrays, numbers
  std::size_t amount;  // MiB, or records
};

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long status_kib(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
  }
  return -1;
}

std::string archive_like(std::size_t size) {
  std::string body(size, '\0');
  std::mt19937 bytes(42);  // every byte value, evenly spread
  for (char& c : body) c = static_cast<char>(bytes());
  if (!body.empty()) body[0] = 'P';  // not JSON from the first byte on, like a zip archive
  return body;
}

// A JSON list whose elements come from `element(i)`, as long as `size` allows (or `count` long).
template <class Element>
std::string json_list(std::size_t size, std::size_t count, Element element) {
  std::string body = "[";
  for (std::size_t i = 0; count ? i < count : body.size() + 16 < size; ++i) {
    if (i) body += ',';
    body += element(i);
  }
  body += ']';
  return body;
}

std::string make_body(const Job& job) {
  const std::size_t size = job.amount * kMiB;
  if (job.kind == "records" || job.kind == "reversed") {
    const bool reversed = job.kind == "reversed";
    return json_list(0, job.amount, [reversed](std::size_t i) {
      std::string n = std::to_string(i);
      std::string harga = R"("harga":)" + std::to_string(1000 + i % 90000);
      std::string nama = R"("nama":"Kopi )" + n + '"';
      std::string ni = R"("ni":"p-)" + n + '"';
      return reversed ? '{' + ni + ',' + nama + ',' + harga + '}'
                      : '{' + harga + ',' + nama + ',' + ni + '}';
    });
  }
  if (job.kind == "objects") return json_list(size, 0, [](std::size_t) { return "{}"; });
  if (job.kind == "swapped" || job.kind == "enclosed") {
    std::string list = json_list(size, 0, [](std::size_t) { return R"({"b":0,"a":1})"; });
    return job.kind == "swapped" ? list : R"({"z":)" + list + R"(,"a":0})";
  }
  if (job.kind == "arrays") return json_list(size, 0, [](std::size_t) { return "[]"; });
  if (job.kind == "numbers") {
    return json_list(size, 0, [](std::size_t i) { return std::to_string(i % 100000); });
  }
  return archive_like(size);
}

std::string describe(const Job& job) {
  return job.kind == "records"    ? std::to_string(job.amount) + " records"
         : job.kind == "reversed" ? std::to_string(job.amount) + " records, keys reversed"
                                  : std::to_string(job.amount) + " MiB " + job.kind;
}

// The server's reply: the headers, then the body in pieces read from the one copy.
api_test::RawReply streamed(const std::string& body) {
  api_test::RawReply reply =
      api_test::raw("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                    "\r\nConnection: close\r\n\r\n");
  auto sent = std::make_shared<std::size_t>(0);
  reply.more = [&body, sent]() -> std::optional<std::string> {
    if (*sent == body.size()) return std::nullopt;
    std::string piece = body.substr(*sent, kPiece);
    *sent += piece.size();
    return piece;
  };
  return reply;
}

struct Figures {
  bool ok = false;
  double ms = 0;
};

// Runs one call in this process and prints its figures.
Figures measure(const std::string& body, const std::string& what) {
  api_test::LoopbackBackend backend(
      [&body](const api_test::ReceivedRequest&) { return streamed(body); });
  auto owner = api_test::app_sending_with(backend.options());
  shell::testing::FakeApp& app = *owner;

  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  long before = status_kib("VmRSS");
  struct Answered {
    std::size_t text = 0, bytes = 0;
  };
  std::promise<Answered> answered;
  shell::ByteSlots slots;
  auto start = std::chrono::steady_clock::now();
  app.route({"api", R"({"alamat":"/marvoki/utama/unduh-laporan","muatan":{},"kuki":""})"},
            shell::Resolver([&answered, &slots](shell::CallResult result) {
              bool ok = result.ok && result.json_text;
              std::vector<shell::ByteSlots::Part> parts;
              if (ok && result.bytes) parts = slots.offer(result.bytes);
              std::string text = shell::bridge_answer_text(std::move(result));
              std::size_t fetched = 0;
              for (const auto& part : parts) {
                if (auto taken = slots.take_offer(part.token)) fetched += taken->size;
              }
              answered.set_value({ok ? text.size() : 0, fetched});
            }));
  Answered got = answered.get_future().get();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  long peak = status_kib("VmHWM");
  double growth_mib = static_cast<double>(peak - before) / 1024.0;
  double body_mib = static_cast<double>(body.size()) / kMiB;
  std::printf(
      "%-22s body %7.1f MiB: answer text %10zu bytes and %7.1f MiB of bytes, %9.1f ms, "
      "peak growth %8.1f MiB, ratio %5.1f x body\n",
      what.c_str(), body_mib, got.text, static_cast<double>(got.bytes) / kMiB, ms, growth_mib,
      growth_mib / body_mib);
  std::fflush(stdout);
  // A JSON body comes back as text at least as long as itself, any other as its bytes.
  return {got.text >= body.size() || got.bytes == body.size(), ms};
}

// Runs the call in a child process; nothing when it failed or took too long.
std::optional<double> in_child(const std::string& body, const std::string& what) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  std::fflush(stdout);  // or the child would print it again
  pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    alarm(kChildSeconds);
    Figures f = measure(body, what);
    if (f.ok) (void)!write(pipe_ends[1], &f.ms, sizeof f.ms);
    _exit(f.ok ? 0 : 1);
  }
  close(pipe_ends[1]);
  double ms = 0;
  bool read_all = read(pipe_ends[0], &ms, sizeof ms) == static_cast<ssize_t>(sizeof ms);
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
    std::printf("%-22s no answer within %u s\n", what.c_str(), kChildSeconds);
    return std::nullopt;
  }
  if (!read_all || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::printf("%-22s the call failed\n", what.c_str());
    return std::nullopt;
  }
  return ms;
}

std::vector<Job> read_jobs(int argc, char** argv) {
  std::vector<Job> jobs;
  std::string kind = "bytes";
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    if (word == "json") {
      for (const char* k : {"records", "reversed"}) {
        for (std::size_t n : {40000, 160000, 320000}) jobs.push_back({k, n});
      }
      for (const char* k : {"objects", "swapped", "enclosed", "arrays", "numbers"}) {
        jobs.push_back({k, 50});
      }
    } else if (word == "bytes" || word == "records" || word == "reversed" || word == "objects" ||
               word == "swapped" || word == "enclosed" || word == "arrays" || word == "numbers") {
      kind = word;
    } else {
      jobs.push_back({kind, std::strtoul(word.c_str(), nullptr, 10)});
    }
  }
  if (jobs.empty()) jobs = {{"bytes", 10}, {"bytes", 50}};
  return jobs;
}

}  // namespace

int main(int argc, char** argv) {
  int failures = 0;
  for (const Job& job : read_jobs(argc, argv)) {
    std::string body = make_body(job);
    std::optional<double> ms = in_child(body, describe(job));
    failures += !ms;
    if (!ms || job.kind == "bytes") continue;
    std::string peer = archive_like(body.size());
    std::optional<double> peer_ms = in_child(peer, "  same size, not JSON");
    failures += !peer_ms;
    if (peer_ms)
      std::printf("  time ratio against the body that is not JSON: %.2f\n", *ms / *peer_ms);
  }
  return failures ? 1 : 0;
}
