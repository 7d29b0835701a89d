// A stand-in libEGL for the probe's tests. FAKE_EGL says what it does: "crash" or "hang" in
// eglInitialize, "no-display" (it fails), or anything else: the GL_RENDERER it reports.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

const char* mode() {
  const char* m = std::getenv("FAKE_EGL");
  return m ? m : "";
}

const unsigned char* get_string(unsigned int) {
  return reinterpret_cast<const unsigned char*>(mode());
}

int fake_display;
int fake_context;

}  // namespace

extern "C" {

void* eglGetPlatformDisplay(unsigned int, void*, const void*) {
  return &fake_display;
}

unsigned int eglInitialize(void*, int* major, int* minor) {
  if (std::strcmp(mode(), "crash") == 0) std::raise(SIGSEGV);
  if (std::strcmp(mode(), "hang") == 0) {
    for (;;) pause();
  }
  if (std::strcmp(mode(), "no-display") == 0) return 0;
  *major = 1;
  *minor = 5;
  return 1;
}

unsigned int eglBindAPI(unsigned int) {
  return 1;
}

unsigned int eglChooseConfig(void*, const int*, void** configs, int, int* count) {
  *configs = &fake_context;
  *count = 1;
  return 1;
}

void* eglCreateContext(void*, void*, void*, const int*) {
  return &fake_context;
}

unsigned int eglMakeCurrent(void*, void*, void*, void*) {
  return 1;
}

void* eglGetProcAddress(const char* name) {
  return std::strcmp(name, "glGetString") == 0 ? reinterpret_cast<void*>(&get_string) : nullptr;
}
}
