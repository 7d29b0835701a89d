#include "client.h"

#include <curl/curl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <memory>
#include <mutex>
#include <vector>

#include "marvoki/addresses.h"
#include "reply.h"
#include "target.h"
#include "trusted_roots.h"

namespace marvoki::api {

namespace {

constexpr long kMaxRedirects = 10;
constexpr long kKeepAliveSeconds = 15;
constexpr int kKeepAliveProbes = 3;

using Handle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// What one transfer has seen of the reply it ends with.
struct Transfer {
  CURL* handle = nullptr;
  std::vector<std::string> cookies;  // Set-Cookie values of the current reply
  std::string body;
  long status = 0;
  bool headers_complete = false;  // the current reply's header block has ended
  bool stopped = false;           // ended on purpose once the headers told all that is needed
};

long response_code(CURL* handle) {
  long code = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

std::string_view trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool is_set_cookie(std::string_view name) {
  constexpr std::string_view kName = "set-cookie";
  if (name.size() != kName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kName[i]) return false;
  }
  return true;
}

// Called for every header line of every reply, redirects included.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    transfer.cookies.clear();
    transfer.headers_complete = false;
    return line.size();
  }
  if (trim(line).empty()) {
    long status = response_code(transfer.handle);
    transfer.headers_complete = status >= 200;
    // Informational replies, redirects (followed or mapped later) and readable replies go on.
    if (status < 200 || (status >= 300 && status < 400) || reads_body(status)) return line.size();
    transfer.status = status;
    transfer.stopped = true;
    return 0;  // the body of this reply is not read
  }
  auto colon = line.find(':');
  if (colon != std::string_view::npos && is_set_cookie(line.substr(0, colon))) {
    transfer.cookies.emplace_back(trim(line.substr(colon + 1)));
  }
  return line.size();
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  long status = response_code(transfer.handle);
  if (!reads_body(status)) {  // a redirect that was not followed
    transfer.status = status;
    transfer.stopped = true;
    return 0;
  }
  transfer.body.append(data, size * count);
  return size * count;
}

// Checks the server against the shared roots instead of a CA file read for each connection.
CURLcode use_roots(CURL*, void* ssl_context, void* roots) {
  X509_STORE* store = static_cast<const RootStore*>(roots)->store();
  SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(ssl_context), store);
  return CURLE_OK;
}

int set_probe_count(void*, curl_socket_t socket, curlsocktype purpose) {
  if (purpose == CURLSOCKTYPE_IPCXN) {
    int probes = kKeepAliveProbes;
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
  }
  return CURL_SOCKOPT_OK;
}

// A header value may hold TAB but no other control character.
bool is_header_value(std::string_view value) {
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
  }
  return true;
}

void initialise_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool configure(CURL* handle, const std::string& url, const std::string* payload,
               curl_slist* headers, const ClientOptions& options, Transfer& transfer) {
  if (!options.trusted_roots) return false;
  bool ok = true;
  auto set = [&ok](CURLcode rc) { ok = ok && rc == CURLE_OK; };
  set(curl_easy_setopt(handle, CURLOPT_URL, url.c_str()));
  set(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
  set(curl_easy_setopt(handle, CURLOPT_POST, 1L));
  set(curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(payload ? payload->size() : 0)));
  set(curl_easy_setopt(handle, CURLOPT_POSTFIELDS, payload ? payload->c_str() : ""));
  set(curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers));
  set(curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L));
  set(curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects));
  set(curl_easy_setopt(handle, CURLOPT_TCP_KEEPALIVE, 1L));
  set(curl_easy_setopt(handle, CURLOPT_TCP_KEEPIDLE, kKeepAliveSeconds));
  set(curl_easy_setopt(handle, CURLOPT_TCP_KEEPINTVL, kKeepAliveSeconds));
  set(curl_easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, set_probe_count));
  set(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT,
                       static_cast<long>(options.connect_timeout.count())));
  set(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L));
  set(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                       static_cast<long>(options.stall_time.count())));
  set(curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr));
  set(curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr));
  set(curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, use_roots));
  set(curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, options.trusted_roots.get()));
  set(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L));
  set(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L));
  // A proxy's answer to CONNECT is not the server's reply.
  set(curl_easy_setopt(handle, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L));
  set(curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header));
  set(curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer));
  set(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body));
  set(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer));
  return ok;
}

shell::Json map_reply(const Transfer& transfer, long status) {
  if (status == 204) return reply_object(nullptr, shell::Json::array(), status);
  if (status == 401) return reply_object(nullptr, set_cookie_pairs(transfer.cookies), status);
  if (reads_body(status)) {
    return reply_object(body_value(transfer.body), set_cookie_pairs(transfer.cookies), status);
  }
  return kUnreadStatus;
}

shell::Json exchange(const Request& request, const ClientOptions& options) {
  const bool has_body = request.muatan.has_value();
  const shell::Json failure = failure_text(has_body);

  auto url = target_url(options.base_url, request.alamat);
  if (!url || !is_header_value(request.kuki)) return failure;
  std::string payload;
  if (has_body) payload = request.muatan->dump();

  // libcurl drops a custom header whose value is blank ("Name:" removes the header); the form
  // "Name;" sends it with an empty value.
  bool blank_cookie = request.kuki.find_first_not_of(" \t") == std::string::npos;
  std::string cookie = blank_cookie ? "Cookie;" : "Cookie: " + request.kuki;
  curl_slist* list = nullptr;
  for (const std::string& line :
       {std::string("Accept: */*"), cookie,
        std::string(has_body ? "Content-Type: application/json" : "Content-Type:"),
        std::string("Expect:")}) {
    curl_slist* longer = curl_slist_append(list, line.c_str());
    if (!longer) {
      curl_slist_free_all(list);
      return failure;
    }
    list = longer;
  }
  HeaderList headers(list, curl_slist_free_all);

  initialise_curl_once();
  Handle handle(curl_easy_init(), curl_easy_cleanup);
  if (!handle) return failure;
  Transfer transfer;
  transfer.handle = handle.get();
  if (!configure(handle.get(), *url, has_body ? &payload : nullptr, headers.get(), options,
                 transfer)) {
    return failure;
  }
  CURLcode rc = curl_easy_perform(handle.get());
  if (transfer.stopped) return map_reply(transfer, transfer.status);
  // libcurl may accept a reply cut off inside its headers as one without a body.
  if (rc != CURLE_OK || !transfer.headers_complete) return failure;
  return map_reply(transfer, response_code(handle.get()));
}

}  // namespace

ClientOptions production_options() {
  ClientOptions options;
  options.base_url = settings::backend_url();
  options.trusted_roots = trusted_roots();
  return options;
}

shell::Json send(const Request& request, const ClientOptions& options) {
  try {
    return exchange(request, options);
  } catch (const std::exception&) {
    return failure_text(request.muatan.has_value());
  }
}

}  // namespace marvoki::api
