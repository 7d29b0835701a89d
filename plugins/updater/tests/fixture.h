#pragma once
// Test material made at test time: minisign keys and signatures (by the minisign tool), an
// "installer" script that records its arguments, a self-signed certificate for 127.0.0.1 and a
// loopback HTTPS server.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace marvoki::plugins::updater::testing {

std::string run(const std::string& command);  // throws when the command fails
std::string read_text(const std::filesystem::path& file);
std::string base64(const std::string& bytes);

struct KeyPair {
  std::filesystem::path pub, sec;
  std::string pubkey_setting() const { return base64(read_text(pub)); }
};

class Material {
 public:
  explicit Material(const std::filesystem::path& dir);
  KeyPair make_key(const std::string& name) const;
  // The .minisig text of file, signed with key (prehashed unless legacy).
  std::string sign(const std::filesystem::path& file, const KeyPair& key,
                   bool legacy = false) const;

  std::filesystem::path dir;
  std::filesystem::path installer;  // the script
  std::filesystem::path marker;     // written with the script's arguments when it runs
  std::filesystem::path cert, key;
};

// An HTTPS server on 127.0.0.1 with a port of its own, answering set paths with set bodies, or
// with bodies that never end.
class Server {
 public:
  Server(const std::filesystem::path& cert, const std::filesystem::path& key);
  ~Server();
  void answer(const std::string& path, std::string body, int status = 200);
  // Answers path with 200 and a body that sends `chunk` every `every`, without end, until
  // stop_dripping().
  void drip(const std::string& path, std::string chunk, std::chrono::milliseconds every);
  void stop_dripping();                           // every dripping answer breaks off
  std::size_t requests(const std::string& path);  // how many requests for path have come
  std::string url(const std::string& path) const;

 private:
  struct Drip {
    std::string chunk;
    std::chrono::milliseconds every;
  };
  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> answers_;
  std::map<std::string, Drip> drips_;
  std::map<std::string, std::size_t> requests_;
  std::atomic<bool> stop_dripping_{false};
};

}  // namespace marvoki::plugins::updater::testing
