/*
 * Makes test material at test time with the openssl and minisign tools, and serves it from a
 * loopback HTTPS server. Every tool call goes through run, so Material's constructor, make_key and
 * sign either leave their files in dir or throw with the tool's own output. Server keeps three
 * maps under one mutex: fixed answers, endless drips and request counts per path. Tests write them
 * from their own threads while the handler reads them on the server's pool threads. ProgramApp's
 * destructor runs the exit hooks before it waits for tasks, in the order the program ends in.
 */
#include "fixture.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace marvoki::plugins::updater::testing {

namespace fs = std::filesystem;

std::string run(const std::string& command) {
  // Folding stderr into the captured text means a failing openssl or minisign call throws with the
  // tool's own reason.
  std::string full = command + " 2>&1";
  FILE* pipe = popen(full.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  char buffer[512];
  while (std::size_t n = fread(buffer, 1, sizeof(buffer), pipe)) out.append(buffer, n);
  // pclose gives the command's wait status, so any nonzero exit throws with everything the command
  // printed.
  if (pclose(pipe) != 0) throw std::runtime_error(command + " failed: " + out);
  return out;
}

std::string base64(const std::string& bytes) {
  // The encoded length counts a terminating NUL; for 5 input bytes it is 8 characters plus 1,
  // which is why one byte is dropped below.
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating zero
  return out;
}

Material::Material(const fs::path& d) : dir(d) {
  installer = dir / "marvoki-installer.sh";
  marker = dir / "installer-ran";
  // The script writes its arguments as one line into marker, which lets tests see both that it ran
  // and how it was called; the temporary stream is flushed when the statement ends.
  std::ofstream(installer) << "#!/bin/sh\nprintf '%s\\n' \"$*\" > '" << marker.string() << "'\n";
  cert = dir / "server.crt";
  key = dir / "server.key";
  run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
      " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout '" +
      key.string() + "' -out '" + cert.string() + "'");
}

KeyPair Material::make_key(const std::string& name) const {
  KeyPair k{dir / (name + ".pub"), dir / (name + ".key")};
  // -W makes the secret key password-free so signing needs no prompt, and -f overwrites an
  // existing pair of the same name.
  run("minisign -G -f -W -p '" + k.pub.string() + "' -s '" + k.sec.string() + "'");
  return k;
}

std::string Material::sign(const fs::path& file, const KeyPair& k, bool legacy) const {
  fs::path sig = dir / "last.minisig";
  // Each signature goes to the same last.minisig and is read back at once. The trusted comment is
  // fixed, and tests look for its exact text to alter it.
  run(std::string("minisign -S ") + (legacy ? "-l " : "") + "-s '" + k.sec.string() + "' -m '" +
      file.string() + "' -x '" + sig.string() + "' -t 'marvoki 0.5.0'");
  return read_text(sig);
}

Server::Server(const fs::path& cert, const fs::path& key) : server_(cert.c_str(), key.c_str()) {
  // A thread for each of many stalled downloads at once.
  server_.new_task_queue = [] { return new httplib::ThreadPool(160); };
  // One catch-all route counts every request before it picks an answer: a drip on the path wins
  // over a set answer, and with neither the answer is 404.
  server_.Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex_);
    ++requests_[req.path];
    if (auto d = drips_.find(req.path); d != drips_.end()) {
      // The declared length of 2^40 bytes means the client never sees the body end. The provider
      // sleeps, writes one chunk, and ends the response once stop_dripping_ is set. It works on a
      // copy of the Drip, so clearing drips_ does not affect a running drip.
      res.set_content_provider(
          std::size_t{1} << 40, "application/octet-stream",
          [this, drip = d->second](std::size_t, std::size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(drip.every);
            return !stop_dripping_ && sink.write(drip.chunk.data(), drip.chunk.size());
          });
      return;
    }
    auto it = answers_.find(req.path);
    if (it == answers_.end()) {
      res.status = 404;
      return;
    }
    res.status = it->second.first;
    // A 204 answer carries no body.
    if (res.status != 204) res.set_content(it->second.second, "application/octet-stream");
  });
  // Binding to any free port on loopback only lets each Server have its own port. The loop below
  // waits until the server listens, so url() can be used as soon as the constructor returns.
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind the test server");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

Server::~Server() {
  // Stopping drips first lets the provider callbacks return false, so the pool threads can end
  // before stop and join.
  stop_dripping();
  server_.stop();
  thread_.join();
}

void Server::answer(const std::string& path, std::string body, int status) {
  std::lock_guard lock(mutex_);
  answers_[path] = {status, std::move(body)};
}

void Server::drip(const std::string& path, std::string chunk, std::chrono::milliseconds every) {
  std::lock_guard lock(mutex_);
  drips_[path] = {std::move(chunk), every};
  // The flag is reset so that a server kept for the whole suite drips again after an earlier
  // stop_dripping.
  stop_dripping_ = false;
}

void Server::stop_dripping() {
  std::lock_guard lock(mutex_);
  stop_dripping_ = true;
  // With drips_ cleared, later requests for those paths fall through to answers_ or 404; a running
  // drip ends at its next wake, up to `every` later.
  drips_.clear();
}

std::size_t Server::requests(const std::string& path) {
  std::lock_guard lock(mutex_);
  // operator[] inserts a zero count for an unseen path, which is why this method is not const.
  return requests_[path];
}

std::string Server::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

ProgramApp::~ProgramApp() {
  run_exit_hooks();
  // A task still running after 30 s only records a failure; the app is destroyed anyway.
  if (!stop_tasks(std::chrono::seconds(30))) ADD_FAILURE() << "a task outlived its app by 30 s";
}

}  // namespace marvoki::plugins::updater::testing
