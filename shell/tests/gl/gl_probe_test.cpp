#include "gl_probe.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <map>

namespace shell::gtk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(SoftwareRenderer, NamesOfMesasSoftwareRasterizersAndOfNoGlAtAll) {
  // Empty or blank names count as software, and case is ignored. A renderer layered over a
  // software rasterizer (zink over llvmpipe) is software; a layer over a hardware driver (virgl,
  // or D3D12 naming a GPU) is not.
  const std::pair<const char*, bool> cases[] = {
      {"", true},
      {"  ", true},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1050/PCIe/SSE2", false},
      {"virgl (AMD Radeon RX 6600)", false},
      {"D3D12 (NVIDIA GeForce RTX 3060)", false},
  };
  for (const auto& [renderer, software] : cases) {
    EXPECT_EQ(software_renderer(renderer), software) << renderer;
  }
}

// A variable set to the empty string does not count, and other variables are ignored. Each listed
// name is reported when it alone is set to "1".
TEST(UserGlSetting, AnyOfWebKitsGlVariablesThatIsSetAndNothingElse) {
  std::map<std::string, std::string> env;
  auto get = [&](const char* name) {
    auto found = env.find(name);
    return found == env.end() ? nullptr : found->second.c_str();
  };
  EXPECT_EQ(user_gl_setting(get), "");
  env = {{"WEBKIT_INSPECTOR_SERVER", "127.0.0.1:9222"}, {"WEBKIT_DISABLE_COMPOSITING_MODE", ""}};
  EXPECT_EQ(user_gl_setting(get), "");
  for (const char* name : {"WEBKIT_DISABLE_COMPOSITING_MODE", "WEBKIT_FORCE_COMPOSITING_MODE",
                           "WEBKIT_SKIA_ENABLE_CPU_RENDERING", "WEBKIT_DISABLE_DMABUF_RENDERER"}) {
    env = {{name, "1"}};
    EXPECT_EQ(user_gl_setting(get), name);
  }
}

// No child of the test is left to reap: each probe ends and reaps its own.
bool no_child_left() {
  // waitpid(-1, ..., WNOHANG) fails with ECHILD only when the process has no children at all. A
  // running or unreaped child would make it return 0 or a pid instead.
  return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

std::string probe_with(const char* fake, std::chrono::milliseconds limit = 5000ms) {
  setenv("FAKE_EGL", fake, 1);
  return GlProbe(kEglPlatformX11, limit, FAKE_EGL_PATH).renderer();
}

TEST(GlProbe, ReportsTheRendererOfTheDisplaysContextAsPrintableText) {
  EXPECT_EQ(probe_with("AMD Radeon RX 6600 (radeonsi, navi23)"),
            "AMD Radeon RX 6600 (radeonsi, navi23)");
  // Tab, DEL and the control byte are dropped rather than replaced: "llvm\tpipe\x7f\x01" becomes
  // "llvmpipe". A 5000-character name is cut to 256.
  EXPECT_EQ(probe_with("llvm\tpipe\x7f\x01"), "llvmpipe");
  EXPECT_EQ(probe_with(std::string(5000, 'x').c_str()), std::string(256, 'x'));
  EXPECT_TRUE(no_child_left());
}

TEST(GlProbe, AMissingLibraryAMissingDisplayOrACrashingDriverIsNoGl) {
  setenv("FAKE_EGL", "AMD Radeon", 1);
  // A library that cannot be loaded gives "" even though FAKE_EGL names a renderer.
  EXPECT_EQ(GlProbe(kEglPlatformX11, 5000ms, "libEGL-that-is-not-there.so.1").renderer(), "");
  EXPECT_EQ(probe_with("no-display"), "");
  EXPECT_EQ(probe_with("crash"), "");
  EXPECT_TRUE(no_child_left());

  // The real libEGL, on a display that is not there.
  setenv("DISPLAY", ":65531", 1);
  // Both display variables point at nothing, so the real library's X11 and Wayland probes both
  // find no display.
  setenv("WAYLAND_DISPLAY", "/nonexistent/wayland-0", 1);
  EXPECT_EQ(GlProbe(kEglPlatformX11, 5000ms).renderer(), "");
  EXPECT_EQ(GlProbe(kEglPlatformWayland, 5000ms).renderer(), "");
  EXPECT_TRUE(no_child_left());
}

TEST(GlProbe, AHangingDriverIsNoGlOnceTheTimeIsUpAndItsChildIsEnded) {
  auto start = Clock::now();
  // The "hang" mode never returns from eglInitialize. An answer of "" within 2s under a 300ms
  // limit shows the probe stops waiting near its limit instead of waiting for the driver.
  EXPECT_EQ(probe_with("hang", 300ms), "");
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_TRUE(no_child_left());

  // A probe given up before its answer ends its child at once.
  start = Clock::now();
  { GlProbe unasked(kEglPlatformX11, 60s, FAKE_EGL_PATH); }
  // The probe has a 60s limit but is destroyed without calling renderer(). Finishing well under 2s
  // shows its destructor ends the child rather than waiting for it.
  EXPECT_LT(Clock::now() - start, 2s);
  EXPECT_TRUE(no_child_left());
}

}  // namespace
}  // namespace shell::gtk
