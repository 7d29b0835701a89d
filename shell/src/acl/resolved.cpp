#include "shell/acl.h"

namespace shell::acl {

namespace generated {
// Written when the program is built, from the permission manifests and the capabilities.
extern const char kResolvedTable[];
extern const char kManifestMap[];
}  // namespace generated

const Table& Table::resolved() {
  // Parsed once; a fault in the compiled-in text is a build fault and ends the process here.
  static const Table table =
      from_json(Json::parse(generated::kResolvedTable), Json::parse(generated::kManifestMap));
  return table;
}

}  // namespace shell::acl
