/*
 * Takes the guest secret through a chain of futures: read from the cache, decoded, sent to the
 * server, and on success the replacement is encoded and written back. One promise is handed along
 * the chain, and the branch that ends the work completes it. A missing token or a refusal by the
 * server arrives as a succeeded future whose status must be checked, while errors of the cache or
 * the RPC fail the future.
 */
#include "login/providers/GuestTokenRotater.h"

#include "login/auth/AuthLog.h"
#include "login/auth/CoreUtil.h"
#include "login/providers/GuestTokenCache.h"
#include "platform/promises/Promise.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

using Internal::Protos::RotateGuestLoginSecretTokenRequestProto;
using Internal::Protos::RotateGuestLoginSecretTokenResponseProto;
using ResponseStatus = RotateGuestLoginSecretTokenResponseProto::Types::Status;
using Promise = Promises::Promise<GuestTokenRotationResult>;

constexpr std::int32_t kRotateAction =
    static_cast<std::int32_t>(Internal::Protos::GameAuthenticationActionMethod::ROTATE_GUEST_LOGIN_SECRET_TOKEN);

// Translates the wire status into the caller's enum, whose numbers are its own, so the value is
// mapped case by case and not cast. A status without a case here is logged by number and becomes
// UnknownError, which keeps a value this build does not know from passing for success.
GuestTokenRotationStatus MapStatus(ResponseStatus status)
{
    switch (status)
    {
    case ResponseStatus::SUCCESS:
        return GuestTokenRotationStatus::Succeeded;
    case ResponseStatus::UNKNOWN_ERROR:
        return GuestTokenRotationStatus::UnknownError;
    case ResponseStatus::UNAUTHORIZED:
        return GuestTokenRotationStatus::Unauthorized;
    case ResponseStatus::INVALID_AUTH_TOKEN:
        return GuestTokenRotationStatus::InvalidAuthToken;
    default:
        AuthLog::Warn("Received unexpected value for RotateGuestLoginSecretTokenResponseProto.Types.Status: '{0}'",
                      static_cast<std::int32_t>(status));
        return GuestTokenRotationStatus::UnknownError;
    }
}

// The last step of a successful rotation. The promise is completed from the cache's answer, so a
// caller that sees Succeeded knows the cache has reported the new secret as written. If the write
// fails, the caller gets the cache's error as a failed future and no status.
void StoreNewSecret(const std::shared_ptr<IGuestTokenCache>& cache, const std::string& newSecret, Promise promise)
{
    AuthLog::Info("Successfully rotated guest account token!  Now updating cache...");
    // The protobuf field holds raw bytes in a string, while the cache keeps Base64 text: the bytes
    // 1, 2, 3 are stored as "AQID".
    const std::vector<std::uint8_t> bytes(newSecret.begin(), newSecret.end());
    cache->SetToken(CoreUtil::Base64Encode(bytes))
        .OnSucceeded(
            [promise]() mutable
            {
                AuthLog::Info("Successfully updated guest token in cache");
                promise.CompleteSucceeded(GuestTokenRotationResult(GuestTokenRotationStatus::Succeeded, std::nullopt));
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
}

} // namespace

GuestTokenRotater::GuestTokenRotater(Mirrin::Rpc::IRpcManager& rpcManager, std::shared_ptr<IGuestTokenCache> tokenCache,
                                     std::string apiKey, std::string deviceId)
    : _rpcHelper(rpcManager), _tokenCache(std::move(tokenCache)), _apiKey(std::move(apiKey)),
      _deviceId(std::move(deviceId))
{
}

Promises::Future<GuestTokenRotationResult> GuestTokenRotater::RotateToken()
{
    Promises::Future<GuestTokenRotationResult> future;
    auto promise = Promise::Create(future);
    // The continuation works on copies of the helper, the cache pointer and the two texts, not on
    // this, so its own state stays valid if the rotater is destroyed while the cache or the server
    // has yet to answer.
    _tokenCache->TryGetToken()
        .OnSucceeded(
            [helper = _rpcHelper, cache = _tokenCache, apiKey = _apiKey, deviceId = _deviceId,
             promise](const std::optional<std::string>& token) mutable
            {
                // The cache may report absence as no value or as an empty text; both end here,
                // before an RPC is sent.
                if (!token || token->empty())
                {
                    promise.CompleteSucceeded(GuestTokenRotationResult(
                        GuestTokenRotationStatus::MissingSavedToken,
                        "Could not find token in local cache!  This would indicate that guest login has not "
                        "succeeded yet."));
                    return;
                }
                auto secret = CoreUtil::Base64Decode(*token);
                if (!secret)
                {
                    // The reason only: the text is the secret's.
                    promise.CompleteSucceeded(
                        GuestTokenRotationResult(GuestTokenRotationStatus::MissingSavedToken,
                                                 "The cached guest token is not Base64: " + secret.Error().Message));
                    return;
                }
                AuthLog::Info("Successfully obtained guest token from cache");
                RotateGuestLoginSecretTokenRequestProto request;
                // The server is sent the decoded bytes, not the Base64 text, mirroring the
                // encoding done in StoreNewSecret.
                request.Secret.assign(secret->begin(), secret->end());
                request.ApiKey = apiKey;
                request.DeviceId = deviceId;
                helper.SendRpc<RotateGuestLoginSecretTokenResponseProto>(kRotateAction, request)
                    .OnSucceeded(
                        [cache, promise](const RotateGuestLoginSecretTokenResponseProto& response) mutable
                        {
                            const GuestTokenRotationStatus mapped = MapStatus(response.Status);
                            if (mapped == GuestTokenRotationStatus::Succeeded)
                            {
                                // From here StoreNewSecret is responsible for completing the
                                // promise, hence the return without completing it.
                                StoreNewSecret(cache, response.NewSecret, promise);
                                return;
                            }
                            // The text is built from the raw status and not from the mapped one,
                            // so a value that MapStatus folded into UnknownError can still be told
                            // apart by its name or number.
                            std::string text = "Failure during attempt to rotate guest account token. Status: " +
                                               Ruvadi::Protocol::EnumNameOrNumber(response.Status);
                            // Passed as an argument and not as the format itself, so braces in the
                            // text are not read as placeholders. The text is moved from on the
                            // next line, so logging has to come first.
                            AuthLog::Warn("{0}", text);
                            // The cache has not been written on this path, so it still holds the
                            // secret that was sent.
                            promise.CompleteSucceeded(GuestTokenRotationResult(mapped, std::move(text)));
                        })
                    .OnFailed(
                        [promise](const Promises::ExceptionPtr& error) mutable
                        {
                            AuthLog::Error("Unhandled exception during Guest Token Rotation RPC!  Details: {0}",
                                           error->what());
                            promise.CompleteFailed(error);
                        })
                    .Dispose();
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace Corvane::Platform::Auth
