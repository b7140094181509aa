#pragma once
// A guest credential source for tests that need one but never ask it for credentials (it has none).

#include "login/api/AuthProviderIds.h"
#include "platform/mirrin/IAuthSource.h"

#include <optional>
#include <string>

namespace Corvane::Platform::Auth::Testing
{

class FakeAuthSource final : public Mirrin::IAuthSource
{
public:
    std::string AuthenticationProviderId() const override { return std::string(AuthProviderIds::GuestLoginToken); }
    std::string AccountName() const override { return "guest"; }
    void GetCredentials(Mirrin::CredentialCallback callback) override { callback(std::nullopt); }
    void ClearCredentials() override {}
};

} // namespace Corvane::Platform::Auth::Testing
