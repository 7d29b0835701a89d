#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "shell/plugin.h"

namespace marvoki::plugins::opener {

// What the opener asks of the desktop. Called on worker threads; each throws std::runtime_error
// with the desktop's reason when it fails.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Hands the address to the user's default handler for its scheme.
  virtual void open_uri(const std::string& uri) = 0;
  // Shows the item selected in the file manager, or at least opens its folder.
  virtual void reveal(const std::filesystem::path& item) = 0;
};

// The desktop through GIO and the file manager's D-Bus interface.
std::unique_ptr<Desktop> gio_desktop();

// The plugin on a given desktop; init() passes gio_desktop().
std::unique_ptr<shell::Plugin> make_plugin(std::shared_ptr<Desktop> desktop);

// The page script (src/link_script.js) that sends new-window links of the web schemes to
// plugin:opener|open_url.
std::string link_script();

}  // namespace marvoki::plugins::opener
