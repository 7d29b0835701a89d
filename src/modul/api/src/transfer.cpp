#include "transfer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include "close_notify.h"
#include "target.h"
#include "trusted_roots.h"

namespace marvoki::api {

namespace {

constexpr int kMaxRedirects = 10;
constexpr long kKeepAliveSeconds = 15;
constexpr int kKeepAliveProbes = 3;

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

bool is_named(std::string_view name, std::string_view lower_case) {
  if (name.size() != lower_case.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower_case[i]) return false;
  }
  return true;
}

// Whether a Transfer-Encoding value names chunked among its codings.
bool names_chunked(std::string_view value) {
  for (std::size_t at = 0; at + 7 <= value.size(); ++at) {
    if (is_named(value.substr(at, 7), "chunked")) return true;
  }
  return false;
}

// A header value may hold TAB but no other control character.
bool is_header_value(std::string_view value) {
  for (char ch : value) {
    auto c = static_cast<unsigned char>(ch);
    if ((c < 0x20 && c != '\t') || c == 0x7f) return false;
  }
  return true;
}

int set_probe_count(void*, curl_socket_t socket, curlsocktype purpose) {
  if (purpose == CURLSOCKTYPE_IPCXN) {
    int probes = kKeepAliveProbes;
    setsockopt(socket, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
  }
  return CURL_SOCKOPT_OK;
}

// The options of every call that take a number and are the same for all calls.
struct FixedOption {
  CURLoption option;
  long value;
};

constexpr FixedOption kFixedOptions[] = {
    {CURLOPT_NOSIGNAL, 1L},
    // Redirects are followed by the transfer itself, which decides what goes along.
    {CURLOPT_FOLLOWLOCATION, 0L},
    // One connection each, nothing kept between calls.
    {CURLOPT_FORBID_REUSE, 1L},
    {CURLOPT_FRESH_CONNECT, 1L},
    {CURLOPT_DNS_CACHE_TIMEOUT, 0L},
    {CURLOPT_SSL_SESSIONID_CACHE, 0L},
    {CURLOPT_TCP_KEEPALIVE, 1L},
    {CURLOPT_TCP_KEEPIDLE, kKeepAliveSeconds},
    {CURLOPT_TCP_KEEPINTVL, kKeepAliveSeconds},
    {CURLOPT_LOW_SPEED_LIMIT, 1L},
    // The loop would otherwise keep the first connection's store, and with it that call's roots.
    {CURLOPT_CA_CACHE_TIMEOUT, 0L},
    {CURLOPT_SSL_VERIFYPEER, 1L},
    {CURLOPT_SSL_VERIFYHOST, 2L},
    // A proxy's answer to CONNECT is not the server's reply.
    {CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L},
};

// What every request of a call shares.
bool set_up_handle(CURL* handle, const ClientOptions& options, void* self,
                   curl_write_callback on_header, curl_write_callback on_body,
                   curl_ssl_ctx_callback on_tls_context) {
  bool ok = true;
  auto set = [&ok](CURLcode rc) { ok = ok && rc == CURLE_OK; };
  for (const FixedOption& fixed : kFixedOptions) {
    set(curl_easy_setopt(handle, fixed.option, fixed.value));
  }
  set(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https"));
  set(curl_easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, set_probe_count));
  set(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT,
                       static_cast<long>(options.connect_timeout.count())));
  set(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                       static_cast<long>(options.stall_time.count())));
  // The server is checked against the shared roots alone.
  set(curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr));
  set(curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr));
  set(curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, on_tls_context));
  set(curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, self));
  set(curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, on_header));
  set(curl_easy_setopt(handle, CURLOPT_HEADERDATA, self));
  set(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, on_body));
  set(curl_easy_setopt(handle, CURLOPT_WRITEDATA, self));
  return ok;
}

}  // namespace

Transfer::Transfer(Request request, ClientOptions options, Done done, Ahead ahead)
    : request_(std::move(request)),
      options_(std::move(options)),
      done_(std::move(done)),
      ahead_(std::move(ahead)) {}

Transfer::~Transfer() {
  if (feed_) feed_->fail();
  if (handle_) curl_easy_cleanup(handle_);
  curl_slist_free_all(headers_);
}

bool Transfer::begin() {
  auto url = target_url(options_.base_url, request_.alamat);
  if (!url || !is_header_value(request_.kuki) || !options_.trusted_roots) return false;
  hop_.url = *url;
  hop_.with_body = request_.muatan.has_value();
  if (hop_.with_body) payload_ = request_.muatan->dump();
  request_.muatan.reset();
  handle_ = curl_easy_init();
  return handle_ && set_up_handle(handle_, options_, this, on_header, on_body, on_tls_context) &&
         set_up_hop();
}

// Each connection checks the server against the shared roots instead of a CA file read for it,
// and watches for the close_notify that a body running to the connection's close needs.
CURLcode Transfer::on_tls_context(CURL*, void* ssl_context, void* self) {
  auto* transfer = static_cast<Transfer*>(self);
  auto* context = static_cast<SSL_CTX*>(ssl_context);
  SSL_CTX_set1_cert_store(context, transfer->options_.trusted_roots->store());
  return watch_close_notify(context, transfer->close_notify_) ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

// The URL, method, body and headers of the current hop.
bool Transfer::set_up_hop() {
  curl_slist_free_all(headers_);
  headers_ = nullptr;
  std::vector<std::string> lines = {"Accept: */*", "Expect:"};
  if (hop_.with_cookie) {
    // libcurl drops a custom header whose value is blank ("Name:" removes the header); the form
    // "Name;" sends it with an empty value.
    bool blank = request_.kuki.find_first_not_of(" \t") == std::string::npos;
    lines.push_back(blank ? "Cookie;" : "Cookie: " + request_.kuki);
  }
  lines.push_back(hop_.with_body ? "Content-Type: application/json" : "Content-Type:");
  for (const std::string& line : lines) {
    curl_slist* longer = curl_slist_append(headers_, line.c_str());
    if (!longer) return false;
    headers_ = longer;
  }
  bool ok = true;
  auto set = [&ok](CURLcode rc) { ok = ok && rc == CURLE_OK; };
  set(curl_easy_setopt(handle_, CURLOPT_URL, hop_.url.c_str()));
  if (hop_.post) {
    // The payload stays with the transfer for a redirect that keeps it.
    set(curl_easy_setopt(handle_, CURLOPT_POST, 1L));
    set(curl_easy_setopt(handle_, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(hop_.with_body ? payload_.size() : 0)));
    set(curl_easy_setopt(handle_, CURLOPT_POSTFIELDS, hop_.with_body ? payload_.c_str() : ""));
  } else {
    set(curl_easy_setopt(handle_, CURLOPT_HTTPGET, 1L));
  }
  set(curl_easy_setopt(handle_, CURLOPT_HTTPHEADER, headers_));
  start_reply();
  return ok;
}

void Transfer::start_reply() {
  outcome_ = Outcome{};
  location_.reset();
  declared_ = 0;
  chunked_ = false;
  to_close_ = false;
  close_notify_ = std::make_shared<bool>(false);
  headers_complete_ = false;
  verdict_ = Verdict::Reading;
}

std::size_t Transfer::on_header(char* data, std::size_t size, std::size_t count, void* self) {
  try {
    return static_cast<Transfer*>(self)->header_line(std::string_view(data, size * count));
  } catch (...) {
    return 0;  // ends the transfer as a failed send
  }
}

std::size_t Transfer::on_body(char* data, std::size_t size, std::size_t count, void* self) {
  try {
    return static_cast<Transfer*>(self)->body_piece(std::string_view(data, size * count));
  } catch (...) {
    static_cast<Transfer*>(self)->verdict_ = Verdict::TooLarge;
    return 0;
  }
}

// Called for every header line of every reply, informational ones included.
std::size_t Transfer::header_line(std::string_view line) {
  if (line.starts_with("HTTP/")) {
    outcome_.cookies.clear();
    location_.reset();
    chunked_ = false;
    headers_complete_ = false;
    return line.size();
  }
  if (!trim(line).empty()) {
    auto colon = line.find(':');
    if (colon == std::string_view::npos) return line.size();
    std::string_view name = line.substr(0, colon);
    std::string_view value = trim(line.substr(colon + 1));
    if (is_named(name, "set-cookie")) outcome_.cookies.emplace_back(value);
    if (is_named(name, "location") && !location_) location_.emplace(value);
    if (is_named(name, "transfer-encoding") && names_chunked(value)) chunked_ = true;
    return line.size();
  }
  const long status = response_code(handle_);
  if (status < 200) return line.size();  // an informational reply; the real one follows
  headers_complete_ = true;
  outcome_.status = status;
  if (is_followed_redirect(status) && location_) {
    verdict_ = Verdict::Redirect;
    return 0;
  }
  if (!reads_body(status)) {
    answer_now();  // by the status alone; the body is not read
    return 0;
  }
  curl_off_t declared = -1;
  curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared);
  if (declared > 0 && static_cast<std::size_t>(declared) > options_.max_body) {
    verdict_ = Verdict::TooLarge;
    return 0;
  }
  if (declared > 0) declared_ = static_cast<std::size_t>(declared);
  // HTTP/1's body without a length or chunks ends where the connection does.
  long version = 0;
  curl_easy_getinfo(handle_, CURLINFO_HTTP_VERSION, &version);
  to_close_ = declared < 0 && !chunked_ &&
              (version == CURL_HTTP_VERSION_1_0 || version == CURL_HTTP_VERSION_1_1);
  return line.size();
}

std::size_t Transfer::body_piece(std::string_view piece) {
  if (verdict_ != Verdict::Reading) return 0;
  if (feed_) {
    // The declared length bounds the body: libcurl ends the transfer there.
    if (!feed_->append(piece)) {
      verdict_ = Verdict::TooLarge;
      return 0;
    }
    if (feed_->complete()) {
      outcome_.ahead = std::exchange(feed_, nullptr);
      answer_now();
    }
    return piece.size();
  }
  if (outcome_.body.empty() && declared_ > 0 && !piece.empty()) {
    if (ahead_ && cannot_begin_json(piece.front())) {
      feed_ = std::make_shared<shell::ByteFeed>(declared_);
      std::exchange(ahead_, nullptr)(feed_);
      return body_piece(piece);
    }
    // Room for the whole body and its answer at once: growing it piece by piece would copy it
    // again and again.
    outcome_.body.reserve(declared_ + kAnswerRoom);
  }
  if (piece.size() > options_.max_body - outcome_.body.size()) {
    verdict_ = Verdict::TooLarge;
    return 0;
  }
  outcome_.body.append(piece);
  // The body is whole once its declared length has come: the call is answered now, ahead of the
  // connection's shutdown and the handle's clean-up, which follow on the loop.
  if (declared_ > 0 && outcome_.body.size() == declared_) answer_now();
  return piece.size();
}

void Transfer::answer_now() {
  verdict_ = Verdict::Answered;
  outcome_.sent = true;
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(std::move(outcome_));
}

bool Transfer::ended(CURLcode code) {
  // A body handed ahead that is not whole now never will be: the call failed.
  if (feed_) {
    feed_->fail();
    feed_ = nullptr;
    outcome_ = Outcome{};
    return false;
  }
  switch (verdict_) {
    case Verdict::Answered:
      return false;
    case Verdict::TooLarge:
      outcome_ = Outcome{};
      return false;
    case Verdict::Redirect: {
      NextHop next = next_hop(hop_, outcome_.status, location_, options_.base_url);
      if (next.kind == NextHop::Kind::Answer) {
        outcome_.sent = true;
        return false;
      }
      if (next.kind == NextHop::Kind::Fail || ++redirects_ > kMaxRedirects) {
        outcome_ = Outcome{};
        return false;
      }
      hop_ = std::move(next.hop);
      if (set_up_hop()) return true;
      outcome_ = Outcome{};
      return false;
    }
    case Verdict::Reading:
      // libcurl may accept a reply cut off inside its headers as one without a body, and a body
      // that runs to the connection's close as whole when the connection broke.
      outcome_.sent = code == CURLE_OK && headers_complete_ && (!to_close_ || *close_notify_);
      if (!outcome_.sent) outcome_ = Outcome{};
      return false;
  }
  return false;
}

Completion Transfer::take_completion() {
  Completion completion{std::move(done_), std::move(outcome_)};
  done_ = nullptr;
  return completion;
}

}  // namespace marvoki::api
