#pragma once
// A fresh self-signed certificate for 127.0.0.1 (EC P-256, valid for a day) and its key, written as PEM files, so a
// loopback https server needs no files in the tree and no certificate outlives its run. It may name one host name
// as well, for a client that reaches the server by that name (resolved to 127.0.0.1 by the client's resolve list). Made
// by the fake web side at each start and by tests; the files are removed when the object goes. Any thread.
//
//     auto certificate = LoopbackCertificate::Make(folder);
//     if (!certificate.Certificate)
//         log.Error(certificate.Error);
//     LoopbackServer server(certificate.Certificate->CertFile(), certificate.Certificate->KeyFile());

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Engine::Loopback
{

class LoopbackCertificate;

// A made certificate, or why none could be made.
struct MadeCertificate
{
    std::unique_ptr<LoopbackCertificate> Certificate;
    std::string Error; // empty when Certificate is set
};

class LoopbackCertificate
{
public:
    // Writes "cert.pem" and "key.pem" (mode 0600) into folder, creating it (0700) when missing. The files, never
    // the folder, are removed when the object goes. A non-empty hostName (letters, digits, '-' and '.' only) is
    // named beside 127.0.0.1; any other host name makes no certificate.
    [[nodiscard]] static MadeCertificate Make(const std::filesystem::path& folder, std::string_view hostName = {});

    // Tests: a certificate in a temporary folder of its own (one per process and tag, since ctest runs test cases
    // in parallel processes), removed with the object. Throws std::runtime_error when none can be made.
    explicit LoopbackCertificate(const std::string& tag, std::string_view hostName = {});
    ~LoopbackCertificate();
    LoopbackCertificate(const LoopbackCertificate&) = delete;
    LoopbackCertificate& operator=(const LoopbackCertificate&) = delete;

    // The certificate, which is also the CA file a client trusts for the server.
    [[nodiscard]] std::string CertFile() const { return (m_folder / "cert.pem").string(); }
    [[nodiscard]] std::string KeyFile() const { return (m_folder / "key.pem").string(); }

private:
    // Whether the folder goes with the object, or only the two files.
    enum class FolderOwnership
    {
        FilesOnly,
        WholeFolder,
    };
    LoopbackCertificate(std::filesystem::path folder, FolderOwnership ownership);

    std::filesystem::path m_folder;
    bool m_ownsFolder = false;
};

} // namespace Ruvadi::Engine::Loopback
