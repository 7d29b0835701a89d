/*
 * Implements the Desktop interface with GIO. open_uri hands an address to the default handler for
 * its scheme. reveal asks a file manager on the session bus to show the item, and falls back to
 * opening the item's parent folder through open_uri when that is not possible. Every GIO error
 * becomes a std::runtime_error carrying the GError text after "opener: ".
 */
#include <gio/gio.h>

#include <cstdlib>
#include <stdexcept>

#include "desktop.h"

namespace marvoki::plugins::opener {

namespace {

// Bounds the synchronous ShowItems call, so the worker thread waits about two seconds for a silent
// file manager before falling back to opening the folder.
constexpr int kFileManagerTimeoutMs = 2000;

// Frees the error it is given and returns its message. A null error gives "unknown error", so
// callers can pass whatever GIO left in the out-parameter.
std::string take_message(GError* error) {
  std::string text = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return text;
}

// The session bus when one is there; never starts one.
GDBusConnection* session_bus() {
  // A bus is used only when an address is set or the conventional socket under XDG_RUNTIME_DIR
  // exists. Otherwise reveal goes straight to the folder fallback.
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return nullptr;
    std::string socket = std::string(runtime) + "/bus";
    if (!g_file_test(socket.c_str(), G_FILE_TEST_EXISTS)) return nullptr;
  }
  return g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
}

std::string file_uri(const std::filesystem::path& path) {
  GError* error = nullptr;
  // g_filename_to_uri fails on a relative path, which is why plugin.cpp refuses those before
  // reveal is reached.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (!uri) throw std::runtime_error("opener: " + take_message(error));
  std::string text(uri);
  g_free(uri);
  return text;
}

class GioDesktop final : public Desktop {
 public:
  void open_uri(const std::string& uri) override {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
      throw std::runtime_error("opener: " + take_message(error));
    }
  }

  void reveal(const std::filesystem::path& item) override {
    // A failed call leaves reply null, as does a timeout or no service owning the name. The
    // connection is released either way, and a null reply falls through to the folder fallback.
    if (GDBusConnection* bus = session_bus()) {
      std::string uri = file_uri(item);
      GVariantBuilder uris;
      g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
      g_variant_builder_add(&uris, "s", uri.c_str());
      GVariant* reply = g_dbus_connection_call_sync(
          bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
          "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
          G_DBUS_CALL_FLAGS_NONE, kFileManagerTimeoutMs, nullptr, nullptr);
      g_object_unref(bus);
      if (reply) {
        g_variant_unref(reply);
        return;
      }
    }
    // No file manager on the bus: open the folder that holds the item.
    open_uri(file_uri(item.parent_path()));
  }
};

}  // namespace

std::unique_ptr<Desktop> gio_desktop() {
  return std::make_unique<GioDesktop>();
}

}  // namespace marvoki::plugins::opener
