#include "tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace api_test {

namespace {

constexpr int kReadTimeoutSeconds = 10;

std::string lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string trimmed(const std::string& text) {
  auto begin = text.find_first_not_of(" \t");
  auto end = text.find_last_not_of(" \t\r");
  // An all-blank line gives an empty string; otherwise a trailing carriage return is dropped too,
  // e.g. " 42\r" yields "42".
  return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

// Reads one request (headers, then a Content-Length body); false when the peer goes away.
bool read_request(SSL* ssl, ReceivedRequest& request) {
  std::string data;
  char buffer[4096];
  std::size_t header_end;
  while ((header_end = data.find("\r\n\r\n")) == std::string::npos) {
    int n = SSL_read(ssl, buffer, sizeof buffer);
    if (n <= 0) return false;
    data.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t line_end = data.find("\r\n");
  std::string request_line = data.substr(0, line_end);
  auto space = request_line.find(' ');
  request.method = request_line.substr(0, space);
  // The target is the text between the first and last space, e.g. "GET /v1/x HTTP/1.1" gives
  // "/v1/x".
  request.target = request_line.substr(space + 1, request_line.rfind(' ') - space - 1);
  std::size_t content_length = 0;
  // Header names are lower-cased here, so count and header must be asked with lower-case names.
  for (std::size_t pos = line_end + 2; pos < header_end;) {
    std::size_t next = data.find("\r\n", pos);
    std::string line = data.substr(pos, next - pos);
    auto colon = line.find(':');
    std::string name = lower(line.substr(0, colon));
    std::string value = colon == std::string::npos ? "" : trimmed(line.substr(colon + 1));
    if (name == "content-length") content_length = std::stoul(value);
    request.headers.emplace_back(name, value);
    pos = next + 2;
  }
  request.body = data.substr(header_end + 4);
  // Without Content-Length, content_length stays 0 and the body is whatever arrived after the
  // headers.
  while (request.body.size() < content_length) {
    int n = SSL_read(ssl, buffer, sizeof buffer);
    if (n <= 0) return false;
    request.body.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::size_t ReceivedRequest::count(const std::string& name) const {
  std::size_t n = 0;
  for (const auto& header : headers) n += header.first == name;
  return n;
}

std::optional<std::string> ReceivedRequest::header(const std::string& name) const {
  for (const auto& header : headers) {
    if (header.first == name) return header.second;
  }
  return std::nullopt;
}

RawReply http_reply(int status, const std::string& body,
                    const std::vector<std::pair<std::string, std::string>>& headers) {
  std::string bytes = "HTTP/1.1 " + std::to_string(status) + " Test\r\n";
  for (const auto& [name, value] : headers) bytes += name + ": " + value + "\r\n";
  // The length counts the body alone, e.g. "ok" gives Content-Length: 2.
  bytes += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
  return raw(bytes + body);
}

TlsServer::TlsServer(const Identity& identity, Handler handler, Mode mode)
    : handler_(std::move(handler)), mode_(mode) {
  // Writes to a client that has gone away then fail with an error instead of ending the test
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  context_ = SSL_CTX_new(TLS_server_method());
  if (!context_ || SSL_CTX_use_certificate(context_, identity.certificate.get()) != 1 ||
      SSL_CTX_use_PrivateKey(context_, identity.key.get()) != 1) {
    throw std::runtime_error("test server: TLS context");
  }
  listener_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname reads back into address.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(listener_, 256) != 0 ||
      getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
      pipe(stop_pipe_) != 0) {
    throw std::runtime_error("test server: listening socket");
  }
  port_ = ntohs(address.sin_port);
  acceptor_ = std::thread([this] { accept_loop(); });
}

TlsServer::~TlsServer() {
  stopping_ = true;
  (void)!write(stop_pipe_[1], "x", 1);
  acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (auto& t : connections) t.join();
  close(listener_);
  close(stop_pipe_[0]);
  close(stop_pipe_[1]);
  SSL_CTX_free(context_);
}

std::string TlsServer::origin() const {
  return "https://127.0.0.1:" + std::to_string(port_);
}

std::vector<ReceivedRequest> TlsServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool TlsServer::client_closed_within(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return client_closed_.wait_for(lock, limit, [this] { return client_closes_ > 0; });
}

void TlsServer::accept_loop() {
  while (!stopping_) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    // Stops once the stop pipe is readable, even if a connection is also pending.
    if (poll(fds, 2, -1) <= 0 || (fds[1].revents & POLLIN)) break;
    int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, client] { serve(client); });
  }
}

bool TlsServer::write_all(SSL* ssl, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    int n = SSL_write(ssl, bytes.data() + written, static_cast<int>(bytes.size() - written));
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
    bytes_sent_ += static_cast<std::size_t>(n);
  }
  return true;
}

void TlsServer::wait_for_stop() {
  pollfd fd{stop_pipe_[0], POLLIN, 0};
  while (!stopping_) poll(&fd, 1, 100);
}

void TlsServer::serve(int socket) {
  // Bounds each blocking read and write at 10 seconds.
  timeval timeout{kReadTimeoutSeconds, 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  if (mode_ == Mode::SilentTcp) {
    wait_for_stop();
    close(socket);
    return;
  }
  SSL* ssl = SSL_new(context_);
  SSL_set_fd(ssl, socket);
  ReceivedRequest request;
  if (SSL_accept(ssl) == 1 && read_request(ssl, request)) {
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    // The request is recorded before the handler runs, so requests() shows it even when the reply
    // is cut short.
    RawReply reply = handler_(request);
    bool open = write_all(ssl, reply.bytes);
    while (open && reply.more && !stopping_) {
      std::optional<std::string> piece = reply.more();
      if (!piece) break;
      open = write_all(ssl, *piece);
    }
    if (open && reply.end == RawReply::End::Stall) wait_for_stop();
    // Reads and discards until the client closes or a read fails, then counts the close and wakes
    // client_closed_within.
    if (open && reply.end == RawReply::End::AwaitClose) {
      char byte;
      while (SSL_read(ssl, &byte, 1) > 0) {
      }
      std::lock_guard lock(mutex_);
      ++client_closes_;
      client_closed_.notify_all();
    }
    // Drop skips close_notify, so the client sees the end as a broken connection.
    if (reply.end != RawReply::End::Drop) SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  close(socket);
}

}  // namespace api_test
