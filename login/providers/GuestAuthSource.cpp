/*
 * Turns the cached guest token into the serialized credential for a login. GetCredentials queues
 * the work on the main thread, LookUpCredentials reads the cache, decodes the secret and adds the
 * API key and device id, and the callback receives the bytes. Failures go through Fail, which
 * answers no value, so the requester is not left waiting.
 */
#include "login/providers/GuestAuthSource.h"

#include "login/api/AuthProviderIds.h"
#include "login/auth/AuthLog.h"
#include "login/auth/CoreUtil.h"
#include "login/providers/GuestTokenCache.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "protocol/platform/GuestLoginClient.msg.h"

#include <utility>

namespace Corvane::Platform::Auth
{
namespace
{

void Fail(const Mirrin::CredentialCallback& callback, std::string_view details)
{
    AuthLog::Error("Failure when attempting to get guest token.  Details: {0}", details);
    callback(std::nullopt);
}

} // namespace

GuestAuthSource::GuestAuthSource(std::shared_ptr<IGuestTokenCache> tokenCache, std::string apiKey, std::string deviceId,
                                 Mirrin::Tasks::IAsyncTaskQueue& queue)
    : _tokenCache(std::move(tokenCache)), _apiKey(std::move(apiKey)), _deviceId(std::move(deviceId)), m_queue(queue)
{
}

std::string GuestAuthSource::AuthenticationProviderId() const
{
    return std::string(AuthProviderIds::GuestLoginToken);
}

void GuestAuthSource::GetCredentials(Mirrin::CredentialCallback callback)
{
    // The queued task holds only a weak pointer, so it does not keep the source alive. The
    // callback is owned by the task itself and can therefore be answered even when the source is
    // gone. weak_from_this needs the source to be owned by a shared_ptr; otherwise the lock gives
    // null and the request fails.
    m_queue.DispatchOnMain(
        [weak = weak_from_this(), callback = std::move(callback)]
        {
            if (const auto self = weak.lock())
            {
                self->LookUpCredentials(callback);
                return;
            }
            Fail(callback, "the guest credential source is gone");
        },
        {});
}

void GuestAuthSource::LookUpCredentials(const Mirrin::CredentialCallback& callback) const
{
    AuthLog::Info("Looking up guest token credentials in cache...");
    // The cache is read anew for each request, so a token replaced or deleted in between takes
    // effect at once. The continuation copies the key and the device id instead of using the
    // source, which may be gone when the cache answers.
    _tokenCache->TryGetToken()
        .OnSucceeded(
            [callback, apiKey = _apiKey, deviceId = _deviceId](const std::optional<std::string>& token)
            {
                if (!token || token->empty())
                {
                    Fail(callback, "Expected to find guest token in cache but none was found");
                    return;
                }
                // Undoes the Base64 step that GuestAuthProvider applies before saving, so the
                // credential carries the raw secret bytes.
                auto secret = CoreUtil::Base64Decode(*token);
                if (!secret)
                {
                    // The reason only: the text is the secret's.
                    Fail(callback, "the cached guest token is not Base64: " + secret.Error().Message);
                    return;
                }
                AuthLog::Info("Successfully obtained guest token from cache");
                Internal::Protos::GuestLoginAuthToken credential;
                credential.Secret.assign(secret->begin(), secret->end());
                credential.ApiKey = apiKey;
                credential.DeviceId = deviceId;
                const std::string bytes = credential.ToByteArray();
                // The message serializes to a string while the callback takes bytes, so the
                // characters are copied one to one: a string of 40 gives a vector of 40.
                callback(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
            })
        .OnFailed([callback](const Promises::ExceptionPtr& error) { Fail(callback, error->what()); })
        .Dispose();
}

void GuestAuthSource::ClearCredentials()
{
    AuthLog::Warn("The server refused the guest login on this device; the cached guest token is kept for when the "
                  "ruling ends");
}

} // namespace Corvane::Platform::Auth
