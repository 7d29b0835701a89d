#include "plugins/deep_link.h"
#include "plugins/dialog.h"
#include "plugins/fs.h"
#include "plugins/notification.h"
#include "plugins/opener.h"
#include "plugins/os.h"
#include "plugins/portiva.h"
#include "plugins/process.h"
#include "plugins/single_instance.h"
#include "plugins/store.h"
#include "plugins/updater.h"
#include "run.h"
#include "shell/builder.h"

namespace marvoki {

void register_plugins(shell::Builder& builder) {
  namespace p = marvoki::plugins;
  builder.plugin(
      p::single_instance::init([](shell::App& app, std::vector<std::string> args,
                                  std::string /*cwd*/) { p::deep_link::handle(app, args); }));
  builder.plugin(p::updater::init());
  builder.plugin(p::process::init());
  builder.plugin(p::fs::init());
  builder.plugin(p::os::init());
  builder.plugin(p::store::init());
  builder.plugin(p::opener::init());
  builder.plugin(p::portiva::init());
  builder.plugin(p::notification::init());
  builder.plugin(p::deep_link::init());
  builder.plugin(p::dialog::init());
}

}  // namespace marvoki
