/*
 * Starts a private D-Bus daemon for tests and serves test services on it. SessionBus writes a
 * permissive session configuration to a temporary file, runs dbus-daemon with it and reads the bus
 * address from the daemon's standard output; its destructor stops the daemon and deletes the file.
 * private_session_bus makes one such bus per process and exports its address as the session bus
 * address. ServiceThread connects to a bus on its own thread and main context, claims a name
 * there, and runs further work on that thread through run.
 */
#include "shell/testing/session_bus.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <stdexcept>

namespace shell::testing {

namespace {
constexpr const char* kConfig = R"(<!DOCTYPE busconfig PUBLIC
 "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}  // namespace

SessionBus::SessionBus() {
  // mkstemp fills in the X's and creates the file; only its name is kept, for the daemon to read.
  char name[] = "/tmp/marvoki-bus-XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) throw std::runtime_error("no bus configuration file");
  close(fd);
  config_ = name;
  std::ofstream(config_) << kConfig;
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) {
    // The child's standard output becomes the pipe, which --print-address=1 writes the address
    // into.
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::string config = "--config-file=" + config_;
    execlp("dbus-daemon", "dbus-daemon", config.c_str(), "--nofork", "--nopidfile",
           "--print-address=1", static_cast<char*>(nullptr));
    // Reached only when execlp fails; the parent then reads end-of-file, gets an empty address and
    // throws.
    _exit(127);
  }
  close(out[1]);
  char c;
  while (read(out[0], &c, 1) == 1 && c != '\n') address_.push_back(c);
  close(out[0]);
  if (address_.empty()) throw std::runtime_error("dbus-daemon did not start");
}

SessionBus::~SessionBus() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (!config_.empty()) unlink(config_.c_str());
}

const SessionBus& private_session_bus() {
  static SessionBus bus;
  // A function-local static runs setenv once, after the bus has started, however often this is
  // called.
  static bool named = setenv("DBUS_SESSION_BUS_ADDRESS", bus.address().c_str(), 1) == 0;
  (void)named;
  return bus;
}

ServiceThread::ServiceThread(const std::string& address, const std::string& name,
                             std::function<bool(GDBusConnection*)> setup) {
  context_ = g_main_context_new();
  loop_ = g_main_loop_new(context_, FALSE);
  std::promise<bool> ready;
  // setup and ready are captured by reference, which holds because the constructor waits on ready
  // before it returns or throws.
  thread_ = std::thread([this, address, name, &setup, &ready] {
    // As the thread default, this context dispatches the connection's messages on this thread's
    // loop.
    g_main_context_push_thread_default(context_);
    auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                   G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
    connection_ =
        g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, nullptr);
    bool ok = connection_ != nullptr && setup(connection_);
    if (ok) {
      GVariant* r = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
          "RequestName", g_variant_new("(su)", name.c_str(), 4u), nullptr, G_DBUS_CALL_FLAGS_NONE,
          5000, nullptr, nullptr);
      ok = r != nullptr;
      if (r) g_variant_unref(r);
    }
    // Reported before the loop starts, so the constructor goes on in both success and failure.
    ready.set_value(ok);
    g_main_loop_run(loop_);
    g_main_context_pop_thread_default(context_);
  });
  if (!ready.get_future().get()) {
    // The thread is heading into its loop, so it is told to quit and joined before the constructor
    // throws.
    run([this] { g_main_loop_quit(loop_); });
    thread_.join();
    throw std::runtime_error("the test service " + name + " could not be served");
  }
}

ServiceThread::~ServiceThread() {
  // The loop is quit and the thread joined before the connection closes, so nothing is dispatched
  // while it closes.
  run([this] { g_main_loop_quit(loop_); });
  thread_.join();
  if (connection_) {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
    g_object_unref(connection_);
  }
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

// Runs fn on the service thread and blocks until it returns, which is why Job and the promise may
// live on this stack.
void ServiceThread::run(const std::function<void()>& fn) {
  std::promise<void> done;
  struct Job {
    const std::function<void()>* fn;
    std::promise<void>* done;
  } job{&fn, &done};
  g_main_context_invoke(
      context_,
      [](gpointer data) -> gboolean {
        auto* j = static_cast<Job*>(data);
        (*j->fn)();
        j->done->set_value();
        // Removing the source makes the call one-shot.
        return G_SOURCE_REMOVE;
      },
      &job);
  done.get_future().get();
}

}  // namespace shell::testing
