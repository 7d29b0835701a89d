// What a call puts on the wire.
#include <gtest/gtest.h>

#include <set>

#include "fixture.h"

namespace api_test {
namespace {

using marvoki::api::Request;
using shell::Json;

// A bare 200 with no body and no headers is answered with an empty body array.
const Json kOk = Json::parse(R"({"body":[],"header":[],"status":200})");

class ApiRequest : public ::testing::Test {
 protected:
  LoopbackBackend backend{[](const ReceivedRequest&) { return http_reply(200); }};
  std::size_t calls = 0;

  // Sends the request, expects kOk, and returns the last request the server logged; calls counts
  // the sends, so each send must add exactly one logged request.
  ReceivedRequest sent(const Request& request) {
    EXPECT_EQ(answer(request, backend.options()), kOk);
    auto requests = backend.server().requests();
    EXPECT_EQ(requests.size(), ++calls);
    // Returns an empty request when nothing was logged, so the later checks fail instead of
    // reading past the end.
    return requests.empty() ? ReceivedRequest{} : requests.back();
  }
};

// An empty JSON string is still a payload and goes out as two quote characters; object keys are
// sent sorted.
TEST_F(ApiRequest, BodyAndContentTypeOnlyWithAPayload) {
  struct Case {
    std::optional<Json> muatan;
    std::optional<std::string> body;  // nullopt: no body, no content type
  } cases[] = {
      {std::nullopt, std::nullopt},
      {Json::object(), "{}"},
      {Json(""), "\"\""},
      {Json::parse(R"({"b":[{"z":1,"y":2}],"a":"x y"})"), R"({"a":"x y","b":[{"y":2,"z":1}]})"},
  };
  for (const Case& c : cases) {
    ReceivedRequest got = sent({"/modul/akun/masuk-akun", c.muatan, "sesi=1"});
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target, "/modul/akun/masuk-akun");
    EXPECT_EQ(got.body, c.body.value_or(""));
    EXPECT_EQ(got.header("content-type"),
              c.body ? std::optional<std::string>("application/json") : std::nullopt);
    // A request without a body may leave Content-Length out, which then counts as 0.
    EXPECT_EQ(got.header("content-length").value_or("0"), std::to_string(got.body.size()));
  }
}

TEST_F(ApiRequest, SendsOnlyTheAgreedHeaders) {
  ReceivedRequest got = sent({"/x", Json::object(), "a=1; b=2"});
  std::set<std::string> names;
  for (const auto& header : got.headers) names.insert(header.first);
  EXPECT_EQ(names,
            (std::set<std::string>{"accept", "content-length", "content-type", "cookie", "host"}));
  EXPECT_EQ(got.header("accept"), "*/*");
  EXPECT_EQ(got.header("cookie"), "a=1; b=2");
}

TEST_F(ApiRequest, EmptyCookieIsStillSent) {
  // Blank and whitespace-only cookies both go out as one empty cookie header.
  for (const char* kuki : {"", " \t "}) {
    ReceivedRequest got = sent({"/x", std::nullopt, kuki});
    EXPECT_EQ(got.count("cookie"), 1u);
    EXPECT_EQ(got.header("cookie"), "");
  }
}

TEST_F(ApiRequest, CookieWithTabIsSent) {
  EXPECT_EQ(sent({"/x", std::nullopt, "a=1;\tb=2"}).header("cookie"), "a=1;\tb=2");
}

// Cookies with line breaks, control bytes or NUL fail, and so do targets that do not start with
// "/" or that hold spaces. With a payload the answer ends in (1), without one in (2), and the
// server logs none of these requests.
TEST_F(ApiRequest, RequestsThatCannotBeBuiltSendNothing) {
  struct Case {
    Request request;
    const char* answer;
  } cases[] = {
      {{"/x", std::nullopt, "a=1\nb=2"}, "API tidak dapat diakses (2)"},
      {{"/x", Json::object(), "a=1\r\nHost: other"}, "API tidak dapat diakses (1)"},
      {{"/x", std::nullopt, "a=\x7f"}, "API tidak dapat diakses (2)"},
      {{"/x", std::nullopt, std::string("a=\0", 3)}, "API tidak dapat diakses (2)"},
      {{"@127.0.0.2/x", Json::object(), ""}, "API tidak dapat diakses (1)"},
      {{"modul/x", std::nullopt, ""}, "API tidak dapat diakses (2)"},
      {{"", std::nullopt, ""}, "API tidak dapat diakses (2)"},
      {{"/x y\n", std::nullopt, ""}, "API tidak dapat diakses (2)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answer(c.request, backend.options()), Json(c.answer)) << c.request.alamat;
  }
  EXPECT_TRUE(backend.server().requests().empty());
}

}  // namespace
}  // namespace api_test
