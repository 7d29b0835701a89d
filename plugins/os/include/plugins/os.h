#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/json.h"
#include "shell/plugin.h"

namespace marvoki::plugins::os {

// The "os" plugin: platform, arch, family, os_type, version, locale, exe_extension.
std::unique_ptr<shell::Plugin> init();

// The OS facts placed in the page when it loads: platform "linux", arch (from uname, "x86_64"),
// family "unix", type "linux", version (the kernel release), locale (BCP-47 or null) and
// exe_extension "".
shell::Json page_facts();

// The BCP-47 tag of a POSIX locale name: "id_ID.UTF-8" gives "id-ID". Nothing for "C", "POSIX"
// or a name that is not a language.
std::optional<std::string> bcp47_locale(std::string_view posix_name);

// The user's locale from LC_ALL, LC_MESSAGES and LANG, the first one set.
std::optional<std::string> user_locale();

}  // namespace marvoki::plugins::os
