#pragma once
#include <filesystem>
#include <string>

#include "plugins/secrets.h"
#include "serial_queue.h"
#include "shell/json.h"
#include "shell/resources.h"

namespace marvoki::plugins::store {

// One open store: its entries in memory and the file they are saved to. The page holds it by a
// resource id. Every operation runs on the store's own queue, one at a time.
class Store final : public shell::Resource {
 public:
  Store(std::filesystem::path file, shell::Json defaults, bool auto_save, secrets::Vault& vault,
        shell::WorkerPool& pool);

  const std::filesystem::path& file() const { return file_; }
  SerialQueue& queue() { return queue_; }

  // Reads the file (defaults first, the file's entries over them). Throws like read_store_file.
  void reload();
  void save() const;

  // [value or null, exists]
  shell::Json get(const std::string& key) const;
  void set(const std::string& key, const shell::Json& value);
  bool has(const std::string& key) const { return entries_.contains(key); }
  bool erase(const std::string& key);
  void clear();
  void reset();
  shell::Json keys() const;
  shell::Json values() const;
  shell::Json entries() const;
  std::size_t length() const { return entries_.size(); }

 private:
  void changed();
  shell::Json sealed_defaults() const;

  std::filesystem::path file_;
  shell::Json defaults_;
  bool auto_save_;
  secrets::Vault& vault_;
  SerialQueue queue_;
  shell::Json entries_ = shell::Json::object();
};

}  // namespace marvoki::plugins::store
