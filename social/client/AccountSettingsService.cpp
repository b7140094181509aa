/*
 * Reads and writes the player's account settings through the social service and keeps the last
 * successful read for CachedAccountSettings. Initialize must come first; until then both calls
 * return the NotInitialized future without touching the null service. A write does not refresh the
 * cache, so a caller that needs the new values there has to read again.
 */
#include "social/client/AccountSettingsService.h"

#include "social/api/ISocialService.h"
#include "social/client/AccountSettingsProtoExt.h"
#include "social/client/FutureChain.h"
#include "social/client/NotInitializedError.h"

#include <stdexcept>

namespace Corvane::Platform::SocialClientApis
{
namespace
{
namespace Protos = Platform::Internal::Protos;
using Internal::AccountSettingsProtoExt;
} // namespace

Promises::Future<Protos::AccountSettingsProto> AccountSettingsService::GetAccountSettings()
{
    if (_socialService == nullptr)
        return Internal::NotInitialized<Protos::AccountSettingsProto>("AccountSettingsService");
    return Internal::ContinueWith<Protos::AccountSettingsProto>(
        _socialService->GetAccountSettings(),
        [cache = m_cache](const Protos::GetAccountSettingsOutProto& reply,
                          Promises::Promise<Protos::AccountSettingsProto>& done)
        {
            // Returning here, before the cache is touched, keeps the last good settings available
            // after a refused read.
            if (reply.Result != Protos::GetAccountSettingsOutProto::Types::Result::SUCCESS)
            {
                done.CompleteFailed(Promises::MakeException<std::runtime_error>(kGetFailedMessage));
                return;
            }
            // The cache changes before the future completes, so a callback run by the completion
            // already finds the new value. A SUCCESS reply without Settings empties the cache, yet
            // the caller still succeeds with a default record.
            if (reply.Settings)
                *cache = reply.Settings.Get();
            else
                cache->reset();
            done.CompleteSucceeded(reply.Settings.Get());
        });
}

Promises::Future<Protos::SetAccountSettingsOutProto>
AccountSettingsService::SetAccountSettings(std::optional<bool> optInOnlineStatus, std::optional<bool> optInLastPlayed,
                                           std::optional<bool> optInCodeNameVisible,
                                           std::optional<bool> optInVisibleInAbi, const std::string& fullName)
{
    if (_socialService == nullptr)
        return Internal::NotInitialized<Protos::SetAccountSettingsOutProto>("AccountSettingsService");
    // All four consents are filled in on each call, so an absent argument goes out as UNKNOWN and
    // does not mean "leave as it was". For example, true, nothing, false, true sends OPT_IN,
    // UNKNOWN, OPT_OUT, OPT_IN.
    Protos::AccountSettingsProto settings;
    settings.OnlineStatusConsent = AccountSettingsProtoExt::ToConsentStatus(optInOnlineStatus);
    settings.LastPlayedDateConsent = AccountSettingsProtoExt::ToConsentStatus(optInLastPlayed);
    settings.CodenameConsent = AccountSettingsProtoExt::ToConsentStatus(optInCodeNameVisible);
    settings.ContactListConsent = AccountSettingsProtoExt::ToConsentStatus(optInVisibleInAbi);
    settings.FullName = fullName;
    return _socialService->SetAccountSettings(std::move(settings));
}

} // namespace Corvane::Platform::SocialClientApis
