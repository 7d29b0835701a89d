/*
 * Serves org.freedesktop.Notifications on a given bus from a ServiceThread, recording Notify calls
 * or, in hang mode, holding every call unanswered. on_call runs on the service's thread and
 * appends to shown_ under mutex_, which shown() reads from the test thread. The destructor stops
 * the thread before releasing held calls.
 */
#include "fake_notification_service.h"

namespace marvoki::plugins::notification::testing {

namespace {
// The interface GDBus dispatches against; its signatures must match what Service sends, or the
// calls never reach on_call.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
  </interface>
</node>)";
}  // namespace

FakeNotificationService::FakeNotificationService(const std::string& address, bool hang)
    : hang_(hang) {
  thread_ = std::make_unique<shell::testing::ServiceThread>(
      address, "org.freedesktop.Notifications", [this](GDBusConnection* connection) {
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        // Static because GDBus keeps the pointer for as long as the object stays registered.
        static const GDBusInterfaceVTable vtable = {
            &FakeNotificationService::on_call, nullptr, nullptr, {}};
        bool ok = g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications",
                                                    info->interfaces[0], &vtable, this, nullptr,
                                                    nullptr) != 0;
        g_dbus_node_info_unref(info);
        return ok;
      });
}

FakeNotificationService::~FakeNotificationService() {
  // Stopping the thread first means on_call can no longer touch held_ or shown_ while they are
  // released.
  thread_.reset();
  // Held calls are dropped without ever sending a reply.
  for (auto* i : held_) g_object_unref(i);
}

std::vector<Shown> FakeNotificationService::shown() {
  std::lock_guard lock(mutex_);
  return shown_;
}

void FakeNotificationService::on_call(GDBusConnection*, const char*, const char*, const char*,
                                      const char* method, GVariant* params,
                                      GDBusMethodInvocation* invocation, gpointer data) {
  auto* self = static_cast<FakeNotificationService*>(data);
  if (self->hang_) {
    // The extra reference keeps the invocation alive after on_call returns, so the caller waits
    // out its own time-out.
    self->held_.push_back(G_DBUS_METHOD_INVOCATION(g_object_ref(invocation)));
    return;
  }
  if (std::string(method) == "GetServerInformation") {
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(ssss)", "fake", "test", "1", "1.2"));
    return;
  }
  const char *app = nullptr, *summary = nullptr, *body = nullptr;
  // "&s" borrows strings from params; they are copied into Shown below while params is still
  // alive.
  g_variant_get_child(params, 0, "&s", &app);
  g_variant_get_child(params, 3, "&s", &summary);
  g_variant_get_child(params, 4, "&s", &body);
  {
    std::lock_guard lock(self->mutex_);
    self->shown_.push_back({app, summary, body});
  }
  // Notify must return a uint id; no test reads its value.
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
}

}  // namespace marvoki::plugins::notification::testing
