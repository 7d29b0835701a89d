// The start-up benchmark's floor: the least a WebKitGTK program needs to show the same page.
// One window, one web view, the app scheme answering from the same embedded table, and a
// one-line bridge whose calls are never answered; it notes the first call and the first paint
// of the login page as the end-to-end build of the program does.
//   bench_startup_floor [path]    (default /masuk; DISPLAY and the MARVOKI_BENCH_* files as for
//                                  the program)
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "bench_seams.h"
#include "marvoki/embedded_assets.h"
#include "shell/embedded_protocol.h"

namespace {

constexpr const char* kOrigin = "app://localhost";

// Everything the page reads from the host, in one line; calls are reported and left unanswered.
constexpr const char* kBridge =
    "window.__MARVOKI__={invoke:()=>(window.webkit.messageHandlers.marvoki.postMessage(0),new "
    "Promise(()=>{})),listen:async()=>()=>{},convertFileSrc:(p)=>p,os:{platform:\"linux\",arch:"
    "\"x86_64\",family:\"unix\",type:\"linux\",version:\"\",locale:null,exe_extension:\"\"},"
    "settings:{alamatServer:\"\",alamatGambar:\"\",alamatSitus:\"\",versi:\"0.4.3\"}};";

void on_app_request(WebKitURISchemeRequest* request, gpointer) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  shell::ProtocolAnswer answer =
      shell::answer_embedded(marvoki::embedded_assets(), uri ? uri : "", kOrigin);
  auto* body = new std::vector<std::uint8_t>(std::move(answer.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), body->size(),
      [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, body);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, static_cast<guint>(answer.status), nullptr);
  webkit_uri_scheme_response_set_content_type(response, answer.content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.content_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

void add_script(WebKitUserContentManager* manager, const char* source) {
  WebKitUserScript* script =
      webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  std::string path = argc > 1 ? argv[1] : "/masuk";

  WebKitWebContext* context = webkit_web_context_get_default();
  webkit_web_context_register_uri_scheme(context, "app", on_app_request, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, "app");
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "app");

  WebKitUserContentManager* manager = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler(manager, "marvoki");
  g_signal_connect(manager, "script-message-received::marvoki",
                   G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult*, gpointer) {
                     static bool noted = false;
                     shell::gtk::bench::note_time("MARVOKI_BENCH_FIRST_CALL", noted);
                   }),
                   nullptr);
  webkit_user_content_manager_register_script_message_handler(manager,
                                                              shell::gtk::bench::kPaintHandler);
  g_signal_connect(manager, "script-message-received::marvokiBench",
                   G_CALLBACK(+[](WebKitUserContentManager*, WebKitJavascriptResult*, gpointer) {
                     static bool noted = false;
                     shell::gtk::bench::note_time("MARVOKI_BENCH_FIRST_PAINT", noted);
                   }),
                   nullptr);
  add_script(manager, kBridge);
  add_script(manager, shell::gtk::bench::kFirstPaintScript);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 800, 600);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  GtkWidget* view = webkit_web_view_new_with_user_content_manager(manager);
  gtk_container_add(GTK_CONTAINER(window), view);
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), (std::string(kOrigin) + path).c_str());
  gtk_main();
  return 0;
}
