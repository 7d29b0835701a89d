/*
 * Turns PEM text into a shared OpenSSL certificate store and counts the certificates it took in;
 * trusted_roots parses the compiled-in text once and hands every caller that same store.
 */
#include "trusted_roots.h"

#include <openssl/pem.h>

#include <string>

#include "marvoki/roots.h"

namespace marvoki::api {

std::shared_ptr<const RootStore> RootStore::from_pem(std::string_view pem) {
  X509_STORE* store = X509_STORE_new();
  if (!store) return nullptr;
  // As libcurl does for its own CA files: a listed intermediate may end a chain.
  X509_STORE_set_flags(store, X509_V_FLAG_PARTIAL_CHAIN);
  std::size_t size = 0;
  BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
  if (bio) {
    STACK_OF(X509_INFO)* infos = PEM_X509_INFO_read_bio(bio, nullptr, nullptr, nullptr);
    for (int i = 0; infos && i < sk_X509_INFO_num(infos); ++i) {
      X509_INFO* info = sk_X509_INFO_value(infos, i);
      // Entries that hold no certificate, and certificates the store refuses, are not counted in
      // size.
      if (info->x509 && X509_STORE_add_cert(store, info->x509) == 1) ++size;
    }
    sk_X509_INFO_pop_free(infos, X509_INFO_free);
    BIO_free(bio);
  }
  return std::shared_ptr<const RootStore>(new RootStore(store, size));
}

RootStore::~RootStore() {
  X509_STORE_free(store_);
}

std::string_view trusted_roots_pem() {
  return settings::trusted_roots_pem();
}

std::shared_ptr<const RootStore> trusted_roots() {
  // A function-local static is parsed on the first call only, and is initialized once even when
  // the first calls come at the same time.
  static const std::shared_ptr<const RootStore> roots = RootStore::from_pem(trusted_roots_pem());
  return roots;
}

}  // namespace marvoki::api
