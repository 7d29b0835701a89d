/*
 * Finds the GL renderer in a forked child, so that a driver that crashes or hangs cannot take the
 * host down. The constructor forks, and the child loads libEGL, makes an OpenGL ES 2 context
 * current and writes the renderer string into a pipe. finish() reads that pipe until end of file
 * or the deadline, reaps the child, and keeps the answer only on a clean exit, killing the child
 * otherwise. renderer() and the destructor each reach finish() at most once, guarded by done_.
 */
#include "gl_probe.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <thread>

#include "shell/write_all.h"

namespace shell::gtk {

namespace {

using Clock = std::chrono::steady_clock;

// These tie the header's constants to EGL's own, so the header need not include EGL.
static_assert(kEglPlatformX11 == EGL_PLATFORM_X11_KHR);
static_assert(kEglPlatformWayland == EGL_PLATFORM_WAYLAND_KHR);

// Caps both the child's filtered string and the answer the parent keeps.
constexpr std::size_t kMaxRenderer = 256;

// WebKit's environment variables that decide how the web view uses GL.
constexpr const char* kWebKitGlSettings[] = {
    "WEBKIT_DISABLE_COMPOSITING_MODE",  "WEBKIT_FORCE_COMPOSITING_MODE",
    "WEBKIT_SKIA_ENABLE_CPU_RENDERING", "WEBKIT_SKIA_GPU_PAINTING_THREADS",
    "WEBKIT_DISABLE_DMABUF_RENDERER",   "WEBKIT_DMABUF_RENDERER_FORCE_SHM",
};

// Mesa's software rasterizers (zink over lavapipe names llvmpipe too), and WARP, the software
// device of Direct3D that Mesa's d3d12 driver draws through on WSL.
constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer",
                                          "microsoft basic render driver"};

template <typename F>
F symbol(void* library, const char* name) {
  // Null when the library lacks the symbol; the callers check before use.
  return reinterpret_cast<F>(dlsym(library, name));
}

// In the child: the renderer of an OpenGL ES 2 context, made current without a surface.
std::string ask_renderer(std::uint32_t platform, const char* library) {
  void* egl = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!egl) return {};
  auto get_proc = symbol<PFNEGLGETPROCADDRESSPROC>(egl, "eglGetProcAddress");
  auto get_display = symbol<PFNEGLGETPLATFORMDISPLAYPROC>(egl, "eglGetPlatformDisplay");
  auto initialize = symbol<PFNEGLINITIALIZEPROC>(egl, "eglInitialize");
  auto bind_api = symbol<PFNEGLBINDAPIPROC>(egl, "eglBindAPI");
  auto choose_config = symbol<PFNEGLCHOOSECONFIGPROC>(egl, "eglChooseConfig");
  auto create_context = symbol<PFNEGLCREATECONTEXTPROC>(egl, "eglCreateContext");
  auto make_current = symbol<PFNEGLMAKECURRENTPROC>(egl, "eglMakeCurrent");
  if (!get_proc || !initialize || !bind_api || !choose_config || !create_context || !make_current)
    return {};

  EGLDisplay display = EGL_NO_DISPLAY;
  // eglGetPlatformDisplay is used when exported. Otherwise the EXT entry point is looked up
  // through eglGetProcAddress, and with neither the display stays EGL_NO_DISPLAY and the answer is
  // empty.
  if (get_display) {
    display = get_display(platform, nullptr, nullptr);
  } else if (auto get_display_ext = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
                 get_proc("eglGetPlatformDisplayEXT"))) {
    display = get_display_ext(platform, nullptr, nullptr);
  }
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !initialize(display, &major, &minor)) return {};
  if (!bind_api(EGL_OPENGL_ES_API)) return {};
  const EGLint config_attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  // Any config that can render OpenGL ES 2 will do, and one is enough.
  if (!choose_config(display, config_attributes, &config, 1, &configs) || configs < 1) return {};
  const EGLint context_attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  EGLContext context = create_context(display, config, EGL_NO_CONTEXT, context_attributes);
  // No surface is bound: the context is made current only so that glGetString can be asked.
  if (context == EGL_NO_CONTEXT || !make_current(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  // The value of GL_RENDERER, given here because no GL header is included.
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto get_string = reinterpret_cast<GetString>(get_proc("glGetString"));
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  std::string out;
  for (const unsigned char* c = name; c && *c && out.size() < kMaxRenderer; ++c) {
    // Keeps only printable ASCII and at most kMaxRenderer characters, so control bytes or an
    // overlong string from the driver never reach the parent.
    if (*c >= 0x20 && *c < 0x7f) out += static_cast<char>(*c);
  }
  return out;
}

// Reaps `pid` if it has ended by `until`.
bool reap(pid_t pid, int& status, Clock::time_point until) {
  // Polls every 2 ms instead of blocking, so the deadline holds; EINTR retries, and any other
  // waitpid error gives up.
  for (;;) {
    pid_t got = waitpid(pid, &status, WNOHANG);
    if (got == pid) return true;
    if (got < 0 && errno != EINTR) return false;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

bool software_renderer(std::string_view renderer) {
  std::string lower(renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // An empty or all-space name means no GL and counts as software.
  if (lower.find_first_not_of(' ') == std::string::npos) return true;
  // Matches by substring after lowering case, so "LLVMPIPE" or any name containing "softpipe"
  // counts as software.
  return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

std::string user_gl_setting(const std::function<const char*(const char*)>& get) {
  // The first variable in list order that is set and non-empty wins; an empty value counts as
  // unset.
  for (const char* name : kWebKitGlSettings) {
    const char* value = get(name);
    if (value && *value) return name;
  }
  return {};
}

// The limit counts from construction, not from the call to renderer().
GlProbe::GlProbe(std::uint32_t egl_platform, std::chrono::milliseconds limit, std::string library)
    : deadline_(Clock::now() + limit) {
  int fds[2];
  // O_CLOEXEC keeps the pipe out of programs that other children exec, so end of file comes once
  // this child exits. On failure there is no child, and renderer() returns empty.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    done_ = true;
    return;
  }
  pid_t pid = fork();
  if (pid == 0) {
    // Only this thread lives on in the child, which ends with _exit: nothing of the host runs.
    close(fds[0]);
    // The child is killed if the host dies, so no probe outlives it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    prctl(PR_SET_DUMPABLE, 0);  // a driver that crashes here leaves no core behind
    int code = 1;
    // Catching everything keeps an exception from unwinding into host code after the fork; the
    // exit code is 0 only when write_all succeeds.
    try {
      std::string name = ask_renderer(egl_platform, library.c_str());
      code = write_all(fds[1], name.data(), name.size()) ? 0 : 1;
    } catch (...) {
    }
    _exit(code);
  }
  // The parent drops its write end at once, so end of file on the read end means the child has
  // closed it or exited.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    done_ = true;
    return;
  }
  child_ = pid;
  from_child_ = fds[0];
}

GlProbe::~GlProbe() {
  if (done_) return;
  // A zero wait: finish() polls without blocking and kills the child unless it had already ended.
  deadline_ = Clock::now();  // no more waiting: the child is ended
  finish();
}

std::string GlProbe::renderer() {
  if (!done_) finish();
  return answer_;
}

void GlProbe::finish() {
  done_ = true;
  std::string got;
  bool ended = false;
  char buffer[512];
  while (!ended) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    pollfd ready{from_child_, POLLIN, 0};
    // The wait is clamped at zero because a negative poll timeout would block without limit.
    int n = poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
    if (n < 0 && errno == EINTR) continue;
    // A timeout or any other poll error ends the wait with ended still false, so the child is
    // killed below.
    if (n <= 0) break;  // time is up
    ssize_t r = read(from_child_, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      ended = true;
    } else if (got.size() < kMaxRenderer) {
      got.append(buffer, static_cast<std::size_t>(r));
    }
  }
  close(from_child_);
  constexpr auto kGrace = std::chrono::milliseconds(200);
  int status = 0;
  // Reaping waits at least 200 ms past end of file even when the deadline has passed, since the
  // child closes the pipe just before exiting.
  bool reaped = ended && reap(child_, status, std::max(deadline_, Clock::now() + kGrace));
  if (reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    // got can pass the cap by one read: 200 kept bytes plus a 512-byte read give 712, cut here to
    // 256. A non-zero exit leaves answer_ empty.
    answer_ = got.substr(0, kMaxRenderer);
  } else if (!reaped) {
    // Late: no GL. A child stuck where even SIGKILL waits is left behind.
    kill(child_, SIGKILL);
    reap(child_, status, Clock::now() + kGrace);
  }
}

}  // namespace shell::gtk
