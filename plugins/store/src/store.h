#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "plugins/secrets.h"
#include "serial_queue.h"
#include "shell/json.h"
#include "shell/resources.h"
#include "store_file.h"
#include "store_writer.h"

namespace marvoki::plugins::store {

// The keys that protected values are sealed with: the user's own (kept in the Secret Service),
// and this run's, for values that can only be kept in memory.
struct Vaults {
  secrets::Vault& lasting;
  secrets::Vault& this_run;
};

// One open store: its entries in memory and the file they are saved to. The page holds it by a
// resource id. Every operation runs on the store's own queue, one at a time; a save's file is
// written beside the queue (StoreWriter), so that a slow disk holds only the save.
//
// When the Secret Service gives no key (none on this desktop, a refused unlock), a protected
// value is sealed with this run's key and held apart from the entries: it is read like any other
// but never saved, so it is gone when the program ends. Entries protected in an earlier run then
// read as missing, and stay in the file for a run that has the key again.
class Store final : public shell::Resource {
 public:
  Store(std::filesystem::path file, shell::Json defaults, bool auto_save, Vaults vaults,
        shell::WorkerPool& pool, StoreWriter::Write write = write_store_file);

  const std::filesystem::path& file() const { return file_; }
  SerialQueue& queue() { return queue_; }

  // Reads the file (defaults first, the file's entries over them), once the saves asked before
  // it are written. Throws like read_store_file.
  void reload();
  // Hands the entries as they are now to the file's writer; `done` hears how the write went.
  void save(StoreWriter::Done done);

  // [value or null, exists]
  shell::Json get(const std::string& key) const;
  // True when the value is protected but can only be kept in memory for this run.
  bool set(const std::string& key, const shell::Json& value);
  bool has(const std::string& key) const { return entries_.contains(key) || held_.contains(key); }
  bool erase(const std::string& key);
  void clear();
  void reset();
  shell::Json keys() const;
  shell::Json values() const;
  shell::Json entries() const;
  std::size_t length() const { return key_names().size(); }

 private:
  void changed();
  bool place(const std::string& key, const shell::Json& value);
  void place_defaults();
  std::optional<shell::Json> read(const std::string& key) const;
  std::vector<std::string> key_names() const;

  std::filesystem::path file_;
  shell::Json defaults_;
  bool auto_save_;
  Vaults vaults_;
  SerialQueue queue_;
  StoreWriter writer_;
  shell::Json entries_ = shell::Json::object();  // what is saved
  shell::Json held_ = shell::Json::object();     // protected values kept for this run only
};

}  // namespace marvoki::plugins::store
