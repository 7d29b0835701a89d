#include "name_order.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>

#include "json_name.h"
#include "json_reader.h"

namespace marvoki::api {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The objects out of order, by where they start, and the positions of the names of those that
// the text has come to since the table was last cleared: for each object the names of its
// members after the first (the first one's follows the '{').
class NameTable {
 public:
  explicit NameTable(std::vector<UnorderedObject> objects) : objects_(std::move(objects)) {
    // They come as they end, which is already by start when none holds another.
    auto by_start = [](const UnorderedObject& a, const UnorderedObject& b) {
      return a.start < b.start;
    };
    if (!std::is_sorted(objects_.begin(), objects_.end(), by_start)) {
      std::sort(objects_.begin(), objects_.end(), by_start);
    }
    std::size_t names = 0;
    for (const UnorderedObject& object : objects_) names += object.more;
    // Room for all of them, of which only the most that one outermost object holds is written.
    names_.reserve(names);
  }

  std::size_t size() const { return objects_.size(); }
  std::size_t start(std::size_t object) const { return objects_[object].start; }

  // Takes room for the names of `object`, the next one that the text comes to, and answers where
  // the first of them goes.
  std::size_t open(std::size_t object) {
    const std::size_t first = names_.size();
    names_.resize(first + objects_[object].more);
    objects_[object].more = static_cast<std::uint32_t>(first);  // from now on, where they begin
    opened_ = object + 1;
    return first;
  }
  void note(std::size_t slot, std::size_t at) { names_[slot] = static_cast<std::uint32_t>(at); }

  // Forgets the names noted so far: their objects are written.
  void clear() { names_.clear(); }

  // The positions of an opened object's names after the first, in text order until sorted.
  std::span<std::uint32_t> later_names(std::size_t object) {
    const std::size_t begin = objects_[object].more;
    const std::size_t end = object + 1 < opened_ ? objects_[object + 1].more : names_.size();
    return std::span(names_).subspan(begin, end - begin);
  }

  // The first object from `from` on that starts at `position` or after it: a search that widens
  // its steps, so that finding one near `from` costs little.
  std::size_t first_from(std::size_t from, std::size_t position) const {
    std::size_t low = from;
    for (std::size_t step = 1; low < objects_.size() && start(low) < position; step *= 2) {
      std::size_t high = std::min(low + step, objects_.size());
      if (high == objects_.size() || start(high) >= position) {
        auto first = std::lower_bound(
            objects_.begin() + static_cast<std::ptrdiff_t>(low) + 1,
            objects_.begin() + static_cast<std::ptrdiff_t>(high), position,
            [](const UnorderedObject& object, std::size_t at) { return object.start < at; });
        return static_cast<std::size_t>(first - objects_.begin());
      }
      low = high;
    }
    return low;
  }

 private:
  std::vector<UnorderedObject> objects_;
  std::vector<std::uint32_t> names_;
  std::size_t opened_ = 0;
};

// Writes one object out of order, and what it holds, with the names of every member in order.
class ObjectWriter {
 public:
  ObjectWriter(std::string_view text, NameTable& table) : text_(text), table_(table) {}

  // Writes the listed object `object` to `out`.
  void write(std::size_t object, std::string& out) {
    out_ = &out;
    this->object(object);
  }

 private:
  std::size_t skip_blanks(std::size_t at) const {
    while (at < text_.size() && is_blank(text_[at])) ++at;
    return at;
  }

  // The position after the string whose '"' is at `at`: the first '"' after it that an even
  // number of backslashes comes before.
  std::size_t string_end(std::size_t at) const {
    for (;;) {
      const void* found = std::memchr(text_.data() + at + 1, '"', text_.size() - at - 1);
      at = static_cast<std::size_t>(static_cast<const char*>(found) - text_.data());
      std::size_t backslashes = 0;
      while (text_[at - 1 - backslashes] == '\\') ++backslashes;
      if (backslashes % 2 == 0) return at + 1;
    }
  }

  std::string_view name_at(std::size_t quote) const { return text_.substr(quote + 1); }

  // Writes the value at `at` and answers the position after it. `next` is the first listed
  // object that starts at `at` or after it.
  std::size_t value(std::size_t at, std::size_t next) {
    std::size_t copied = at;
    std::size_t depth = 0;
    std::size_t i = at;
    do {
      char c = text_[i];
      if (c == '"') {
        i = string_end(i);
      } else if (c == '{' && next < table_.size() && table_.start(next) == i) {
        out_->append(text_, copied, i - copied);
        i = object(next);
        copied = i;
        next = table_.first_from(next + 1, i);
      } else if (c == '{' || c == '[') {
        ++depth;
        ++i;
      } else if (c == '}' || c == ']') {
        --depth;
        ++i;
      } else if (depth == 0) {  // a number or a literal on its own
        while (i < text_.size() && !is_blank(text_[i]) && text_[i] != ',' && text_[i] != '}' &&
               text_[i] != ']') {
          ++i;
        }
      } else {
        ++i;
      }
    } while (depth > 0);
    out_->append(text_, copied, i - copied);
    return i;
  }

  // Writes the listed object `object` with its members in order of their names, each name once
  // with its last value, and answers the position after the object.
  std::size_t object(std::size_t object) {
    const std::size_t first = skip_blanks(table_.start(object) + 1);
    std::span<std::uint32_t> later = table_.later_names(object);
    const std::size_t last_in_text = later.empty() ? first : later.back();
    // By name, and a repeated name by place in the text, so that its last member comes last.
    auto before = [this](std::size_t a, std::size_t b) {
      int order = compare_names(name_at(a), name_at(b));
      return order < 0 || (order == 0 && a < b);
    };
    std::sort(later.begin(), later.end(), before);
    // The first name, which comes before every later one in the text, merged in its place.
    std::size_t taken = 0;
    bool first_taken = false;
    auto take = [&]() -> std::size_t {
      if (!first_taken && (taken == later.size() || !before(later[taken], first))) {
        first_taken = true;
        return first;
      }
      return later[taken++];
    };
    std::size_t end_of_last = 0;
    bool any = false;
    auto write_member = [&](std::size_t name) {
      if (any) out_->push_back(',');
      any = true;
      std::size_t after_name = string_end(name);
      out_->append(text_, name, after_name - name);
      out_->push_back(':');
      std::size_t at = skip_blanks(skip_blanks(after_name) + 1);  // past the ':'
      std::size_t end = value(at, table_.first_from(object + 1, at));
      if (name == last_in_text) end_of_last = end;
    };
    out_->push_back('{');
    std::size_t current = take();
    for (std::size_t left = later.size(); left > 0; --left) {
      std::size_t following = take();
      if (compare_names(name_at(current), name_at(following)) != 0) write_member(current);
      current = following;
    }
    write_member(current);
    out_->push_back('}');
    // The member last in the text is the last of its name, so it was written.
    return skip_blanks(end_of_last) + 1;
  }

  std::string_view text_;
  NameTable& table_;
  std::string* out_ = nullptr;
};

// Notes the names of the listed objects as the outermost ones are read, one after the other.
class NameNotes {
 public:
  explicit NameNotes(NameTable& table) : table_(table) {}

  void object_start(std::size_t at) {
    if (next_ < table_.size() && table_.start(next_) == at) {
      open_.push_back({true, true, table_.open(next_++)});
    } else {
      open_.push_back({false});
    }
  }
  void name(std::size_t at, std::string_view, bool) {
    Open& object = open_.back();
    if (!object.listed) return;
    if (!object.first) table_.note(object.slot++, at);
    object.first = false;
  }
  void object_end(std::size_t) { open_.pop_back(); }

  // The first listed object after those read.
  std::size_t next() const { return next_; }

 private:
  struct Open {
    bool listed;
    bool first = true;     // its first name is still to come
    std::size_t slot = 0;  // where its next later name goes
  };
  NameTable& table_;
  std::size_t next_ = 0;
  std::vector<Open> open_;
};

// Writes each outermost listed object in order where the text written so far ends, and moves
// what comes between them there as it is. The text written never reaches past the start of the
// object being written, so each is read as it came.
void write_in_place(std::string& text, NameTable& table) {
  ObjectWriter writer(text, table);
  std::string scratch;
  std::size_t written = 0, copied = 0;
  auto move_up_to = [&](std::size_t end) {
    if (written != copied) std::memmove(text.data() + written, text.data() + copied, end - copied);
    written += end - copied;
    copied = end;
  };
  NameNotes notes(table);
  for (std::size_t object = 0; object < table.size(); object = notes.next()) {
    const std::size_t start = table.start(object);
    const std::size_t end =
        read_json_value(text, start, std::numeric_limits<std::size_t>::max(), notes);
    scratch.clear();
    scratch.reserve(end - start);
    writer.write(object, scratch);
    move_up_to(start);
    std::memcpy(text.data() + written, scratch.data(), scratch.size());
    written += scratch.size();
    copied = end;
    table.clear();
  }
  move_up_to(text.size());
  text.resize(written);
}

}  // namespace

void put_names_in_order(std::string& text, std::vector<UnorderedObject> unordered) {
  NameTable table(std::move(unordered));
  write_in_place(text, table);
}

}  // namespace marvoki::api
