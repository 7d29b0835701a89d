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
// the same user are heard; each connection carries one message, is answered (1 taken, 0 refused)
// and closed. Every connection is taken from the queue at once and read as its bytes come, so a
// second start never waits behind connections that stalled: when too many are open, or they hold
// too many bytes, the one idle longest is closed unanswered (its sender may try again).
class HandOverServer {
 public:
  // Called on the main thread with the data of each hand-over message (tag 1542); false refuses
  // the message.
  using OnMessage = std::function<bool(std::string data)>;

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
  // Takes the waiting connections; false when accept failed for want of resources.
  bool accept_all();
  // Reads what is there; true while the connection stays open.
  bool serve(Connection& c);
  // Closes the connection idle longest other than `keep`; false when there is none.
  bool close_idlest(const Connection* keep);
  void close(Connection& c);

  std::filesystem::path path_;
  UniqueFd fd_;
  ino_t inode_;
  OnMessage on_message_;
  unsigned source_ = 0;       // the listener's watch; 0 during a pause after accept failed
  unsigned retry_ = 0;        // that pause
  std::size_t buffered_ = 0;  // bytes held by the open connections
  std::map<int, std::unique_ptr<Connection>> connections_;
};

}  // namespace marvoki::plugins::single_instance
