#pragma once
// Scripts the bridge places in the top frame at document start.
#include <cstddef>
#include <string_view>

namespace shell::gtk {

namespace embedded {
extern const unsigned char relay_script[];
extern const std::size_t relay_script_size;
extern const unsigned char page_script[];
extern const std::size_t page_script_size;
}  // namespace embedded

// Isolated world: relays the page's calls to the host's message handler and posts the answers
// back, with the tokens of their bytes beside them (relay_script.js).
inline std::string_view relay_script() {
  return {reinterpret_cast<const char*>(embedded::relay_script), embedded::relay_script_size};
}

// Page world: the page's view of the host, window.__MARVOKI__ (page_script.js). Replaced values
// (os facts and settings) are added by a later script.
inline std::string_view page_script() {
  return {reinterpret_cast<const char*>(embedded::page_script), embedded::page_script_size};
}

// Where the page puts and fetches the bytes of a call, followed by their token.
inline constexpr std::string_view kBytesPath = "/__marvoki/bytes/";

// Delivers one host event; called in the page world with the arguments e and p (JSON text).
inline constexpr const char* kDeliverEvent =
    "if (window.__MARVOKI__) window.__MARVOKI__.__deliver(e, p);";

// Hands the relay its ready answers in order; called in the relay's world with the arguments h
// and t of answers_arguments (relay_message.h). The work is the relay's own function, compiled
// once with its script: this body is all that the web view reads for each hand-over. Its value
// is the list of the tokens that the page will not fetch (parts_turned_down).
inline constexpr const char* kDeliverAnswers = "return window.__marvokiAnswers?.(h, t);";

}  // namespace shell::gtk
