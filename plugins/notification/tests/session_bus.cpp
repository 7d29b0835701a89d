/*
 * Starts a private dbus-daemon for a test and runs a notification service on it from its own
 * thread. SessionBus forks the daemon, reads the address it prints through a pipe, and terminates
 * it on destruction. FakeNotificationService connects to that address on a thread with its own
 * GLib main context. It registers the Notifications object, claims the well-known name, and serves
 * calls until the destructor quits its loop; shown() reads the recorded Notify calls under mutex_.
 */
#include "session_bus.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <stdexcept>

namespace marvoki::plugins::notification::testing {

SessionBus::SessionBus() {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) {
    // The daemon prints its address to descriptor 1, which now feeds the pipe.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile",
           "--print-address=1", static_cast<char*>(nullptr));
    // Reached only if exec failed; _exit skips the atexit handlers and stdio buffers the child
    // inherited through fork.
    _exit(127);
  }
  // Closing the parent's write end lets read see end of file if the daemon exits before printing,
  // instead of blocking forever.
  close(out[1]);
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') address_.push_back(c);
  close(out[0]);
  if (address_.empty()) throw std::runtime_error("dbus-daemon did not start");
}

SessionBus::~SessionBus() {
  if (pid_ > 0) {
    // SIGTERM then waitpid, so the daemon is reaped and leaves no zombie.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

namespace {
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
  // A private context keeps this service's dispatch off the test thread's default main context.
  context_ = g_main_context_new();
  loop_ = g_main_loop_new(context_, FALSE);
  std::promise<bool> ready;
  thread_ = std::thread([this, address, &ready] {
    // Made thread-default before connecting so the connection's method calls are dispatched on
    // loop_ in this thread.
    g_main_context_push_thread_default(context_);
    auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    connection_ =
        g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr);
    bool ok = connection_ != nullptr;
    if (ok) {
      GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
      // Static because GDBus keeps the pointer while the object stays registered.
      static const GDBusInterfaceVTable vtable = {
          &FakeNotificationService::on_call, nullptr, nullptr, {}};
      ok = g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications",
                                             info->interfaces[0], &vtable, this, nullptr,
                                             nullptr) != 0;
      g_dbus_node_info_unref(info);
      // Taking the well-known name makes calls to org.freedesktop.Notifications reach this
      // connection; a failed request clears ok.
      GVariant* r = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", "org.freedesktop.Notifications", 4u), nullptr,
          G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
      ok = ok && r;
      if (r) g_variant_unref(r);
    }
    // Signalled only after registration and the name request, so the constructor returns once
    // calls can be served.
    ready.set_value(ok);
    g_main_loop_run(loop_);
    g_main_context_pop_thread_default(context_);
  });
  // Blocks until the thread reports, then throws if connecting, registering or claiming the name
  // failed.
  if (!ready.get_future().get()) throw std::runtime_error("fake notification service failed");
}

FakeNotificationService::~FakeNotificationService() {
  // The quit is run on the service thread's own context, so the loop stops from within and join
  // can return.
  g_main_context_invoke(
      context_,
      [](gpointer loop) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_);
  thread_.join();
  // Released only after join, so on_call can no longer add to held_.
  for (auto* i : held_) g_object_unref(i);
  if (connection_) g_object_unref(connection_);
  // Loop and context go last, after the thread that ran them has ended.
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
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
    // The extra reference keeps the invocation alive unanswered, so the caller waits out its own
    // time-out.
    self->held_.push_back(G_DBUS_METHOD_INVOCATION(g_object_ref(invocation)));
    return;
  }
  if (std::string(method) == "GetServerInformation") {
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(ssss)", "fake", "test", "1", "1.2"));
    return;
  }
  const char *app = nullptr, *summary = nullptr, *body = nullptr;
  g_variant_get_child(params, 0, "&s", &app);
  g_variant_get_child(params, 3, "&s", &summary);
  g_variant_get_child(params, 4, "&s", &body);
  {
    std::lock_guard lock(self->mutex_);
    // Locked because shown() reads from the test thread while this runs on the service thread.
    self->shown_.push_back({app, summary, body});
  }
  g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", 7u));
}

}  // namespace marvoki::plugins::notification::testing
