#pragma once
#include <openssl/x509.h>

#include <cstddef>
#include <memory>
#include <string_view>

namespace marvoki::api {

// A set of root certificates, parsed once and shared read-only by every connection that
// checks a server against it.
class RootStore {
 public:
  // Parses the PEM certificates in the text; text that holds none gives an empty set, which
  // trusts no server.
  static std::shared_ptr<const RootStore> from_pem(std::string_view pem);
  ~RootStore();
  RootStore(const RootStore&) = delete;
  RootStore& operator=(const RootStore&) = delete;

  X509_STORE* store() const { return store_; }
  std::size_t size() const { return size_; }

 private:
  RootStore(X509_STORE* store, std::size_t size) : store_(store), size_(size) {}
  X509_STORE* store_;
  std::size_t size_;
};

// The roots compiled into this build as PEM text: the build machine's public CA bundle, plus
// the test CA in the end-to-end build.
std::string_view trusted_roots_pem();

// The compiled-in roots, parsed on first use.
std::shared_ptr<const RootStore> trusted_roots();

}  // namespace marvoki::api
