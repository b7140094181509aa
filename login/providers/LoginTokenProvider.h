#pragma once
// The token providers that sign in with a login provider to get its token message (Google, Facebook): each
// request runs the provider's interactive login, keeps its auth source as the active one and answers the source's
// token with a finish receipt that runs CleanupToken. A second request before the clean-up forgets the first
// source without clearing it. The futures never fail. Main thread only.

#include "login/api/AuthProviderLoginResult.h"
#include "login/auth/ITokenProvider.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Mirrin
{
class IAuthSource;
}

namespace Corvane::Platform::Auth
{

class LoginTokenProvider : public virtual ITokenProvider
{
public:
    struct Texts
    {
        const char* ActiveTokenExists; // warned when a request finds an active source
        const char* RequestFailed;     // the error of an unsuccessful request
    };

    [[nodiscard]] std::string Id() const override { return m_id; }
    Promises::Future<TokenProviderResult> RequestToken(const ITokenRequestOptions* options) override;
    // Clears the active source's credentials (signs the device out of the provider) and drops it.
    void CleanupToken();

protected:
    LoginTokenProvider(std::string id, Texts texts);

    // The provider's interactive login; may throw when the provider cannot be made.
    virtual Promises::Future<AuthProviderLoginResult> RunLogin() = 0;
    // The source's token message, or none when it holds none.
    [[nodiscard]] virtual std::optional<std::any> TokenOf(Mirrin::IAuthSource& source) const = 0;

private:
    struct State
    {
        std::shared_ptr<Mirrin::IAuthSource> ActiveSource;
    };
    static void Cleanup(State& state);

    std::string m_id;
    Texts m_texts;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace Corvane::Platform::Auth
