#pragma once
// Certificates made when a test starts: a CA and server identities it signs, all in memory.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>
#include <vector>

namespace api_test {

using KeyPtr = std::shared_ptr<EVP_PKEY>;
using CertPtr = std::shared_ptr<X509>;

// A server's certificate and key.
struct Identity {
  CertPtr certificate;
  KeyPtr key;
};

class CertificateAuthority {
 public:
  explicit CertificateAuthority(const std::string& name);
  // The CA certificate as PEM text, for the client's trusted roots.
  const std::string& pem() const { return pem_; }
  // A server certificate for these names ("IP:127.0.0.1", "DNS:localhost").
  Identity issue(const std::vector<std::string>& names) const;

 private:
  KeyPtr key_;
  CertPtr certificate_;
  std::string pem_;
};

}  // namespace api_test
