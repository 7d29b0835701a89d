#pragma once
// Which GL the web view would get on this display, asked before it exists. Where that is a
// software rasterizer or nothing, the web view draws and composites on the CPU: Mesa's
// software GL costs cores while the page is idle and has crashed the web process from WebKit's
// compositor thread.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace shell::gtk {

// The EGL platforms of GDK's displays (EGL_PLATFORM_X11_KHR, EGL_PLATFORM_WAYLAND_KHR).
inline constexpr std::uint32_t kEglPlatformX11 = 0x31D5;
inline constexpr std::uint32_t kEglPlatformWayland = 0x31D8;

// Whether a GL_RENDERER string names no GL at all (empty) or a software rasterizer.
bool software_renderer(std::string_view renderer);

// The first of WebKit's own GL settings in the environment (`get` reads a variable), or empty:
// a user who set one keeps WebKit's choice, and the host does not probe.
std::string user_gl_setting(const std::function<const char*(const char*)>& get);

// Asks a throwaway child process for the GL_RENDERER of an OpenGL ES context on the default
// display of an EGL platform (one of the two above), so that a driver
// that crashes or hangs takes only the child with it. Starts at construction; renderer() waits
// for the answer until `limit` after the start.
class GlProbe {
 public:
  GlProbe(std::uint32_t egl_platform, std::chrono::milliseconds limit,
          std::string library = "libEGL.so.1");
  ~GlProbe();
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;

  // The renderer's name, printable ASCII; empty when there is no libEGL, no display, no context,
  // or the child failed or did not answer in time (it is then killed).
  std::string renderer();

 private:
  void finish();

  std::chrono::steady_clock::time_point deadline_;
  pid_t child_ = -1;
  int from_child_ = -1;
  std::string answer_;
  bool done_ = false;
};

}  // namespace shell::gtk
