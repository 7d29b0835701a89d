#pragma once
// Test material made at test time: minisign keys and signatures (by the minisign tool), an
// "installer" script that records its arguments, a self-signed certificate for 127.0.0.1, a
// loopback HTTPS server, and an application that ends as the program does.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "shell/testing/fake_app.h"
#include "shell/testing/file_text.h"
#include "shell/testing/temp_folder.h"

namespace marvoki::plugins::updater::testing {

std::string run(const std::string& command);  // throws when the command fails
using shell::testing::read_text;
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

// What a suite signs with: a temporary folder, the material made in it and two keys, "own" (the
// one the updater trusts) and "foreign".
struct SuiteMaterial {
  explicit SuiteMaterial(std::string_view prefix)
      : temp(prefix),
        material(temp.path()),
        own(material.make_key("own")),
        foreign(material.make_key("foreign")) {}

  shell::testing::TempFolder temp;
  Material material;
  KeyPair own, foreign;
};

// The fixture base of a suite that signs: one SuiteMaterial for all of the suite's tests, made by
// the suite's SetUpTestSuite with make_suite_material and removed after its last test.
class SigningSuite : public ::testing::Test {
 protected:
  static void make_suite_material(std::string_view prefix) {
    suite_ = std::make_unique<SuiteMaterial>(prefix);
  }
  static void TearDownTestSuite() { suite_.reset(); }

  static const std::filesystem::path& dir() { return suite_->temp.path(); }
  static const Material& material() { return suite_->material; }
  static const KeyPair& own() { return suite_->own; }
  static const KeyPair& foreign() { return suite_->foreign; }

 private:
  static inline std::unique_ptr<SuiteMaterial> suite_;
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

// A test application that ends as the program does before any part of it is destroyed: the
// plugins' exit hooks run, then the tasks still queued or running finish (a task may use the app
// to its end, as an install that answers and then ends the program does).
class ProgramApp final : public shell::testing::FakeApp {
 public:
  using FakeApp::FakeApp;
  ~ProgramApp() override;
};

}  // namespace marvoki::plugins::updater::testing
