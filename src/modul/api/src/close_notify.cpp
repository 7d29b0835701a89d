/*
 * Stores a shared flag in each context's ex-data slot, which an info callback sets when a
 * close_notify alert is read.
 */
#include "close_notify.h"

#include <utility>

namespace marvoki::api {

namespace {

using Seen = std::shared_ptr<bool>;

// Free hook of the slot: deleting the heap-held shared_ptr releases the context's share.
void let_go(void*, void* held, CRYPTO_EX_DATA*, int, long, void*) {
  delete static_cast<Seen*>(held);
}

int seen_index() {
  // One index for every context, made once; negative when none is available.
  static const int index = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, let_go);
  return index;
}

void note_alert(const SSL* ssl, int where, int alert) {
  // The low byte of alert is its description.
  if ((where & SSL_CB_READ_ALERT) != SSL_CB_READ_ALERT || (alert & 0xff) != SSL_AD_CLOSE_NOTIFY)
    return;
  auto* held = static_cast<Seen*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), seen_index()));
  if (held && *held) **held = true;
}

}  // namespace

bool watch_close_notify(SSL_CTX* context, std::shared_ptr<bool> seen) {
  const int index = seen_index();
  if (index < 0) return false;
  // Releases an earlier flag on this context, so a second call leaks nothing.
  delete static_cast<Seen*>(SSL_CTX_get_ex_data(context, index));
  auto* held = new Seen(std::move(seen));
  if (SSL_CTX_set_ex_data(context, index, held) != 1) {
    delete held;
    SSL_CTX_set_ex_data(context, index, nullptr);
    return false;
  }
  SSL_CTX_set_info_callback(context, note_alert);
  return true;
}

}  // namespace marvoki::api
