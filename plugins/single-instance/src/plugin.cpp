#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "client.h"
#include "message.h"
#include "plugins/single_instance.h"
#include "server.h"
#include "shell/context.h"
#include "unix_socket.h"

namespace marvoki::plugins::single_instance {

namespace {

// The per-user runtime folder, made when it is missing; nothing unless it is a folder of this user
// that nobody else can write to.
bool usable_runtime_dir(const std::filesystem::path& dir) {
  if (dir.empty()) return false;
  ::mkdir(dir.c_str(), 0700);
  struct stat st {};
  return ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 022) == 0;
}

std::string working_directory() {
  std::error_code ec;
  auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string() : cwd.native();
}

class Plugin final : public shell::Plugin {
 public:
  explicit Plugin(Callback callback) : callback_(std::move(callback)) {}

  std::string name() const override { return "single-instance"; }

  void setup(shell::App& app) override {
    const auto& runtime = app.paths().runtime;
    if (!usable_runtime_dir(runtime)) return;  // an ordinary instance without hand-over
    const std::string& id = app.context().identity.identifier;
    std::filesystem::path lock_path = runtime / (id + "-sim");
    std::filesystem::path socket_path = runtime / (id + "-siw");

    UniqueFd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!lock) return;
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) {
      // The running instance. A crashed one's lock went with its process.
      lock_ = std::move(lock);
      server_ = HandOverServer::start(socket_path, [this, &app](std::string data) {
        std::optional<HandOver> h = decode_hand_over(data);
        if (!h) return false;
        try {
          if (callback_) callback_(app, std::move(h->args), std::move(h->cwd));
        } catch (const std::exception&) {
          // A hand-over never takes the running instance down.
        }
        return true;
      });
      return;
    }
    std::string message = encode_hand_over(working_directory(), app.args());
    SendResult sent = send_to_running_instance(socket_path, message);
    if (sent == SendResult::NoListener) {
      return;  // the running instance has no hand-over socket: carry on as an ordinary instance
    }
    // Handed over, or not taken by an instance that holds the lock: end here either way, before
    // any later plugin is set up and before any window exists, but say which.
    if (sent == SendResult::NotAnswered) {
      std::fputs("marvoki: the running instance did not take the arguments\n", stderr);
    } else if (sent == SendResult::Refused) {
      std::fputs("marvoki: the running instance refused the arguments (more than it takes)\n",
                 stderr);
    }
    std::fflush(nullptr);
    ::_exit(sent == SendResult::Delivered ? 0 : 1);
  }

  bool invoke(shell::App&, shell::Invocation&) override { return false; }

  void on_exit(shell::App&) override {
    server_.reset();
    lock_.reset();  // releases the lock, so a new start can become the running instance
  }

 private:
  Callback callback_;
  UniqueFd lock_;
  std::unique_ptr<HandOverServer> server_;
};

}  // namespace

std::unique_ptr<shell::Plugin> init(Callback callback) {
  return std::make_unique<Plugin>(std::move(callback));
}

}  // namespace marvoki::plugins::single_instance
