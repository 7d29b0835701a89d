#pragma once
// The messages of the bridge's relay as the host reads them, and the values it answers with.
#include <jsc/jsc.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "shell/byte_slots.h"

namespace shell::gtk {

// One message of the relay: a call, or the reservation of upload tokens for the byte arguments
// of the call that follows it.
struct RelayMessage {
  bool reserve = false;
  std::string command;    // of a call
  std::string args_json;  // the call's named arguments without its bytes, as JSON text
  std::string origin;     // the page's origin as the relay saw it
  std::map<std::string, std::string> byte_tokens;  // argument name -> token of its bytes
  std::vector<std::uint64_t> sizes;                // of the byte arguments to come
  std::string error;                               // set when the message is malformed
};

// Reads one message at the border. A call's text fields that are missing or not texts read as
// empty; malformed bytes or sizes set `error`.
RelayMessage read_relay_message(JSCValue* message);

// The value a call is answered with: the answer's JSON text, or, when its bytes wait in parts, the
// object {answer, bytes: [token, ...], sizes: [size, ...], key} by which the page fetches them.
JSCValue* relay_answer(JSCContext* js, const std::string& text,
                       const std::vector<ByteSlots::Part>& bytes, const std::string& bytes_key);

}  // namespace shell::gtk
