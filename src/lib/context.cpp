#include <cstddef>

#include "marvoki/addresses.h"
#include "marvoki/settings.h"
#include "page_source.h"
#include "run.h"
#include "shell/acl.h"
#include "shell/context.h"

namespace marvoki::icon {
extern const unsigned char window_icon[];
extern const std::size_t window_icon_size;
}  // namespace marvoki::icon

namespace marvoki {

namespace {
constexpr const char* kProductName = "Marvoki";
constexpr const char* kVersion = "0.4.3";
constexpr const char* kIdentifier = "com.dunaro.marvoki";
constexpr const char* kDescription =
    "Aplikasi kasir dari DUNARO untuk memudahkan semua proses penjualan.";

shell::Json plugin_configuration() {
  using shell::Json;
  Json deep_link = {{"desktop", {{"schemes", Json::array({"marvoki"})}}},
                    {"mobile", Json::array({{{"appLink", true},
                                             {"host", settings::kAppLinkHost},
                                             {"pathPrefix", Json::array({"/marvoki/masuk"})},
                                             {"scheme", Json::array({"https"})}}})}};
  Json updater = {{"endpoints", Json::array({settings::update_endpoint()})},
                  {"pubkey", settings::update_pubkey()},
                  {"windows", {{"installMode", "passive"}}}};
  return Json{{"deep-link", deep_link}, {"updater", updater}};
}
}  // namespace

shell::Context build_app_context(const shell::Assets& assets) {
  shell::Context c;
  c.identity = {kProductName, kVersion, kIdentifier};

  shell::WindowConfig main;
  main.label = "main";
  main.url = "index.html";
  main.title = kProductName;
  main.width = 800.0;
  main.height = 600.0;
  c.windows.push_back(main);

  c.asset_scope = {"$APPLOCALDATA/**"};
  c.dev_url = "http://localhost:1420/";
  c.page_from_dev_url = kPageFromDevServer;
  c.plugins = plugin_configuration();
  c.package = {kProductName, shell::SemVer::parse(kVersion), kDescription, "marvoki",
               settings::kAuthors};
  c.icon.width = 32;
  c.icon.height = 32;
  c.icon.rgba.assign(icon::window_icon, icon::window_icon + icon::window_icon_size);
  if (c.icon.rgba.size() != 32u * 32u * 4u) throw std::runtime_error("window icon: not 32x32 RGBA");
  c.assets = assets;
  c.acl = &shell::acl::Table::resolved();
  c.page_settings = {{"alamatServer", settings::backend_url()},
                     {"alamatGambar", settings::picture_url()},
                     {"alamatSitus", settings::web_url()},
                     {"versi", kVersion}};
  return c;
}

}  // namespace marvoki
