/*
 * Makes an EC key and a certificate signed with it in the constructor, then leaves both on disk
 * for a server or client to load by path. The OpenSSL objects live only inside the constructor;
 * afterwards the folder is the sole state, and the destructor deletes it. An instance must
 * therefore outlive whatever still has to read its files.
 */
#pragma once
// A self-signed certificate for 127.0.0.1 made at test time (EC P-256, valid for a day), written as PEM files into a
// temporary folder, so loopback https servers need no files in the tree.

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace Ruvadi::Engine::Testing
{

class TestCertificate
{
public:
    // Instances alive at once in one process need different tags: equal tags give the same folder,
    // and the first destructor would remove it for both.
    explicit TestCertificate(const std::string& tag)
        // One folder per process: ctest runs test cases in parallel processes.
        : m_dir(std::filesystem::temp_directory_path() / ("ruvadi_cert_" + tag + "_" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_dir);
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        if (key == nullptr || cert == nullptr)
            throw std::runtime_error("cannot make a test key");
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Both times count in seconds from now. Starting an hour back keeps the certificate valid
        // for a peer whose clock runs a little behind.
        X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer equal to subject is what makes the certificate self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
        // Clients match an address in the URL against an IP entry here, so the common name alone
        // is not enough. X509_add_ext stores a copy, hence the free right after it.
        if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1"))
        {
            X509_add_ext(cert, san, -1);
            X509_EXTENSION_free(san);
        }
        // Marked as an authority, the same file can be handed to a client as its CA file.
        if (X509_EXTENSION* ca = X509V3_EXT_conf_nid(nullptr, &context, NID_basic_constraints, "critical,CA:TRUE"))
        {
            X509_add_ext(cert, ca, -1);
            X509_EXTENSION_free(ca);
        }
        // The signature covers all the fields and extensions set above, so signing comes last.
        X509_sign(cert, key, EVP_sha256());
        if (FILE* out = std::fopen(CertFile().c_str(), "wb"))
        {
            PEM_write_X509(out, cert);
            std::fclose(out);
        }
        if (FILE* out = std::fopen(KeyFile().c_str(), "wb"))
        {
            PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
            std::fclose(out);
        }
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;
    ~TestCertificate()
    {
        // The overload with an error code keeps a failed delete from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    [[nodiscard]] std::string CertFile() const { return (m_dir / "cert.pem").string(); }
    [[nodiscard]] std::string KeyFile() const { return (m_dir / "key.pem").string(); }

private:
    std::filesystem::path m_dir;
};

} // namespace Ruvadi::Engine::Testing
