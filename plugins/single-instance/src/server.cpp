#include "server.h"

#include <glib-unix.h>
#include <glib.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cerrno>

#include "message.h"

namespace marvoki::plugins::single_instance {

namespace {
constexpr int kBacklog = SOMAXCONN;
// Connections read at once; a new one beyond closes the one idle longest.
constexpr std::size_t kMaxConnections = 64;
// Bytes that unfinished messages may hold together; beyond, the connection idle longest is
// closed. Room for the largest message beside others.
constexpr std::size_t kMaxBuffered = 2 * std::size_t{kMaxDataSize};
// A second start that stops sending is dropped after this long.
constexpr unsigned kConnectionTimeoutMs = 5000;
// After accept failed for want of descriptors or memory, the listener rests this long: the
// waiting connection stays queued, and a listener left armed would wake the loop at once.
constexpr unsigned kRetryAcceptMs = 200;
}  // namespace

struct HandOverServer::Connection {
  HandOverServer* server = nullptr;
  UniqueFd fd;
  unsigned watch = 0;
  unsigned timeout = 0;
  std::string header;
  Header parsed;
  bool have_header = false;
  std::string data;
  std::size_t held = 0;  // bytes read so far
  gint64 active = 0;     // when it was taken or bytes last came
};

std::unique_ptr<HandOverServer> HandOverServer::start(const std::filesystem::path& path,
                                                      OnMessage on_message) {
  auto address = socket_address(path);
  if (!address) return nullptr;
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd) return nullptr;
  // The caller holds the instance lock, so a socket file here is a crashed instance's.
  ::unlink(path.c_str());
  mode_t old_mask = ::umask(0177);
  int bound = ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address));
  ::umask(old_mask);
  if (bound != 0 || ::listen(fd.get(), kBacklog) != 0) return nullptr;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return nullptr;
  auto server = std::unique_ptr<HandOverServer>(
      new HandOverServer(path, std::move(fd), st.st_ino, std::move(on_message)));
  server->watch_listener();
  return server;
}

void HandOverServer::watch_listener() {
  source_ = g_unix_fd_add(fd_.get(), G_IO_IN, reinterpret_cast<GUnixFDSourceFunc>(&on_listen_ready),
                          this);
}

HandOverServer::HandOverServer(std::filesystem::path path, UniqueFd fd, ino_t inode,
                               OnMessage on_message)
    : path_(std::move(path)),
      fd_(std::move(fd)),
      inode_(inode),
      on_message_(std::move(on_message)) {}

HandOverServer::~HandOverServer() {
  if (source_) g_source_remove(source_);
  if (retry_) g_source_remove(retry_);
  while (!connections_.empty()) close(*connections_.begin()->second);
  // Remove the socket file only while it is still the one this instance bound.
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0 && st.st_ino == inode_) ::unlink(path_.c_str());
}

int HandOverServer::on_listen_ready(int, unsigned, void* self) {
  auto* server = static_cast<HandOverServer*>(self);
  if (server->accept_all()) return G_SOURCE_CONTINUE;
  server->source_ = 0;  // removed by returning G_SOURCE_REMOVE
  return G_SOURCE_REMOVE;
}

int HandOverServer::on_retry(void* self) {
  auto* server = static_cast<HandOverServer*>(self);
  server->retry_ = 0;  // removed by returning G_SOURCE_REMOVE
  if (!server->source_) server->watch_listener();
  return G_SOURCE_REMOVE;
}

bool HandOverServer::accept_all() {
  for (;;) {
    UniqueFd client(::accept4(fd_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!client) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return true;  // nothing more waiting
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // EMFILE, ENFILE, ENOBUFS, ENOMEM: rest, then take the queue again.
      if (!retry_) retry_ = g_timeout_add(kRetryAcceptMs, &on_retry, this);
      return false;
    }
    ucred peer{};
    socklen_t len = sizeof(peer);
    if (::getsockopt(client.get(), SOL_SOCKET, SO_PEERCRED, &peer, &len) != 0 ||
        peer.uid != ::getuid()) {
      continue;  // another user's process: closed unheard
    }
    if (connections_.size() >= kMaxConnections) close_idlest(nullptr);
    auto owned = std::make_unique<Connection>();
    Connection& c = *owned;
    c.server = this;
    c.fd = std::move(client);
    c.active = g_get_monotonic_time();
    connections_.emplace(c.fd.get(), std::move(owned));
    // A second start has mostly sent its whole message by now: answer it at once.
    if (!serve(c)) {
      close(c);
      continue;
    }
    c.watch = g_unix_fd_add(c.fd.get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
                            reinterpret_cast<GUnixFDSourceFunc>(&on_connection_ready), &c);
    c.timeout = g_timeout_add(kConnectionTimeoutMs, &on_connection_timeout, &c);
  }
}

int HandOverServer::on_connection_ready(int, unsigned, void* connection) {
  auto* c = static_cast<Connection*>(connection);
  HandOverServer* server = c->server;
  if (server->serve(*c)) return G_SOURCE_CONTINUE;
  c->watch = 0;  // removed by returning G_SOURCE_REMOVE
  server->close(*c);
  return G_SOURCE_REMOVE;
}

int HandOverServer::on_connection_timeout(void* connection) {
  auto* c = static_cast<Connection*>(connection);
  c->timeout = 0;
  c->server->close(*c);
  return G_SOURCE_REMOVE;
}

bool HandOverServer::serve(Connection& c) {
  char buffer[65536];
  std::uint32_t answer = kAnswer;
  for (;;) {
    std::size_t want =
        c.have_header ? c.parsed.size - c.data.size() : kHeaderSize - c.header.size();
    if (want > sizeof(buffer)) want = sizeof(buffer);
    ssize_t n = ::recv(c.fd.get(), buffer, want, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n <= 0) return false;  // closed before the message was complete
    auto got = static_cast<std::size_t>(n);
    c.active = g_get_monotonic_time();
    while (buffered_ + got > kMaxBuffered && close_idlest(&c)) {
    }
    buffered_ += got;
    c.held += got;
    if (!c.have_header) {
      c.header.append(buffer, got);
      if (c.header.size() < kHeaderSize) continue;
      auto* raw = reinterpret_cast<const unsigned char*>(c.header.data());
      c.parsed = {get_u32(raw), get_u32(raw + 4)};
      c.have_header = true;
      if (c.parsed.size > kMaxDataSize) {
        answer = kRefused;  // answered before the rest is read, which never is
        break;
      }
      if (c.parsed.size > 0) continue;
    } else {
      c.data.append(buffer, got);
      if (c.data.size() < c.parsed.size) continue;
    }
    if (c.parsed.tag == kHandOverTag && !on_message_(std::move(c.data))) answer = kRefused;
    break;
  }
  std::string reply;
  put_u32(reply, answer);
  ::send(c.fd.get(), reply.data(), reply.size(), MSG_NOSIGNAL);
  return false;
}

bool HandOverServer::close_idlest(const Connection* keep) {
  Connection* idlest = nullptr;
  for (auto& [fd, c] : connections_) {
    if (c.get() != keep && (!idlest || c->active < idlest->active)) idlest = c.get();
  }
  if (!idlest) return false;
  close(*idlest);
  return true;
}

void HandOverServer::close(Connection& c) {
  if (c.watch) g_source_remove(c.watch);
  if (c.timeout) g_source_remove(c.timeout);
  buffered_ -= c.held;
  connections_.erase(c.fd.get());  // destroys c
}

}  // namespace marvoki::plugins::single_instance
