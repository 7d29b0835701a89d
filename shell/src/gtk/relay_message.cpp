#include "relay_message.h"

#include <cmath>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "owned.h"

namespace shell::gtk {

namespace {

constexpr std::size_t kMaxParts = 16;
// Sizes are whole numbers that a double holds exactly.
constexpr double kMaxSize = 9007199254740992.0;

// The property as a JSCValue, or nothing when the value is not an object or lacks it.
Owned<JSCValue> property(JSCValue* object, const char* name) {
  if (!jsc_value_is_object(object)) return nullptr;
  Owned<JSCValue> v(jsc_value_object_get_property(object, name));
  if (v && (jsc_value_is_undefined(v.get()) || jsc_value_is_null(v.get()))) return nullptr;
  return v;
}

std::string text_of(JSCValue* v) {
  if (!v || !jsc_value_is_string(v)) return {};
  char* s = jsc_value_to_string(v);
  std::string out = s ? s : "";
  g_free(s);
  return out;
}

std::string text_property(JSCValue* object, const char* name) {
  return text_of(property(object, name).get());
}

// {name: token, ...}; false when it is not an object of texts or has too many entries.
bool read_tokens(JSCValue* bytes, std::map<std::string, std::string>& out) {
  if (!jsc_value_is_object(bytes) || jsc_value_is_array(bytes)) return false;
  gchar** names = jsc_value_object_enumerate_properties(bytes);
  bool ok = true;
  for (gchar** name = names; ok && name && *name; ++name) {
    Owned<JSCValue> token(jsc_value_object_get_property(bytes, *name));
    ok = jsc_value_is_string(token.get()) && out.size() < kMaxParts;
    if (ok) out[*name] = text_of(token.get());
  }
  g_strfreev(names);
  return ok;
}

// [size, ...] of whole non-negative numbers; false otherwise or with too many entries.
bool read_sizes(JSCValue* sizes, std::vector<std::uint64_t>& out) {
  if (!jsc_value_is_array(sizes)) return false;
  Owned<JSCValue> length(jsc_value_object_get_property(sizes, "length"));
  double n = jsc_value_is_number(length.get()) ? jsc_value_to_double(length.get()) : -1;
  if (!(n >= 0 && n <= static_cast<double>(kMaxParts))) return false;
  for (guint i = 0; i < static_cast<guint>(n); ++i) {
    Owned<JSCValue> size(jsc_value_object_get_property_at_index(sizes, i));
    double v = jsc_value_is_number(size.get()) ? jsc_value_to_double(size.get()) : -1;
    if (!(v >= 0 && v <= kMaxSize && std::floor(v) == v)) return false;
    out.push_back(static_cast<std::uint64_t>(v));
  }
  return true;
}

// A text that GVariant holds without a copy of its own.
GVariant* held_text(std::string text) {
  // Untrusted data: GLib checks it when it is read, so a text that is not UTF-8 reads as "".
  auto* held = new std::string(std::move(text));
  return g_variant_new_from_data(
      G_VARIANT_TYPE_STRING, held->c_str(), held->size() + 1, FALSE,
      [](gpointer p) { delete static_cast<std::string*>(p); }, held);
}

// The length of valid UTF-8 text in UTF-16 code units, as the page's script counts it.
std::size_t utf16_length(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char b : utf8) n += ((b & 0xC0) != 0x80) + (b >= 0xF0);
  return n;
}

using Json = nlohmann::json;

}  // namespace

RelayMessage read_relay_message(JSCValue* message) {
  RelayMessage read;
  read.call = text_property(message, "call");
  if (read.call.size() > kMaxCallName) read.call.clear();
  read.origin = text_property(message, "origin");
  if (Owned<JSCValue> sizes = property(message, "reserve")) {
    read.reserve = true;
    if (!read_sizes(sizes.get(), read.sizes)) {
      read.error = "the sizes of the call's bytes are malformed";
    }
    return read;
  }
  read.command = text_property(message, "cmd");
  read.args_json = text_property(message, "args");
  if (Owned<JSCValue> bytes = property(message, "bytes")) {
    if (!read_tokens(bytes.get(), read.byte_tokens)) read.error = "the call's bytes are malformed";
  }
  return read;
}

GVariant* text_arguments(std::vector<std::pair<const char*, std::string>> texts) {
  GVariantBuilder args;
  g_variant_builder_init(&args, G_VARIANT_TYPE_VARDICT);
  for (auto& [name, text] : texts) {
    g_variant_builder_add(&args, "{sv}", name, held_text(std::move(text)));
  }
  return g_variant_builder_end(&args);
}

std::vector<ByteSlots::Part> parts_turned_down(JSCValue* unwanted,
                                               const std::vector<ByteSlots::Part>& handed) {
  if (!unwanted || !jsc_value_is_array(unwanted)) return handed;
  Owned<JSCValue> length(jsc_value_object_get_property(unwanted, "length"));
  const double n = jsc_value_is_number(length.get()) ? jsc_value_to_double(length.get()) : 0;
  std::set<std::string> named;
  for (guint i = 0; i < handed.size() && i < n; ++i) {
    Owned<JSCValue> token(jsc_value_object_get_property_at_index(unwanted, i));
    named.insert(text_of(token.get()));
  }
  std::vector<ByteSlots::Part> out;
  for (const ByteSlots::Part& part : handed) {
    if (named.contains(part.token)) out.push_back(part);
  }
  return out;
}

GVariant* answers_arguments(std::vector<BridgeAnswer> answers) {
  Json head = Json::array();
  std::string texts;
  for (BridgeAnswer& answer : answers) {
    if (!g_utf8_validate_len(answer.text.data(), answer.text.size(), nullptr)) answer.text.clear();
    Json tokens = Json::array();
    Json sizes = Json::array();
    for (const ByteSlots::Part& part : answer.parts) {
      tokens.push_back(part.token);
      sizes.push_back(part.size);
    }
    const Json length = answer.ahead ? Json(-1) : Json(utf16_length(answer.text));
    head.push_back(Json::array({std::move(answer.call), std::move(answer.bytes_key), length,
                                std::move(tokens), std::move(sizes)}));
    // One answer, the common case and the one of large answers, keeps its text without a copy.
    if (answers.size() == 1) {
      texts = std::move(answer.text);
    } else {
      texts += answer.text;
    }
  }
  return text_arguments(
      {{"h", head.dump(-1, ' ', false, Json::error_handler_t::replace)}, {"t", std::move(texts)}});
}

}  // namespace shell::gtk
