#include "page_source.h"

namespace marvoki {
extern const bool kPageFromDevServer = false;
}  // namespace marvoki
