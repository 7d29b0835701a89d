#include <limits>
#include <map>
#include <mutex>

#include "plugins/secrets.h"
#include "plugins/store.h"
#include "shell/app.h"
#include "shell/invocation.h"
#include "shell/worker_call.h"
#include "store.h"
#include "store_file.h"

namespace marvoki::plugins::store {

namespace {
using shell::Json;
constexpr std::size_t kMaxKeyBytes = 1024;
constexpr std::size_t kMaxValueBytes = 1u << 20;

// Answers a call from a worker with the task's value or its error text.
template <class F>
void answer(shell::Resolver& resolver, const std::string& command, F&& task) {
  try {
    resolver.resolve(task());
  } catch (const std::invalid_argument& e) {
    resolver.reject("invalid args `value` for command `" + command + "`: " + e.what());
  } catch (const secrets::Unavailable& e) {
    resolver.reject(std::string("protected values are not available: ") + e.what());
  } catch (const std::exception& e) {
    resolver.reject(e.what());
  }
}

std::uint32_t rid_arg(const shell::Invocation& call) {
  const Json& v = call.arg("rid");
  if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
      v.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    throw shell::ArgumentError(call.argument_error("rid", "expected a resource id"));
  }
  return v.get<std::uint32_t>();
}

std::string key_arg(const shell::Invocation& call) {
  std::string key = call.string_arg("key");
  if (key.size() > kMaxKeyBytes) {
    throw shell::ArgumentError(call.argument_error("key", "longer than 1024 bytes"));
  }
  return key;
}

struct LoadOptions {
  Json defaults = Json::object();
  bool auto_save = false;
};

LoadOptions load_options(const shell::Invocation& call) {
  LoadOptions out;
  const Json* options = call.optional_arg("options");
  if (!options) return out;
  if (!options->is_object()) {
    throw shell::ArgumentError(call.argument_error("options", "expected an object"));
  }
  if (auto it = options->find("autoSave"); it != options->end() && !it->is_null()) {
    if (it->is_boolean()) {
      out.auto_save = it->get<bool>();
    } else if (it->is_number()) {
      out.auto_save = it->get<double>() > 0;  // a debounce delay: saved after every change
    } else {
      throw shell::ArgumentError(
          call.argument_error("options", "`autoSave` must be a boolean or a number"));
    }
  }
  if (auto it = options->find("defaults"); it != options->end() && !it->is_null()) {
    if (!it->is_object()) {
      throw shell::ArgumentError(call.argument_error("options", "`defaults` must be an object"));
    }
    out.defaults = *it;
  }
  return out;
}

class Plugin final : public shell::Plugin {
 public:
  explicit Plugin(secrets::Vault& vault) : vaults_{vault, secrets::run_vault()} {}

  std::string name() const override { return "store"; }

  bool invoke(shell::App& app, shell::Invocation& call) override {
    const std::string& n = call.name;
    if (n == "load") {
      load(app, call);
    } else if (n == "get_store") {
      std::filesystem::path file = resolve_path(app, call);
      on_loads(app, call, [this, &app, file] { return open_rid(app, file); });
    } else if (n == "get") {
      std::string key = key_arg(call);
      on_store(app, call, [key](Store& s) { return s.get(key); });
    } else if (n == "set") {
      std::string key = key_arg(call);
      Json value = call.arg("value");
      if (value.dump().size() > kMaxValueBytes) {
        throw shell::ArgumentError(call.argument_error("value", "larger than 1 MiB"));
      }
      // A protected value that can only be kept in memory answers "memori", so that the page can
      // tell the user that the sign-in will not be remembered.
      on_store(app, call, [key, value](Store& s) {
        return s.set(key, value) ? Json("memori") : Json(nullptr);
      });
    } else if (n == "has") {
      std::string key = key_arg(call);
      on_store(app, call, [key](Store& s) { return Json(s.has(key)); });
    } else if (n == "delete") {
      std::string key = key_arg(call);
      on_store(app, call, [key](Store& s) { return Json(s.erase(key)); });
    } else if (n == "save") {
      save(app, call);
    } else if (n == "clear") {
      on_store(app, call, [](Store& s) { return s.clear(), Json(nullptr); });
    } else if (n == "reset") {
      on_store(app, call, [](Store& s) { return s.reset(), Json(nullptr); });
    } else if (n == "reload") {
      on_store(app, call, [](Store& s) { return s.reload(), Json(nullptr); });
    } else if (n == "keys") {
      on_store(app, call, [](Store& s) { return s.keys(); });
    } else if (n == "values") {
      on_store(app, call, [](Store& s) { return s.values(); });
    } else if (n == "entries") {
      on_store(app, call, [](Store& s) { return s.entries(); });
    } else if (n == "length") {
      on_store(app, call, [](Store& s) { return Json(s.length()); });
    } else {
      return false;
    }
    return true;
  }

 private:
  // The store file that the call's `path` names inside the data folder.
  static std::filesystem::path resolve_path(shell::App& app, const shell::Invocation& call) {
    std::string path = call.string_arg("path");
    const auto& folder = app.paths().data;
    if (folder.empty()) throw std::runtime_error("the application's data folder is not known");
    try {
      return resolve_store_path(folder, path, app.paths().webview_data());
    } catch (const BadPath& e) {
      throw shell::ArgumentError(call.argument_error("path", e.what()));
    }
  }

  // The id of the store already open on this file, or null.
  Json open_rid(shell::App& app, const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    auto it = open_.find(file.string());
    if (it != open_.end() && app.resources().get_as<Store>(it->second)) return it->second;
    return nullptr;
  }

  void load(shell::App& app, shell::Invocation& call) {
    std::filesystem::path file = resolve_path(app, call);
    LoadOptions options = load_options(call);
    // The pool is taken here, on the main thread: a load still queued at exit can finish.
    on_loads(app, call, [this, &app, &pool = app.workers(), file, options]() -> Json {
      if (Json rid = open_rid(app, file); !rid.is_null()) return rid;
      auto store =
          std::make_shared<Store>(file, options.defaults, options.auto_save, vaults_, pool);
      remove_stale_temporaries(file);
      store->reload();
      std::uint32_t rid = app.resources().add(store);
      std::lock_guard lock(mutex_);
      open_[file.string()] = rid;
      return rid;
    });
  }

  // Loads and look-ups of open stores run one at a time, so one file is never opened twice.
  template <class F>
  void on_loads(shell::App& app, shell::Invocation& call, F task) {
    if (!loads_) loads_ = std::make_unique<SerialQueue>(app.workers());
    shell::SharedResolver resolver = shell::take_resolver(call);
    loads_->post([resolver, task, command = call.name] { answer(*resolver, command, task); });
  }

  // The open store that the call's `rid` names; null, with the call refused, when there is none.
  static std::shared_ptr<Store> open_store(shell::App& app, shell::Invocation& call) {
    std::uint32_t rid = rid_arg(call);
    auto store = app.resources().get_as<Store>(rid);
    if (!store)
      call.resolver.reject("resource id " + std::to_string(rid) + " is not an open store");
    return store;
  }

  template <class F>
  void on_store(shell::App& app, shell::Invocation& call, F op) {
    std::shared_ptr<Store> store = open_store(app, call);
    if (!store) return;
    shell::SharedResolver resolver = shell::take_resolver(call);
    store->queue().post([store, resolver, op, command = call.name] {
      answer(*resolver, command, [&] { return op(*store); });
    });
  }

  // A save takes its turn on the store's queue and is answered once its entries are written;
  // the calls after it do not wait for the disk.
  void save(shell::App& app, shell::Invocation& call) {
    std::shared_ptr<Store> store = open_store(app, call);
    if (!store) return;
    shell::SharedResolver resolver = shell::take_resolver(call);
    store->queue().post([store, resolver, command = call.name] {
      store->save([resolver, command](std::exception_ptr failure) {
        answer(*resolver, command, [&] {
          if (failure) std::rethrow_exception(failure);
          return Json(nullptr);
        });
      });
    });
  }

  Vaults vaults_;
  std::unique_ptr<SerialQueue> loads_;
  std::mutex mutex_;
  std::map<std::string, std::uint32_t> open_;
};
}  // namespace

std::unique_ptr<shell::Plugin> init() {
  return std::make_unique<Plugin>(secrets::system_vault());
}

std::unique_ptr<shell::Plugin> init(secrets::Vault& vault) {
  return std::make_unique<Plugin>(vault);
}

}  // namespace marvoki::plugins::store
