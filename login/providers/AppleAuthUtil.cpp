/*
 * Implements the two halves of an Apple login as static functions without shared state.
 * GetTokenFromWeb builds the authorise URL, gives it to the supplied page function and parses the
 * posted form into an identity token and a code. GetCvxAppleAuthToken trades these for a session
 * token, and ValidateCvxAppleAuthToken asks whether such a token still holds. Both calls go
 * through PostToFrontEnd, which judges the HTTP status, and then read the status inside the answer
 * message.
 */
#include "login/providers/AppleAuthUtil.h"

#include "core/Format.h"
#include "engine/WebRequest.h"
#include "login/auth/AuthException.h"
#include "login/auth/AuthLog.h"
#include "login/auth/CoreUtil.h"
#include "login/auth/WebUtil.h"
#include "protocol/login/CvxAuthService.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

using CvxAuth::AuthenticateAppleSignInRequestProto;
using CvxAuth::AuthenticateAppleSignInResponseProto;
using CvxAuth::ValidateCvxAppleAuthTokenRequestProto;
using CvxAuth::ValidateCvxAppleAuthTokenResponseProto;
using Ruvadi::Core::Format;
using Ruvadi::Engine::WebRequest;

Promises::ExceptionPtr Failure(std::string message)
{
    return Promises::MakeException<AuthException>(std::move(message));
}

template <typename E> std::string StatusName(E status)
{
    // A status without a known name gives an empty view and is shown as its number, so a value of
    // 57 that this build has no name for appears as "57".
    const std::string_view name = Ruvadi::Protocol::EnumName(status);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(status)) : std::string(name);
}

// POSTs the message to the login front end and hands the 200 answer's body on; any other ending fails with the
// address, the status and the transport's error text.
template <typename T, typename Decide>
Promises::Future<T> PostToFrontEnd(const std::string& url, std::string body, Decide decide)
{
    // decide receives the promise along with the body and has to complete it on each of its paths,
    // since nothing here completes it after a 200.
    Promises::Future<T> future;
    auto promise = Promises::Promise<T>::Create(future);
    std::shared_ptr<WebRequest> request = WebRequest::Create("POST", url);
    // The body is a serialized protocol message, and the header tells the front end to read it as
    // one.
    request->SetRequestHeader("Content-Type", "application/protobuf");
    request->SetUploadBody(std::move(body));
    WebUtil::SendRequest(request, AppleAuthUtil::kWebRequestTimeoutMs)
        .OnSucceeded(
            [promise, request, url, decide](WebUtil::SendRequestResult) mutable
            {
                // Whatever kind of completion was reported, the HTTP status alone judges the answer.
                const Ruvadi::Engine::WebResponse* response = request->Response();
                // A missing response counts as status 0, so it takes the failure branch and reads
                // "0, no answer". Other success codes such as 204 fail too, because the callers
                // need a body to parse.
                const long status = response == nullptr ? 0 : response->StatusCode;
                if (status != 200)
                {
                    promise.CompleteFailed(
                        Failure(Format("Server error calling {0}: {1}, {2}", url, status,
                                       response == nullptr ? std::string("no answer") : response->Error)));
                    return;
                }
                decide(response->Body, promise);
            })
        .Dispose();
    return future;
}

} // namespace

std::string AppleAuthUtil::GetAppleSignInUrl(const std::string& webClientId, const WebServiceHosts& hosts)
{
    // An empty id is logged but does not stop the sign-in: the URL is still built, with an empty
    // client_id and a redirect address that ends in a slash.
    if (webClientId.empty())
    {
        AuthLog::Warn("Web client id is empty.");
    }
    CoreUtil::UrlParamsBuilder builder(hosts.AppleAuthorizationUrl + "/auth/authorize");
    // Values are written unescaped, so the plus sign reaches the query as it is and reads there as
    // the space between two response types, code and id_token. With form_post the answer comes
    // back as a form body, the format that ParseAppleResponse expects.
    builder.AddParameter("client_id", webClientId)
        .AddParameter("redirect_uri", "https://" + hosts.MakerSignInWebHost + "/apple/android/" + webClientId)
        .AddParameter("response_type", "code+id_token")
        .AddParameter("scope", "email")
        .AddParameter("response_mode", "form_post");
    return builder.ToString();
}

Promises::Future<AppleAuthCredentials>
AppleAuthUtil::GetTokenFromWeb(const std::string& webClientId, const WebServiceHosts& hosts,
                               const AppleTokenFromWeb& getAppleTokenFromWebMethod)
{
    AuthLog::Verbose("Getting token from web....");
    const std::string url = GetAppleSignInUrl(webClientId, hosts);
    AuthLog::Verbose("oauth url is {0}", url);
    Promises::Future<AppleAuthCredentials> future;
    auto promise = Promises::Promise<AppleAuthCredentials>::Create(future);
    // Calling an empty std::function would throw, so this case becomes a failed future like the
    // other failures of the web step.
    if (!getAppleTokenFromWebMethod)
    {
        promise.CompleteFailed(Failure("No web sign-in was given for Apple"));
        return future;
    }
    // A page that succeeds has only delivered a body. GetAppleCredentialsFromResponse decides
    // whether that body completes or fails the promise.
    getAppleTokenFromWebMethod(url)
        .OnSucceeded([promise](const std::string& body) { GetAppleCredentialsFromResponse(body, promise); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

Ruvadi::Core::Result<AppleAuthCredentials> AppleAuthUtil::ParseAppleResponse(std::string_view webResponse)
{
    using R = Ruvadi::Core::Result<AppleAuthCredentials>;
    // The parts are collected before any is judged, so their order in the body does not matter. A
    // malformed or repeated part rejects the whole answer, even if both tokens were present.
    std::map<std::string, std::string, std::less<>> values;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = webResponse.find('&', start);
        // For "code=abc&id_token=xyz" the first "&" is at 8, so the first piece is "code=abc" and
        // the next search starts at 9. No "&" follows, end is npos, and substr takes the rest.
        const std::string_view piece = webResponse.substr(start, end == std::string_view::npos ? end : end - start);
        const std::size_t equals = piece.find('=');
        // An empty piece has no "=" either, so an empty body, a doubled "&" and a trailing "&" are
        // all refused here.
        if (equals == std::string_view::npos)
        {
            return R::Fail(Ruvadi::Core::ErrorCode::InvalidInput,
                           "The Apple sign-in answer is unreadable: a part has no value");
        }
        const std::string_view key = piece.substr(0, equals);
        std::string_view value = piece.substr(equals + 1);
        // Text after a further "=" in the same part is dropped.
        value = value.substr(0, value.find('='));
        // emplace leaves an existing entry alone and returns false for it, so a second value for a
        // key is refused instead of one of the two being picked silently.
        if (!values.emplace(std::string(key), std::string(value)).second)
        {
            return R::Fail(Ruvadi::Core::ErrorCode::InvalidInput,
                           "The Apple sign-in answer is unreadable: a key is given twice");
        }
        if (end == std::string_view::npos)
        {
            break;
        }
        start = end + 1;
    }
    // Checked before the tokens, so an answer that reports an error fails with that error and not
    // with the message about missing tokens. An "error=" with an empty value does not count.
    if (const auto error = values.find("error"); error != values.end() && !error->second.empty())
    {
        return R::Fail(Ruvadi::Core::ErrorCode::InvalidInput, "Apple Oauth failed: " + error->second);
    }
    const auto idToken = values.find("id_token");
    const auto code = values.find("code");
    // The exchange sends both values, so one without the other is refused. An empty value is
    // treated like a missing one.
    if (idToken == values.end() || code == values.end() || idToken->second.empty() || code->second.empty())
    {
        return R::Fail(Ruvadi::Core::ErrorCode::InvalidInput, "The Apple sign-in answer has no valid id_token or code");
    }
    return R::Ok(AppleAuthCredentials({idToken->second.begin(), idToken->second.end()},
                                      {code->second.begin(), code->second.end()}));
}

void AppleAuthUtil::GetAppleCredentialsFromResponse(std::string_view webResponse,
                                                    Promises::Promise<AppleAuthCredentials> promise)
{
    // Turns the parser's result into the promise's outcome; the parser itself stays free of
    // promises and can be called directly with a body.
    auto credentials = ParseAppleResponse(webResponse);
    if (!credentials)
    {
        promise.CompleteFailed(Failure(credentials.Error().Message));
        return;
    }
    promise.CompleteSucceeded(std::move(*credentials));
}

Promises::Future<std::string> AppleAuthUtil::GetCvxAppleAuthToken(const std::vector<std::uint8_t>& idToken,
                                                                  const std::vector<std::uint8_t>& authCode,
                                                                  const std::string& serverHost)
{
    AuthenticateAppleSignInRequestProto body;
    body.AppleIdToken.assign(idToken.begin(), idToken.end());
    body.AuthCode.assign(authCode.begin(), authCode.end());
    const std::string url = Format("https://{0}/apple-auth/auth", serverHost);
    AuthLog::Verbose("Requesting CvxAppleSessionToken from {0}", url);
    return PostToFrontEnd<std::string>(
        url, body.ToByteArray(),
        [url](const std::string& answer, Promises::Promise<std::string>& promise)
        {
            auto parsed = AuthenticateAppleSignInResponseProto::ParseFrom(std::string_view(answer));
            if (!parsed)
            {
                promise.CompleteFailed(
                    Failure(Format("Server couldn't generate token {0}: {1}", "an answer that does not parse", url)));
                return;
            }
            // A 200 only says that the front end answered. The status in the message says whether
            // a token was made, and anything but SUCCESS fails the future with the status name.
            if (parsed->Status != AuthenticateAppleSignInResponseProto::Types::Status::SUCCESS)
            {
                promise.CompleteFailed(
                    Failure(Format("Server couldn't generate token {0}: {1}", StatusName(parsed->Status), url)));
                return;
            }
            promise.CompleteSucceeded(parsed->CvxAppleAuthToken);
        });
}

Promises::Future<bool> AppleAuthUtil::ValidateCvxAppleAuthToken(const std::string& cvxAppleAuthToken,
                                                                const std::string& serverHost)
{
    ValidateCvxAppleAuthTokenRequestProto body;
    body.CvxAppleAuthToken = cvxAppleAuthToken;
    const std::string url = Format("https://{0}/apple-auth/validate", serverHost);
    AuthLog::Verbose("RefreshAppleToken with {0}, to {1}", "ValidateCvxAppleAuthTokenRequestProto", url);
    // A refusal is not a failure here: the future succeeds with false for any status but SUCCESS.
    // It fails when the HTTP status is not 200 or the answer does not parse.
    return PostToFrontEnd<bool>(
        url, body.ToByteArray(),
        [url](const std::string& answer, Promises::Promise<bool>& promise)
        {
            auto parsed = ValidateCvxAppleAuthTokenResponseProto::ParseFrom(std::string_view(answer));
            if (!parsed)
            {
                // PostToFrontEnd calls this only after a 200, so the literal is the real status,
                // and the text has the same shape as its own error message.
                promise.CompleteFailed(
                    Failure(Format("Server error calling {0}: {1}, {2}", url, 200, "an answer that does not parse")));
                return;
            }
            AuthLog::Verbose("ValidateCvxAppleAuthToken at url {0} completed with status {1}", url,
                             StatusName(parsed->Status));
            promise.CompleteSucceeded(parsed->Status == ValidateCvxAppleAuthTokenResponseProto::Types::Status::SUCCESS);
        });
}

} // namespace Corvane::Platform::Auth
