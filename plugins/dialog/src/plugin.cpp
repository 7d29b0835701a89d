/*
 * Serves the "save", "open" and "message" commands of the dialog plugin. Each command reads and
 * checks its arguments first, so bad arguments fail before any dialog appears. It then takes the
 * call's resolver and asks the chooser inside guard. The answer resolves the call, with null for a
 * cancel, and picked files are granted to the fs plugin before the path is returned.
 */
#include "chooser.h"
#include "plugins/dialog.h"
#include "plugins/fs.h"
#include "shell/invocation.h"
#include "shell/json.h"
#include "shell/worker_call.h"

namespace marvoki::plugins::dialog {

namespace {

namespace stdfs = std::filesystem;
using shell::Json;

// Reads optional fields of one JSON object and reports bad ones as argument errors against key_.
class Args {
 public:
  Args(const shell::Invocation& call, const Json& object, std::string key)
      : call_(call), object_(object), key_(std::move(key)) {}

  shell::ArgumentError error(const std::string& reason) const {
    return shell::ArgumentError(call_.argument_error(key_, reason));
  }
  std::optional<std::string> text(const char* name) const {
    auto it = object_.find(name);
    // Missing and null fields count as absent.
    if (it == object_.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw error(std::string("`") + name + "` must be text");
    std::string value = it->get<std::string>();
    if (value.find('\0') != std::string::npos) throw error(std::string("`") + name + "` holds NUL");
    return value;
  }
  bool flag(const char* name) const {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return false;
    if (!it->is_boolean()) throw error(std::string("`") + name + "` must be true or false");
    return it->get<bool>();
  }
  std::vector<FileFilter> filters() const {
    std::vector<FileFilter> out;
    auto it = object_.find("filters");
    if (it == object_.end() || it->is_null()) return out;
    if (!it->is_array()) throw error("`filters` must be a list");
    for (const auto& f : *it) {
      auto name = f.is_object() ? f.find("name") : f.end();
      auto exts = f.is_object() ? f.find("extensions") : f.end();
      if (!f.is_object() || name == f.end() || !name->is_string() || exts == f.end() ||
          !exts->is_array()) {
        throw error("each filter needs a `name` and a list of `extensions`");
      }
      FileFilter filter{name->get<std::string>(), {}};
      for (const auto& e : *exts) {
        if (!e.is_string() || e.get<std::string>().empty() ||
            e.get<std::string>().find_first_of(std::string("/\0", 2)) != std::string::npos) {
          throw error("an extension must be a non-empty name without \"/\"");
        }
        filter.extensions.push_back(e.get<std::string>());
      }
      out.push_back(std::move(filter));
    }
    return out;
  }

 private:
  const shell::Invocation& call_;
  const Json& object_;
  std::string key_;
};

const Json& options_of(const shell::Invocation& call) {
  // A static empty object lets callers hold the returned reference when no options were sent.
  static const Json empty = Json::object();
  const Json* options = call.optional_arg("options");
  if (!options) return empty;
  if (!options->is_object()) {
    throw shell::ArgumentError(call.argument_error("options", "expected an object"));
  }
  return *options;
}

FileRequest file_request(const shell::Invocation& call) {
  Args a(call, options_of(call), "options");
  FileRequest r;
  r.title = a.text("title").value_or("");
  // An empty defaultPath counts as no default.
  if (auto p = a.text("defaultPath"); p && !p->empty()) r.default_path = stdfs::path(*p);
  r.filters = a.filters();
  r.multiple = a.flag("multiple");
  r.directory = a.flag("directory");
  return r;
}

class Plugin final : public shell::Plugin {
 public:
  explicit Plugin(std::shared_ptr<Chooser> chooser) : chooser_(std::move(chooser)) {}

  std::string name() const override { return "dialog"; }

  bool invoke(shell::App& app, shell::Invocation& call) override {
    if (call.name == "save") {
      FileRequest r = file_request(call);
      auto resolver = shell::take_resolver(call);
      // The lambda captures by reference because show runs before guard returns.
      guard(resolver, [&] {
        // The callback may run after invoke has returned, so it holds its own copy of the shared
        // resolver.
        chooser_->save(app, r, [&app, resolver](std::optional<stdfs::path> path) {
          if (!path) return resolver->resolve(nullptr);
          // The user picked this file: the file commands may write it for the rest of the run.
          plugins::fs::grant_path(app, *path);
          resolver->resolve(path->string());
        });
      });
    } else if (call.name == "open") {
      FileRequest r = file_request(call);
      auto resolver = shell::take_resolver(call);
      guard(resolver, [&] {
        // r is copied into the callback because the local request is gone once invoke returns,
        // while directory and multiple are still needed.
        chooser_->open(app, r, [&app, resolver, r](std::vector<stdfs::path> paths) {
          if (paths.empty()) return resolver->resolve(nullptr);
          Json list = Json::array();
          for (const auto& p : paths) {
            // Picked folders are listed but not granted; only files are.
            if (!r.directory) plugins::fs::grant_path(app, p);
            list.push_back(p.string());
          }
          // Without multiple, only the first path is returned, even when several came back.
          resolver->resolve(r.multiple ? list : list.front());
        });
      });
    } else if (call.name == "message") {
      Args a(call, call.args, "message");
      MessageRequest r;
      r.message = call.string_arg("message");
      r.title = a.text("title").value_or("");
      // kind is not checked here; the GTK chooser shows anything other than "error" or "warning"
      // as info.
      r.kind = a.text("kind").value_or("info");
      r.ok_label = a.text("okLabel");
      auto resolver = shell::take_resolver(call);
      guard(resolver,
            [&] { chooser_->message(app, r, [resolver](bool ok) { resolver->resolve(ok); }); });
    } else {
      // Any other command name is left unhandled with false.
      return false;
    }
    return true;
  }

 private:
  // A dialog that cannot be shown fails the call with its reason.
  static void guard(const shell::SharedResolver& resolver, const std::function<void()>& show) {
    try {
      show();
    } catch (const std::exception& e) {
      // The pending check keeps an exception thrown after the chooser already answered from
      // rejecting a settled call.
      if (resolver->pending()) resolver->reject(e.what());
    }
  }

  std::shared_ptr<Chooser> chooser_;
};

}  // namespace

std::unique_ptr<shell::Plugin> make_plugin(std::shared_ptr<Chooser> chooser) {
  return std::make_unique<Plugin>(std::move(chooser));
}

}  // namespace marvoki::plugins::dialog
