// Measures `api` calls through the dispatcher and the worker pool against the floor that one
// client per call sets: a bare libcurl loop with a fresh handle per request, same server, same
// run. Then 64 calls at once, to show that calls run side by side.
//
//   bench_api          everything
//   bench_api quick    all but the comparison with the public bundle, whose bare loop parses the
//                      whole bundle for every request and takes over a minute
//   bench_api api N    N calls through the dispatcher alone, or N bare requests alone ("bare N"),
//                      to run under a profiler
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "fake_host.h"
#include "fixture.h"
#include "trusted_roots.h"

namespace {

using Clock = std::chrono::steady_clock;
using shell::Json;

constexpr int kCalls = 1000;
// The two loops take turns in short rounds, each going first in every other round, so that the
// load of a shared machine hits both alike; the median of the rounds' ratios is the steady figure.
constexpr int kRounds = 100;
constexpr int kParallel = 64;

const Json kArgs = {{"alamat", "/marvoki/utama/unduh-etalase"},
                    {"muatan", {{"ni", "toko-1"}}},
                    {"kuki", "sesi=abc"}};

shell::CallResult dispatch_one(shell::testing::FakeApp& app, const Json& args = kArgs) {
  std::promise<shell::CallResult> answer;
  auto future = answer.get_future();
  app.route({"api", args.dump()},
            shell::Resolver([&answer](shell::CallResult r) { answer.set_value(std::move(r)); }));
  return future.get();
}

std::size_t keep(char*, std::size_t size, std::size_t count, void* body) {
  static_cast<std::string*>(body)->append(size * count, ' ');
  return size * count;
}

bool bare_one(const std::string& url, std::string_view roots) {
  CURL* handle = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Cookie: sesi=abc");
  headers = curl_slist_append(headers, "Content-Type: application/json");
  curl_blob blob{const_cast<char*>(roots.data()), roots.size(), CURL_BLOB_NOCOPY};
  std::string body;
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, R"({"ni":"toko-1"})");
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, keep);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
  long status = 0;
  bool ok = curl_easy_perform(handle) == CURLE_OK &&
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
  curl_slist_free_all(headers);
  curl_easy_cleanup(handle);
  return ok;
}

bool answered_200(const shell::CallResult& r) {
  return r.ok && api_test::answer_value(r)["status"] == 200;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Pair {
  double api_ms = 0, bare_ms = 0;
  std::vector<double> round_ratios;
  int failures = 0;

  double median_ratio() const {
    std::vector<double> sorted = round_ratios;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
  }
};

// api checks the server against a root store parsed once; the bare loop hands libcurl the same
// roots as PEM text, the usual way.
Pair compare(api_test::LoopbackBackend& backend,
             std::shared_ptr<const marvoki::api::RootStore> api_roots, std::string_view roots) {
  auto options = backend.options();
  options.trusted_roots = std::move(api_roots);
  auto app_owner = api_test::app_sending_with(options);
  shell::testing::FakeApp& app = *app_owner;
  const std::string url = options.base_url + kArgs["alamat"].get<std::string>();
  for (int i = 0; i < 20; ++i) {  // warm up both paths
    dispatch_one(app);
    bare_one(url, roots);
  }
  Pair pair;
  // The answers are read once the round is timed: parsing an answer's text is the page's work,
  // not the call's (the bare loop only asks libcurl for the status).
  auto api_round = [&] {
    std::vector<shell::CallResult> answers;
    answers.reserve(kCalls / kRounds);
    auto start = Clock::now();
    for (int i = 0; i < kCalls / kRounds; ++i) answers.push_back(dispatch_one(app));
    double ms = ms_since(start);
    for (const shell::CallResult& r : answers) pair.failures += !answered_200(r);
    return ms;
  };
  auto bare_round = [&] {
    auto start = Clock::now();
    for (int i = 0; i < kCalls / kRounds; ++i) pair.failures += !bare_one(url, roots);
    return ms_since(start);
  };
  for (int round = 0; round < kRounds; ++round) {
    double api_ms = 0, bare_ms = 0;
    if (round % 2) {
      bare_ms = bare_round();
      api_ms = api_round();
    } else {
      api_ms = api_round();
      bare_ms = bare_round();
    }
    pair.api_ms += api_ms;
    pair.bare_ms += bare_ms;
    pair.round_ratios.push_back(api_ms / bare_ms);
  }
  return pair;
}

void report(const char* roots_name, const Pair& p) {
  std::printf(
      "%-28s api %8.1f ms (%.3f ms/call)   bare libcurl %8.1f ms (%.3f ms/call)   "
      "ratio %.3f (median of %d rounds %.3f)%s\n",
      roots_name, p.api_ms, p.api_ms / kCalls, p.bare_ms, p.bare_ms / kCalls, p.api_ms / p.bare_ms,
      kRounds, p.median_ratio(), p.failures ? "   FAILURES!" : "");
}

// 64 calls one after the other, then 64 at once, to the given path.
void parallel(api_test::LoopbackBackend& backend, const std::string& alamat, const char* what) {
  auto app_owner = api_test::app_sending_with(backend.options());
  shell::testing::FakeApp& app = *app_owner;
  Json args = kArgs;
  args["alamat"] = alamat;
  auto start = Clock::now();
  for (int i = 0; i < kParallel; ++i) dispatch_one(app, args);
  double one_by_one = ms_since(start);

  std::vector<std::promise<shell::CallResult>> answers(kParallel);
  std::vector<std::future<shell::CallResult>> futures;
  for (auto& a : answers) futures.push_back(a.get_future());
  start = Clock::now();
  for (auto& a : answers) {
    app.route({"api", args.dump()},
              shell::Resolver([&a](shell::CallResult r) { a.set_value(std::move(r)); }));
  }
  int ok = 0;
  for (auto& f : futures) {
    ok += answered_200(f.get());
  }
  double at_once = ms_since(start);
  std::printf(
      "%d calls, %s: one after the other %.1f ms, all at once %.1f ms (%d answered 200), "
      "speed-up %.1fx\n",
      kParallel, what, one_by_one, at_once, ok, one_by_one / at_once);
}

// One path alone, `calls` times, for a profiler to see what it does.
int alone(api_test::LoopbackBackend& backend, bool through_api, int calls) {
  auto app_owner = api_test::app_sending_with(backend.options());
  const std::string url = backend.options().base_url + kArgs["alamat"].get<std::string>();
  const std::string roots = backend.authority().pem();
  int failures = 0;
  auto start = Clock::now();
  for (int i = 0; i < calls; ++i) {
    failures += through_api ? !answered_200(dispatch_one(*app_owner)) : !bare_one(url, roots);
  }
  std::printf("%s: %d calls, %.3f ms/call%s\n", through_api ? "api" : "bare libcurl", calls,
              ms_since(start) / calls, failures ? "   FAILURES!" : "");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  const bool single = mode == "api" || mode == "bare";
  const int calls = single && argc == 3 ? std::atoi(argv[2]) : 0;
  if (single ? calls <= 0 : argc > 2 || (!mode.empty() && mode != "quick")) {
    std::fprintf(stderr, "usage: %s [quick | api N | bare N]\n", argv[0]);
    return 2;
  }
  curl_global_init(CURL_GLOBAL_DEFAULT);
  // "/lambat" answers after 50 ms, as a back end across a network would.
  api_test::LoopbackBackend backend([](const api_test::ReceivedRequest& request) {
    if (request.target == "/lambat") std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return api_test::http_reply(200, R"({"data":[{"nama":"Kopi","harga":12000}]})",
                                {{"Set-Cookie", "sesi=abc; Path=/; HttpOnly"}});
  });
  if (single) {
    int rc = alone(backend, mode == "api", calls);
    curl_global_cleanup();
    return rc;
  }
  std::printf("%d sequential calls each, loopback HTTPS, new connection and handshake per call\n",
              kCalls);
  Pair test_ca = compare(backend, backend.options().trusted_roots, backend.authority().pem());
  report("roots: test CA", test_ca);
  if (mode != "quick") {
    std::string bundle = std::string(marvoki::api::trusted_roots_pem()) + backend.authority().pem();
    report("roots: public bundle + test CA",
           compare(backend, marvoki::api::RootStore::from_pem(bundle), bundle));
  }
  parallel(backend, kArgs["alamat"].get<std::string>(), "loopback (handshakes only, CPU-bound)");
  parallel(backend, "/lambat", "server answering after 50 ms");
  curl_global_cleanup();
  return test_ca.failures == 0 ? 0 : 1;
}
