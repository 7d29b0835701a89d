#pragma once
#include <string>
#include <string_view>

#include "shell/acl.h"
#include "shell/embedded_protocol.h"
#include "shell/paths.h"

namespace shell {

// Answers a request of the local-file protocol ("asset://localhost/<percent-encoded path>"):
// the file when its path, made absolute with ".." and symbolic links resolved, passes the scope
// (an allowed pattern such as "$APPLOCALDATA/**" and no denied one); 403 when it does not, 404
// when there is no such file.
ProtocolAnswer answer_local_file(const Paths& paths, const acl::Scope& scope, std::string_view uri,
                                 std::string_view origin);

}  // namespace shell
