#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <mutex>

#include "detached.h"
#include "fetch.h"
#include "manifest.h"
#include "minisign.h"
#include "plugins/updater.h"
#include "sealed_file.h"
#include "shell/app.h"
#include "shell/curl_loop.h"
#include "shell/invocation.h"
#include "shell/worker_call.h"
#include "updater.h"

namespace marvoki::plugins::updater {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxManifestBytes = 1u << 20;
// The installer is held in memory until it runs.
constexpr std::size_t kMaxDownloadBytes = std::size_t{256} << 20;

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

// An offered update, held by the page by its rid; keeps the verified installer until it runs.
class Update final : public shell::Resource {
 public:
  Update(Release release, std::string pubkey)
      : release(std::move(release)), pubkey(std::move(pubkey)) {}
  const Release release;
  const std::string pubkey;
  std::mutex mutex;
  bool downloading = false;
  std::shared_ptr<SealedFile> installer;  // set once the download has verified
};

// One download on its way: where its bytes go and the check they must pass.
struct Download {
  explicit Download(const Update& update)
      : verification(parse_public_key(update.pubkey), parse_signature(update.release.signature)) {}
  Verification verification;
  std::shared_ptr<SealedFile> file = std::make_shared<SealedFile>();
  bool stored = true;
};

// The call's resolver: it travels through the transfer loop and the pool.
using Answer = shell::SharedResolver;
// What follows a download, on a worker: with an empty text when the installer is verified, else
// with the reason.
using AfterDownload = std::function<void(const std::string& error)>;

// A name for the installer (its argv[0]) from the last part of its address.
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

// Ends a download on a worker: the content is sealed first and then checked, so what passes is
// what will run. Gives the reason when it does not pass.
std::string finish_download(Update& update, Download& download, const FetchResult& r) {
  std::lock_guard lock(update.mutex);
  update.downloading = false;
  if (!download.stored) return "updater: the update cannot be stored";
  if (!r.ok) return "updater: the update cannot be downloaded: " + r.error;
  if (r.status < 200 || r.status >= 300) {
    return "updater: the update server answered " + std::to_string(r.status);
  }
  Verification& v = download.verification;
  if (!download.file->seal() ||
      !download.file->read([&v](const char* d, std::size_t n) { v.update(d, n); })) {
    return "updater: the update cannot be stored";
  }
  if (!v.finish()) return "updater: the update's signature does not match its content";
  update.installer = std::move(download.file);
  return {};
}

class Plugin final : public shell::Plugin {
 public:
  explicit Plugin(Options options) : options_(std::move(options)) {}

  std::string name() const override { return "updater"; }

  // The program is ending: no transfer of this plugin goes on, and the calls that wait on one are
  // answered by their dropped resolvers.
  void on_exit(shell::App&) override { transfers_.stop(); }

  // Every transfer runs on the plugin's transfer loop and what follows it on a worker, so a slow
  // update server holds no worker.
  bool invoke(shell::App& app, shell::Invocation& call) override {
    if (call.name == "check") {
      auto config = std::make_shared<const Config>(read_config(app));
      check_from(app, shell::take_resolver(call), config, 0,
                 "updater: no update endpoint answered");
      return true;
    }
    const bool and_install = call.name == "download_and_install";
    if (!and_install && call.name != "download" && call.name != "install") return false;
    auto update = find(app, call);
    Answer answer = shell::take_resolver(call);
    try {
      if (call.name == "install") {
        app.workers().spawn([this, &app, update, answer] { install(app, *update, answer); });
        return true;
      }
      download(app, update, [this, &app, update, answer, and_install](const std::string& error) {
        if (!error.empty()) {
          answer->reject(error);
        } else if (and_install) {
          install(app, *update, answer);
        } else {
          answer->resolve(nullptr);
        }
      });
    } catch (const std::exception& e) {
      answer->reject(e.what());
    }
    return true;
  }

 private:
  std::shared_ptr<Update> find(shell::App& app, shell::Invocation& call) {
    const shell::Json& rid = call.arg("rid");
    if (!rid.is_number_unsigned()) {
      throw shell::ArgumentError(call.argument_error("rid", "expected a resource id"));
    }
    auto update = app.resources().get_as<Update>(rid.get<std::uint32_t>());
    if (!update) throw std::runtime_error("updater: no update with this resource id");
    return update;
  }

  FetchOptions fetch_options(std::size_t max_bytes, std::chrono::milliseconds time_limit) const {
    const Limits& l = options_.limits;
    return {options_.trusted_roots, max_bytes, time_limit, l.min_rate, l.slow_for};
  }

  // Asks the endpoints in turn, from `index` on, until one answers.
  void check_from(shell::App& app, Answer answer, std::shared_ptr<const Config> config,
                  std::size_t index, std::string last_error) {
    if (index == config->endpoints.size()) {
      answer->reject(last_error);
      return;
    }
    auto body = std::make_shared<std::string>();
    https_get(
        transfers_, config->endpoints[index],
        fetch_options(kMaxManifestBytes, options_.limits.manifest_time),
        [body](const char* d, std::size_t n) {
          body->append(d, n);
          return true;
        },
        [this, &app, answer, config, index, body](FetchResult r) {
          app.workers().spawn([this, &app, answer, config, index, body, r] {
            if (!r.ok) {
              check_from(app, answer, config, index + 1,
                         "updater: the update manifest cannot be fetched: " + r.error);
            } else if (r.status == 204) {
              answer->resolve(nullptr);  // the server has nothing to offer
            } else if (r.status < 200 || r.status >= 300) {
              check_from(app, answer, config, index + 1,
                         "updater: the update server answered " + std::to_string(r.status));
            } else {
              shell::answer_from(*answer, [&] { return offer(app, *config, *body); });
            }
          });
        });
  }

  // The page's view of what a manifest offers: null when it is not newer than this program.
  shell::Json offer(shell::App& app, const Config& config, const std::string& body) {
    Release release = parse_manifest(body, options_.target);
    shell::SemVer current = shell::SemVer::parse(app.context().identity.version);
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

  // Downloads the installer into a sealed file, then `then` runs on a worker. A download already
  // verified is not fetched again; the signature is read before anything is fetched.
  void download(shell::App& app, const std::shared_ptr<Update>& update, AfterDownload then) {
    std::unique_lock lock(update->mutex);
    if (update->installer) {
      lock.unlock();
      app.workers().spawn([then] { then({}); });
      return;
    }
    if (update->downloading) {
      throw std::runtime_error("updater: the update is already being downloaded");
    }
    auto d = std::make_shared<Download>(*update);
    update->downloading = true;
    lock.unlock();
    https_get(
        transfers_, update->release.url,
        fetch_options(kMaxDownloadBytes, options_.limits.download_time),
        [d](const char* data, std::size_t n) {
          d->stored = d->file->append(data, n);
          return d->stored;
        },
        [&app, update, d, then](FetchResult r) {
          app.workers().spawn([update, d, then, r] { then(finish_download(*update, *d, r)); });
        });
  }

  // Starts the verified installer detached, in its passive mode and told to start the program
  // again, answers the call and has the program end with code 0.
  void install(shell::App& app, Update& update, const Answer& answer) {
    if (shell::answer_from(*answer, [&] { start_installer(update); })) app.exit(0);
  }

  void start_installer(Update& update) {
    std::lock_guard lock(update.mutex);
    if (!update.installer) throw std::runtime_error("updater: the update has not been downloaded");
    if (installing_.exchange(true)) {
      throw std::runtime_error("updater: an update is already installing");
    }
    try {
      start_detached(update.installer->fd(), {installer_name(update.release.url), "--passive",
                                              "--relaunch", program_path()});
    } catch (...) {
      // Nothing ran: drop the download so repeated passes do not pile up installers.
      update.installer.reset();
      installing_ = false;
      throw;
    }
  }

  Options options_;
  std::atomic<bool> installing_{false};
  // Last, so that it ends first: the completions of its transfers use this plugin and the app.
  shell::CurlLoop transfers_{
      {.thread_name = "update-transfer", .multiplex = true, .before_wait = {}}};
};

}  // namespace

std::unique_ptr<shell::Plugin> make_plugin(Options options) {
  return std::make_unique<Plugin>(std::move(options));
}

}  // namespace marvoki::plugins::updater
