#pragma once
// A fresh self-signed certificate for 127.0.0.1 (EC P-256, valid for a day) and its key, written as PEM files, so a
// loopback https server needs no files in the tree and no certificate outlives its run. Made by the fake web side at
// each start and by tests; the files are removed when the object goes. Any thread.
//
//     auto certificate = LoopbackCertificate::Make(folder);
//     if (!certificate.Certificate)
//         log.Error(certificate.Error);
//     LoopbackServer server(certificate.Certificate->CertFile(), certificate.Certificate->KeyFile());

#include <filesystem>
#include <memory>
#include <string>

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
    // the folder, are removed when the object goes.
    [[nodiscard]] static MadeCertificate Make(const std::filesystem::path& folder);

    // Tests: a certificate in a temporary folder of its own (one per process and tag, since ctest runs test cases
    // in parallel processes), removed with the object. Throws std::runtime_error when none can be made.
    explicit LoopbackCertificate(const std::string& tag);
    ~LoopbackCertificate();
    LoopbackCertificate(const LoopbackCertificate&) = delete;
    LoopbackCertificate& operator=(const LoopbackCertificate&) = delete;

    // The certificate, which is also the CA file a client trusts for the server.
    [[nodiscard]] std::string CertFile() const { return (m_folder / "cert.pem").string(); }
    [[nodiscard]] std::string KeyFile() const { return (m_folder / "key.pem").string(); }

private:
    LoopbackCertificate(std::filesystem::path folder, bool ownsFolder);

    std::filesystem::path m_folder;
    bool m_ownsFolder = false;
};

} // namespace Ruvadi::Engine::Loopback
