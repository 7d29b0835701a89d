/*
 * Keeps a store's entries in memory and answers the page's reads and changes. Each value is sealed
 * on entry: with the lasting vault into entries_, or with this run's vault into held_ when the
 * lasting one throws Unavailable. A change writes entries_ through the writer when auto-save is
 * on, and reload reads the file only after queued writes end. Only entries_ ever reaches the file.
 */
#include "store.h"

#include <set>

#include "sealed.h"

namespace marvoki::plugins::store {

Store::Store(std::filesystem::path file, shell::Json defaults, bool auto_save, Vaults vaults,
             shell::WorkerPool& pool, StoreWriter::Write write)
    : file_(std::move(file)),
      defaults_(std::move(defaults)),
      auto_save_(auto_save),
      vaults_(vaults),
      queue_(pool),
      writer_(file_, pool, std::move(write)) {}

// Returns true when the value went to held_; a key lives in at most one of the two maps
// afterwards.
bool Store::place(const std::string& key, const shell::Json& value) {
  try {
    entries_[key] = seal_value(key, value, vaults_.lasting);
    held_.erase(key);
    return false;
  } catch (const secrets::Unavailable&) {
    held_[key] = seal_value(key, value, vaults_.this_run);
    entries_.erase(key);  // an older value must not come back in a later run
    return true;
  }
}

void Store::place_defaults() {
  for (const auto& [key, value] : defaults_.items()) place(key, value);
}

void Store::reload() {
  // Without this wait, a save still on its way could be missing from the text read back.
  writer_.wait_idle();
  std::optional<shell::Json> stored = read_store_file(file_);
  entries_ = shell::Json::object();
  place_defaults();
  if (stored) {
    // Stored values are taken as they are, still sealed, and a key in the file replaces its
    // default.
    for (auto& [key, value] : stored->items()) entries_[key] = std::move(value);
  }
}

void Store::save(StoreWriter::Done done) {
  writer_.write(entries_, std::move(done));
}

// An automatic save is part of the change: the change is answered once it is written.
void Store::changed() {
  // A failed write is thrown to the caller after memory already holds the change.
  if (auto_save_) writer_.write_and_wait(entries_);
}

std::optional<shell::Json> Store::read(const std::string& key) const {
  if (auto it = held_.find(key); it != held_.end()) {
    return open_value(key, *it, vaults_.this_run);
  }
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  try {
    return open_value(key, *it, vaults_.lasting);
  } catch (const secrets::Unavailable&) {
    return std::nullopt;  // protected in a run that had the key
  }
}

std::vector<std::string> Store::key_names() const {
  // The set merges both maps, so a key in either appears once, in sorted order.
  std::set<std::string> names;
  for (const auto& item : entries_.items()) names.insert(item.key());
  for (const auto& item : held_.items()) names.insert(item.key());
  return {names.begin(), names.end()};
}

shell::Json Store::get(const std::string& key) const {
  std::optional<shell::Json> value = read(key);
  // A missing key gives [null, false], and a key whose value is "x" gives ["x", true].
  if (!value) return shell::Json::array({nullptr, false});
  return shell::Json::array({std::move(*value), true});
}

bool Store::set(const std::string& key, const shell::Json& value) {
  bool this_run_only = place(key, value);
  changed();
  return this_run_only;
}

bool Store::erase(const std::string& key) {
  bool held = held_.erase(key) > 0;
  bool had = entries_.erase(key) > 0;
  // Held values are never written, so dropping only a held key needs no save.
  if (had) changed();
  return had || held;
}

void Store::clear() {
  entries_ = shell::Json::object();
  held_ = shell::Json::object();
  changed();
}

void Store::reset() {
  entries_ = shell::Json::object();
  held_ = shell::Json::object();
  place_defaults();
  changed();
}

shell::Json Store::keys() const {
  shell::Json out = shell::Json::array();
  for (const auto& key : key_names()) out.push_back(key);
  return out;
}

shell::Json Store::values() const {
  shell::Json out = shell::Json::array();
  for (const auto& key : key_names()) {
    // Keys whose protected value cannot be opened this run are left out, so length can exceed the
    // size of this array.
    if (auto value = read(key)) out.push_back(std::move(*value));
  }
  return out;
}

shell::Json Store::entries() const {
  shell::Json out = shell::Json::array();
  for (const auto& key : key_names()) {
    if (auto value = read(key)) out.push_back(shell::Json::array({key, std::move(*value)}));
  }
  return out;
}

}  // namespace marvoki::plugins::store
