#include "plugin/fakegame/web/FakeAppleAuthService.h"

#include "engine/FixtureTokens.h"
#include "plugin/fakegame/FakeProviderIds.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "protocol/login/CvxAuthService.msg.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{
using AuthProviderIds = Ruvadi::Plugin::FakeGame::FakeProviderIds;
using Corvane::Platform::Auth::CvxAuth::AuthenticateAppleSignInRequestProto;
using Corvane::Platform::Auth::CvxAuth::AuthenticateAppleSignInResponseProto;
using Corvane::Platform::Auth::CvxAuth::ValidateCvxAppleAuthTokenRequestProto;
using Corvane::Platform::Auth::CvxAuth::ValidateCvxAppleAuthTokenResponseProto;
using SignInStatus = AuthenticateAppleSignInResponseProto::Types::Status;
using ValidateStatus = ValidateCvxAppleAuthTokenResponseProto::Types::Status;

constexpr std::int32_t kSuccess = 1;

// The "sub" of an Apple id token of the fakes that has not expired; empty otherwise.
std::string AppleUserOf(std::string_view idToken, std::int64_t nowSeconds)
{
    const auto payload = Engine::FixtureTokens::JwtPayload(idToken);
    const auto claims = payload ? nlohmann::json::parse(*payload, nullptr, false) : nlohmann::json();
    if (!claims.is_object() || !claims.contains("sub") || !claims["sub"].is_string() || !claims.contains("exp") ||
        !claims["exp"].is_number_integer() || claims["exp"].get<std::int64_t>() <= nowSeconds)
        return {};
    return claims["sub"].get<std::string>();
}

} // namespace

FakeAppleAuthService::FakeAppleAuthService(std::shared_ptr<FakeAccountStore> accounts) : m_accounts(std::move(accounts))
{
}

std::string FakeAppleAuthService::MakeIdToken(const std::string& appleUserId, std::int64_t expUnixSeconds)
{
    const nlohmann::ordered_json payload = {
        {"iss", "https://appleid.apple.com"}, {"sub", appleUserId}, {"exp", expUnixSeconds}};
    return Engine::FixtureTokens::MakeUnsignedJwt(payload.dump());
}

FakeWebReply FakeAppleAuthService::AnswerAuth(const httplib::Request& request, const FakeWebAnswer& script)
{
    const auto parsed = AuthenticateAppleSignInRequestProto::ParseFrom(std::string_view(request.body));
    if (!parsed)
        return FakeWebReply{400, "the body is not an AuthenticateAppleSignInRequestProto"};
    AuthenticateAppleSignInResponseProto answer;
    const std::int64_t now = m_accounts->NowUnixSeconds();
    const std::string appleUser = AppleUserOf(parsed->AppleIdToken, now);
    if (script.Status != kSuccess)
        answer.Status = static_cast<SignInStatus>(script.Status);
    else if (appleUser.empty() || parsed->AuthCode.empty())
        answer.Status = SignInStatus::INVALID_AUTH;
    else
    {
        answer.Status = SignInStatus::SUCCESS;
        if (!script.EmptyValue)
        {
            answer.CvxAppleAuthToken = m_accounts->NewSecret();
            m_accounts->IssueWebToken(AuthProviderIds::Apple, appleUser, answer.CvxAppleAuthToken,
                                      now + kSessionLifetimeSeconds);
        }
    }
    return FakeWebReply{200, answer.ToByteArray()};
}

FakeWebReply FakeAppleAuthService::AnswerValidate(const httplib::Request& request, const FakeWebAnswer& script)
{
    const auto parsed = ValidateCvxAppleAuthTokenRequestProto::ParseFrom(std::string_view(request.body));
    if (!parsed)
        return FakeWebReply{400, "the body is not a ValidateCvxAppleAuthTokenRequestProto"};
    ValidateCvxAppleAuthTokenResponseProto answer;
    if (script.Status != kSuccess)
        answer.Status = static_cast<ValidateStatus>(script.Status);
    else
    {
        const auto check = m_accounts->CheckWebToken(AuthProviderIds::Apple, parsed->CvxAppleAuthToken);
        switch (check.State)
        {
        case FakeWebTokenState::Valid:
            answer.Status = ValidateStatus::SUCCESS;
            answer.AppleUserId = check.Subject;
            break;
        case FakeWebTokenState::Expired:
            answer.Status = ValidateStatus::EXPIRED_AUTH;
            break;
        case FakeWebTokenState::Unknown:
            answer.Status = ValidateStatus::INVALID_AUTH;
            break;
        }
    }
    return FakeWebReply{200, answer.ToByteArray()};
}

} // namespace Ruvadi::Plugin::FakeGame
