#include <gtest/gtest.h>

#include "shell/invocation.h"
#include "shell/testing/fake_app.h"

namespace shell {
namespace {

using testing::FakeApp;

// Answers with what it was given: the JSON arguments and, for each byte argument, its size and
// bytes; `bytes` answers with raw bytes of its own beside a JSON object.
class Echo final : public Plugin {
 public:
  std::string name() const override { return "echo"; }
  bool invoke(App&, Invocation& call) override {
    if (call.name == "args") {
      Json bytes = Json::object();
      for (const auto& [key, data] : call.bytes) bytes[key] = data;
      call.resolver.resolve({{"args", call.args}, {"bytes", bytes}});
    } else if (call.name == "json") {
      call.resolver.resolve(call.arg("data"));
    } else if (call.name == "answer") {
      call.resolver.answer(
          CallResult::raw_with_bytes(R"({"body":null,"n":2})", std::string("\x00\xff", 2), "body"));
    } else if (call.name == "whole") {
      call.resolver.answer(CallResult::raw_with_bytes("null", "PK", ""));
    } else {
      return false;
    }
    return true;
  }
};

std::unique_ptr<FakeApp> app() {
  std::vector<std::unique_ptr<Plugin>> plugins;
  plugins.push_back(std::make_unique<Echo>());
  return std::make_unique<FakeApp>(Context{}, Paths{}, std::move(plugins));
}

TEST(BridgeBytes, ByteArgumentsReachTheCommandBesideItsJson) {
  auto a = app();
  CallResult r = a->call_with_bytes("plugin:echo|args", {{"path", "x"}},
                                    {{"data", std::string("\0\1\xff", 3)}, {"empty", ""}});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value["args"], Json({{"path", "x"}}));
  EXPECT_EQ(r.value["bytes"]["data"], std::string("\0\1\xff", 3));
  EXPECT_EQ(r.value["bytes"]["empty"], "");
}

TEST(BridgeBytes, AnArgumentIsBytesOrJsonNeverBoth) {
  auto a = app();
  CallResult both = a->call_with_bytes("plugin:echo|args", {{"data", {1, 2}}}, {{"data", "ab"}});
  EXPECT_FALSE(both.ok);
  EXPECT_EQ(both.error, "invalid args `data` for command `args`: given as bytes and as JSON");
  // A command that reads the argument as JSON gets a clear refusal, not a missing key.
  CallResult as_json = a->call_with_bytes("plugin:echo|json", Json::object(), {{"data", "ab"}});
  EXPECT_FALSE(as_json.ok);
  EXPECT_EQ(as_json.error,
            "invalid args `data` for command `json`: invalid type: bytes, expected a JSON value");
}

TEST(BridgeBytes, AnAnswersBytesReachThePageWhereTheyBelong) {
  auto a = app();
  CallResult keyed = a->call("plugin:echo|answer");
  ASSERT_TRUE(keyed.ok);
  // The bridge's text holds no byte numbers; the page puts the list in place.
  EXPECT_EQ(bridge_answer_text(keyed), R"({"ok":true,"value":{"body":null,"n":2}})");
  EXPECT_EQ(keyed.value, Json::parse(R"({"body":[0,255],"n":2})"));
  CallResult whole = a->call("plugin:echo|whole");
  EXPECT_EQ(whole.value, Json::array({80, 75}));
}

}  // namespace
}  // namespace shell
