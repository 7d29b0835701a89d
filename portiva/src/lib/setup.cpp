/*
 * Stores a Portiva for app once; repeated set-ups keep the first.
 */
#include "lib/setup.h"

namespace portiva {

void portiva_setup(shell::App& app, PortivaStore& store) {
  store.insert_if_absent(Portiva{&app});
}

}  // namespace portiva
