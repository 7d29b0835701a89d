// Redirects, trust, time limits: how the way to the server can fail.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "trusted_roots.h"

namespace api_test {
namespace {

using marvoki::api::RootStore;
using shell::Json;

// The two failure answers differ only in whether the call carried a payload: (1) with one, (2)
// without.
const Json kFailWithBody = "API tidak dapat diakses (1)";
const Json kFailWithoutBody = "API tidak dapat diakses (2)";

// "/r/<n>" redirects (307, with a body and a cookie of its own) to "/r/<n-1>"; "/r/0" answers.
RawReply redirect_chain(const ReceivedRequest& request) {
  // The number after "/r/" is the count of hops left; "/r/3" goes to /r/2, /r/1 and /r/0, four
  // requests in all.
  int left = std::stoi(request.target.substr(3));
  if (left == 0) return http_reply(200, R"({"sampai":true})", {{"Set-Cookie", "akhir=1"}});
  return http_reply(307, "pindah",
                    {{"Location", "/r/" + std::to_string(left - 1)},
                     {"Set-Cookie", "lompat=" + std::to_string(left)}});
}

TEST(ApiRedirect, TenAreFollowedTheEleventhFails) {
  LoopbackBackend backend(redirect_chain);
  EXPECT_EQ(answer({"/r/10", Json{{"a", 1}}, "s=1"}, backend.options()).dump(),
            R"({"body":{"sampai":true},"header":[["set-cookie","akhir=1"]],"status":200})");
  auto requests = backend.server().requests();
  // Ten 307s plus the final 200 make eleven requests for ten redirects.
  ASSERT_EQ(requests.size(), 11u);
  EXPECT_EQ(requests.back().method, "POST");  // 307 keeps the method, body and cookie
  EXPECT_EQ(requests.back().body, R"({"a":1})");
  EXPECT_EQ(requests.back().header("cookie"), "s=1");

  // /r/11 needs an eleventh redirect and fails, ending in (1) or (2) depending on the payload.
  EXPECT_EQ(answer({"/r/11", Json{{"a", 1}}, ""}, backend.options()), kFailWithBody);
  EXPECT_EQ(answer({"/r/11", std::nullopt, ""}, backend.options()), kFailWithoutBody);
}

// The first server gets the caller's cookie; the request redirected to the other port carries
// none, whether the cookie was set or empty.
TEST(ApiRedirect, CookieStaysBehindOnAnotherOrigin) {
  LoopbackBackend elsewhere([](const ReceivedRequest&) { return http_reply(200, "[]"); });
  const std::string target = elsewhere.server().origin() + "/x";
  // The same CA vouches for both servers; only the port, and so the origin, differs.
  TlsServer first(elsewhere.identity(), [&target](const ReceivedRequest&) {
    return http_reply(307, "", {{"Location", target}});
  });
  auto options = elsewhere.options();
  options.base_url = first.origin();
  for (const char* kuki : {"sesi=rahasia", ""}) {
    EXPECT_EQ(answer({"/masuk", std::nullopt, kuki}, options)["status"], 200);
  }
  auto asked = first.requests();
  auto arrived = elsewhere.server().requests();
  ASSERT_EQ(asked.size(), 2u);
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(asked[0].header("cookie"), "sesi=rahasia");
  for (const auto& request : arrived) EXPECT_EQ(request.count("cookie"), 0u);
}

// Two servers that one CA vouches for, on two ports and so two origins: `base` answers with
// `reply`, `elsewhere` with `away` (200 "[]" unless given).
struct TwoOrigins {
  // Members are built in declared order: reply and away first, then elsewhere, then base, which
  // needs elsewhere's identity; the servers' handlers call reply and away through this.
  explicit TwoOrigins(
      TlsServer::Handler reply,
      TlsServer::Handler away = [](const ReceivedRequest&) { return http_reply(200, "[]"); })
      : reply(std::move(reply)), away(std::move(away)) {}
  marvoki::api::ClientOptions options() const {
    auto options = elsewhere.options();
    options.base_url = base.origin();
    return options;
  }
  // Builds an absolute URL on the elsewhere origin, for use in Location headers.
  std::string there(const std::string& path) { return elsewhere.server().origin() + path; }

  TlsServer::Handler reply, away;
  LoopbackBackend elsewhere{[this](const ReceivedRequest& r) { return away(r); }};
  TlsServer base{elsewhere.identity(), [this](const ReceivedRequest& r) { return reply(r); }};
};

// 307 and 308 would resend the POST body, so toward another origin they fail and nothing arrives
// there; 301, 302 and 303 go on as a GET with no body, content type or cookie.
TEST(ApiRedirect, ABodyNeverFollowsToAnotherOrigin) {
  struct Case {
    int status;
    bool goes_on;  // else a failed send, and nothing reaches the other origin
  } cases[] = {{307, false}, {308, false}, {301, true}, {302, true}, {303, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The handler names servers inside its own initializer; it is only called once servers has
    // been built.
    TwoOrigins servers([&](const ReceivedRequest& r) {
      return r.target == "/masuk" ? http_reply(c.status, "", {{"Location", servers.there("/x")}})
                                  : http_reply(404);
    });
    Json got = answer({"/masuk", Json{{"sandi", "rahasia"}}, "sesi=1"}, servers.options());
    auto arrived = servers.elsewhere.server().requests();
    if (!c.goes_on) {
      EXPECT_EQ(got, kFailWithBody);
      EXPECT_TRUE(arrived.empty());
      continue;
    }
    EXPECT_EQ(got["status"], 200);
    ASSERT_EQ(arrived.size(), 1u);
    EXPECT_EQ(arrived[0].method, "GET");
    EXPECT_EQ(arrived[0].body, "");
    EXPECT_EQ(arrived[0].count("content-type"), 0u);
    EXPECT_EQ(arrived[0].count("cookie"), 0u);
  }
}

// Relative targets resolve against /lama/x, so "baru?q=1" gives /lama/baru?q=1 and "../baru" gives
// /baru. 307 and 308 keep the POST with its body and content type, the others become a GET without
// them, and the cookie stays on the same origin.
TEST(ApiRedirect, OnTheSameOriginAsBrowsersDo) {
  struct Case {
    int status;
    std::string location;
    std::string method;  // of the request that follows
    std::string target;
  } cases[] = {
      {301, "/baru", "GET", "/baru"},
      {302, "baru?q=1", "GET", "/lama/baru?q=1"},
      {303, "../baru", "GET", "/baru"},
      {307, "/baru", "POST", "/baru"},
      {308, "https://127.0.0.1:PORT/baru", "POST", "/baru"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    TwoOrigins servers([&](const ReceivedRequest& r) {
      if (r.target != "/lama/x") return http_reply(200, "[]");
      std::string location = c.location;
      // The absolute URL only becomes same-origin once PORT is replaced by base's port.
      if (auto at = location.find("PORT"); at != std::string::npos) {
        location.replace(at, 4, std::to_string(servers.base.port()));
      }
      return http_reply(c.status, "", {{"Location", location}});
    });
    EXPECT_EQ(answer({"/lama/x", Json{{"a", 1}}, "sesi=1"}, servers.options())["status"], 200);
    auto asked = servers.base.requests();
    ASSERT_EQ(asked.size(), 2u);
    const ReceivedRequest& next = asked[1];
    EXPECT_EQ(next.method, c.method);
    EXPECT_EQ(next.target, c.target);
    EXPECT_EQ(next.body, c.method == "POST" ? R"({"a":1})" : "");
    EXPECT_EQ(next.count("content-type"), c.method == "POST" ? 1u : 0u);
    EXPECT_EQ(next.header("cookie"), "sesi=1");
  }
}

// The cookie is dropped on leaving for the other origin, and it stays dropped when a 302 brings
// the call back: /kembali arrives with none.
TEST(ApiRedirect, TheCookieDoesNotComeBackAfterLeaving) {
  TwoOrigins servers(
      [&](const ReceivedRequest& r) {
        return r.target == "/kembali"
                   ? http_reply(200, "[]")
                   : http_reply(303, "", {{"Location", servers.there("/pergi")}});
      },
      [&](const ReceivedRequest&) {
        return http_reply(302, "", {{"Location", servers.base.origin() + "/kembali"}});
      });
  EXPECT_EQ(answer({"/masuk", Json::object(), "sesi=1"}, servers.options())["status"], 200);
  auto asked = servers.base.requests();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].header("cookie"), "sesi=1");
  EXPECT_EQ(asked[1].target, "/kembali");
  EXPECT_EQ(asked[1].count("cookie"), 0u);
}

// 300, 304, 305 and 306 with a Location are answered as "G", and only one request reaches the
// server.
TEST(ApiRedirect, OtherStatusesWithATargetAreNotFollowed) {
  for (int status : {300, 304, 305, 306}) {
    TwoOrigins servers([&](const ReceivedRequest& r) {
      return r.target == "/x" ? http_reply(status, "", {{"Location", "/y"}}) : http_reply(200);
    });
    EXPECT_EQ(answer({"/x", std::nullopt, ""}, servers.options()), Json("G")) << status;
    EXPECT_EQ(servers.base.requests().size(), 1u) << status;
  }
}

// A redirect to plain http fails with (2), since the call has no payload.
TEST(ApiRedirect, NeverDowngradesToPlainHttp) {
  LoopbackBackend backend([](const ReceivedRequest&) {
    return http_reply(307, "", {{"Location", "http://127.0.0.1:9/x"}});
  });
  EXPECT_EQ(answer({"/x", std::nullopt, "s=1"}, backend.options()), kFailWithoutBody);
}

TEST(ApiTrust, OnlyTrustedRootsAndMatchingNames) {
  LoopbackBackend backend([](const ReceivedRequest&) { return http_reply(200); });
  CertificateAuthority stranger("Some other CA");
  struct Case {
    const char* name;
    Identity identity;
    std::shared_ptr<const RootStore> roots;
  } cases[] = {
      {"unknown CA", stranger.issue({"IP:127.0.0.1"}), backend.options().trusted_roots},
      {"other name", backend.authority().issue({"DNS:other.example"}),
       backend.options().trusted_roots},
      {"public roots only", backend.identity(), marvoki::api::trusted_roots()},
      {"no roots", backend.identity(), RootStore::from_pem("")},
  };
  for (const Case& c : cases) {
    TlsServer server(c.identity, [](const ReceivedRequest&) { return http_reply(200); });
    // ClientOptions is built from origin and roots alone, with the other fields left at their
    // defaults.
    marvoki::api::ClientOptions options{server.origin(), c.roots};
    EXPECT_EQ(answer({"/x", std::nullopt, ""}, options), kFailWithoutBody) << c.name;
    EXPECT_TRUE(server.requests().empty()) << c.name;
  }
}

TEST(ApiTrust, PublicRootsAreCompiledIn) {
  EXPECT_TRUE(marvoki::api::trusted_roots_pem().starts_with("-----BEGIN CERTIFICATE-----"));
  // More than 100 certificates must be parsed from the compiled-in text.
  EXPECT_GT(marvoki::api::trusted_roots()->size(), 100u);
}

TEST(ApiTrust, EndToEndBuildAddsItsCa) {
  // An empty API_EXTRA_CA_FILE means the build adds no CA.
  const std::string extra_file = API_EXTRA_CA_FILE;
  if (extra_file.empty()) GTEST_SKIP() << "no extra CA in this build";
  std::ifstream in(extra_file, std::ios::binary);
  std::string extra((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(extra.empty());
  // The compiled-in text must end with the extra file, and its count must equal the count of the
  // text before the file plus that of the file parsed alone.
  EXPECT_TRUE(marvoki::api::trusted_roots_pem().ends_with(extra));
  EXPECT_EQ(marvoki::api::trusted_roots()->size(),
            RootStore::from_pem(marvoki::api::trusted_roots_pem().substr(
                                    0, marvoki::api::trusted_roots_pem().size() - extra.size()))
                    ->size() +
                RootStore::from_pem(extra)->size());
}

// With a 1-second stall limit, both a server that never answers and one that stops mid-body must
// fail as (1), since the call has a payload.
TEST(ApiTimeLimit, StalledServerIsAFailedSend) {
  struct Case {
    const char* name;
    RawReply reply;
  } cases[] = {
      {"no answer", raw("", RawReply::End::Stall)},
      {"body stops", raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n[1,", RawReply::End::Stall)},
  };
  for (const Case& c : cases) {
    LoopbackBackend backend([&c](const ReceivedRequest&) { return c.reply; });
    auto options = backend.options();
    options.stall_time = std::chrono::seconds(1);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(answer({"/x", Json::object(), ""}, options), kFailWithBody) << c.name;
    // The transfer speed is averaged over the last few seconds, so bytes that came just before
    // the stall delay the verdict by up to about five seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(12)) << c.name;
  }
}

TEST(ApiTimeLimit, HandshakeThatNeverStartsIsAFailedSend) {
  LoopbackBackend backend([](const ReceivedRequest&) { return http_reply(200); });
  // SilentTcp takes the TCP connection but never starts TLS, so only connect_timeout can end the
  // call; at 1 second, the call fails with (2) in under 6 seconds.
  TlsServer silent(backend.identity(), nullptr, TlsServer::Mode::SilentTcp);
  auto options = backend.options();
  options.base_url = silent.origin();
  options.connect_timeout = std::chrono::seconds(1);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(answer({"/x", std::nullopt, ""}, options), kFailWithoutBody);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
}

TEST(ApiTimeLimit, LiveBuildKeepsTheChosenLimits) {
  // The live limits are 30 seconds to connect and 60 seconds of stall.
  auto options = marvoki::api::production_options();
  EXPECT_EQ(options.connect_timeout, std::chrono::seconds(30));
  EXPECT_EQ(options.stall_time, std::chrono::seconds(60));
}

TEST(ApiConnection, NothingListeningIsAFailedSend) {
  std::string origin;
  {
    LoopbackBackend gone([](const ReceivedRequest&) { return http_reply(200); });
    origin = gone.server().origin();
  }
  marvoki::api::ClientOptions options{origin, RootStore::from_pem("")};
  // The call carries a payload, so its failure is (1).
  EXPECT_EQ(answer({"/x", Json::object(), ""}, options), kFailWithBody);
}

}  // namespace
}  // namespace api_test
