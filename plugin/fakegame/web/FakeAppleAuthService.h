#pragma once
// The login front end's Apple exchanges on the fake web side: "/apple-auth/auth" trades an Apple id token (an
// unsigned fixture JWT with a "sub" and an "exp" after the store's clock) and an authorisation code for a session
// token of the front end (at "/plfe/apple-auth/auth" of the front end), issued into the account store (as a digest) so
// that the fake session accepts it;
// "/apple-auth/validate" says whether such a token still stands (SUCCESS, EXPIRED_AUTH, INVALID_AUTH). Answers run
// on the server's threads.
//
//     FakeAppleAuthService apple(accounts);
//     const FakeWebReply reply = apple.AnswerAuth(request, script);

#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/web/FakeWebReply.h"

#include <cstdint>
#include <memory>
#include <string>

namespace httplib
{
struct Request;
}

namespace Ruvadi::Plugin::FakeGame
{

struct FakeWebAnswer;

class FakeAppleAuthService
{
public:
    // How long a session token lasts, in seconds of the store's clock.
    static constexpr std::int64_t kSessionLifetimeSeconds = 24 * 60 * 60;

    explicit FakeAppleAuthService(std::shared_ptr<FakeAccountStore> accounts);

    // An Apple id token of the fakes for the user, expiring at the time (unix seconds).
    [[nodiscard]] static std::string MakeIdToken(const std::string& appleUserId, std::int64_t expUnixSeconds);

    // The body is an AuthenticateAppleSignInRequestProto (400 when it does not parse). A scripted status other
    // than SUCCESS is answered as it is, with no token; SUCCESS without value has none either.
    [[nodiscard]] FakeWebReply AnswerAuth(const httplib::Request& request, const FakeWebAnswer& script);
    // The body is a ValidateCvxAppleAuthTokenRequestProto (400 when it does not parse). A scripted status other
    // than SUCCESS is answered as it is.
    [[nodiscard]] FakeWebReply AnswerValidate(const httplib::Request& request, const FakeWebAnswer& script);

private:
    std::shared_ptr<FakeAccountStore> m_accounts;
};

} // namespace Ruvadi::Plugin::FakeGame
