/*
 * Generates a P-256 key, builds a certificate that the same key signs, and loads both into a TLS
 * server context. Smart pointers with OpenSSL's own free functions own the key and the
 * certificate, and a null from either step is passed up as a null context.
 */
#include "tests/http/TestCertificate.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertificatePtr = std::unique_ptr<X509, decltype(&X509_free)>;

CertificatePtr selfSigned(EVP_PKEY* key) {
    CertificatePtr certificate(X509_new(), &X509_free);
    if (!certificate) {
        return certificate;
    }
    X509* x509 = certificate.get();
    // The field counts from zero, so 2 means version 3, the version that allows the extension
    // added below.
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    // Starting an hour in the past keeps a slightly different clock from finding the certificate
    // not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(x509), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 3600);
    X509_set_pubkey(x509, key);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // An issuer equal to the subject marks the certificate as self-issued.
    X509_set_issuer_name(x509, name);
    // The address matches, so only the missing chain of trust can make a client refuse it.
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
    X509_EXTENSION* altName =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1");
    // Signing comes last because the signature covers the fields set before it. X509_add_ext
    // stores a copy, so the extension is freed here on success as well as on failure.
    if (!altName || !X509_add_ext(x509, altName, -1) || !X509_sign(x509, key, EVP_sha256())) {
        X509_EXTENSION_free(altName);
        return CertificatePtr(nullptr, &X509_free);
    }
    X509_EXTENSION_free(altName);
    return certificate;
}

}  // namespace

std::unique_ptr<boost::asio::ssl::context> makeSelfSignedServerContext() {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), &EVP_PKEY_free);
    if (!key) {
        return nullptr;
    }
    CertificatePtr certificate = selfSigned(key.get());
    if (!certificate) {
        return nullptr;
    }
    auto context =
        std::make_unique<boost::asio::ssl::context>(boost::asio::ssl::context::tls_server);
    // The context takes its own references, so both smart pointers may let go on return. With the
    // certificate in place first, OpenSSL also checks that the key belongs to it.
    if (SSL_CTX_use_certificate(context->native_handle(), certificate.get()) != 1 ||
        SSL_CTX_use_PrivateKey(context->native_handle(), key.get()) != 1) {
        return nullptr;
    }
    return context;
}
