#pragma once
// The run-time setting the log upload follows: the file of the certificates trusted for the game server it posts to.
// Installed once by the app at start; a run without it trusts the system's roots. Main thread.
//
//     Singleton<ILogUploadSettings>::Set(std::make_shared<LogUploadSettings>(server.CaFile()));

#include <string>
#include <utility>

namespace Ruvadi::Core
{

class ILogUploadSettings
{
public:
    virtual ~ILogUploadSettings() = default;
    // A PEM file; empty: the system's roots.
    [[nodiscard]] virtual std::string TrustedCaFile() const = 0;
};

// The setting as the app gives it: a plain value.
class LogUploadSettings final : public ILogUploadSettings
{
public:
    explicit LogUploadSettings(std::string trustedCaFile) : m_trustedCaFile(std::move(trustedCaFile)) {}
    [[nodiscard]] std::string TrustedCaFile() const override { return m_trustedCaFile; }

private:
    std::string m_trustedCaFile;
};

} // namespace Ruvadi::Core
