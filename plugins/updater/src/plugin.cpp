#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include "detached.h"
#include "fetch.h"
#include "manifest.h"
#include "minisign.h"
#include "plugins/updater.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "updater.h"

namespace marvoki::plugins::updater {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxManifestBytes = 1u << 20;
constexpr std::size_t kMaxDownloadBytes = std::size_t{1} << 30;
constexpr std::chrono::seconds kManifestTimeout{30};

struct Config {
  std::vector<std::string> endpoints;
  std::string pubkey;
};

Config read_config(const shell::App& app) {
  const shell::Json& plugins = app.context().plugins;
  auto it = plugins.find("updater");
  if (it == plugins.end() || !it->is_object()) throw std::runtime_error("updater: not configured");
  Config c;
  if (auto e = it->find("endpoints"); e != it->end() && e->is_array()) {
    for (const auto& url : *e) {
      if (url.is_string()) c.endpoints.push_back(url.get<std::string>());
    }
  }
  if (auto k = it->find("pubkey"); k != it->end() && k->is_string())
    c.pubkey = k->get<std::string>();
  if (c.endpoints.empty()) throw std::runtime_error("updater: no update endpoint is configured");
  if (c.pubkey.empty()) throw std::runtime_error("updater: no update public key is configured");
  return c;
}

// An offered update, held by the page by its rid; keeps the verified download until it runs.
class Update final : public shell::Resource {
 public:
  Update(Release release, std::string pubkey)
      : release(std::move(release)), pubkey(std::move(pubkey)) {}
  ~Update() override {
    std::lock_guard lock(mutex);
    if (!installed && !folder.empty()) {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  }
  const Release release;
  const std::string pubkey;
  std::mutex mutex;  // one download or install at a time
  fs::path folder;
  fs::path file;  // set once the download has verified
  bool installed = false;
};

// A fresh private folder for one download.
fs::path make_download_folder(const shell::Paths& paths) {
  fs::path base = (paths.cache.empty() ? paths.temp : paths.cache) / "updates";
  std::error_code ec;
  fs::create_directories(base, ec);
  std::string pattern = (base / "XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("updater: cannot make a download folder");
  return pattern;
}

// A file name for the installer from the last part of its address.
std::string installer_name(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  std::string last = path.substr(path.find_last_of('/') + 1);
  std::string name;
  for (char c : last) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '.' || c == '_' || c == '-';
    name.push_back(plain ? c : '_');
  }
  if (name.empty() || name[0] == '.' || name[0] == '-') name = "installer" + name;
  return name;
}

std::string program_path() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

class Plugin final : public shell::Plugin {
 public:
  explicit Plugin(Options options) : options_(std::move(options)) {}

  std::string name() const override { return "updater"; }

  bool invoke(shell::App& app, shell::Invocation& call) override {
    if (call.name == "check") {
      run(app, call, [this](shell::App& a, shell::Invocation&) { return check(a); });
    } else if (call.name == "download") {
      auto update = find(app, call);
      run(app, call, [this, update](shell::App& a, shell::Invocation&) {
        download(a, *update);
        return shell::Json(nullptr);
      });
    } else if (call.name == "install") {
      auto update = find(app, call);
      run(app, call, [this, update](shell::App& a, shell::Invocation&) {
        install(a, *update);
        return shell::Json(nullptr);
      });
    } else if (call.name == "download_and_install") {
      auto update = find(app, call);
      run(app, call, [this, update](shell::App& a, shell::Invocation&) {
        download(a, *update);
        install(a, *update);
        return shell::Json(nullptr);
      });
    } else {
      return false;
    }
    return true;
  }

 private:
  using Work = std::function<shell::Json(shell::App&, shell::Invocation&)>;

  // Runs work on a worker and answers with its value or its error. An install that succeeded
  // ends the program once the call is answered.
  void run(shell::App& app, shell::Invocation& call, Work work) {
    auto owned = std::make_shared<shell::Invocation>(std::move(call));
    app.workers().spawn([&app, owned, work = std::move(work), this] {
      try {
        shell::Json value = work(app, *owned);
        owned->resolver.resolve(std::move(value));
        if (exit_requested_.load()) app.exit(0);
      } catch (const std::exception& e) {
        owned->resolver.reject(e.what());
      }
    });
  }

  std::shared_ptr<Update> find(shell::App& app, shell::Invocation& call) {
    const shell::Json& rid = call.arg("rid");
    if (!rid.is_number_unsigned()) {
      throw shell::ArgumentError(call.argument_error("rid", "expected a resource id"));
    }
    auto update = app.resources().get_as<Update>(rid.get<std::uint32_t>());
    if (!update) throw std::runtime_error("updater: no update with this resource id");
    return update;
  }

  shell::Json check(shell::App& app) {
    Config config = read_config(app);
    shell::SemVer current = shell::SemVer::parse(app.context().identity.version);
    std::string last_error = "updater: no update endpoint answered";
    for (const auto& endpoint : config.endpoints) {
      std::string body;
      FetchOptions fo{options_.trusted_roots, kMaxManifestBytes, kManifestTimeout};
      auto r = https_get(endpoint, fo, [&body](const char* d, std::size_t n) {
        body.append(d, n);
        return true;
      });
      if (!r.ok) {
        last_error = "updater: the update manifest cannot be fetched: " + r.error;
        continue;
      }
      if (r.status == 204) return nullptr;  // the server has nothing to offer
      if (r.status < 200 || r.status >= 300) {
        last_error = "updater: the update server answered " + std::to_string(r.status);
        continue;
      }
      Release release = parse_manifest(body, options_.target);
      if (release.semver.compare(current) <= 0) return nullptr;
      shell::Json answer = {{"currentVersion", app.context().identity.version},
                            {"version", release.version},
                            {"rawJson", release.raw}};
      if (release.pub_date) answer["date"] = *release.pub_date;
      if (release.notes) answer["body"] = *release.notes;
      answer["rid"] =
          app.resources().add(std::make_shared<Update>(std::move(release), config.pubkey));
      return answer;
    }
    throw std::runtime_error(last_error);
  }

  // Downloads the installer into a private folder, verifying its signature as it arrives. The
  // file is kept only when the signature holds.
  void download(shell::App& app, Update& update) {
    std::lock_guard lock(update.mutex);
    if (!update.file.empty()) return;
    PublicKey key = parse_public_key(update.pubkey);
    Verification verification(key, parse_signature(update.release.signature));

    fs::path folder = make_download_folder(app.paths());
    fs::path file = folder / installer_name(update.release.url);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    bool written = fd >= 0;
    FetchOptions fo{options_.trusted_roots, kMaxDownloadBytes, std::chrono::seconds(0)};
    FetchResult r =
        written ? https_get(update.release.url, fo,
                            [&](const char* d, std::size_t n) {
                              verification.update(d, n);
                              written = written && ::write(fd, d, n) == static_cast<ssize_t>(n);
                              return written;
                            })
                : FetchResult{};
    bool verified = written && r.ok && r.status >= 200 && r.status < 300 && verification.finish();
    if (verified) verified = ::fchmod(fd, 0700) == 0 && ::fsync(fd) == 0;
    if (fd >= 0) verified = ::close(fd) == 0 && verified;
    if (!verified) {
      std::error_code ec;
      fs::remove_all(folder, ec);
      if (!written) throw std::runtime_error("updater: the update cannot be stored");
      if (!r.ok) throw std::runtime_error("updater: the update cannot be downloaded: " + r.error);
      if (r.status < 200 || r.status >= 300) {
        throw std::runtime_error("updater: the update server answered " + std::to_string(r.status));
      }
      throw std::runtime_error("updater: the update's signature does not match its content");
    }
    update.folder = folder;
    update.file = file;
  }

  // Starts the verified installer detached, in its passive mode and told to start the program
  // again, then has the program end with code 0.
  void install(shell::App&, Update& update) {
    std::lock_guard lock(update.mutex);
    if (update.file.empty())
      throw std::runtime_error("updater: the update has not been downloaded");
    if (installing_.exchange(true))
      throw std::runtime_error("updater: an update is already installing");
    try {
      start_detached(update.file,
                     {update.file.string(), "--passive", "--relaunch", program_path()});
    } catch (...) {
      // Nothing ran: drop the download so repeated passes do not pile up installers.
      std::error_code ec;
      fs::remove_all(update.folder, ec);
      update.folder.clear();
      update.file.clear();
      installing_ = false;
      throw;
    }
    update.installed = true;
    exit_requested_ = true;
  }

  Options options_;
  std::atomic<bool> installing_{false};
  std::atomic<bool> exit_requested_{false};
};

}  // namespace

std::unique_ptr<shell::Plugin> make_plugin(Options options) {
  return std::make_unique<Plugin>(std::move(options));
}

}  // namespace marvoki::plugins::updater
