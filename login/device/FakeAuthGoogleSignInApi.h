#pragma once
// The stand-in of the Google sign-in service's Android side ("com.corvanelabs.platform.authgooglesignin.
// AuthGoogleSignInApi"): it accepts "initialize" and answers the bridge requests under "cvx-auth-google-sign-in"
// through the fake bridge dispatcher. "signIn" and "silentSignIn" answer from a script per request name (a Result
// text, which may be no result's name, an e-mail address and an id token; or nothing at all, which leaves the
// request to the bridge's time-out); unscripted they sign in the fixture account. The one-way "configureSignIn" and
// "signOut" are seen in the dispatcher's record (Requests). Its id tokens are unsigned JWTs of the fixture account
// whose "exp" follows the clock it is given. Answers are made on the dispatcher's thread: the script is locked.

#include "engine/FakeJavaObject.h"
#include "engine/FixtureTokens.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class FakeManagedProxyManager;
class IClock;
struct BridgeMessage;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Auth
{

class FakeAuthGoogleSignInApi final : public Ruvadi::Engine::FakeJavaObject
{
public:
    static constexpr std::string_view kFixtureEmail = Ruvadi::Engine::FixtureTokens::kGoogleFixtureEmail;
    static constexpr std::int64_t kDefaultTokenLifetimeSeconds = 60 * 60;

    struct Answer
    {
        // None leaves the request unanswered.
        bool Answered = true;
        std::string Result = "Success";
        std::string Email = std::string(kFixtureEmail);
        // A fresh fixture token of this lifetime when set; else IdToken as given.
        std::optional<std::int64_t> TokenLifetimeSeconds = kDefaultTokenLifetimeSeconds;
        std::string IdToken;

        [[nodiscard]] static Answer SignedIn(std::int64_t lifetimeSeconds = kDefaultTokenLifetimeSeconds);
        // Another result, without an account or a token.
        [[nodiscard]] static Answer WithResult(std::string result);
        [[nodiscard]] static Answer Nothing();
    };

    explicit FakeAuthGoogleSignInApi(std::shared_ptr<const Ruvadi::Engine::IClock> clock);

    // Registers the class on the bridge and the two-way responders on the dispatcher fake.
    static void Install(const std::shared_ptr<FakeAuthGoogleSignInApi>& api, Ruvadi::Engine::AndroidBridge& bridge,
                        const std::shared_ptr<Ruvadi::Engine::FakeManagedProxyManager>& dispatcher);

    // The answers of the next requests of that name ("signIn", "silentSignIn"), in order.
    void Script(const std::string& requestName, std::vector<Answer> answers);
    // The answer once the script of that name is used up (a signed-in fixture account at first).
    void SetDefault(const std::string& requestName, Answer answer);

    // The names of the requests the dispatcher received for this service, in order.
    [[nodiscard]] std::vector<std::string> Requests() const;
    // The contents of the last "configureSignIn", or empty.
    [[nodiscard]] std::string LastConfiguration() const;

    // An unsigned JWT ("alg" "none") of the account whose "exp" is the given second.
    [[nodiscard]] static std::string MakeUnsignedIdToken(std::string_view email, std::int64_t expUnixSeconds);

protected:
    bool OnCall(std::string_view method, const Ruvadi::Engine::AndroidArgs& args) override;

private:
    [[nodiscard]] std::optional<std::string> Respond(const Ruvadi::Engine::BridgeMessage& request);
    [[nodiscard]] std::vector<Ruvadi::Engine::BridgeMessage> Messages() const;

    mutable std::mutex m_mutex;
    std::shared_ptr<const Ruvadi::Engine::IClock> m_clock;
    std::weak_ptr<Ruvadi::Engine::FakeManagedProxyManager> m_dispatcher;
    std::map<std::string, std::deque<Answer>, std::less<>> m_scripts;
    std::map<std::string, Answer, std::less<>> m_defaults;
};

} // namespace Corvane::Platform::Auth
