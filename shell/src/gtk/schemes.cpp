/*
 * Serves the web view's two custom schemes: app requests go first to the bridge's byte slots and
 * otherwise to the embedded assets, and asset requests go to local files that the scope allows.
 * Each handler runs its work through answer_guarded, so a failure while building the answer still
 * finishes the request, as a 500 carrying the reason. Every answer ends in finish_request, which
 * wraps the body in a WebKit response with its status and content type and, for asset answers, a
 * header granting the app origin.
 */
#include <libsoup/soup.h>

#include <fstream>

#include "bridge_bytes.h"
#include "gtk_app.h"
#include "local_file_protocol.h"
#include "owned.h"
#include "shell/embedded_protocol.h"
#include "shell/guarded.h"
#include "shell/scope.h"

namespace shell::gtk {

namespace {

// The body moves into a heap vector that the GBytes frees with its last reference, so the bytes
// stay valid for as long as WebKit reads the response, not just until this function returns.
void finish(WebKitURISchemeRequest* request, int status, const std::string& content_type,
            std::vector<std::uint8_t> body, bool cors_for_page) {
  auto* copy = new std::vector<std::uint8_t>(std::move(body));
  Owned<GBytes> bytes(g_bytes_new_with_free_func(
      copy->data(), copy->size(),
      [](gpointer p) { delete static_cast<std::vector<std::uint8_t>*>(p); }, copy));
  finish_request(request, status, content_type, bytes.get(), cors_for_page);
}

// A request whose answer cannot be made (no memory for the bytes it puts or asks for) is
// finished with the reason, and WebKit's frames see no exception.
template <class Answer>
void answer_guarded(WebKitURISchemeRequest* request, bool cors_for_page, Answer answer) {
  guarded(answer, [&](const char* why) {
    std::string_view text(why);
    finish(request, 500, "text/plain; charset=utf-8", {text.begin(), text.end()}, cors_for_page);
  });
}

void on_app_request(WebKitURISchemeRequest* request, gpointer self) {
  answer_guarded(request, false, [&] {
    auto* app = static_cast<GtkApp*>(self);
    auto on_main = [app](std::function<void()> fn) { app->run_on_main(std::move(fn)); };
    // When serve_bytes returns true it has taken the request and finished it itself; otherwise the
    // request falls through to the embedded assets.
    if (serve_bytes(app->byte_slots(), on_main, request)) return;
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    ProtocolAnswer answer = answer_embedded(app->context().assets, uri ? uri : "", kAppOrigin);
    finish(request, answer.status, answer.content_type, std::move(answer.body), false);
  });
}

void on_asset_request(WebKitURISchemeRequest* request, gpointer self) {
  answer_guarded(request, true, [&] {
    auto* app = static_cast<GtkApp*>(self);
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    ProtocolAnswer answer = answer_local_file(app->paths(), local_file_scope(app->context()),
                                              uri ? uri : "", "asset://localhost");
    finish(request, answer.status, answer.content_type, std::move(answer.body), true);
  });
}

}  // namespace

void finish_request(WebKitURISchemeRequest* request, int status, const std::string& content_type,
                    GBytes* body, bool cors_for_page) {
  Owned<GInputStream> stream(g_memory_input_stream_new_from_bytes(body));
  Owned<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(body))));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  // WebKit leaves Response.headers empty without this, and WebAssembly streaming needs the type.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", content_type.c_str());
  if (cors_for_page)
    soup_message_headers_append(headers, "Access-Control-Allow-Origin", kAppOrigin);
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void register_schemes(GtkApp& app) {
  WebKitWebContext* context = app.web_context();
  // The app is passed as user data with no destroy function, so it must outlive the web context's
  // use of these handlers.
  webkit_web_context_register_uri_scheme(context, kAppScheme, on_app_request, &app, nullptr);
  webkit_web_context_register_uri_scheme(context, kAssetScheme, on_asset_request, &app, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  for (const char* scheme : {kAppScheme, kAssetScheme}) {
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
  }
}

}  // namespace shell::gtk
