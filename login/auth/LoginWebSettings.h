#pragma once
// The login web calls' settings as the app gives them at start (ILoginWebSettings). A plain value; main thread.
//
//     Singleton<ILoginWebSettings>::Set(std::make_shared<LoginWebSettings>(frontEnd.CaFile()));

#include "login/auth/ILoginWebSettings.h"

#include <string>
#include <utility>

namespace Corvane::Platform::Auth
{

class LoginWebSettings final : public ILoginWebSettings
{
public:
    explicit LoginWebSettings(std::string trustedCaFile) : m_trustedCaFile(std::move(trustedCaFile)) {}
    [[nodiscard]] std::string TrustedCaFile() const override { return m_trustedCaFile; }

private:
    std::string m_trustedCaFile;
};

} // namespace Corvane::Platform::Auth
