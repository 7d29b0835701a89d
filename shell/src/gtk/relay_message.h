#pragma once
// The messages of the bridge's relay as the host reads them, and the arguments with which the
// host hands each its answer.
//
// A message has no reply of its own: its answer follows later as plain data, through a function
// of the relay that the host calls in the relay's world, under the name the message gave its
// call. No script value of the message is kept until then (nor a reply to it): the web view
// reads the values of its replies in a script context of its own, which it replaces once the
// bridge has been quiet for a while, and a value made in the replaced context corrupts both.
#include <glib.h>
#include <jsc/jsc.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "shell/byte_slots.h"

namespace shell::gtk {

// The longest name of a call that the host takes.
inline constexpr std::size_t kMaxCallName = 64;

// One message of the relay: a call, or the reservation of upload tokens for the byte arguments
// of the call that follows it.
struct RelayMessage {
  std::string call;  // the name its answer is handed back under; empty when it has none
  bool reserve = false;
  std::string command;    // of a call
  std::string args_json;  // the call's named arguments without its bytes, as JSON text
  std::string origin;     // the page's origin as the relay saw it
  std::map<std::string, std::string> byte_tokens;  // argument name -> token of its bytes
  std::vector<std::uint64_t> sizes;                // of the byte arguments to come
  std::string error;                               // set when the message is malformed
};

// Reads one message at the border. A call's text fields that are missing or not texts read as
// empty; malformed bytes or sizes set `error`; a call name that is missing, not a text or longer
// than kMaxCallName leaves `call` empty (the message cannot be answered).
RelayMessage read_relay_message(JSCValue* message);

// Named texts as the arguments of a function that the host calls in a page (a floating a{sv}).
// The texts are taken, not copied; one that is not UTF-8 reads there as the empty text.
GVariant* text_arguments(std::vector<std::pair<const char*, std::string>> texts);

// One answer for the relay: the call's name, the answer's JSON text, the key where its bytes
// belong (empty: they are the whole value) and, when its bytes wait in parts, the tokens and sizes
// of the parts in their order, from which the page fetches them. Bytes handed ahead of their
// answer come as an entry of their own with `ahead` set, the parts but no text; the answer names
// the same parts.
struct BridgeAnswer {
  std::string call;
  std::string text;
  std::vector<ByteSlots::Part> parts;
  std::string bytes_key;
  bool ahead = false;
};

// The parts of a hand-over that the page will not fetch, given what the relay's function returned
// (kDeliverAnswers): those of `handed` that it names in its list of tokens, or all of them when it
// returned no such list (no relay took them). Only parts of `handed`, however long the list.
std::vector<ByteSlots::Part> parts_turned_down(JSCValue* unwanted,
                                               const std::vector<ByteSlots::Part>& handed);

// Answers in their order as the arguments of kDeliverAnswers (a floating a{sv}): two texts, so
// that the web view makes two script values for them however many they are. `h` is a JSON list
// with one entry per answer, [call, key, length, [token, ...], [size, ...]], and `t` the answers'
// texts one after the other, each `length` UTF-16 code units long; bytes handed ahead have the
// length -1 and no text. A text that is not UTF-8 (or
// holds a NUL) reaches the relay as "", which it cannot read.
GVariant* answers_arguments(std::vector<BridgeAnswer> answers);

}  // namespace shell::gtk
