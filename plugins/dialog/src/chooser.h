#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/plugin.h"

namespace marvoki::plugins::dialog {

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot: "zip"
};

struct FileRequest {
  std::string title;
  std::optional<std::filesystem::path> default_path;  // a folder, a file, or just a file name
  std::vector<FileFilter> filters;
  bool multiple = false;   // open only
  bool directory = false;  // open only: pick folders
};

struct MessageRequest {
  std::string message;
  std::string title;
  std::string kind = "info";  // "info", "warning" or "error"
  std::optional<std::string> ok_label;
};

// The desktop's dialogs. Called on the main thread; each answers through its callback, on the
// main thread, exactly once: the picked paths (empty when cancelled), or whether OK was chosen.
// A dialog that cannot be shown throws std::runtime_error before answering.
class Chooser {
 public:
  virtual ~Chooser() = default;
  virtual void save(shell::App& app, const FileRequest& request,
                    std::function<void(std::optional<std::filesystem::path>)> done) = 0;
  virtual void open(shell::App& app, const FileRequest& request,
                    std::function<void(std::vector<std::filesystem::path>)> done) = 0;
  virtual void message(shell::App& app, const MessageRequest& request,
                       std::function<void(bool)> done) = 0;
};

// The GTK native dialogs, parented to the window `main`.
std::unique_ptr<Chooser> gtk_chooser();

// The plugin on a given chooser; init() passes the GTK one.
std::unique_ptr<shell::Plugin> make_plugin(std::shared_ptr<Chooser> chooser);

}  // namespace marvoki::plugins::dialog
