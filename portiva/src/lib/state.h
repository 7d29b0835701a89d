#pragma once
#include <mutex>
#include <optional>

#include "shell/forward.h"

namespace portiva {

// The plugin's state: a handle to the application it was set up for.
struct Portiva {
  shell::App* app = nullptr;
};

// Holds the one Portiva of the application. Written once at set-up, read by every command.
class PortivaStore {
 public:
  // Stores value unless a Portiva is there already (then value is dropped). True when stored.
  bool insert_if_absent(Portiva value);

  // The stored Portiva. Throws std::logic_error when set-up has not run, which is a programming
  // error: the page cannot call anything before the plugins are set up.
  const Portiva& get() const;

 private:
  mutable std::mutex mutex_;
  std::optional<Portiva> value_;
};

}  // namespace portiva
