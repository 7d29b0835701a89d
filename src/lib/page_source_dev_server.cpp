#include "page_source.h"

namespace marvoki {
extern const bool kPageFromDevServer = true;
}  // namespace marvoki
