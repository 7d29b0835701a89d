/*
 * Names the exception currently being handled. It must run inside a catch block, since a bare
 * rethrow with none active terminates.
 */
#include "shell/guarded.h"

#include <exception>
#include <new>

namespace shell {

const char* failure_reason() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "the host has no memory for this now; try again";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "the host failed in a way it cannot name";
  }
}

}  // namespace shell
