/*
 * Turns the three texts given at construction into one protobuf POST, and the HTTP answer into raw
 * secret bytes. The URL's scheme is judged once, in the constructor, and CreateToken reads that
 * verdict before it builds a request. The continuation of the web call then sorts the answer in
 * order: no answer, a status other than 200, a body that DecodeAnswer rejects, and last the
 * secret. Refusals and bad answers reach the caller as a failed future holding an AuthException,
 * not as a thrown one.
 */
#include "login/providers/GuestTokenCreatorServer.h"

#include "core/Format.h"
#include "engine/WebRequest.h"
#include "login/auth/AuthException.h"
#include "login/auth/AuthLog.h"
#include "login/auth/WebUtil.h"
#include "platform/promises/Promise.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <memory>
#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

using Internal::Protos::CreateGuestLoginSecretTokenRequestProto;
using Internal::Protos::CreateGuestLoginSecretTokenResponseProto;
using Ruvadi::Engine::WebRequest;

// Matched case-sensitively at the very start of the URL: "https:" passes, while "HTTPS:" or a
// leading space does not.
constexpr std::string_view kSecureScheme = "https:";

Promises::ExceptionPtr Failure(std::string message)
{
    return Promises::MakeException<AuthException>(std::move(message));
}

} // namespace

// m_secureUrl reads the member _serverUrl because the parameter has been moved from by then. This
// relies on _serverUrl being declared before m_secureUrl in the class, as members are initialized
// in declaration order.
GuestTokenCreatorServer::GuestTokenCreatorServer(std::string serverUrl, std::string apiKey, std::string deviceId)
    : _serverUrl(std::move(serverUrl)), _apiKey(std::move(apiKey)), _deviceId(std::move(deviceId)),
      m_secureUrl(_serverUrl.starts_with(kSecureScheme))
{
    if (!m_secureUrl)
    {
        AuthLog::Error("Given serverUrl should use the https: protocol; guest tokens will not be created.  Provided "
                       "value: '{0}'",
                       _serverUrl);
    }
}

Promises::Future<std::vector<std::uint8_t>> GuestTokenCreatorServer::CreateToken()
{
    Promises::Future<std::vector<std::uint8_t>> future;
    auto promise = Promises::Promise<std::vector<std::uint8_t>>::Create(future);
    // Plain concatenation: a base ending in "/plfe" becomes "/plfe/guesttoken", and a slash at the
    // end of the base would be doubled.
    const std::string url = _serverUrl + "/guesttoken";
    if (!m_secureUrl)
    {
        promise.CompleteFailed(Failure(Ruvadi::Core::Format(
            "Refused to create a new guest token over '{0}': only https: carries the guest secret", url)));
        return future;
    }
    AuthLog::Verbose("[GuestTokenCreatorServer] Sending request to url '{0}'", url);

    CreateGuestLoginSecretTokenRequestProto body;
    body.ApiKey = _apiKey;
    body.DeviceId = _deviceId;
    std::shared_ptr<WebRequest> request = WebRequest::Create("POST", url);
    request->SetRequestHeader("Content-Type", "application/protobuf");
    request->SetUploadBody(body.ToByteArray());

    // The continuation shares ownership of the request because the answer is read from the request
    // itself, possibly after this method has returned. It does not capture this, so it does not
    // depend on the creator still existing; DecodeAnswer is static and needs no creator either.
    WebUtil::SendRequest(request, WebRequestTimeoutMillis)
        .OnSucceeded(
            [promise, request](WebUtil::SendRequestResult result) mutable
            {
                const Ruvadi::Engine::WebResponse* response = request->Response();
                // A missing response is reported like a timeout. This test has to stay first,
                // since the checks below dereference the pointer.
                if (result == WebUtil::SendRequestResult::TimedOutError || response == nullptr)
                {
                    promise.CompleteFailed(Failure(Ruvadi::Core::Format(
                        "Request to create new guest token got no answer within {0} ms", WebRequestTimeoutMillis)));
                    return;
                }
                if (response->StatusCode != 200)
                {
                    promise.CompleteFailed(Failure(Ruvadi::Core::Format(
                        "Server returned error code '{0}' during request to create new guest token.  Details: {1}",
                        response->StatusCode, response->Error)));
                    return;
                }
                auto secret = DecodeAnswer(response->Body);
                if (!secret)
                {
                    // The message alone is carried over into the AuthException; the ErrorCode of
                    // the Result is dropped here.
                    promise.CompleteFailed(Failure(secret.Error().Message));
                    return;
                }
                promise.CompleteSucceeded(std::move(secret).Value());
            })
        .Dispose();
    return future;
}

Ruvadi::Core::Result<std::vector<std::uint8_t>> GuestTokenCreatorServer::DecodeAnswer(std::string_view body)
{
    using Answer = Ruvadi::Core::Result<std::vector<std::uint8_t>>;
    auto parsed = CreateGuestLoginSecretTokenResponseProto::ParseFrom(body);
    if (!parsed)
    {
        return Answer::Fail(
            Ruvadi::Core::ErrorCode::InvalidInput,
            Ruvadi::Core::Format("The answer to the request to create new guest token does not parse: {0}",
                                 Ruvadi::Protocol::DescribeParseError(parsed.Error())));
    }
    // The status decides before the secret is looked at, so an answer with another status fails
    // even if it carries a secret.
    if (parsed->Status != CreateGuestLoginSecretTokenResponseProto::Types::Status::SUCCESS)
    {
        return Answer::Fail(Ruvadi::Core::ErrorCode::InvalidInput,
                            Ruvadi::Core::Format("Server returned error status during request to create new guest "
                                                 "token:  {0}",
                                                 Ruvadi::Protocol::EnumNameOrNumber(parsed->Status)));
    }
    // Without this check a SUCCESS answer lacking the secret would complete the future with a
    // zero-length vector that looks like a valid result.
    if (parsed->Secret.empty())
    {
        return Answer::Fail(Ruvadi::Core::ErrorCode::InvalidInput,
                            "Server returned SUCCESS without a secret during request to create new guest token");
    }
    return Answer::Ok(std::vector<std::uint8_t>(parsed->Secret.begin(), parsed->Secret.end()));
}

} // namespace Corvane::Platform::Auth
