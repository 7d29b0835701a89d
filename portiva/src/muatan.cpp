/*
 * Turns the `muatan` argument of a call into an SPortivaMuatanKirim, accepting either the object
 * or the two-element array form. read picks the form from the JSON type, then text and bytes check
 * each field. The first complaint throws shell::ArgumentError through fail, and nothing after it
 * is checked.
 */
#include "muatan.h"
#include "shell/invocation.h"
#include "shell/json.h"

namespace marvoki::plugins::portiva {

namespace {
constexpr const char* kKey = "muatan";
constexpr const char* kStruct = "struct SPortivaMuatanKirim";
constexpr const char* kByte = "an integer from 0 to 255";

// Names a JSON value the way the complaints mention it.
std::string describe(const shell::Json& v) {
  switch (v.type()) {
    case shell::Json::value_t::null:
      return "null";
    case shell::Json::value_t::boolean:
      return "boolean `" + v.dump() + "`";
    case shell::Json::value_t::number_integer:
    case shell::Json::value_t::number_unsigned:
      return "integer `" + v.dump() + "`";
    case shell::Json::value_t::number_float:
      return "floating point `" + v.dump() + "`";
    case shell::Json::value_t::string:
      // A string is shown with its JSON quotes, and the replace handler turns invalid UTF-8 into
      // U+FFFD instead of throwing while the complaint is being built.
      return "string " + v.dump(-1, ' ', false, shell::Json::error_handler_t::replace);
    case shell::Json::value_t::array:
      return "sequence";
    case shell::Json::value_t::object:
      return "map";
    default:
      return v.type_name();
  }
}

class Reader {
 public:
  explicit Reader(const shell::Invocation& call) : call_(call) {}

  [[noreturn]] void fail(const std::string& reason) const {
    // Every complaint is attached to the key "muatan", so the message names the argument and not
    // the field.
    throw shell::ArgumentError(call_.argument_error(kKey, reason));
  }
  [[noreturn]] void wrong_type(const shell::Json& v, const std::string& expected) const {
    fail("invalid type: " + describe(v) + ", expected " + expected);
  }
  [[noreturn]] void wrong_length(std::size_t length, const std::string& expected) const {
    fail("invalid length " + std::to_string(length) + ", expected " + expected);
  }

  std::string text(const shell::Json& v) const {
    if (!v.is_string()) wrong_type(v, "a string");
    return v.get<std::string>();
  }

  std::vector<std::uint8_t> bytes(const shell::Json& v) const {
    if (!v.is_array()) wrong_type(v, "a sequence");
    std::vector<std::uint8_t> out;
    out.reserve(v.size());
    for (const auto& e : v) {
      if (e.is_number_unsigned() || e.is_number_integer()) {
        // The sign is checked before the unsigned read, because a negative value read as unsigned
        // would pass the 255 test. For example, -1 and 256 both give "invalid value: integer `-1`,
        // expected an integer from 0 to 255" (with their own number), while 1.5 or "7" get an
        // invalid type complaint.
        bool negative = e.is_number_integer() && e.get<std::int64_t>() < 0;
        if (negative || e.get<std::uint64_t>() > 255) {
          fail("invalid value: " + describe(e) + ", expected " + kByte);
        }
        auto n = e.get<std::uint64_t>();
        out.push_back(static_cast<std::uint8_t>(n));
      } else {
        wrong_type(e, kByte);
      }
    }
    return out;
  }

  // Elements are read in turn; a missing one is a length complaint, extra ones come last.
  SPortivaMuatanKirim from_array(const shell::Json& v) const {
    const std::string expected = std::string(kStruct) + " with 2 elements";
    SPortivaMuatanKirim m;
    // [] complains with length 0 and ["ttyS0"] with length 1, both expecting the struct with 2
    // elements. A wrong-typed first element is reported before a missing second one.
    if (v.size() < 1) wrong_length(0, expected);
    m.alamat = text(v[0]);
    if (v.size() < 2) wrong_length(1, expected);
    m.data = bytes(v[1]);
    // Extra elements are only noticed once both fields have read cleanly, so ["a",[1],0] gives
    // "invalid length 3, expected fewer elements in array".
    if (v.size() > 2) wrong_length(v.size(), "fewer elements in array");
    return m;
  }

  // The fields present are read first, alamat before data; missing fields are named after.
  SPortivaMuatanKirim from_object(const shell::Json& v) const {
    SPortivaMuatanKirim m;
    auto alamat = v.find("alamat");
    auto data = v.find("data");
    // Keys other than alamat and data are ignored. A field that is present but of the wrong type
    // is reported before a missing one, so {"data":"x"} complains about the string "x" and not
    // about the missing alamat.
    if (alamat != v.end()) m.alamat = text(*alamat);
    if (data != v.end()) m.data = bytes(*data);
    if (alamat == v.end()) fail("missing field `alamat`");
    if (data == v.end()) fail("missing field `data`");
    return m;
  }

  SPortivaMuatanKirim read() const {
    const shell::Json& v = call_.arg(kKey);
    if (v.is_object()) return from_object(v);
    if (v.is_array()) return from_array(v);
    // Because wrong_type never returns, no value is needed after it; null, for example, gives
    // "invalid type: null, expected struct SPortivaMuatanKirim".
    wrong_type(v, kStruct);
  }

 private:
  const shell::Invocation& call_;
};
}  // namespace

SPortivaMuatanKirim read_muatan(const shell::Invocation& call) {
  return Reader(call).read();
}

}  // namespace marvoki::plugins::portiva
