/*
 * A minimal Secret Service for tests, served by a ServiceThread at `address` under the name
 * org.freedesktop.secrets. It registers the service, one login collection, its default alias and
 * one session from the introspection XML, then registers item and prompt objects as CreateItem and
 * Unlock create them. Items, the lock flag, pending prompts and the counters are guarded by
 * mutex_, which every method handler, property getter and test control takes. While locked it
 * hides secrets and answers Unlock with a prompt, whose Prompt or Dismiss call emits Completed
 * according to the answer set by answer_prompts_with.
 */
#include "fake_secret_service.h"

#include <stdexcept>

namespace marvoki::plugins::secrets::testing {

namespace {
// The service's object path, distinct from the bus name it is served under.
constexpr const char* kService = "/org/freedesktop/secrets";
// The only collection; created items are numbered under this path.
constexpr const char* kCollection = "/org/freedesktop/secrets/collection/login";
// Registered as a second Collection object, so calls through the alias reach the same handlers and
// state.
constexpr const char* kAlias = "/org/freedesktop/secrets/aliases/default";
constexpr const char* kSession = "/org/freedesktop/secrets/session/1";
// The schema reported for every item while schemas are hidden.
constexpr const char* kGeneric = "org.freedesktop.Secret.Generic";

// What a collection and an item both show.
constexpr const char* kStoredObjectProperties = R"xml(
    <property name="Label" type="s" access="read"/>
    <property name="Locked" type="b" access="read"/>
    <property name="Created" type="t" access="read"/>
    <property name="Modified" type="t" access="read"/>)xml";

// GDBus checks incoming calls on the registered objects against these interfaces, so a method or
// argument type that is not listed here is refused before reaching on_call.
std::string introspection() {
  return std::string(R"xml(<node>
  <interface name="org.freedesktop.Secret.Service">
    <method name="OpenSession">
      <arg type="s" direction="in"/><arg type="v" direction="in"/>
      <arg type="v" direction="out"/><arg type="o" direction="out"/>
    </method>
    <method name="SearchItems">
      <arg type="a{ss}" direction="in"/>
      <arg type="ao" direction="out"/><arg type="ao" direction="out"/>
    </method>
    <method name="Unlock">
      <arg type="ao" direction="in"/><arg type="ao" direction="out"/><arg type="o" direction="out"/>
    </method>
    <method name="Lock">
      <arg type="ao" direction="in"/><arg type="ao" direction="out"/><arg type="o" direction="out"/>
    </method>
    <method name="GetSecrets">
      <arg type="ao" direction="in"/><arg type="o" direction="in"/>
      <arg type="a{o(oayays)}" direction="out"/>
    </method>
    <method name="ReadAlias">
      <arg type="s" direction="in"/><arg type="o" direction="out"/>
    </method>
    <property name="Collections" type="ao" access="read"/>
  </interface>
  <interface name="org.freedesktop.Secret.Collection">
    <method name="CreateItem">
      <arg type="a{sv}" direction="in"/><arg type="(oayays)" direction="in"/>
      <arg type="b" direction="in"/><arg type="o" direction="out"/><arg type="o" direction="out"/>
    </method>
    <property name="Items" type="ao" access="read"/>)xml") +
         kStoredObjectProperties + R"xml(
  </interface>
  <interface name="org.freedesktop.Secret.Item">
    <method name="GetSecret">
      <arg type="o" direction="in"/><arg type="(oayays)" direction="out"/>
    </method>
    <property name="Attributes" type="a{ss}" access="read"/>)xml" +
         kStoredObjectProperties + R"xml(
  </interface>
  <interface name="org.freedesktop.Secret.Session">
    <method name="Close"/>
  </interface>
  <interface name="org.freedesktop.Secret.Prompt">
    <method name="Prompt"><arg type="s" direction="in"/></method>
    <method name="Dismiss"/>
    <signal name="Completed"><arg type="b"/><arg type="v"/></signal>
  </interface>
</node>)xml";
}

GVariant* object_list(const std::vector<std::string>& paths) {
  GVariantBuilder b;
  g_variant_builder_init(&b, G_VARIANT_TYPE("ao"));
  for (const auto& p : paths) g_variant_builder_add(&b, "o", p.c_str());
  return g_variant_builder_end(&b);
}

// A byte array of the text without a trailing NUL; empty text gives an empty "ay".
GVariant* bytes(const std::string& text) {
  return g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, text.data(), text.size(), 1);
}

// Returns void so handlers can end with `return fail(...)`.
void fail(GDBusMethodInvocation* call, const char* name, const char* message) {
  g_dbus_method_invocation_return_dbus_error(call, name, message);
}

// The object paths of a call's first argument (an "ao").
std::vector<std::string> object_paths(GVariant* params) {
  // "^a&o" yields a null-terminated array of strings borrowed from `params`, so only the array
  // itself is freed.
  const char** objects = nullptr;
  g_variant_get_child(params, 0, "^a&o", &objects);
  std::vector<std::string> paths;
  for (auto** o = objects; o && *o; ++o) paths.emplace_back(*o);
  g_free(objects);
  return paths;
}

// An "a{ss}" as a map.
std::map<std::string, std::string> string_map(GVariant* pairs) {
  std::map<std::string, std::string> out;
  GVariantIter it;
  g_variant_iter_init(&it, pairs);
  const char *key, *value;
  while (g_variant_iter_next(&it, "{&s&s}", &key, &value)) out[key] = value;
  return out;
}
}  // namespace

// The callback given to ServiceThread registers this object's handlers on the connection it passes
// in.
FakeSecretService::FakeSecretService(const std::string& address) {
  thread_ = std::make_unique<shell::testing::ServiceThread>(
      address, "org.freedesktop.secrets",
      [this](GDBusConnection* connection) { return register_objects(connection); });
}

FakeSecretService::~FakeSecretService() {
  thread_.reset();
  if (info_) g_dbus_node_info_unref(info_);
}

void FakeSecretService::lock() {
  std::lock_guard lock(mutex_);
  locked_ = true;
}

// Also hides schemas, so every item's xdg:schema reads as the generic one until a prompt unlocks
// the service.
void FakeSecretService::start_locked() {
  std::lock_guard lock(mutex_);
  locked_ = true;
  schemas_hidden_ = true;
}

// GetSecrets then returns no entries and GetSecret fails.
void FakeSecretService::refuse_secrets() {
  std::lock_guard lock(mutex_);
  refuse_secrets_ = true;
}

void FakeSecretService::answer_prompts_with(Answer answer) {
  std::lock_guard lock(mutex_);
  answer_ = answer;
}

// Counts distinct stored items; a replacing CreateItem does not add one.
int FakeSecretService::items() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(items_.size());
}

namespace {
const GDBusInterfaceInfo* interface_named(GDBusNodeInfo* info, const char* name) {
  return g_dbus_node_info_lookup_interface(info, name);
}
}  // namespace

// The && in `add` stops registering after the first failure, and the result reports whether all
// four objects were registered.
bool FakeSecretService::register_objects(GDBusConnection* connection) {
  connection_ = connection;
  info_ = g_dbus_node_info_new_for_xml(introspection().c_str(), nullptr);
  if (!info_) return false;
  bool ok = true;
  auto add = [&](const char* path, const char* interface) {
    ok = ok && register_object(path, interface);
  };
  add(kService, "org.freedesktop.Secret.Service");
  add(kCollection, "org.freedesktop.Secret.Collection");
  add(kAlias, "org.freedesktop.Secret.Collection");
  add(kSession, "org.freedesktop.Secret.Session");
  return ok;
}

bool FakeSecretService::register_object(const std::string& path, const char* interface) {
  // One static table for every object; `this` as user data routes each call back to this instance.
  static const GDBusInterfaceVTable table = {
      &FakeSecretService::on_call, &FakeSecretService::on_property, nullptr, {}};
  auto* info = const_cast<GDBusInterfaceInfo*>(interface_named(info_, interface));
  return g_dbus_connection_register_object(connection_, path.c_str(), info, &table, this, nullptr,
                                           nullptr) != 0;
}

FakeSecretService::Item* FakeSecretService::find_item(const std::string& path) {
  for (auto& item : items_) {
    if (item.path == path) return &item;
  }
  return nullptr;
}

// A secret of the plain session: session path, empty parameters, the value and its content type.
GVariant* FakeSecretService::secret_of(const Item& item) const {
  return g_variant_new("(o@ay@ays)", kSession, bytes(""), bytes(item.secret), "text/plain");
}

// An attribute as the service shows it; empty when the item has none.
std::string FakeSecretService::attribute(const Item& item, const std::string& name) const {
  // While hidden, the generic schema replaces the item's own, so a search on its real xdg:schema
  // finds nothing until an unlock.
  if (schemas_hidden_ && name == "xdg:schema") return kGeneric;
  auto at = item.attributes.find(name);
  return at == item.attributes.end() ? std::string() : at->second;
}

void FakeSecretService::on_call(GDBusConnection*, const char*, const char* path,
                                const char* interface, const char* method, GVariant* params,
                                GDBusMethodInvocation* call, gpointer data) {
  auto* self = static_cast<FakeSecretService*>(data);
  // Held for the whole dispatch, including the reply and any Completed signal sent from
  // prompt_call.
  std::unique_lock lock(self->mutex_);
  const std::string name = interface;
  if (name == "org.freedesktop.Secret.Service") {
    self->service_call(method, params, call);
  } else if (name == "org.freedesktop.Secret.Collection") {
    self->collection_call(method, params, call);
  } else if (name == "org.freedesktop.Secret.Item") {
    self->item_call(path, method, call);
  } else if (name == "org.freedesktop.Secret.Prompt") {
    self->prompt_call(path, method, call);
  } else {
    // Reached only by the Session object's Close, answered with an empty reply.
    g_dbus_method_invocation_return_value(call, nullptr);  // Session.Close
  }
}

void FakeSecretService::service_call(const std::string& method, GVariant* params,
                                     GDBusMethodInvocation* call) {
  if (method == "OpenSession") {
    const char* algorithm = nullptr;
    g_variant_get_child(params, 0, "&s", &algorithm);
    // Only the "plain" algorithm is accepted; any other gets NotSupported.
    if (std::string(algorithm) != "plain") {
      return fail(call, "org.freedesktop.DBus.Error.NotSupported", "plain sessions only");
    }
    g_dbus_method_invocation_return_value(
        call, g_variant_new("(@vo)", g_variant_new_variant(g_variant_new_string("")), kSession));
  } else if (method == "SearchItems") {
    GVariant* pairs = g_variant_get_child_value(params, 0);
    const std::map<std::string, std::string> wanted = string_map(pairs);
    g_variant_unref(pairs);
    std::vector<std::string> found;
    for (const auto& item : items_) {
      bool all = true;
      for (const auto& [key, value] : wanted) {
        // An attribute that is missing or empty never matches, even when the wanted value is empty
        // too.
        all = all && !attribute(item, key).empty() && attribute(item, key) == value;
      }
      if (all) found.push_back(item.path);
    }
    std::vector<std::string> none;
    // While locked every match is listed as locked, otherwise every match as unlocked.
    g_dbus_method_invocation_return_value(
        call, g_variant_new("(@ao@ao)", object_list(locked_ ? none : found),
                            object_list(locked_ ? found : none)));
  } else if (method == "Unlock" || method == "Lock") {
    std::vector<std::string> paths = object_paths(params);
    // Lock locks the whole service whatever paths it gets. It and an Unlock of an already unlocked
    // service return the paths with the "/" prompt.
    if (method == "Lock") locked_ = true;
    if (method == "Lock" || !locked_) {
      return g_dbus_method_invocation_return_value(
          call, g_variant_new("(@ao@o)", object_list(paths), g_variant_new_object_path("/")));
    }
    // Prompts are numbered p1, p2 and so on; each is registered and remembered with the objects it
    // would unlock.
    std::string prompt = "/org/freedesktop/secrets/prompt/p" + std::to_string(++next_prompt_);
    register_object(prompt, "org.freedesktop.Secret.Prompt");
    pending_[prompt] = paths;
    g_dbus_method_invocation_return_value(
        call, g_variant_new("(@ao@o)", object_list({}), g_variant_new_object_path(prompt.c_str())));
  } else if (method == "GetSecrets") {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{o(oayays)}"));
    for (const auto& path : object_paths(params)) {
      // Locked, refused or unknown items are left out of the answer rather than failing the call.
      const Item* item = locked_ || refuse_secrets_ ? nullptr : find_item(path);
      if (item) g_variant_builder_add(&b, "{o@(oayays)}", path.c_str(), secret_of(*item));
    }
    g_dbus_method_invocation_return_value(
        call, g_variant_new("(@a{o(oayays)})", g_variant_builder_end(&b)));
  } else if (method == "ReadAlias") {
    const char* alias = nullptr;
    g_variant_get_child(params, 0, "&s", &alias);
    // Only the "default" alias resolves, to the login collection; any other gives "/".
    g_dbus_method_invocation_return_value(
        call, g_variant_new("(o)", std::string(alias) == "default" ? kCollection : "/"));
  } else {
    fail(call, "org.freedesktop.DBus.Error.UnknownMethod", method.c_str());
  }
}

void FakeSecretService::collection_call(const std::string& method, GVariant* params,
                                        GDBusMethodInvocation* call) {
  if (method != "CreateItem") {
    return fail(call, "org.freedesktop.DBus.Error.UnknownMethod", method.c_str());
  }
  // Items cannot be created while the service is locked.
  if (locked_)
    return fail(call, "org.freedesktop.Secret.Error.IsLocked", "the collection is locked");
  Item made;
  GVariant* properties = g_variant_get_child_value(params, 0);
  if (GVariant* label = g_variant_lookup_value(properties, "org.freedesktop.Secret.Item.Label",
                                               G_VARIANT_TYPE_STRING)) {
    made.label = g_variant_get_string(label, nullptr);
    g_variant_unref(label);
  }
  if (GVariant* attributes = g_variant_lookup_value(
          properties, "org.freedesktop.Secret.Item.Attributes", G_VARIANT_TYPE("a{ss}"))) {
    made.attributes = string_map(attributes);
    g_variant_unref(attributes);
  }
  g_variant_unref(properties);
  GVariant* secret = g_variant_get_child_value(params, 1);
  // The value bytes are the third member of the secret struct.
  GVariant* value = g_variant_get_child_value(secret, 2);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_variant_get_fixed_array(value, &size, 1));
  made.secret.assign(data, size);
  g_variant_unref(value);
  g_variant_unref(secret);
  gboolean replace = FALSE;
  g_variant_get_child(params, 2, "b", &replace);

  // Counts every CreateItem that gets this far, whether it replaces or adds.
  ++stores_;
  for (auto& item : items_) {
    // With `replace`, the first item whose attributes equal the new ones exactly gets the new
    // secret and keeps its label and path.
    if (replace && item.attributes == made.attributes) {
      item.secret = made.secret;
      return g_dbus_method_invocation_return_value(call,
                                                   g_variant_new("(oo)", item.path.c_str(), "/"));
    }
  }
  // Numbered from the count of items: the third item becomes ".../collection/login/3".
  made.path = std::string(kCollection) + "/" + std::to_string(items_.size() + 1);
  register_object(made.path, "org.freedesktop.Secret.Item");
  items_.push_back(made);
  g_dbus_method_invocation_return_value(call, g_variant_new("(oo)", made.path.c_str(), "/"));
}

void FakeSecretService::item_call(const std::string& path, const std::string& method,
                                  GDBusMethodInvocation* call) {
  const Item* item = find_item(path);
  // An unknown item path is answered like an unknown method.
  if (method != "GetSecret" || !item) {
    return fail(call, "org.freedesktop.DBus.Error.UnknownMethod", method.c_str());
  }
  if (locked_) return fail(call, "org.freedesktop.Secret.Error.IsLocked", "the item is locked");
  if (refuse_secrets_) return fail(call, "org.freedesktop.DBus.Error.Failed", "cannot be read");
  g_dbus_method_invocation_return_value(call, g_variant_new("(@(oayays))", secret_of(*item)));
}

void FakeSecretService::prompt_call(const std::string& path, const std::string& method,
                                    GDBusMethodInvocation* call) {
  auto pending = pending_.find(path);
  // The reply goes out before any Completed signal; unknown or already completed prompts get only
  // this reply.
  g_dbus_method_invocation_return_value(call, nullptr);
  if (pending == pending_.end()) return;
  // Counted only for prompts that are still pending.
  if (method == "Prompt") ++prompts_;
  if (method == "Dismiss") ++dismissals_;
  // The prompt stays pending, so a later Dismiss still completes it.
  if (method == "Prompt" && answer_ == Answer::none) return;  // shown, and never answered
  std::vector<std::string> objects = std::move(pending->second);
  pending_.erase(pending);
  // Only Prompt with Answer::unlock unlocks, and it unlocks and shows schemas for the whole
  // service; a Dismiss or any other answer completes with dismissed true and an empty list.
  bool unlocked = method == "Prompt" && answer_ == Answer::unlock;
  if (unlocked) locked_ = schemas_hidden_ = false;
  GVariant* result =
      g_variant_new_variant(object_list(unlocked ? objects : std::vector<std::string>{}));
  // A null destination broadcasts the signal rather than sending it to the caller alone.
  g_dbus_connection_emit_signal(connection_, nullptr, path.c_str(), "org.freedesktop.Secret.Prompt",
                                "Completed", g_variant_new("(b@v)", !unlocked, result), nullptr);
}

GVariant* FakeSecretService::on_property(GDBusConnection*, const char*, const char* path,
                                         const char* interface, const char* property, GError**,
                                         gpointer data) {
  auto* self = static_cast<FakeSecretService*>(data);
  std::lock_guard lock(self->mutex_);
  const std::string name = property;
  // Collections is the Service interface's only property; it lists the login collection but not
  // its alias.
  if (std::string(interface) == "org.freedesktop.Secret.Service") {
    return object_list({kCollection});
  }
  const bool collection = std::string(interface) == "org.freedesktop.Secret.Collection";
  const Item* item = collection ? nullptr : self->find_item(path);
  // An item path with no stored item gives no value.
  if (!collection && !item) return nullptr;
  // Collections and items alike report the service-wide lock state.
  if (name == "Locked") return g_variant_new_boolean(self->locked_);
  if (name == "Label") return g_variant_new_string(collection ? "Login" : item->label.c_str());
  if (collection && name == "Items") {
    std::vector<std::string> paths;
    for (const auto& stored : self->items_) paths.push_back(stored.path);
    return object_list(paths);
  }
  if (item && name == "Attributes") {
    GVariantBuilder b;
    g_variant_builder_init(&b, G_VARIANT_TYPE("a{ss}"));
    // Values pass through attribute(), so a hidden schema shows the generic one, but only for
    // items that have an xdg:schema.
    for (const auto& [k, v] : item->attributes)
      g_variant_builder_add(&b, "{ss}", k.c_str(), self->attribute(*item, k).c_str());
    return g_variant_builder_end(&b);
  }
  // Any other property reads as 0.
  return g_variant_new_uint64(0);  // Created, Modified
}

}  // namespace marvoki::plugins::secrets::testing
