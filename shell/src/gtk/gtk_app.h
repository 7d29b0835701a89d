#pragma once
// The Linux backend: one GTK main loop, WebKitGTK web views, the bridge and the two protocols.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "answer_queue.h"
#include "gl_probe.h"
#include "owned.h"
#include "page_origin.h"
#include "page_reloads.h"
#include "shell/builder.h"
#include "shell/byte_slots.h"
#include "shell/core.h"

namespace shell::gtk {

// The origin of the application's own page.
inline constexpr const char* kAppScheme = "app";
inline constexpr const char* kAppOrigin = "app://localhost";
inline constexpr const char* kAssetScheme = "asset";
inline constexpr const char* kBridgeWorld = "marvoki-bridge";
inline constexpr const char* kBridgeHandler = "marvoki";

class GtkApp;

// One window with its web view.
class GtkAppWindow final : public Window {
 public:
  GtkAppWindow(GtkApp& app, const WindowConfig& config, bool automation);
  ~GtkAppWindow() override;

  std::string label() const override { return label_; }
  std::string title() const override;
  bool is_fullscreen() const override { return fullscreen_; }
  void set_fullscreen(bool on) override;
  bool is_maximized() const override;
  bool is_minimized() const override;
  bool is_visible() const override;
  bool is_focused() const override;
  bool is_decorated() const override;
  bool is_resizable() const override;
  double scale_factor() const override;
  Size inner_size() const override;
  Size outer_size() const override;
  Size inner_position() const override;
  Size outer_position() const override;
  void* native_handle() const override { return window_; }

  WebKitWebView* view() const { return view_; }
  void show();

 private:
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static void on_page_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                            gpointer self);

  GtkApp& app_;
  PageReloads reloads_;
  std::string label_;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  bool fullscreen_ = false;
  bool iconified_ = false;
  bool maximized_ = false;
};

class GtkApp final : public AppCore, public Application {
 public:
  GtkApp(Context context, Paths paths, std::vector<std::unique_ptr<Plugin>> plugins,
         Dispatcher dispatcher, std::vector<std::string> args);
  ~GtkApp() override;

  // Opens the display and makes the web context; the process ends when that fails.
  void prepare();

  // Application
  int run() override;
  App& app() override { return *this; }
  void leave(int code) override { end_process(code); }

  // App
  void run_on_main(std::function<void()> fn) override;
  void emit(const std::string& event, const Json& payload) override;
  void exit(int code) override;
  Window* window(std::string_view label) override;

  WebKitWebContext* web_context() const { return web_context_.get(); }
  const PageOrigins& origins() const { return origins_; }
  // Bytes on their way beside the bridge's calls.
  ByteSlots& byte_slots() { return byte_slots_; }
  Owned<WebKitUserContentManager> new_content_manager();
  GtkAppWindow* main_window();
  void window_closed(GtkAppWindow* window);
  // Whether web views draw and composite without GL (gl_probe.h); the first call may wait for
  // the probe that prepare() started.
  bool web_views_without_gl();

 private:
  void create_windows();
  static void on_script_message(WebKitUserContentManager* manager, WebKitJavascriptResult* posted,
                                gpointer self);
  // Reads one message of the relay and routes it; sets `resolver` to its call's once it has one.
  void take_message(WebKitUserContentManager* manager, WebKitJavascriptResult* posted,
                    Resolver& resolver);
  // Hands the relay of the window `label` its ready answers (answers_arguments, consumed); the
  // parts of their bytes, which wait for the page's fetches since they were queued
  // (ByteSlots::handing_over), are dropped once the relay turns them down.
  void deliver_answers(const std::string& label, GVariant* args,
                       std::vector<ByteSlots::Part> parts);
  static WebKitWebView* on_automation_create_view(WebKitAutomationSession*, gpointer self);
  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self);
  std::string page_globals_script() const;

  PageOrigins origins_;
  Owned<WebKitWebContext> web_context_;
  // Cancelled when the application goes: the hand-overs still under way then tell nobody.
  Owned<GCancellable> alive_{g_cancellable_new()};
  ByteSlots byte_slots_;
  AnswerQueue answers_;
  std::vector<std::unique_ptr<GtkAppWindow>> windows_;
  std::map<WebKitUserContentManager*, GtkAppWindow*> managers_;
  std::unique_ptr<GlProbe> gl_probe_;
  std::optional<bool> without_gl_;
  bool automation_ = false;
  bool quitting_ = false;
  int exit_code_ = 0;
};

// The protocol handlers (schemes.cpp).
void register_schemes(GtkApp& app);

// Finishes a scheme request with a status, a content type and a body (schemes.cpp).
void finish_request(WebKitURISchemeRequest* request, int status, const std::string& content_type,
                    GBytes* body, bool cors_for_page);

}  // namespace shell::gtk
