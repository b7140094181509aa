#pragma once
// Apple tokens for linking a guest account: an interactive Apple login whose session token is handed out with a
// finish receipt that forgets it again. Registered nowhere in this game, so an Apple upgrade of a guest ends with
// "ITokenProvider not found: apple". One active source at a time. Main thread only.

#include "login/auth/ITokenProvider.h"
#include "login/auth/ITokenRequestOptions.h"
#include "login/providers/AppleAuthSource.h"

#include <memory>
#include <string>

namespace Corvane::Platform::Auth
{

// The Apple token request takes no options.
class AppleTokenRequestOptions final : public ITokenRequestOptions
{
};

class AppleTokenProvider final : public ITokenProvider
{
public:
    AppleTokenProvider(std::string serverHost, std::string webClientId, AppleTokenFromWeb getAppleTokenFromWeb,
                       AppleEnvironment environment);

    [[nodiscard]] std::string Id() const override;
    // Options are ignored.
    Promises::Future<TokenProviderResult> RequestToken(const ITokenRequestOptions* options) override;
    // Forgets the active source's session token.
    void CleanupToken();

private:
    struct State
    {
        std::shared_ptr<AppleAuthSource> ActiveAuthSource;
    };

    std::string m_serverHost;
    std::string m_webClientId;
    AppleTokenFromWeb m_getAppleTokenFromWebMethod;
    AppleEnvironment m_environment;
    // Shared with the finish receipts handed out, which may be completed after the provider is gone.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Corvane::Platform::Auth
