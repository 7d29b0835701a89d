#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shell/embedded_protocol.h"
#include "shell/paths.h"

namespace shell {

// Answers a request of the local-file protocol ("asset://localhost/<percent-encoded path>"):
// the file when its path, made absolute with ".." and symbolic links resolved, lies within one
// of the scope patterns ("$APPLOCALDATA/**", "$APPDATA/*", "$APPCACHE"); 403 when it does not,
// 404 when there is no such file.
ProtocolAnswer answer_local_file(const Paths& paths, const std::vector<std::string>& scope,
                                 std::string_view uri, std::string_view origin);

// True when the resolved path lies within one of the scope patterns.
bool local_file_in_scope(const Paths& paths, const std::vector<std::string>& scope,
                         const std::filesystem::path& resolved);

}  // namespace shell
