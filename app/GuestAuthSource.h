#pragma once
// The guest login of the headless client: a device-bound guest id, made once and kept in the secure store (never
// in the plain preferences; an id an earlier version left there moves over on first use). The id is the
// credential, so it is never written to a log line. Main thread.

#include "platform/mirrin/IAuthSource.h"

#include <string>

namespace Ruvadi::Engine
{
class ISecureStore;
class PlayerPrefs;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class GuestAuthSource final : public Corvane::Platform::Mirrin::IAuthSource
{
public:
    static constexpr const char* kGuestIdKey = "guest.device_id";

    GuestAuthSource(Engine::ISecureStore& secure, Engine::PlayerPrefs& prefs) : m_secure(secure), m_prefs(prefs) {}
    [[nodiscard]] std::string AuthenticationProviderId() const override { return "guest"; }
    [[nodiscard]] std::string AccountName() const override { return "guest"; }
    void GetCredentials(Corvane::Platform::Mirrin::CredentialCallback callback) override;
    void ClearCredentials() override;

private:
    // The stored id; an empty one counts as absent (with a warning).
    [[nodiscard]] std::string StoredId();

    Engine::ISecureStore& m_secure;
    Engine::PlayerPrefs& m_prefs;
};

} // namespace Ruvadi::App
