#include <gtest/gtest.h>

#include "owned.h"
#include "relay_message.h"

namespace shell::gtk {
namespace {

// Reads the value of a script expression as the host reads a message of the relay.
class RelayMessages : public ::testing::Test {
 protected:
  RelayMessage read(const char* expression) {
    Owned<JSCValue> v(jsc_context_evaluate(js_.get(), expression, -1));
    return read_relay_message(v.get());
  }

  Owned<JSCContext> js_{jsc_context_new()};
};

TEST_F(RelayMessages, ACallWithTheTokensOfItsBytes) {
  RelayMessage m = read(R"(({cmd: "plugin:fs|write_file", args: "{\"path\":\"a\"}", call: "k3x-7",
                             origin: "app://localhost", bytes: {data: "t1", more: "t2"}}))");
  EXPECT_TRUE(m.error.empty()) << m.error;
  EXPECT_EQ(m.call, "k3x-7");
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

TEST_F(RelayMessages, ACallThatCannotBeAnsweredHasNoName) {
  std::string longest(kMaxCallName, 'n');
  EXPECT_EQ(read(("({cmd: 'x', call: '" + longest + "'})").c_str()).call, longest);
  for (const std::string& message :
       std::vector<std::string>{"({cmd: 'x'})", "({cmd: 'x', call: 5})", "({cmd: 'x', call: null})",
                                "({cmd: 'x', call: '" + longest + "n'})"}) {
    EXPECT_EQ(read(message.c_str()).call, "") << message;
  }
}

// The arguments as the relay's function receives them: each text as it is, each dictionary as the
// values of its entries "0", "1", ... in that order, joined by spaces.
std::map<std::string, std::string> received(GVariant* floating) {
  Owned<GVariant> args(g_variant_ref_sink(floating));
  std::map<std::string, std::string> out;
  GVariantIter iter;
  g_variant_iter_init(&iter, args.get());
  const char* name = nullptr;
  GVariant* value = nullptr;
  while (g_variant_iter_loop(&iter, "{&sv}", &name, &value)) {
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
      out[name] = g_variant_get_string(value, nullptr);
      continue;
    }
    std::string joined;
    for (std::size_t i = 0; i < g_variant_n_children(value); ++i) {
      Owned<GVariant> entry(g_variant_lookup_value(value, std::to_string(i).c_str(), nullptr));
      if (!entry) {
        joined += " (no entry " + std::to_string(i) + ")";
      } else if (g_variant_is_of_type(entry.get(), G_VARIANT_TYPE_DOUBLE)) {
        joined += " " + std::to_string(static_cast<long long>(g_variant_get_double(entry.get())));
      } else {
        joined += " " + std::string(g_variant_get_string(entry.get(), nullptr));
      }
    }
    out[name] = joined.empty() ? "" : joined.substr(1);
  }
  return out;
}

using Texts = std::map<std::string, std::string>;

TEST(AnswerArguments, NameTheCallItsTextAndWhereItsBytesWait) {
  EXPECT_EQ(
      received(answer_arguments("k3x-7", R"({"ok":true,"value":1})", {}, "")),
      (Texts{{"a", R"({"ok":true,"value":1})"}, {"b", ""}, {"c", "k3x-7"}, {"k", ""}, {"s", ""}}));
  // A text that is not UTF-8 (or holds a NUL) reaches the relay as "", which it cannot read.
  EXPECT_EQ(received(answer_arguments("k3x-9", "{\"s\":\"\xff\"}", {}, ""))["a"], "");
  EXPECT_EQ(received(answer_arguments("k3x-9", std::string("a\0b", 3), {}, ""))["a"], "");
}

TEST_F(RelayMessages, AnAnswerWithBytesNamesTheTokensAndSizesOfTheirPartsAndTheirPlace) {
  EXPECT_EQ(received(answer_arguments("k3x-8", R"({"ok":true,"value":{"body":null}})",
                                      {{"ab12", 3}, {"cd34", 2}}, "body")),
            (Texts{{"a", R"({"ok":true,"value":{"body":null}})"},
                   {"b", "ab12 cd34"},
                   {"c", "k3x-8"},
                   {"k", "body"},
                   {"s", "3 2"}}));
}

}  // namespace
}  // namespace shell::gtk
