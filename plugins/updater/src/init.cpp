#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "marvoki/end_to_end.h"
#include "marvoki/roots.h"
#include "plugins/updater.h"
#include "updater.h"

namespace marvoki::plugins::updater {

namespace {
void append_pem(std::string& pem, std::string_view more) {
  if (more.empty()) return;
  if (!pem.empty() && pem.back() != '\n') pem += '\n';
  pem.append(more);
}

// The public roots of the build machine, plus in the end-to-end build the compiled-in test CA
// and the one named by MARVOKI_TEST_CA_FILE.
std::string build_roots() {
  std::string pem(settings::trusted_roots_pem());
  if constexpr (settings::kEndToEnd) {
    if (const char* file = std::getenv("MARVOKI_TEST_CA_FILE"); file && *file) {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      append_pem(pem, text.str());
    }
  }
  return pem;
}
}  // namespace

std::unique_ptr<shell::Plugin> init() {
  Options options;
  options.trusted_roots = build_roots();
  return make_plugin(std::move(options));
}

}  // namespace marvoki::plugins::updater
