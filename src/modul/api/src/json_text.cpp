#include "json_text.h"

#include <limits>

#include "json_name.h"
#include "json_reader.h"

namespace marvoki::api {

namespace {

// Compares each member's name with the one before it in the same object.
class NameOrder {
 public:
  explicit NameOrder(std::size_t text_size) : text_size_(text_size) {}

  void object_start(std::size_t at) { open_.push_back({static_cast<std::uint32_t>(at)}); }

  void name(std::size_t, std::string_view text, bool escaped) {
    Object& object = open_.back();
    if (object.names > 0 && object.ordered) {
      const std::string_view last(object.last, object.last_size);
      // A name that needs no decoding is its own text.
      int order = escaped || object.last_escaped ? compare_names(last, text)
                                                 : compare_plain_names(last, text);
      object.ordered = order < 0;
    }
    object.last = text.data();
    object.last_size = static_cast<std::uint32_t>(text.size());
    object.last_escaped = escaped;
    ++object.names;
  }

  void object_end(std::size_t) {
    const Object& object = open_.back();
    if (!object.ordered) {
      // Room for as many as the text can hold, taken once: an object out of order has two
      // members, so 9 bytes of its own at least ("{", two names, two colons, a comma, "}"). Pages
      // of it that are never written cost no memory, where growing the list step by step would
      // leave every earlier copy resident.
      if (unordered_.empty()) unordered_.reserve(text_size_ / 9 + 1);
      unordered_.push_back({object.start, object.names - 1});
    }
    open_.pop_back();
  }

  std::vector<UnorderedObject> take_unordered() { return std::move(unordered_); }

 private:
  struct Object {
    std::uint32_t start;
    std::uint32_t names = 0;
    const char* last = nullptr;  // the name before, as written
    std::uint32_t last_size = 0;
    bool last_escaped = false;
    bool ordered = true;
  };
  std::size_t text_size_;
  std::vector<Object> open_;  // innermost last
  std::vector<UnorderedObject> unordered_;
};

}  // namespace

JsonTextCheck check_json_text(std::string_view text, std::size_t max_depth) {
  if (text.size() >= std::numeric_limits<std::uint32_t>::max()) return {};
  NameOrder order(text.size());
  if (!read_json(text, max_depth, order)) return {};
  return {true, order.take_unordered()};
}

}  // namespace marvoki::api
