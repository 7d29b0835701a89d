#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/acl.h"
#include "shell/assets.h"
#include "shell/json.h"

namespace shell {

struct Identity {
  std::string product_name;  // "Marvoki"
  std::string version;       // "0.4.3"
  std::string identifier;    // "com.dunaro.marvoki"
};

struct SemVer {
  int major = 0, minor = 0, patch = 0;
  std::string pre;  // pre-release text, empty when none
  // Parses "1.2.3", "v1.2.3" and "1.2.3-beta.1"; throws std::invalid_argument otherwise.
  static SemVer parse(std::string_view text);
  int compare(const SemVer& other) const;  // <0, 0, >0
};

struct WindowConfig {
  std::string label = "main";
  std::string url = "index.html";
  std::string title;
  double width = 800.0;
  double height = 600.0;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool decorations = true;
  bool visible = true;
  bool focus = true;
  bool fullscreen = false;
  bool zoom_hotkeys = false;
  bool devtools = false;
  bool drag_drop = true;
};

struct PackageInfo {
  std::string name;         // "Marvoki"
  SemVer version;           // 0.4.3
  std::string description;  // shown nowhere; part of the package information
  std::string crate_name;   // "marvoki"
  std::string authors;
};

struct Icon {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

// The application context: everything the compiled-in configuration makes up.
struct Context {
  Identity identity;
  std::vector<WindowConfig> windows;
  std::vector<std::string> asset_scope;  // patterns of the local-file protocol: "$APPLOCALDATA/**"
  std::string dev_url;                   // development server, used by development builds only
  bool page_from_dev_url = false;        // the development program: the page comes from dev_url
  Json plugins = Json::object();         // plugin configuration: "deep-link", "updater"
  PackageInfo package;
  Icon icon;
  Assets assets;
  const acl::Table* acl = nullptr;
  Json page_settings = Json::object();  // values placed in the page at load (server addresses...)
};

}  // namespace shell
