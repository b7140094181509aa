#pragma once
// The Apple web sign-in's pieces: the authorise URL, the reading of the answer that the Apple page posts to the
// redirect address, and the two calls to the login front end (exchanging that answer for a session token, checking
// a session token). Values go into the authorise URL unescaped; neither the posted values nor a token ever reach a
// log line or a failure's text. Main thread only.
//
//     AppleAuthUtil::GetTokenFromWeb(webClientId, hosts, showPage)
//         .OnSucceeded([](const AppleAuthCredentials& credentials) { ... }).Dispose();

#include "core/Result.h"
#include "login/providers/WebServiceHosts.h"
#include "platform/promises/Promise.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::Auth
{

// The identity token and authorization code of one web sign-in, as the UTF-8 bytes of the posted values.
struct AppleAuthCredentials
{
    AppleAuthCredentials() = default;
    AppleAuthCredentials(std::vector<std::uint8_t> identityToken, std::vector<std::uint8_t> authorizationCode)
        : IdentityToken(std::move(identityToken)), AuthorizationCode(std::move(authorizationCode))
    {
    }
    std::vector<std::uint8_t> IdentityToken;
    std::vector<std::uint8_t> AuthorizationCode;
};

// Shows the URL to the player and succeeds with the form body posted to the redirect address, or fails when the
// player backs out or the page fails.
using AppleTokenFromWeb = std::function<Promises::Future<std::string>(const std::string& url)>;

class AppleAuthUtil
{
public:
    // The login front end's limit for both calls.
    static constexpr std::int64_t kWebRequestTimeoutMs = 90000;

    [[nodiscard]] static std::string GetAppleSignInUrl(const std::string& webClientId, const WebServiceHosts& hosts);
    [[nodiscard]] static Promises::Future<AppleAuthCredentials>
    GetTokenFromWeb(const std::string& webClientId, const WebServiceHosts& hosts,
                    const AppleTokenFromWeb& getAppleTokenFromWebMethod);
    // Completes or fails the promise from the posted form body.
    static void GetAppleCredentialsFromResponse(std::string_view webResponse,
                                                Promises::Promise<AppleAuthCredentials> promise);
    // The posted form body read: the credentials, or the reason they are missing (never carrying a value).
    [[nodiscard]] static Ruvadi::Core::Result<AppleAuthCredentials> ParseAppleResponse(std::string_view webResponse);
    // serverHost: host and path of the login front end, without scheme.
    [[nodiscard]] static Promises::Future<std::string> GetCvxAppleAuthToken(const std::vector<std::uint8_t>& idToken,
                                                                            const std::vector<std::uint8_t>& authCode,
                                                                            const std::string& serverHost);
    [[nodiscard]] static Promises::Future<bool> ValidateCvxAppleAuthToken(const std::string& cvxAppleAuthToken,
                                                                          const std::string& serverHost);
};

} // namespace Corvane::Platform::Auth
