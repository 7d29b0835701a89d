#include "store.h"

#include "sealed.h"
#include "store_file.h"

namespace marvoki::plugins::store {

Store::Store(std::filesystem::path file, shell::Json defaults, bool auto_save,
             secrets::Vault& vault, shell::WorkerPool& pool)
    : file_(std::move(file)),
      defaults_(std::move(defaults)),
      auto_save_(auto_save),
      vault_(vault),
      queue_(pool) {}

shell::Json Store::sealed_defaults() const {
  shell::Json out = shell::Json::object();
  for (const auto& [key, value] : defaults_.items()) out[key] = seal_value(key, value, vault_);
  return out;
}

void Store::reload() {
  std::optional<shell::Json> stored = read_store_file(file_);
  shell::Json next = sealed_defaults();
  if (stored) {
    for (auto& [key, value] : stored->items()) next[key] = std::move(value);
  }
  entries_ = std::move(next);
}

void Store::save() const {
  write_store_file(file_, entries_);
}

void Store::changed() {
  if (auto_save_) save();
}

shell::Json Store::get(const std::string& key) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return shell::Json::array({nullptr, false});
  std::optional<shell::Json> value = open_value(key, *it, vault_);
  if (!value) return shell::Json::array({nullptr, false});
  return shell::Json::array({*value, true});
}

void Store::set(const std::string& key, const shell::Json& value) {
  entries_[key] = seal_value(key, value, vault_);
  changed();
}

bool Store::erase(const std::string& key) {
  bool had = entries_.erase(key) > 0;
  if (had) changed();
  return had;
}

void Store::clear() {
  entries_ = shell::Json::object();
  changed();
}

void Store::reset() {
  entries_ = sealed_defaults();
  changed();
}

shell::Json Store::keys() const {
  shell::Json out = shell::Json::array();
  for (const auto& item : entries_.items()) out.push_back(item.key());
  return out;
}

shell::Json Store::values() const {
  shell::Json out = shell::Json::array();
  for (const auto& [key, stored] : entries_.items()) {
    if (auto value = open_value(key, stored, vault_)) out.push_back(std::move(*value));
  }
  return out;
}

shell::Json Store::entries() const {
  shell::Json out = shell::Json::array();
  for (const auto& [key, stored] : entries_.items()) {
    if (auto value = open_value(key, stored, vault_)) {
      out.push_back(shell::Json::array({key, std::move(*value)}));
    }
  }
  return out;
}

}  // namespace marvoki::plugins::store
