/*
 * Both methods take the mutex, so set-up on one thread and lookups on worker threads see the slot
 * whole.
 */
#include "lib/state.h"

#include <stdexcept>

namespace portiva {

bool PortivaStore::insert_if_absent(Portiva value) {
  std::lock_guard lock(mutex_);
  if (value_) return false;
  value_ = value;
  return true;
}

const Portiva& PortivaStore::get() const {
  std::lock_guard lock(mutex_);
  if (!value_) throw std::logic_error("portiva: state looked up before set-up");
  return *value_;
}

}  // namespace portiva
