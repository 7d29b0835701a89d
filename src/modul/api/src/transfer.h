#pragma once
#include <curl/curl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client.h"
#include "redirect.h"
#include "reply.h"
#include "shell/byte_feed.h"

namespace marvoki::api {

// A call that is over: its outcome and the completion that takes it, apart from the transfer so
// that the transfer can be released before the call is answered.
struct Completion {
  std::function<void(Outcome)> done;
  Outcome outcome;
};

// One call on its libcurl handle, from the first request through its redirects to the outcome.
// The transfer loop drives it; nothing here blocks.
class Transfer {
 public:
  using Done = std::function<void(Outcome)>;
  // Gets a readable body of declared length that cannot be JSON (its first byte says so) as soon
  // as it begins, while its bytes still come; the outcome then carries it as `ahead`. A feed
  // that does not become whole is failed before the outcome.
  using Ahead = std::function<void(std::shared_ptr<shell::ByteFeed>)>;

  Transfer(Request request, ClientOptions options, Done done, Ahead ahead = nullptr);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // Sets up the first request; false when the call cannot be sent (its completion answers it).
  bool begin();
  CURL* handle() const { return handle_; }

  // The current request ended with `code`. True when another request is set up on the same
  // handle (a redirect to follow); false when the call is over.
  bool ended(CURLcode code);

  // The outcome with `done`, taken out once; `done` is empty when the call was answered already,
  // from libcurl's callback on the loop's thread, by its status alone or once its whole body came.
  Completion take_completion();

 private:
  enum class Verdict {
    Reading,   // the body is being read
    Redirect,  // a redirect with a target
    TooLarge,  // the body is over the limit
    Answered,  // answered by the status alone, or once the whole body has come
  };

  bool set_up_hop();
  void start_reply();
  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);
  static CURLcode on_tls_context(CURL* handle, void* ssl_context, void* self);
  std::size_t header_line(std::string_view line);
  std::size_t body_piece(std::string_view piece);
  void answer_now();

  Request request_;
  ClientOptions options_;
  Done done_;
  Ahead ahead_;
  std::shared_ptr<shell::ByteFeed> feed_;  // the body handed ahead
  std::string payload_;
  Hop hop_;
  int redirects_ = 0;
  CURL* handle_ = nullptr;
  curl_slist* headers_ = nullptr;

  Outcome outcome_;  // the current reply, then the call's outcome
  std::optional<std::string> location_;
  std::size_t declared_ = 0;  // the current reply's Content-Length; 0 when unknown or none
  bool chunked_ = false;      // the current reply comes in chunks
  bool to_close_ = false;     // the current reply's body runs to the connection's close
  std::shared_ptr<bool> close_notify_;  // the current request's server closed TLS with it
  bool headers_complete_ = false;       // the current reply's header block has ended
  Verdict verdict_ = Verdict::Reading;
};

}  // namespace marvoki::api
