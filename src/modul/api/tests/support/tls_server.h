#pragma once
// A small HTTPS server on loopback that answers each request with raw bytes chosen by the test,
// so that replies can be cut off, stalled or shaped in ways a full server would not allow.
#include <openssl/ssl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "pki.h"

namespace api_test {

struct ReceivedRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;

  std::size_t count(const std::string& name) const;
  std::optional<std::string> header(const std::string& name) const;
};

struct RawReply {
  std::string bytes;  // written as they are
  // Then further pieces, asked for until it gives none, the client goes away or the server stops.
  std::function<std::optional<std::string>()> more;
  // Close: the server closes the connection; Drop: closes it without TLS's close_notify, as a
  // connection that breaks does; Stall: keeps it open, silent, until it stops; AwaitClose: waits
  // for the client to close it (see TlsServer::client_closed_within).
  enum class End { Close, Drop, Stall, AwaitClose } end = End::Close;
};

inline RawReply raw(std::string bytes, RawReply::End end = RawReply::End::Close) {
  RawReply reply;
  reply.bytes = std::move(bytes);
  reply.end = end;
  return reply;
}

// Builds an HTTP/1.1 reply with Content-Length and Connection: close.
RawReply http_reply(int status, const std::string& body = "",
                    const std::vector<std::pair<std::string, std::string>>& headers = {});

class TlsServer {
 public:
  using Handler = std::function<RawReply(const ReceivedRequest&)>;
  enum class Mode { Tls, SilentTcp };  // SilentTcp accepts and never speaks

  TlsServer(const Identity& identity, Handler handler, Mode mode = Mode::Tls);
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  std::uint16_t port() const { return port_; }
  std::string origin() const;  // "https://127.0.0.1:<port>"
  std::vector<ReceivedRequest> requests() const;
  std::size_t bytes_sent() const { return bytes_sent_; }  // of every reply so far
  // True when a client closes a connection whose reply ended with End::AwaitClose within `limit`.
  bool client_closed_within(std::chrono::milliseconds limit);

 private:
  void accept_loop();
  void serve(int socket);
  void wait_for_stop();
  bool write_all(SSL* ssl, const std::string& bytes);  // false once the client is gone

  Handler handler_;
  Mode mode_;
  SSL_CTX* context_ = nullptr;
  int listener_ = -1;
  int stop_pipe_[2] = {-1, -1};
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> bytes_sent_{0};
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::vector<ReceivedRequest> requests_;
  std::condition_variable client_closed_;
  std::size_t client_closes_ = 0;  // under mutex_
};

}  // namespace api_test
