/*
 * Runs gnome-keyring-daemon as a child process with only its secrets component, inside a
 * throw-away home and runtime folder, and tracks it through the session bus. start stops any
 * earlier daemon, builds an environment whose HOME and XDG folders point into the temporary root,
 * spawns the daemon, writes the password on its standard input when one is given, and waits until
 * org.freedesktop.secrets has an owner. stop sends SIGTERM, reaps the child and waits until the
 * name is released, so the next start cannot mistake the old owner for the new one.
 */
#include "keyring_daemon.h"
#include "shell/testing/temp_folder.h"

#include <gio/gio.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace marvoki::plugins::secrets::testing {

namespace {
// Bounds both waits on the bus name, coming up and going away.
constexpr auto kStartLimit = std::chrono::seconds(30);  // the machine may be busy

// Any failure (no session bus, a call error, or no reply within 5000 ms) reads as "not owned".
bool secrets_name_owned() {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  GVariant* r = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
      g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
      G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  g_object_unref(bus);
  gboolean owned = FALSE;
  if (r) {
    g_variant_get(r, "(b)", &owned);
    g_variant_unref(r);
  }
  return owned;
}

// Polls every 50 ms until ownership matches `owned`, and gives up with false once the deadline has
// passed.
bool wait_for_name(bool owned) {
  auto deadline = std::chrono::steady_clock::now() + kStartLimit;
  while (secrets_name_owned() != owned) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}
}  // namespace

bool KeyringDaemon::installed() {
  gchar* program = g_find_program_in_path("gnome-keyring-daemon");
  bool found = program != nullptr;
  g_free(program);
  return found;
}

KeyringDaemon::KeyringDaemon(std::string prompter) : prompter_(std::move(prompter)) {
  // create_directories also makes the missing parents, so root_/home appears with the first entry.
  for (const char* sub : {"/home/.local/share", "/home/.config", "/home/.cache", "/run"}) {
    std::filesystem::create_directories(root_ + sub);
  }
  // XDG_RUNTIME_DIR must be private to its user, hence mode 0700.
  chmod((root_ + "/run").c_str(), 0700);
}

KeyringDaemon::~KeyringDaemon() {
  stop();
}

void KeyringDaemon::start_unlocked(const std::string& password) {
  start(&password);
}

void KeyringDaemon::start_locked() {
  start(nullptr);
}

void KeyringDaemon::start(const std::string* password) {
  // A second start first ends the running daemon; the keyrings it wrote stay in the home folder.
  stop();
  gchar** env = g_get_environ();
  const std::string home = root_ + "/home";
  const std::pair<const char*, std::string> vars[] = {
      {"HOME", home},
      {"XDG_DATA_HOME", home + "/.local/share"},
      {"XDG_CONFIG_HOME", home + "/.config"},
      {"XDG_CACHE_HOME", home + "/.cache"},
      {"XDG_RUNTIME_DIR", root_ + "/run"},
      {"GNOME_KEYRING_TEST_PROMPTER", prompter_},
  };
  // TRUE overwrites the values this process had, so the daemon sees only the temporary folders.
  for (const auto& [name, value] : vars) env = g_environ_setenv(env, name, value.c_str(), TRUE);
  for (const char* name :
       {"DISPLAY", "WAYLAND_DISPLAY", "GNOME_KEYRING_CONTROL", "SSH_AUTH_SOCK"}) {
    env = g_environ_unsetenv(env, name);
  }
  // Without a password the fourth entry is nullptr, which ends the list there, so "--unlock" is
  // left out.
  const char* argv[] = {"gnome-keyring-daemon", "--foreground", "--components=secrets",
                        password ? "--unlock" : nullptr, nullptr};
  int input = -1;
  GError* error = nullptr;
  // G_SPAWN_DO_NOT_REAP_CHILD keeps the child's pid valid until stop reaps it with waitpid.
  gboolean ok = g_spawn_async_with_pipes(
      nullptr, const_cast<gchar**>(argv), env,
      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                               G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
      nullptr, nullptr, &pid_, &input, nullptr, nullptr, &error);
  g_strfreev(env);
  if (!ok) {
    std::string why = error->message;
    g_error_free(error);
    // With pid_ at -1, stop and the destructor do nothing.
    pid_ = -1;
    throw std::runtime_error("gnome-keyring-daemon did not start: " + why);
  }
  // The password a login hands over, on its standard input.
  if (password) (void)!write(input, password->data(), password->size());
  // Closing the pipe ends the daemon's input, and marks where the password ends when one was
  // written.
  close(input);
  if (!wait_for_name(true)) {
    // Ends the unanswered daemon before throwing, so no child is left running.
    stop();
    throw std::runtime_error("gnome-keyring-daemon did not come up on the bus");
  }
}

void KeyringDaemon::stop() {
  // Makes stop harmless to call twice, before any start, or from the destructor.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
  // The result is not checked: stop returns after at most the start limit even if the name stays
  // owned.
  wait_for_name(false);
}

}  // namespace marvoki::plugins::secrets::testing
