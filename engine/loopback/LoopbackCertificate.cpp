/*
 * Builds a self-signed certificate and its private key with OpenSSL and keeps them on disk for as
 * long as a LoopbackCertificate lives. Both ways of making one prepare the folder, then run
 * WriteCertificate, which checks the host name, fills and signs the certificate in memory, and
 * writes the two PEM files. Failures travel as error text, empty meaning success; Make returns
 * that text and the public constructor throws it. The object exists before the files are written,
 * so its destructor also clears up after a failed attempt.
 */
#include "engine/loopback/LoopbackCertificate.h"

#include "engine/FileStore.h"

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <unistd.h>

namespace Ruvadi::Engine::Loopback
{
namespace
{

struct KeyDeleter
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter
{
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioDeleter
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};

// The certificate is passed as both issuer and subject because it signs itself. False when OpenSSL
// cannot parse value or cannot add the result.
bool AddExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr)
        return false;
    // X509_add_ext stores a copy, so the extension made here is freed whether or not adding
    // succeeded; -1 appends it at the end.
    const bool added = X509_add_ext(cert, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// The PEM text that write puts into a memory buffer, or empty when writing failed.
template <typename Write> std::string Pem(Write&& write)
{
    std::unique_ptr<BIO, BioDeleter> bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get()) != 1)
        return {};
    char* data = nullptr;
    // data points into the BIO's own memory, so the text is copied into the string before bio
    // frees it.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// A DNS name as a certificate may carry it: labels of letters, digits and '-', joined by '.'.
bool IsHostName(std::string_view name)
{
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.back() == '.' ||
        name.find("..") != std::string_view::npos)
        return false;
    // Refusing ',' and ':' also keeps the name a single entry in the comma-separated alternative
    // names built below.
    return std::ranges::all_of(name, [](char c)
                               { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.'; });
}

// Makes the key and the certificate and writes both; the error text when a step fails.
std::string WriteCertificate(const std::filesystem::path& folder, std::string_view hostName)
{
    if (!hostName.empty() && !IsHostName(hostName))
    {
        std::string error = "the loopback certificate cannot name the host \"";
        error.append(hostName).append("\"");
        return error;
    }
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertDeleter> cert(X509_new());
    if (!key || !cert)
        return "cannot make a key for the loopback certificate";
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Both offsets are seconds from now: valid from an hour ago, which tolerates a slightly later
    // clock, until 24 hours ahead.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 86400);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The name is copied, so the subject must be complete first; equal issuer and subject mark the
    // certificate as self-issued.
    X509_set_issuer_name(cert.get(), name);
    std::string altNames = "IP:127.0.0.1";
    if (!hostName.empty())
        altNames.append(",DNS:").append(hostName);
    if (!AddExtension(cert.get(), NID_subject_alt_name, altNames.c_str()) ||
        !AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE"))
        return "cannot describe the loopback certificate";
    // Signing comes last because the signature covers the fields and extensions set above.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        return "cannot sign the loopback certificate";
    const std::string certPem = Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); });
    // No cipher is given, so the key is written unencrypted and loads without a passphrase.
    const std::string keyPem =
        Pem([&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    if (certPem.empty() || keyPem.empty())
        return "cannot write the loopback certificate as PEM";
    if (const auto written = FileStore::Write(folder / "key.pem", keyPem); !written.Ok())
        return written.Message;
    if (const auto written = FileStore::Write(folder / "cert.pem", certPem); !written.Ok())
        return written.Message;
    return {};
}

} // namespace

MadeCertificate LoopbackCertificate::Make(const std::filesystem::path& folder, std::string_view hostName)
{
    if (const auto created = FileStore::CreatePrivateFolder(folder); !created.Ok())
        return {nullptr, created.Message};
    std::unique_ptr<LoopbackCertificate> certificate(new LoopbackCertificate(folder, FolderOwnership::FilesOnly));
    if (auto error = WriteCertificate(folder, hostName); !error.empty())
        return {nullptr, std::move(error)};
    return {std::move(certificate), {}};
}

LoopbackCertificate::LoopbackCertificate(const std::string& tag, std::string_view hostName)
    : LoopbackCertificate(std::filesystem::temp_directory_path() /
                              ("ruvadi_cert_" + tag + "_" + std::to_string(::getpid())),
                          FolderOwnership::WholeFolder)
{
    if (const auto created = FileStore::CreatePrivateFolder(m_folder); !created.Ok())
        throw std::runtime_error(created.Message);
    // The delegated constructor has completed, so throwing here still runs the destructor, which
    // removes the folder.
    if (const auto error = WriteCertificate(m_folder, hostName); !error.empty())
        throw std::runtime_error(error);
}

LoopbackCertificate::LoopbackCertificate(std::filesystem::path folder, FolderOwnership ownership)
    : m_folder(std::move(folder)), m_ownsFolder(ownership == FolderOwnership::WholeFolder)
{
}

LoopbackCertificate::~LoopbackCertificate()
{
    // The error_code overloads report failures here instead of throwing from a destructor; a file
    // that was never written is no error.
    std::error_code ignored;
    if (m_ownsFolder)
    {
        std::filesystem::remove_all(m_folder, ignored);
        return;
    }
    std::filesystem::remove(m_folder / "cert.pem", ignored);
    std::filesystem::remove(m_folder / "key.pem", ignored);
}

} // namespace Ruvadi::Engine::Loopback
