/*
 * Creates a shared login token for the current app and hands it to the token provider. A request
 * passes through the settings check, the device id and the create-token call, and the answer is
 * packed into a SharedLoginToken. The steps are asynchronous and pass along one promise, which
 * ends the chain with true, false or an error. Since the component can be destroyed between steps,
 * callbacks reach it through a weak reference to m_self and look it up again. Initialize has to
 * run before a token can be created.
 */
#include "login/sharedlogin/SharedLoginProviderManager.h"

#include "login/auth/CoreUtil.h"
#include "login/sharedlogin/DeviceIdProvider.h"
#include "login/sharedlogin/INativeRequestService.h"
#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/NativeRequestServiceFactory.h"
#include "login/sharedlogin/SharedLoginLog.h"
#include "login/sharedlogin/SharedLoginSettingsProvider.h"
#include "login/sharedlogin/SharedLoginSettingsUtil.h"
#include "login/sharedlogin/TimeUtil.h"
#include "platform/promises/Promise.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using Promises::ExceptionPtr;
using Self = std::weak_ptr<SharedLoginProviderManager*>;

ExceptionPtr Failure(const char* message)
{
    return Promises::MakeException<std::runtime_error>(message);
}

} // namespace

// m_self holds a pointer to this component; callbacks keep only weak references to that holder, so
// a pending request does not keep it alive.
SharedLoginProviderManager::SharedLoginProviderManager() : m_self(std::make_shared<SharedLoginProviderManager*>(this))
{
}

// A callback that has already locked m_self keeps the holder alive past this point, so expiry
// alone would not tell it that the manager is gone; the null does.
SharedLoginProviderManager::~SharedLoginProviderManager()
{
    *m_self = nullptr;
}

// The request service is made first because the token provider and the device id provider are both
// initialised with a reference to it.
void SharedLoginProviderManager::Initialize(CreateTokenCall pelvoService, std::string_view appKey,
                                            Ruvadi::Core::SharedLoginBuildEnvironment buildEnvironment,
                                            SharedLoginParts parts)
{
    SharedLoginLog::Verbose("Initializing SharedLoginProviderManager");
    m_currentAppKey = std::string(appKey);
    m_buildEnvironment = buildEnvironment;
    m_pelvoService = std::move(pelvoService);
    m_nativeRequestService = parts.NativeRequestService ? std::move(parts.NativeRequestService)
                                                        : NativeRequestServiceFactory::Create(buildEnvironment);
    m_loginTokenProvider = std::make_unique<LoginTokenProvider>();
    m_loginTokenProvider->Initialize(*m_nativeRequestService);
    m_deviceIdProvider = std::make_unique<DeviceIdProvider>();
    m_deviceIdProvider->Initialize(*m_nativeRequestService, buildEnvironment);
    // Made last; CreateSharedLoginToken takes a non-null settings provider as the sign that the
    // other parts exist.
    m_settingsProvider = std::make_unique<SharedLoginSettingsProvider>(std::move(parts.SettingsDownload));
    m_settingsProvider->Initialize(buildEnvironment);
}

void SharedLoginProviderManager::Update()
{
    // Null until Initialize has run, and the engine may update the component before that.
    if (m_nativeRequestService)
        m_nativeRequestService->Update();
}

// Completes with true once the token has been handed to the token provider, with false when the
// settings rule out this app or login provider, and with an error when a step fails.
Promises::Future<bool> SharedLoginProviderManager::CreateSharedLoginToken(const std::string& authProviderId)
{
    Promises::Future<bool> future;
    // Shared because the success and failure callbacks of the steps all hold it, and whichever one
    // ends the chain completes it.
    auto promise = std::make_shared<Promises::Promise<bool>>(Promises::Promise<bool>::Create(future));
    if (!m_settingsProvider)
    {
        promise->CompleteFailed(Failure("The shared login provider manager was not initialized."));
        return future;
    }
    SharedLoginLog::Verbose("Getting shared login settings");
    m_settingsProvider->CachedSharedLoginSettings()
        .OnSucceeded(
            [self = Self(m_self), promise, authProviderId](const SharedLoginSettingsMessage& settings)
            {
                const auto alive = self.lock();
                auto* manager = alive ? *alive : nullptr;
                if (manager == nullptr)
                    return promise->CompleteFailed(Failure("The shared login provider manager is gone."));
                const auto* producer = SharedLoginSettingsUtil::ProducerOf(
                    SharedLoginSettingsUtil::GetAppSettingsForAppKey(settings, manager->m_currentAppKey));
                SharedLoginLog::Verbose("Got shared login settings {0}",
                                        producer == nullptr ? "" : (producer->Enabled ? "True" : "False"));
                // A missing producer entry is an error, unlike a disabled one, which is a regular
                // answer of false.
                if (producer == nullptr)
                    return promise->CompleteFailed(Failure("Missing app provider settings for current app."));
                const auto& allowed = producer->AllowAuthProviderId;
                // Both conditions must hold: with Enabled true and a list of "a" and "b", asking
                // for "c" gives false, and an empty list refuses every provider.
                if (!producer->Enabled || std::find(allowed.begin(), allowed.end(), authProviderId) == allowed.end())
                {
                    SharedLoginLog::Info(
                        "Shared login settings does not support providing token for app and auth provider pair.");
                    return promise->CompleteSucceeded(false);
                }
                SharedLoginLog::Verbose(
                    "Shared login settings supports providing token for app and auth provider pair.");
                // The promise stays open here; RequestToken takes over completing it.
                manager->RequestToken(promise, authProviderId);
            })
        .OnFailed([promise](const ExceptionPtr& error) { promise->CompleteFailed(error); })
        .Dispose();
    return future;
}

// Relies on its caller having checked the settings and that the manager is initialised, as it uses
// the device id provider without a test.
void SharedLoginProviderManager::RequestToken(const std::shared_ptr<Promises::Promise<bool>>& promise,
                                              std::string authProviderId)
{
    m_deviceIdProvider->GetDeviceId()
        .OnSucceeded(
            [self = Self(m_self), promise, authProviderId](const std::string& deviceId)
            {
                const auto alive = self.lock();
                auto* manager = alive ? *alive : nullptr;
                // Initialize accepts an empty create-token call, so it is tested before being
                // invoked.
                if (manager == nullptr || !manager->m_pelvoService)
                    return promise->CompleteFailed(Failure("Failed to create shared login token"));
                SharedLoginLog::Verbose("Sending create shared login token request to pelvo.");
                manager->m_pelvoService(deviceId)
                    .OnSucceeded(
                        [self, promise, authProviderId](const CreateTokenResponse& response)
                        {
                            const auto stillAlive = self.lock();
                            auto* owner = stillAlive ? *stillAlive : nullptr;
                            // The manager is looked up afresh because it may have gone while the
                            // answer was under way; in that case, or with a status other than
                            // SUCCESS, no token is stored.
                            if (owner == nullptr || response.Status != CreateTokenResponse::Types::Status::SUCCESS)
                                return promise->CompleteFailed(Failure("Failed to create shared login token"));
                            SharedLoginToken token;
                            token.AccountName = response.TokenMetaData->Email;
                            token.AuthProviderId = authProviderId;
                            token.ExpirationTimeMs = response.TokenMetaData->ExpirationTimestampMs;
                            // Creation time is read here when the answer arrives, while expiration
                            // is copied from the answer, so their difference need not equal the
                            // exact lifetime granted.
                            token.CreationTimeMs = TimeUtil::GetMsSinceEpoch();
                            // The raw bytes are encoded as text; for example, the bytes 1, 2, 3
                            // become "AQID".
                            token.RawLoginTokenBase64 = Auth::CoreUtil::Base64Encode(std::vector<std::uint8_t>(
                                response.SharedLoginToken.begin(), response.SharedLoginToken.end()));
                            token.CreatedByAppKey = owner->m_currentAppKey;
                            // Comes before the promise completes, so whoever sees true knows the
                            // token was already handed over.
                            owner->m_loginTokenProvider->SetSharedLoginToken(token);
                            promise->CompleteSucceeded(true);
                        })
                    .OnFailed([promise](const ExceptionPtr& error) { promise->CompleteFailed(error); })
                    .Dispose();
            })
        .OnFailed([promise](const ExceptionPtr& error) { promise->CompleteFailed(error); })
        .Dispose();
}

// Before Initialize there is no token provider, and the call only logs.
void SharedLoginProviderManager::DeleteSharedLoginToken()
{
    SharedLoginLog::Verbose("Deleting shared login token.");
    if (m_loginTokenProvider)
        m_loginTokenProvider->DeleteSharedLoginToken();
}

} // namespace Corvane::Platform::SharedLogin
