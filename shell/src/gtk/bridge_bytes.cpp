/*
 * Serves the byte side of the bridge. reserve_bytes hands out tokens for a call's uploads.
 * serve_bytes stores a PUT body under an awaited token, or answers a GET with a part of an
 * answer's bytes. take_uploads moves the stored uploads into the call's request. All three share
 * the one ByteSlots, so a token is reserved before its PUT and filled before take_uploads runs; a
 * GET may be finished later, on the main loop, once its part has arrived.
 */
#include "bridge_bytes.h"

#include <variant>

#include "bridge_scripts.h"
#include "gtk_app.h"
#include "owned.h"

namespace shell::gtk {

namespace {

// Every error and empty reply of serve_bytes goes through here, as UTF-8 plain text with
// cors_for_page off.
void finish_text(WebKitURISchemeRequest* request, int status, const std::string& text) {
  Owned<GBytes> body(g_bytes_new(text.data(), text.size()));
  finish_request(request, status, "text/plain; charset=utf-8", body.get(), false);
}

// Reads exactly `size` bytes of the request's body into room from the slots; nothing when it
// holds fewer or more. Throws std::bad_alloc when the room cannot be had.
std::optional<std::string> read_body(ByteSlots& slots, WebKitURISchemeRequest* request,
                                     std::size_t size) {
  Owned<GInputStream> stream(webkit_uri_scheme_request_get_http_body(request));
  // A request with no body stream counts as an empty body, so it passes only when zero bytes were
  // reserved.
  if (!stream) return size == 0 ? std::optional<std::string>("") : std::nullopt;
  std::string bytes = slots.room(size);
  gsize got = 0;
  char more = 0;
  gsize extra = 0;
  // The second read asks for one byte past the reserved size and must get nothing: against a
  // reservation of 8, a body of 10 fails here, and one of 6 fails on got != size.
  bool whole = g_input_stream_read_all(stream.get(), bytes.data(), size, &got, nullptr, nullptr) &&
               got == size &&
               g_input_stream_read_all(stream.get(), &more, 1, &extra, nullptr, nullptr) &&
               extra == 0;
  if (!whole) return std::nullopt;
  return bytes;
}

}  // namespace

void reserve_bytes(ByteSlots& slots, acl::Origin origin, const std::vector<std::uint64_t>& sizes,
                   Resolver& resolver) {
  // Only the application's own page may reserve; other origins are refused before any slot is
  // touched.
  if (origin != acl::Origin::App) {
    resolver.reject("bytes are taken only from the application's own page");
    return;
  }
  auto granted = slots.reserve(sizes);
  // The reservation yields either the list of tokens or the text of a refusal.
  if (auto* tokens = std::get_if<std::vector<std::string>>(&granted)) {
    resolver.resolve(Json(*tokens));
  } else {
    resolver.reject(std::get<std::string>(granted));
  }
}

bool take_uploads(ByteSlots& slots, const std::map<std::string, std::string>& tokens,
                  CallRequest& request, Resolver& resolver) {
  // Stops at the first token with no upload; bytes already moved for earlier keys stay in
  // request.bytes.
  for (const auto& [key, token] : tokens) {
    std::optional<std::string> bytes = slots.take_upload(token);
    if (!bytes) {
      resolver.reject("the bytes of argument `" + key + "` did not reach the host");
      return false;
    }
    request.bytes[key] = std::move(*bytes);
  }
  return true;
}

bool serve_bytes(ByteSlots& slots, const OnMain& on_main, WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  // A missing path reads as empty, which fails the prefix test and leaves the request to other
  // handlers.
  std::string_view p(path ? path : "");
  if (!p.starts_with(kBytesPath)) return false;
  // The token is all that follows the prefix: /__marvoki/bytes/abc gives abc, and the bare prefix
  // gives an empty token.
  std::string token(p.substr(kBytesPath.size()));
  // A request without a method is treated as GET.
  std::string_view method(webkit_uri_scheme_request_get_http_method(request)
                              ? webkit_uri_scheme_request_get_http_method(request)
                              : "GET");
  if (method == "PUT") {
    // A PUT is taken only under a token with a reserved size, and that size bounds the read.
    std::optional<std::size_t> size = slots.awaited(token);
    if (!size) {
      finish_text(request, 404, "no bytes are awaited under this token");
      return true;
    }
    std::optional<std::string> bytes = read_body(slots, request, *size);
    // fill can still refuse the bytes, which is answered like a size mismatch.
    if (!bytes || !slots.fill(token, std::move(*bytes))) {
      finish_text(request, 400, "the bytes are not of the size reserved for them");
      return true;
    }
    finish_text(request, 200, "");
    return true;
  }
  if (method != "GET") {
    finish_text(request, 405, "bytes are put or fetched");
    return true;
  }
  std::optional<ByteSlots::Offered> part = slots.take_offer(token);
  if (!part) {
    finish_text(request, 404, "no bytes wait under this token");
    return true;
  }
  // Answered once the part's bytes have all come, handed to the web view where they lie: the
  // stream reads them in pieces.
  auto* held = new ByteSlots::Offered(std::move(*part));
  // The extra reference keeps the request alive until finish answers it, however late the bytes
  // come; finish drops it.
  g_object_ref(request);
  auto finish = [request, held](bool arrived) {
    if (arrived) {
      // The GBytes points into held's bytes without copying them, and its free function deletes
      // held, so the part lives as long as the web view reads the body.
      Owned<GBytes> body(g_bytes_new_with_free_func(
          held->bytes().data(), held->bytes().size(),
          [](gpointer p) { delete static_cast<ByteSlots::Offered*>(p); }, held));
      finish_request(request, 200, "application/octet-stream", body.get(), false);
    } else {
      delete held;
      finish_text(request, 502, "the answer's bytes did not all come");
    }
    g_object_unref(request);
  };
  // Waits until the whole answer holds the part's last byte: a part at offset 100 of size 50 needs
  // 150 bytes. The callback may run on another thread, so finishing moves to the main loop when
  // this thread does not own the default context.
  held->whole->when_arrived(held->offset + held->size, [on_main, finish](bool arrived) {
    if (g_main_context_is_owner(nullptr)) {
      finish(arrived);
    } else {
      on_main([=] { finish(arrived); });
    }
  });
  return true;
}

}  // namespace shell::gtk
