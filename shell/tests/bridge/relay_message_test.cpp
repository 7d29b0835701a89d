#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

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

// The answers as the relay's function reads its arguments h and t: for each, its call `c`, key
// `k`, text `a` (cut from t by its length in UTF-16 code units) and the tokens `b` and sizes `s`
// of its parts, joined by spaces.
std::vector<std::map<std::string, std::string>> received(GVariant* floating) {
  Owned<GVariant> args(g_variant_ref_sink(floating));
  const char* head = nullptr;
  const char* texts = nullptr;
  EXPECT_TRUE(g_variant_lookup(args.get(), "h", "&s", &head));
  EXPECT_TRUE(g_variant_lookup(args.get(), "t", "&s", &texts));
  if (!head || !texts) return {};
  glong units = 0;
  gunichar2* t16 = g_utf8_to_utf16(texts, -1, nullptr, &units, nullptr);
  std::vector<std::map<std::string, std::string>> out;
  glong at = 0;
  for (const nlohmann::json& entry : nlohmann::json::parse(head)) {
    auto length = entry.at(2).get<glong>();
    EXPECT_LE(at + length, units);
    gchar* text =
        g_utf16_to_utf8(t16 + at, std::min(length, units - at), nullptr, nullptr, nullptr);
    at += length;
    auto joined = [](const nlohmann::json& list) {
      std::string s;
      for (const auto& v : list) s += " " + (v.is_string() ? v.get<std::string>() : v.dump());
      return s.empty() ? s : s.substr(1);
    };
    out.push_back({{"c", entry.at(0)},
                   {"k", entry.at(1)},
                   {"a", text ? text : "(unreadable)"},
                   {"b", joined(entry.at(3))},
                   {"s", joined(entry.at(4))}});
    g_free(text);
  }
  EXPECT_EQ(at, units) << "the texts hold nothing more";
  g_free(t16);
  return out;
}

// One answer as the relay reads it.
std::map<std::string, std::string> received(BridgeAnswer answer) {
  std::vector<BridgeAnswer> one;
  one.push_back(std::move(answer));
  auto all = received(answers_arguments(std::move(one)));
  return all.size() == 1 ? all[0] : std::map<std::string, std::string>{};
}

using Texts = std::map<std::string, std::string>;

TEST(AnswerArguments, NameTheCallItsTextAndWhereItsBytesWait) {
  EXPECT_EQ(
      received({"k3x-7", R"({"ok":true,"value":1})", {}, ""}),
      (Texts{{"a", R"({"ok":true,"value":1})"}, {"b", ""}, {"c", "k3x-7"}, {"k", ""}, {"s", ""}}));
  // A text that is not UTF-8 (or holds a NUL) reaches the relay as "", which it cannot read.
  EXPECT_EQ(received({"k3x-9", "{\"s\":\"\xff\"}", {}, ""})["a"], "");
  EXPECT_EQ(received({"k3x-9", std::string("a\0b", 3), {}, ""})["a"], "");
}

TEST_F(RelayMessages, AnAnswerWithBytesNamesTheTokensAndSizesOfTheirPartsAndTheirPlace) {
  EXPECT_EQ(
      received(
          {"k3x-8", R"({"ok":true,"value":{"body":null}})", {{"ab12", 3}, {"cd34", 2}}, "body"}),
      (Texts{{"a", R"({"ok":true,"value":{"body":null}})"},
             {"b", "ab12 cd34"},
             {"c", "k3x-8"},
             {"k", "body"},
             {"s", "3 2"}}));
}

TEST(AnswerArguments, AnswersHandedOverTogetherEachReadBackWholeAndInOrder) {
  // Texts beyond ASCII (two and four bytes of UTF-8, one and two UTF-16 units) and an unreadable
  // one between them: each answer's text ends where the next begins.
  const std::string texts[] = {"\"\u00e9t\u00e9\"", "{\"s\":\"\xff\"}", "\"\xf0\x9f\x98\x80!\"",
                               "\"\"", "1"};
  std::vector<BridgeAnswer> answers;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    answers.push_back({"c-" + std::to_string(i), texts[i], {}, ""});
  }
  answers[2].parts = {{"tok", 7}};
  auto got = received(answers_arguments(std::move(answers)));
  ASSERT_EQ(got.size(), std::size(texts));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i]["c"], "c-" + std::to_string(i));
    EXPECT_EQ(got[i]["a"], i == 1 ? "" : texts[i]) << i;
  }
  EXPECT_EQ(got[2]["b"], "tok");
  EXPECT_EQ(got[2]["s"], "7");
}

// What the relay gives back for a hand-over names the parts that nobody will fetch; only parts of
// that hand-over count, and anything but a list of tokens (no relay took them) turns down all.
TEST_F(RelayMessages, ThePartsAHandOverTurnsDown) {
  const std::vector<ByteSlots::Part> handed = {{"a1", 3}, {"a2", 2}, {"b1", 9}};
  auto turned_down = [&](const char* expression) {
    Owned<JSCValue> v(jsc_context_evaluate(js_.get(), expression, -1));
    std::vector<std::string> tokens;
    for (const auto& part : parts_turned_down(v.get(), handed)) tokens.push_back(part.token);
    return tokens;
  };
  using Tokens = std::vector<std::string>;
  EXPECT_EQ(turned_down("[]"), Tokens{});
  EXPECT_EQ(turned_down("['b1', 'a1']"), (Tokens{"a1", "b1"}));
  EXPECT_EQ(turned_down("['zz', 'a2', 5, null]"), Tokens{"a2"})
      << "tokens of no part are passed over";
  EXPECT_EQ(turned_down("['x', 'y', 'z', 'a1']"), Tokens{})
      << "no more entries are read than parts";
  for (const char* none : {"undefined", "null", "'a1'", "({0: 'a1', length: 1})", "7"}) {
    EXPECT_EQ(turned_down(none), (Tokens{"a1", "a2", "b1"})) << none;
  }
  EXPECT_TRUE(parts_turned_down(nullptr, handed).size() == handed.size()) << "no value at all";
}

}  // namespace
}  // namespace shell::gtk
