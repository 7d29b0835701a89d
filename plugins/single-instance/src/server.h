#pragma once
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "unix_socket.h"

namespace marvoki::plugins::single_instance {

// The running instance's end of the hand-over: a listening Unix domain socket watched from the
// default GLib main context, so every message is handled on the main thread. Only processes of
// the same user are heard; each connection carries one message, is answered with 1 and closed.
// A few connections are served at once; the others wait in the socket's queue, never dropped.
class HandOverServer {
 public:
  // Called on the main thread with the data of each hand-over message (tag 1542).
  using OnMessage = std::function<void(std::string data)>;

  // Binds the socket (removing a stale file left by a crashed instance) and starts watching it.
  // Nothing when the socket cannot be made.
  static std::unique_ptr<HandOverServer> start(const std::filesystem::path& path,
                                               OnMessage on_message);
  ~HandOverServer();  // stops watching, closes every connection and removes the socket file

  HandOverServer(const HandOverServer&) = delete;
  HandOverServer& operator=(const HandOverServer&) = delete;

 private:
  struct Connection;
  HandOverServer(std::filesystem::path path, UniqueFd fd, ino_t inode, OnMessage on_message);
  static int on_listen_ready(int fd, unsigned condition, void* self);
  static int on_connection_ready(int fd, unsigned condition, void* connection);
  static int on_connection_timeout(void* connection);
  static int on_retry(void* self);
  void watch_listener();
  // Takes the waiting connections; false when it stopped because enough are in service.
  bool accept_all();
  // Reads what is there; true while the connection stays open.
  bool serve(Connection& c);
  void close(Connection& c);

  std::filesystem::path path_;
  UniqueFd fd_;
  ino_t inode_;
  OnMessage on_message_;
  unsigned source_ = 0;  // the listener's watch; 0 while enough connections are in service
  unsigned retry_ = 0;   // a pause after accept failed for want of resources
  bool closing_ = false;
  std::map<int, std::unique_ptr<Connection>> connections_;
};

}  // namespace marvoki::plugins::single_instance
