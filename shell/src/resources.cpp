/*
 * Hands out increasing 32-bit ids for shared resources under one mutex; get returns null for
 * unknown or closed ids, and close reports whether anything was removed.
 */
#include "shell/resources.h"

namespace shell {

std::uint32_t ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard lock(mutex_);
  std::uint32_t id = next_++;
  items_.emplace(id, std::move(resource));
  return id;
}

std::shared_ptr<Resource> ResourceTable::get(std::uint32_t id) const {
  std::lock_guard lock(mutex_);
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

bool ResourceTable::close(std::uint32_t id) {
  std::lock_guard lock(mutex_);
  return items_.erase(id) > 0;
}

}  // namespace shell
