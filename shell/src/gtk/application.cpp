#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <new>
#include <span>

#include <glib-unix.h>

#include <csignal>

#include "bench_seams.h"
#include "bridge_bytes.h"
#include "bridge_scripts.h"
#include "gtk_app.h"
#include "platform.h"
#include "relay_message.h"
#include "shell/guarded.h"
#include "trace_seams.h"

namespace shell::gtk {

namespace {

// Hands a std::function to the main loop.
gboolean run_task(gpointer data) {
  // Main-loop work must not take the host down.
  guarded(*static_cast<std::function<void()>*>(data), [](const char*) {});
  return G_SOURCE_REMOVE;
}

void delete_task(gpointer data) {
  delete static_cast<std::function<void()>*>(data);
}

// Refuses every navigation away from the application's own page and every new window.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer origins) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    auto* nav = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(nav);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    bool main_frame = webkit_navigation_action_get_frame_name(action) == nullptr;
    std::string_view address(uri ? uri : "");
    if (main_frame && !static_cast<const PageOrigins*>(origins)->owns(address) &&
        address != "about:blank") {
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
  }
  return FALSE;
}

// The EGL platform of GDK's display, or 0 for one that has none.
std::uint32_t egl_platform(GdkDisplay* display) {
  const char* type = display ? G_OBJECT_TYPE_NAME(display) : "";
  if (std::strcmp(type, "GdkX11Display") == 0) return kEglPlatformX11;
  if (std::strcmp(type, "GdkWaylandDisplay") == 0) return kEglPlatformWayland;
  return 0;
}

GtkWidget* on_create_view(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  return nullptr;
}

gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*,
                         gpointer) {
  return TRUE;  // the page has no native context menu
}

// The parts of answers handed to a page's relay, and the slots that hold them while the
// application runs.
struct Handing {
  Owned<GCancellable> alive;
  ByteSlots& slots;
  std::vector<ByteSlots::Part> parts;
};

// The relay has run the hand-over: the parts it turns down (or all, when it could not take them)
// are nobody's to fetch.
void on_handed_over(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Handing> handing(static_cast<Handing*>(data));
  GError* error = nullptr;
  Owned<JSCValue> unwanted(
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error));
  if (error) g_error_free(error);
  if (g_cancellable_is_cancelled(handing->alive.get())) return;
  // Parts that cannot be dropped now expire on their own.
  guarded([&] { handing->slots.drop(parts_turned_down(unwanted.get(), handing->parts)); },
          [](const char*) {});
}

}  // namespace

// ---- windows ----

GtkAppWindow::GtkAppWindow(GtkApp& app, const WindowConfig& config, bool automation)
    : app_(app), label_(config.label) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_default_size(window_, static_cast<int>(config.width),
                              static_cast<int>(config.height));
  gtk_window_set_resizable(window_, config.resizable);
  gtk_window_set_decorated(window_, config.decorations);
  gtk_window_set_deletable(window_, config.closable);

  Owned<WebKitUserContentManager> manager = app.new_content_manager();
  view_ = WEBKIT_WEB_VIEW(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", app.web_context(), "user-content-manager", manager.get(),
      "is-controlled-by-automation", automation ? TRUE : FALSE, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(view_);
  webkit_settings_set_enable_javascript(settings, TRUE);
  webkit_settings_set_enable_developer_extras(settings, config.devtools);
  webkit_settings_set_enable_write_console_messages_to_stdout(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  if (app.web_views_without_gl()) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }

  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy),
                   const_cast<PageOrigins*>(&app.origins()));
  g_signal_connect(view_, "create", G_CALLBACK(on_create_view), nullptr);
  g_signal_connect(view_, "context-menu", G_CALLBACK(on_context_menu), nullptr);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_page_ended), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(on_window_state), this);
  g_signal_connect(window_, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* w = static_cast<GtkAppWindow*>(self);
                     w->window_ = nullptr;
                     w->app_.window_closed(w);
                   }),
                   this);

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
  std::string start = app.origins().start_url();
#if MARVOKI_TEST_SEAMS
  // End-to-end builds only: the start-up benchmark opens the page on the route it measures.
  if (const char* path = std::getenv("MARVOKI_BENCH_START_PATH"); path && *path == '/')
    start = std::string(kAppOrigin) + path;
#endif
  webkit_web_view_load_uri(view_, start.c_str());
}

GtkAppWindow::~GtkAppWindow() {
  if (window_) gtk_widget_destroy(GTK_WIDGET(window_));
}

void GtkAppWindow::show() {
  gtk_widget_show_all(GTK_WIDGET(window_));
  gtk_window_present(window_);
  gtk_widget_grab_focus(GTK_WIDGET(view_));
}

// The page's process ended unasked: the page is loaded again, in a new one. Its calls still
// under way are answered to no one, as after any reload.
void GtkAppWindow::on_page_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                 gpointer self) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  if (static_cast<GtkAppWindow*>(self)->reloads_.take(PageReloads::Clock::now())) {
    webkit_web_view_reload(view);
  }
}

gboolean GtkAppWindow::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* w = static_cast<GtkAppWindow*>(self);
  w->fullscreen_ = event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN;
  w->iconified_ = event->new_window_state & GDK_WINDOW_STATE_ICONIFIED;
  w->maximized_ = event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED;
  return FALSE;
}

std::string GtkAppWindow::title() const {
  const char* t = window_ ? gtk_window_get_title(window_) : nullptr;
  return t ? t : "";
}

void GtkAppWindow::set_fullscreen(bool on) {
  if (!window_) return;
  // Remember the request at once: the window manager confirms it later (or, without one,
  // never), and the page asks again right after.
  fullscreen_ = on;
  if (on) {
    gtk_window_fullscreen(window_);
  } else {
    gtk_window_unfullscreen(window_);
  }
}

bool GtkAppWindow::is_maximized() const {
  return maximized_;
}
bool GtkAppWindow::is_minimized() const {
  return iconified_;
}
bool GtkAppWindow::is_visible() const {
  return window_ && gtk_widget_get_visible(GTK_WIDGET(window_));
}
bool GtkAppWindow::is_focused() const {
  return window_ && gtk_window_is_active(window_);
}
bool GtkAppWindow::is_decorated() const {
  return window_ && gtk_window_get_decorated(window_);
}
bool GtkAppWindow::is_resizable() const {
  return window_ && gtk_window_get_resizable(window_);
}
double GtkAppWindow::scale_factor() const {
  return window_ ? gtk_widget_get_scale_factor(GTK_WIDGET(window_)) : 1.0;
}

Window::Size GtkAppWindow::inner_size() const {
  if (!view_) return {};
  int scale = static_cast<int>(scale_factor());
  return {gtk_widget_get_allocated_width(GTK_WIDGET(view_)) * scale,
          gtk_widget_get_allocated_height(GTK_WIDGET(view_)) * scale};
}

Window::Size GtkAppWindow::outer_size() const {
  if (!window_) return {};
  int w = 0, h = 0;
  gtk_window_get_size(window_, &w, &h);
  int scale = static_cast<int>(scale_factor());
  return {w * scale, h * scale};
}

Window::Size GtkAppWindow::inner_position() const {
  return outer_position();
}

Window::Size GtkAppWindow::outer_position() const {
  if (!window_) return {};
  int x = 0, y = 0;
  gtk_window_get_position(window_, &x, &y);
  return {x, y};
}

// ---- the application ----

namespace {

// The bytes beside the calls, as every build has them. End-to-end builds only: with
// MARVOKI_TEST_BYTES_ROOM=<n> a put of more than n bytes finds no memory, and with
// MARVOKI_TEST_NO_TOKENS=1 the system gives no random bytes for a token.
ByteSlots::Limits byte_limits() {
  ByteSlots::Limits limits;
#if MARVOKI_TEST_SEAMS
  if (const char* most = std::getenv("MARVOKI_TEST_BYTES_ROOM"); most && *most) {
    limits.room = [limit = std::strtoull(most, nullptr, 10)](std::size_t size) {
      if (size > limit) throw std::bad_alloc();
      return ByteSlots::fresh_room(size);
    };
  }
  if (std::getenv("MARVOKI_TEST_NO_TOKENS")) {
    limits.random = [](std::span<unsigned char>) { return false; };
  }
  // Bytes that the page does not take in time are dropped sooner.
  if (const char* ms = std::getenv("MARVOKI_E2E_BYTES_LIFETIME_MS")) {
    if (long n = std::strtol(ms, nullptr, 10); n > 0)
      limits.lifetime = std::chrono::milliseconds(n);
  }
#endif
  return limits;
}

}  // namespace

GtkApp::GtkApp(Context context, Paths paths, std::vector<std::unique_ptr<Plugin>> plugins,
               Dispatcher dispatcher, std::vector<std::string> args)
    : AppCore(std::move(context), std::move(paths), std::move(plugins), std::move(dispatcher),
              std::move(args)),
      origins_(context_, kAppOrigin),
      byte_slots_(byte_limits()),
      answers_(
          [this](std::function<void()> fn) { run_on_main(std::move(fn)); },
          [this](const std::string& label, GVariant* args, std::vector<ByteSlots::Part> parts) {
            deliver_answers(label, args, std::move(parts));
          },
          [this](const std::vector<ByteSlots::Part>& parts) { byte_slots_.handing_over(parts); }) {}

void GtkApp::prepare() {
  if (!gtk_init_check(nullptr, nullptr)) {
    std::fputs("Failed to setup app: cannot open the display\n", stderr);
    std::abort();
  }
  for (std::size_t i = 1; i < args_.size(); ++i) {
    if (args_[i] == "--automation") automation_ = true;
  }
  // What GL the web view would get is asked now, while the rest starts; a user's own setting of
  // WebKit's GL stands as it is.
  if (!user_gl_setting([](const char* name) { return std::getenv(name); }).empty()) {
    without_gl_ = false;
  } else if (std::uint32_t platform = egl_platform(gdk_display_get_default())) {
    gl_probe_ = std::make_unique<GlProbe>(platform, std::chrono::seconds(3));
  } else {
    without_gl_ = true;
  }

  std::error_code ec;
  std::filesystem::create_directories(paths_.webview_data(), ec);
  std::string data_dir = paths_.webview_data().string();
  std::string cache_dir = (paths_.webview_data() / "cache").string();
  Owned<WebKitWebsiteDataManager> data(webkit_website_data_manager_new(
      "base-data-directory", data_dir.c_str(), "base-cache-directory", cache_dir.c_str(), nullptr));
  web_context_.reset(webkit_web_context_new_with_website_data_manager(data.get()));
  webkit_web_context_set_cache_model(web_context(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  register_schemes(*this);
#if MARVOKI_TEST_SEAMS
  // End-to-end builds only: the page's own requests (the connectivity probe, pictures) reach the
  // local test back end, whose certificate comes from a CA made at test time.
  if (const char* file = std::getenv("MARVOKI_TEST_SERVER_CERT_FILE"); file && *file) {
    if (Owned<GTlsCertificate> cert{g_tls_certificate_new_from_file(file, nullptr)}) {
      for (const char* host : {"127.0.0.1", "localhost"}) {
        webkit_web_context_allow_tls_certificate_for_host(web_context(), cert.get(), host);
      }
    }
  }
#endif

  if (automation_) {
    webkit_web_context_set_automation_allowed(web_context(), TRUE);
    g_signal_connect(web_context(), "automation-started", G_CALLBACK(on_automation_started), this);
  }

  const Icon& icon = context_.icon;
  if (icon.width && icon.height && icon.rgba.size() == icon.width * icon.height * 4u) {
    Owned<GBytes> bytes(g_bytes_new(icon.rgba.data(), icon.rgba.size()));
    Owned<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_bytes(
        bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon.width),
        static_cast<int>(icon.height), static_cast<int>(icon.width * 4)));
    gtk_window_set_default_icon(pixbuf.get());
  }
}

GtkApp::~GtkApp() {
  g_cancellable_cancel(alive_.get());
  windows_.clear();
  web_context_.reset();
}

void GtkApp::on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                   gpointer self) {
  auto* app = static_cast<GtkApp*>(self);
  Owned<WebKitApplicationInfo> info(webkit_application_info_new());
  webkit_application_info_set_name(info.get(), app->context_.identity.product_name.c_str());
  SemVer v = app->context_.package.version;
  webkit_application_info_set_version(info.get(), v.major, v.minor, v.patch);
  webkit_automation_session_set_application_info(session, info.get());
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_automation_create_view), app);
}

WebKitWebView* GtkApp::on_automation_create_view(WebKitAutomationSession*, gpointer self) {
  auto* app = static_cast<GtkApp*>(self);
  if (app->windows_.empty()) app->create_windows();
  GtkAppWindow* w = app->main_window();
  return w ? w->view() : nullptr;
}

#if MARVOKI_TEST_SEAMS
// End-to-end builds only: the start-up benchmark learns when the page's first call arrived.
void note_first_call() {
  static bool noted = false;
  bench::note_time("MARVOKI_BENCH_FIRST_CALL", noted);
}

// The bridge benchmark's peer: answered within the handler, so no value outlives the message.
gboolean on_bench_echo(WebKitUserContentManager*, JSCValue* message,
                       WebKitScriptMessageReply* reply, gpointer) {
  webkit_script_message_reply_return_value(reply, message);
  return TRUE;
}

// ... and when the login page was first painted.
void on_bench_paint(WebKitUserContentManager*, WebKitJavascriptResult*, gpointer) {
  static bool noted = false;
  bench::note_time("MARVOKI_BENCH_FIRST_PAINT", noted);
}

// ... and what the page's trace script saw.
void on_trace_message(WebKitUserContentManager*, WebKitJavascriptResult* posted, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(posted);
  if (!jsc_value_is_string(value)) return;
  char* text = jsc_value_to_string(value);
  trace::line(std::string("page ") + text);
  g_free(text);
}

// A call as it arrives: its name, its command and, for the server, the path asked for.
void trace_call(const RelayMessage& read) {
  if (!trace::on()) return;
  std::string path;
  if (read.command == "api" && read.args_json.size() < (std::size_t{64} << 10)) {
    Json args = Json::parse(read.args_json, nullptr, false);
    if (args.is_object() && args.contains("alamat") && args["alamat"].is_string())
      path = " " + args["alamat"].get<std::string>();
  }
  trace::line("call " + read.call + " " + read.command + path);
}
#endif

std::string GtkApp::page_globals_script() const {
  Json settings = context_.page_settings;
  // Placed as data through JSON.parse of a JSON string literal, never as script text.
  Json text = settings.dump();
  return "(() => { const m = window.__MARVOKI__; if (!m) return; "
         "Object.assign(m.settings, JSON.parse(" +
         text.dump() + ")); })();";
}

Owned<WebKitUserContentManager> GtkApp::new_content_manager() {
  Owned<WebKitUserContentManager> owned(webkit_user_content_manager_new());
  WebKitUserContentManager* manager = owned.get();
  webkit_user_content_manager_register_script_message_handler_in_world(manager, kBridgeHandler,
                                                                       kBridgeWorld);
  g_signal_connect(manager, "script-message-received::marvoki", G_CALLBACK(on_script_message),
                   this);

  auto add = [&](const std::string& source, const char* world) {
    Owned<WebKitUserScript> script(
        world ? webkit_user_script_new_for_world(
                    source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr, nullptr)
              : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
                                       nullptr));
    webkit_user_content_manager_add_script(manager, script.get());
  };
  add(std::string(relay_script()), kBridgeWorld);
  add(std::string(page_script()), nullptr);
  add(page_globals_script(), nullptr);
  for (const std::string& s : plugin_page_scripts()) add(s, nullptr);
#if MARVOKI_TEST_SEAMS
  if (std::getenv("MARVOKI_BENCH_FIRST_PAINT")) {
    webkit_user_content_manager_register_script_message_handler(manager, bench::kPaintHandler);
    g_signal_connect(manager, "script-message-received::marvokiBench", G_CALLBACK(on_bench_paint),
                     nullptr);
    add(bench::kFirstPaintScript, nullptr);
  }
  if (trace::on()) {
    webkit_user_content_manager_register_script_message_handler(manager, trace::kHandler);
    g_signal_connect(manager, "script-message-received::marvokiTrace", G_CALLBACK(on_trace_message),
                     nullptr);
    add(trace::kPageScript, nullptr);
  }
  if (std::getenv("MARVOKI_BENCH_ECHO")) {
    webkit_user_content_manager_register_script_message_handler_with_reply(
        manager, bench::kEchoHandler, nullptr);
    g_signal_connect(manager, "script-message-with-reply-received::marvokiEcho",
                     G_CALLBACK(on_bench_echo), nullptr);
  }
#endif
  return owned;
}

// Nothing that fails here may pass through WebKit's frames: a call that cannot be had (no memory
// for it, no token for its bytes) fails with the reason, and the host goes on.
void GtkApp::on_script_message(WebKitUserContentManager* manager, WebKitJavascriptResult* posted,
                               gpointer self) {
  Resolver resolver;  // the call's, once the message names one
  guarded([&] { static_cast<GtkApp*>(self)->take_message(manager, posted, resolver); },
          [&](const char* why) { resolver.reject(why); });
}

void GtkApp::take_message(WebKitUserContentManager* manager, WebKitJavascriptResult* posted,
                          Resolver& resolver) {
  GtkApp* app = this;
#if MARVOKI_TEST_SEAMS
  note_first_call();
#endif
  auto found = app->managers_.find(manager);
  GtkAppWindow* window = found == app->managers_.end() ? nullptr : found->second;

  RelayMessage read = read_relay_message(webkit_javascript_result_get_js_value(posted));
#if MARVOKI_TEST_SEAMS
  trace_call(read);
#endif
  // The answer follows later, as data, through the relay's function (relay_message.h).
  if (!window || read.call.empty()) return;  // nothing to answer it under
  CallRequest request;
  request.command = std::move(read.command);
  request.args_json = std::move(read.args_json);
  std::string origin = std::move(read.origin);
  const char* page_uri = webkit_web_view_get_uri(window->view());
  request.origin = app->origins_.classify(origin, page_uri ? page_uri : "");
  request.window = window->label();
  request.webview = request.window;

  // An answer's bytes wait in parts for the page's fetches; only the text and the parts' tokens
  // and sizes are handed to the relay. Bytes handed ahead are offered at once, and the answer
  // names the same parts (or drops them when it does not carry those bytes).
  struct Ahead {
    std::mutex lock;
    std::shared_ptr<ByteFeed> feed;
    std::vector<ByteSlots::Part> parts;
  };
  auto ahead = std::make_shared<Ahead>();
  resolver = Resolver(
      [app, label = window->label(), call = read.call, ahead](CallResult result) {
#if MARVOKI_TEST_SEAMS
        trace::line("answer " + call + (result.ok ? " ok" : " failed"));
#endif
        std::vector<ByteSlots::Part> parts;
        {
          std::lock_guard lock(ahead->lock);
          if (ahead->feed && result.ok && result.bytes == ahead->feed) {
            parts = std::move(ahead->parts);
          } else {
            app->byte_slots_.drop(ahead->parts);
            if (result.ok && result.bytes) parts = app->byte_slots_.offer(result.bytes);
          }
          ahead->feed = nullptr;
        }
        std::string key = std::move(result.bytes_key);
        app->answers_.add(
            label, {call, bridge_answer_text(std::move(result)), std::move(parts), std::move(key)});
      },
      [app, label = window->label(), call = read.call, ahead](std::shared_ptr<ByteFeed> feed) {
        std::lock_guard lock(ahead->lock);
        ahead->parts = app->byte_slots_.offer(feed);
        ahead->feed = std::move(feed);
        app->answers_.add(label, {call, "", ahead->parts, "", true});
      });
  if (!read.error.empty()) {
    resolver.reject(read.error);
  } else if (read.reserve) {
    reserve_bytes(app->byte_slots_, request.origin, read.sizes, resolver);
  } else if (take_uploads(app->byte_slots_, read.byte_tokens, request, resolver)) {
    app->route(std::move(request), std::move(resolver));
  }
}

void GtkApp::deliver_answers(const std::string& label, GVariant* args,
                             std::vector<ByteSlots::Part> parts) {
  for (auto& w : windows_) {
    if (w->label() != label || !w->native_handle()) continue;
    if (parts.empty()) {
      webkit_web_view_call_async_javascript_function(
          w->view(), kDeliverAnswers, -1, args, kBridgeWorld, nullptr, nullptr, nullptr, nullptr);
      return;
    }
    // The web view runs the hand-over on the page's thread, once that is free; the parts wait
    // for the page's fetches meanwhile (ByteSlots::handing_over), unless the page turns them down.
    auto* handing = new Handing{Owned<GCancellable>(G_CANCELLABLE(g_object_ref(alive_.get()))),
                                byte_slots_, std::move(parts)};
    webkit_web_view_call_async_javascript_function(w->view(), kDeliverAnswers, -1, args,
                                                   kBridgeWorld, nullptr, alive_.get(),
                                                   on_handed_over, handing);
    return;
  }
  Owned<GVariant>{g_variant_ref_sink(args)};  // the window is gone, and the page with it
  byte_slots_.drop(parts);
}

void GtkApp::create_windows() {
  for (const WindowConfig& config : context_.windows) {
    auto window = std::make_unique<GtkAppWindow>(*this, config, automation_);
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(window->view());
    managers_[manager] = window.get();
    if (config.visible) window->show();
    windows_.push_back(std::move(window));
  }
}

bool GtkApp::web_views_without_gl() {
  if (!without_gl_) {
    std::string renderer = gl_probe_ ? gl_probe_->renderer() : "";
#if MARVOKI_TEST_SEAMS
    // End-to-end builds only: the renderer that the probe reports (a GPU where there is none).
    if (const char* name = std::getenv("MARVOKI_TEST_GL_RENDERER")) renderer = name;
#endif
    without_gl_ = software_renderer(renderer);
    gl_probe_.reset();
  }
  return *without_gl_;
}

GtkAppWindow* GtkApp::main_window() {
  for (auto& w : windows_) {
    if (w->label() == "main") return w.get();
  }
  return nullptr;
}

Window* GtkApp::window(std::string_view label) {
  for (auto& w : windows_) {
    if (w->label() == label) return w.get();
  }
  return nullptr;
}

void GtkApp::window_closed(GtkAppWindow* window) {
  for (auto it = managers_.begin(); it != managers_.end();) {
    it = it->second == window ? managers_.erase(it) : std::next(it);
  }
  bool any_open = false;
  for (auto& w : windows_) any_open = any_open || w->native_handle() != nullptr;
  if (!any_open) exit(0);
}

void GtkApp::run_on_main(std::function<void()> fn) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_task, new std::function<void()>(std::move(fn)),
                  delete_task);
}

void GtkApp::emit(const std::string& event, const Json& payload) {
  std::string text = payload.dump(-1, ' ', false, Json::error_handler_t::replace);
  run_on_main([this, event, text] {
    for (auto& w : windows_) {
      if (!w->native_handle()) continue;
      webkit_web_view_call_async_javascript_function(w->view(), kDeliverEvent, -1,
                                                     text_arguments({{"e", event}, {"p", text}}),
                                                     nullptr, nullptr, nullptr, nullptr, nullptr);
    }
  });
}

void GtkApp::exit(int code) {
  run_on_main([this, code] {
    if (quitting_) return;
    quitting_ = true;
    exit_code_ = code;
    run_exit_hooks();
    gtk_main_quit();
  });
}

int GtkApp::run() {
  // An ordinary end requested by the system (SIGTERM, SIGINT) runs the exit hooks like a close.
  for (int signal : {SIGTERM, SIGINT}) {
    g_unix_signal_add(
        signal,
        [](gpointer self) -> gboolean {
          static_cast<GtkApp*>(self)->exit(0);
          return G_SOURCE_REMOVE;
        },
        this);
  }
  // The windows are created as soon as the loop is ready.
  g_idle_add_full(
      G_PRIORITY_HIGH_IDLE,
      [](gpointer self) -> gboolean {
        auto* app = static_cast<GtkApp*>(self);
        if (app->windows_.empty()) app->create_windows();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
  gtk_main();
  return exit_code_;
}

}  // namespace shell::gtk

namespace shell {

std::unique_ptr<Application> make_platform_application(Context context, Paths paths,
                                                       std::vector<std::unique_ptr<Plugin>> plugins,
                                                       Dispatcher dispatcher,
                                                       std::vector<std::string> args) {
  auto app = std::make_unique<gtk::GtkApp>(std::move(context), std::move(paths), std::move(plugins),
                                           std::move(dispatcher), std::move(args));
  // Plugins first: a second start hands over and ends before anything of GTK is touched.
  app->setup_plugins();
  app->prepare();
  return app;
}

}  // namespace shell
