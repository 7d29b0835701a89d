#include <gtest/gtest.h>
#include <sys/resource.h>

#include "marvoki/embedded_assets.h"
#include "run.h"
#include "shell/scope.h"

namespace marvoki {
namespace {

TEST(ContextThread, BuildsTheContextOnItsOwnThreadWithAnEightMebibyteStack) {
  std::size_t stack = 0;
  std::string name;
  shell::Context c = run_context_thread([&] {
    pthread_attr_t attr;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    char buffer[32] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    name = buffer;
    shell::Context made;
    made.identity.product_name = "dibuat";
    return made;
  });
  EXPECT_EQ(c.identity.product_name, "dibuat");
  EXPECT_GE(stack, 8u * 1024u * 1024u);
  EXPECT_EQ(name, "app-context");
}

TEST(ContextThreadDeathTest, AFailureInsideTheThreadAbortsWithItsMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(run_context_thread(
                   []() -> shell::Context { throw std::runtime_error("nilai bawaan rusak"); }),
               "nilai bawaan rusak");
}

TEST(ContextThreadDeathTest, AThreadThatCannotStartAbortsWithTheFixedMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        // Leave no address space for a new 8 MiB stack.
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        FILE* statm = std::fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (statm && std::fscanf(statm, "%lu", &pages) == 1) std::fclose(statm);
        limit.rlim_cur = pages * static_cast<unsigned long>(sysconf(_SC_PAGESIZE)) + (1u << 20);
        setrlimit(RLIMIT_AS, &limit);
        run_context_thread([] { return shell::Context{}; });
      },
      "unable to create thread with 8MiB stack: ");
}

TEST(AppContext, CarriesTheIdentityWindowAndPluginSettings) {
  shell::Context c = build_app_context(embedded_assets());
  EXPECT_EQ(c.identity.product_name, "Marvoki");
  EXPECT_EQ(c.identity.version, "0.4.3");
  EXPECT_EQ(c.identity.identifier, "com.dunaro.marvoki");
  ASSERT_EQ(c.windows.size(), 1u);
  EXPECT_EQ(c.windows[0].label, "main");
  EXPECT_EQ(c.windows[0].title, "Marvoki");
  EXPECT_EQ(c.windows[0].width, 800.0);
  EXPECT_EQ(c.windows[0].height, 600.0);
  EXPECT_TRUE(c.windows[0].resizable);
  EXPECT_FALSE(c.windows[0].zoom_hotkeys);
  EXPECT_FALSE(c.windows[0].devtools);
  EXPECT_EQ(c.icon.rgba.size(), 4096u);
  EXPECT_EQ(c.asset_scope, std::vector<std::string>{"$APPLOCALDATA/**"});
  EXPECT_EQ(c.plugins.size(), 2u);
  EXPECT_EQ(c.plugins["deep-link"]["desktop"]["schemes"], shell::Json::array({"marvoki"}));
  EXPECT_EQ(c.plugins["deep-link"]["mobile"][0]["pathPrefix"],
            shell::Json::array({"/marvoki/masuk"}));
  const std::string endpoint = c.plugins["updater"]["endpoints"][0];
  EXPECT_EQ(endpoint.rfind("https://", 0), 0u);
  EXPECT_NE(endpoint.find("/dunaro/marvoki/releases/download/latest/"
                          "marvoki-windows-amd64-nsis.json"),
            std::string::npos);
  EXPECT_EQ(c.plugins["updater"]["windows"]["installMode"], "passive");
  EXPECT_EQ(c.package.version.compare(shell::SemVer::parse("0.4.3")), 0);
  EXPECT_EQ(c.package.description,
            "Aplikasi kasir dari DUNARO untuk memudahkan semua proses penjualan.");
}

TEST(AppContext, TheAssetProtocolDeniesWhatTheFilePluginDenies) {
  shell::Context c = build_app_context(embedded_assets());
  shell::Paths paths;
  paths.local_data = "/home/kasir/.local/share/com.dunaro.marvoki";
  const shell::acl::Scope assets = shell::local_file_scope(c);
  const shell::acl::Scope files = c.acl->global_scope("fs");
  ASSERT_FALSE(files.deny.empty());
  EXPECT_EQ(assets.deny, files.deny);
  for (const char* inside : {"webview/hsts-storage.sqlite", "webkitgtk/salt", "storage/x"}) {
    EXPECT_FALSE(shell::path_allowed(assets, paths, paths.local_data / inside)) << inside;
  }
  EXPECT_TRUE(shell::path_allowed(assets, paths, paths.local_data / "gambar" / "x"));
}

TEST(EmbeddedPage, EveryStoredFileInflatesAndTheStartPageHasItsMountPoints) {
  const shell::Assets& assets = embedded_assets();
  ASSERT_GT(assets.size(), 0u);
  for (const shell::EmbeddedFile& f : assets) {
    EXPECT_NO_THROW(shell::brotli_inflate(f.data, f.size)) << f.path;
  }
  auto index = assets.get("/index.html");
  ASSERT_TRUE(index);
  std::string html(index->begin(), index->end());
  EXPECT_NE(html.find("<html lang=\"id\">"), std::string::npos);
  EXPECT_NE(html.find("<title>Marvoki</title>"), std::string::npos);
  std::size_t apl = html.find("id=\"apl\" class=\"select-none\"");
  std::size_t jendela = html.find("id=\"jendela\"");
  std::size_t memuat = html.find("id=\"memuat\"");
  std::size_t notifikasi = html.find("id=\"notifikasi\"");
  ASSERT_NE(apl, std::string::npos);
  EXPECT_LT(apl, jendela);
  EXPECT_LT(jendela, memuat);
  EXPECT_LT(memuat, notifikasi);
  EXPECT_NE(notifikasi, std::string::npos);
}

}  // namespace
}  // namespace marvoki
