#pragma once
// The real gnome-keyring-daemon (its Secret Service only) on a test's private session bus, with a
// throw-away home and runtime folder of its own, started and stopped by the test. Its keyrings
// stay in that home between starts, as a user's do between logins.
#include <sys/types.h>

#include <string>

#include "shell/testing/temp_folder.h"

namespace marvoki::plugins::secrets::testing {

class KeyringDaemon {
 public:
  // Whether the daemon is installed.
  static bool installed();

  // `prompter`: the bus name of the system prompter that the daemon asks when it needs a
  // password from the user.
  explicit KeyringDaemon(std::string prompter);  // throws when no folder can be made
  ~KeyringDaemon();
  KeyringDaemon(const KeyringDaemon&) = delete;
  KeyringDaemon& operator=(const KeyringDaemon&) = delete;

  // Starts it as a login would: with the password, the login keyring is unlocked (made on the
  // first start); without, it stays locked. Throws when the daemon does not come up on the bus.
  void start_unlocked(const std::string& password);
  void start_locked();
  void stop();

 private:
  void start(const std::string* password);

  std::string prompter_;
  shell::testing::TempFolder temp_{"marvoki-keyring"};
  std::string root_ = temp_.path().string();
  pid_t pid_ = -1;
};

}  // namespace marvoki::plugins::secrets::testing
