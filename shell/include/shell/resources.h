#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace shell {

// Something the page holds by a numeric id (an open file, a loaded store).
class Resource {
 public:
  virtual ~Resource() = default;
};

// Thread-safe table of the page's resources. Ids start at 1 and are never reused during a run.
class ResourceTable {
 public:
  std::uint32_t add(std::shared_ptr<Resource> resource);
  std::shared_ptr<Resource> get(std::uint32_t id) const;
  template <class T>
  std::shared_ptr<T> get_as(std::uint32_t id) const {
    return std::dynamic_pointer_cast<T>(get(id));
  }
  // False when the id is unknown or already closed.
  bool close(std::uint32_t id);

 private:
  mutable std::mutex mutex_;
  std::map<std::uint32_t, std::shared_ptr<Resource>> items_;
  std::uint32_t next_ = 1;
};

}  // namespace shell
