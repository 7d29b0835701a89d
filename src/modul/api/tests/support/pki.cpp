/*
 * Builds an in-memory P-256 certificate chain with OpenSSL: a self-signed CA, and server
 * certificates it signs for given subject alternative names. Both start from new_certificate,
 * which fills the common fields, then set the issuer name, add X.509v3 extensions and sign with
 * the CA key using SHA-256. The CA also keeps its PEM text. Any OpenSSL failure that check sees
 * becomes a runtime_error.
 */
#include "pki.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <stdexcept>

namespace api_test {

namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

KeyPtr new_key() {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  check(key != nullptr, "key generation");
  return KeyPtr(key, EVP_PKEY_free);
}

void add_extension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // Passing the issuer lets keyid values come from the CA certificate, and passing the subject
  // lets the hash identifier use its public key.
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  check(ext != nullptr, "extension");
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

CertPtr new_certificate(const std::string& common_name, EVP_PKEY* subject_key) {
  // Shared by every certificate made in this process, so each gets a distinct serial, starting at
  // 1.
  static std::atomic<long> serial{1};
  X509* cert = X509_new();
  check(cert != nullptr, "certificate");
  // The value 2 means X.509 version 3, which the extensions added later require.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
  // Valid from an hour ago until a day ahead, so a small clock difference can't make a fresh
  // certificate not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, subject_key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(common_name.c_str()), -1, -1,
                             0);
  return CertPtr(cert, X509_free);
}

std::string to_pem(X509* cert) {
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(bio, cert);
  char* data = nullptr;
  long size = BIO_get_mem_data(bio, &data);
  std::string pem(data, static_cast<std::size_t>(size));
  BIO_free(bio);
  return pem;
}

}  // namespace

CertificateAuthority::CertificateAuthority(const std::string& name) : key_(new_key()) {
  certificate_ = new_certificate(name, key_.get());
  X509* cert = certificate_.get();
  X509_set_issuer_name(cert, X509_get_subject_name(cert));
  add_extension(cert, cert, NID_basic_constraints, "critical,CA:TRUE");
  add_extension(cert, cert, NID_key_usage, "critical,keyCertSign,cRLSign");
  add_extension(cert, cert, NID_subject_key_identifier, "hash");
  check(X509_sign(cert, key_.get(), EVP_sha256()) > 0, "signing the CA");
  pem_ = to_pem(cert);
}

Identity CertificateAuthority::issue(const std::vector<std::string>& names) const {
  Identity identity{nullptr, new_key()};
  identity.certificate = new_certificate("test server", identity.key.get());
  X509* cert = identity.certificate.get();
  X509_set_issuer_name(cert, X509_get_subject_name(certificate_.get()));
  std::string alt_names;
  for (const std::string& n : names) alt_names += (alt_names.empty() ? "" : ",") + n;
  add_extension(cert, certificate_.get(), NID_basic_constraints, "critical,CA:FALSE");
  add_extension(cert, certificate_.get(), NID_subject_alt_name, alt_names);
  add_extension(cert, certificate_.get(), NID_ext_key_usage, "serverAuth");
  add_extension(cert, certificate_.get(), NID_authority_key_identifier, "keyid");
  check(X509_sign(cert, key_.get(), EVP_sha256()) > 0, "signing a server certificate");
  return identity;
}

}  // namespace api_test
