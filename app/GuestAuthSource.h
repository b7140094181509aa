#pragma once
// The guest login of the headless client: a device-bound guest id, made once and kept in the player preferences.
// The id is the credential, so it is never written to a log line. Main thread.

#include "platform/mirrin/IAuthSource.h"

#include <string>

namespace Ruvadi::Engine
{
class PlayerPrefs;
}

namespace Ruvadi::App
{

class GuestAuthSource final : public Corvane::Platform::Mirrin::IAuthSource
{
public:
    static constexpr const char* kGuestIdKey = "guest.device_id";

    explicit GuestAuthSource(Engine::PlayerPrefs& prefs) : m_prefs(prefs) {}
    [[nodiscard]] std::string AuthenticationProviderId() const override { return "guest"; }
    [[nodiscard]] std::string AccountName() const override { return "guest"; }
    void GetCredentials(Corvane::Platform::Mirrin::CredentialCallback callback) override;
    void ClearCredentials() override;

private:
    Engine::PlayerPrefs& m_prefs;
};

} // namespace Ruvadi::App
