#include <gtest/gtest.h>

#include "relay_message.h"

namespace shell::gtk {
namespace {

// Reads the value of a script expression as the host reads a message of the relay.
class RelayMessages : public ::testing::Test {
 protected:
  void SetUp() override { js_ = jsc_context_new(); }
  void TearDown() override { g_object_unref(js_); }

  RelayMessage read(const char* expression) {
    JSCValue* v = jsc_context_evaluate(js_, expression, -1);
    RelayMessage m = read_relay_message(v);
    g_object_unref(v);
    return m;
  }
  std::string script(const char* source, JSCValue* value) {
    JSCValue* f = jsc_context_evaluate(js_, source, -1);
    JSCValue* out = jsc_value_function_call(f, JSC_TYPE_VALUE, value, G_TYPE_NONE);
    char* text = jsc_value_to_string(out);
    std::string s = text;
    g_free(text);
    g_object_unref(out);
    g_object_unref(f);
    return s;
  }

  JSCContext* js_ = nullptr;
};

TEST_F(RelayMessages, ACallWithTheTokensOfItsBytes) {
  RelayMessage m = read(R"(({cmd: "plugin:fs|write_file", args: "{\"path\":\"a\"}",
                             origin: "app://localhost", bytes: {data: "t1", more: "t2"}}))");
  EXPECT_TRUE(m.error.empty()) << m.error;
  EXPECT_FALSE(m.reserve);
  EXPECT_EQ(m.command, "plugin:fs|write_file");
  EXPECT_EQ(m.args_json, R"({"path":"a"})");
  EXPECT_EQ(m.origin, "app://localhost");
  EXPECT_EQ(m.byte_tokens, (std::map<std::string, std::string>{{"data", "t1"}, {"more", "t2"}}));
}

TEST_F(RelayMessages, AReservationOfSizes) {
  RelayMessage m = read(R"(({reserve: [0, 3, 268435456], origin: "app://localhost"}))");
  EXPECT_TRUE(m.error.empty()) << m.error;
  EXPECT_TRUE(m.reserve);
  EXPECT_EQ(m.sizes, (std::vector<std::uint64_t>{0, 3, 268435456}));
  // The size limits are the slots' to judge; a size as large as a double holds exactly passes.
  EXPECT_EQ(read("({reserve: [9007199254740992]})").sizes,
            (std::vector<std::uint64_t>{9007199254740992u}));
}

TEST_F(RelayMessages, MalformedMessagesAreRefusedAtTheBorder) {
  struct Case {
    const char* message;
    const char* error;  // empty: read
  } cases[] = {
      {"({cmd: 5, args: {}})", ""},  // texts of the wrong type read as empty: the router refuses
      {"(7)", ""},
      {"({cmd: 'x', bytes: 'data'})", "the call's bytes are malformed"},
      {"({cmd: 'x', bytes: ['t1']})", "the call's bytes are malformed"},
      {"({cmd: 'x', bytes: {data: 5}})", "the call's bytes are malformed"},
      {"({cmd: 'x', bytes: Object.fromEntries(Array.from({length: 17}, (_, i) => ['k' + i, "
       "'t']))})",
       "the call's bytes are malformed"},
      {"({reserve: 5})", "the sizes of the call's bytes are malformed"},
      {"({reserve: [-1]})", "the sizes of the call's bytes are malformed"},
      {"({reserve: [1.5]})", "the sizes of the call's bytes are malformed"},
      {"({reserve: [NaN]})", "the sizes of the call's bytes are malformed"},
      {"({reserve: [Infinity]})", "the sizes of the call's bytes are malformed"},
      {"({reserve: [2 ** 60]})", "the sizes of the call's bytes are malformed"},
      {"({reserve: ['3']})", "the sizes of the call's bytes are malformed"},
      {"({reserve: new Array(17).fill(1)})", "the sizes of the call's bytes are malformed"},
      {"({reserve: {length: 2, 0: 1, 1: 1}})", "the sizes of the call's bytes are malformed"},
  };
  for (const Case& c : cases) {
    RelayMessage m = read(c.message);
    EXPECT_EQ(m.error, c.error) << c.message;
    if (!*c.error) {
      EXPECT_EQ(m.command, "") << c.message;
    }
  }
}

TEST_F(RelayMessages, AnAnswerWithBytesNamesTheTokensAndSizesOfTheirPartsAndTheirPlace) {
  JSCValue* plain = relay_answer(js_, R"({"ok":true,"value":1})", {}, "");
  EXPECT_EQ(script("(v) => typeof v + ' ' + v", plain), R"(string {"ok":true,"value":1})");
  g_object_unref(plain);
  JSCValue* with_bytes =
      relay_answer(js_, R"({"ok":true,"value":{"body":null}})", {{"ab12", 3}, {"cd34", 2}}, "body");
  EXPECT_EQ(script("(v) => JSON.stringify([v.answer, v.bytes, v.sizes, v.key])", with_bytes),
            R"(["{\"ok\":true,\"value\":{\"body\":null}}",["ab12","cd34"],[3,2],"body"])");
  g_object_unref(with_bytes);
}

}  // namespace
}  // namespace shell::gtk
