#pragma once
// Owned<T>: one reference of a GLib, GObject or WebKit object that the backend holds, given back
// with the function its type is freed with when the holder goes.
#include <gtk/gtk.h>
#include <jsc/jsc.h>
#include <webkit2/webkit2.h>

#include <memory>

namespace shell::gtk {

struct Unref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
  void operator()(GVariant* value) const { g_variant_unref(value); }
  void operator()(WebKitApplicationInfo* info) const { webkit_application_info_unref(info); }
  void operator()(WebKitUserScript* script) const { webkit_user_script_unref(script); }
  // Every other type the backend holds is a GObject.
  void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using Owned = std::unique_ptr<T, Unref>;

}  // namespace shell::gtk
