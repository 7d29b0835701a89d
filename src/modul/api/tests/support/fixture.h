#pragma once
// Shared set-up of the api tests: a test CA, a loopback server it vouches for, and client
// options that trust only that CA.
#include <memory>

#include "client.h"
#include "pki.h"
#include "tls_server.h"

namespace api_test {

class LoopbackBackend {
 public:
  explicit LoopbackBackend(TlsServer::Handler handler)
      : authority_("Marvoki test CA"),
        identity_(authority_.issue({"IP:127.0.0.1", "DNS:localhost"})),
        roots_(marvoki::api::RootStore::from_pem(authority_.pem())),
        server_(std::make_unique<TlsServer>(identity_, std::move(handler))) {}

  const CertificateAuthority& authority() const { return authority_; }
  const Identity& identity() const { return identity_; }
  TlsServer& server() { return *server_; }

  marvoki::api::ClientOptions options() const {
    marvoki::api::ClientOptions options;
    options.base_url = server_->origin();
    options.trusted_roots = roots_;
    return options;
  }

 private:
  CertificateAuthority authority_;
  Identity identity_;
  std::shared_ptr<const marvoki::api::RootStore> roots_;
  std::unique_ptr<TlsServer> server_;
};

// One call sent and its answer read back as JSON.
inline shell::Json answer(const marvoki::api::Request& request,
                          const marvoki::api::ClientOptions& options) {
  return marvoki::api::send(request, options);
}

}  // namespace api_test
