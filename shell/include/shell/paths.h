#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The per-user folders of the application, named by its identifier (XDG on Linux).
struct Paths {
  std::filesystem::path config;      // $APPCONFIG     ~/.config/<id>
  std::filesystem::path data;        // $APPDATA       ~/.local/share/<id>
  std::filesystem::path local_data;  // $APPLOCALDATA  ~/.local/share/<id>
  std::filesystem::path cache;       // $APPCACHE      ~/.cache/<id>
  std::filesystem::path log;         // $APPLOG        ~/.local/share/<id>/logs
  std::filesystem::path download;    // $DOWNLOAD      the user's download folder
  std::filesystem::path home;        // $HOME
  std::filesystem::path temp;        // $TEMP
  std::filesystem::path runtime;     // $XDG_RUNTIME_DIR (or a private folder under temp)
  std::filesystem::path resource;    // $RESOURCE      the folder of the executable

  // The web view's own data (cookies, local storage, caches); the page may never touch it.
  std::filesystem::path webview_data() const { return local_data / "webview"; }

  // Reads the environment (HOME, XDG_*); identifier is the application's folder name.
  static Paths from_environment(std::string_view identifier);

  // The folder of a path variable without its "$" ("APPDATA", "DOWNLOAD", "HOME", ...).
  std::optional<std::filesystem::path> variable(std::string_view name) const;
};

}  // namespace shell
