#pragma once
// The credential of a Google session: the id token of the last sign-in as a serialized GoogleToken. Asked for
// credentials, it sends the token it holds while the token is more than 5 minutes from expiry and otherwise signs
// in silently first (the account chooser opens when no account is signed in). Every credential callback is queued
// to the main thread, never made inside GetCredentials. The token and the account's e-mail address are never
// logged. Main thread only.

#include "login/providers/GoogleSignInRecords.h"
#include "platform/mirrin/IAuthSource.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"
#include "protocol/login/AuthTokens.msg.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Mirrin::Tasks
{
class IAsyncTaskQueue;
}

namespace Corvane::Platform::Auth
{

class IGoogleSignInService;

// Made with std::make_shared: sign-in answers hold it weakly.
class GoogleAuthSource final : public Mirrin::IAuthSource, public std::enable_shared_from_this<GoogleAuthSource>
{
public:
    // Both outlive the source.
    GoogleAuthSource(IGoogleSignInService& signInService, Mirrin::Tasks::IAsyncTaskQueue& queue);

    [[nodiscard]] std::string AuthenticationProviderId() const override;
    // The signed-in account's e-mail address, or empty before a sign-in.
    [[nodiscard]] std::string AccountName() const override { return m_accountName.value_or(""); }
    void GetCredentials(Mirrin::CredentialCallback callback) override;
    // Empties the token and the account; outside the editor also signs the device out of the sign-in service.
    void ClearCredentials() override;

    Promises::Future<SignInResult> Login() { return ManualSignIn(); }
    Promises::Future<SignInResult> ManualSignIn();
    Promises::Future<SignInResult> AttemptSilentSignIn();

    // The token message when its id token is not empty.
    [[nodiscard]] std::optional<Token::GoogleToken> CurrentToken() const;

private:
    // The sign-in through the desktop token path or the sign-in service.
    Promises::Future<SignInResult> SignIn(bool isSilent);
    void HandleSignInResponse(const SignInResponse& response, bool isSilent, Promises::Promise<SignInResult> promise);
    // The serialized current token, or none.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> SerializedToken() const;
    void Deliver(Mirrin::CredentialCallback callback, std::optional<std::vector<std::uint8_t>> credential);

    IGoogleSignInService& m_signInService;
    Mirrin::Tasks::IAsyncTaskQueue& m_queue;
    Token::GoogleToken m_token;
    std::optional<std::string> m_accountName;
};

} // namespace Corvane::Platform::Auth
