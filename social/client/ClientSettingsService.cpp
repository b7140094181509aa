#include "social/client/ClientSettingsService.h"

#include "platform/promises/PromiseUtil.h"
#include "social/api/ICrossGameSocialService.h"
#include "social/client/ClientSettingsExt.h"
#include "social/client/FutureChain.h"
#include "social/client/NotInitializedError.h"

#include <algorithm>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{
namespace Protos = Platform::Internal::Protos;

Promises::Future<ClientSettings> ClientSettingsService::GetClientSettings()
{
    if (_crossGameSocialService == nullptr)
        return Internal::NotInitialized<ClientSettings>("ClientSettingsService");
    return Internal::ContinueWith<ClientSettings>(
        _crossGameSocialService->GetFeatureFlags(_countryCode),
        [cache = _cachedClientSettings](const Protos::GetClientFeatureFlagsResponse& reply,
                                        Promises::Promise<ClientSettings>& done)
        {
            auto settings = Internal::ClientSettingsExt::ToClientSettings(reply);
            *cache = settings;
            done.CompleteSucceeded(std::move(settings));
        });
}

Promises::Future<bool> ClientSettingsService::AreFeaturesEnabled(std::span<const FeatureType> features,
                                                                 bool forceRefresh)
{
    if (*_cachedClientSettings && !forceRefresh)
        return Promises::PromiseUtil::GetSucceededFuture(NoneDisabled(**_cachedClientSettings, features));
    return Internal::ContinueWith<bool>(GetClientSettings(),
                                        [asked = std::vector<FeatureType>(features.begin(), features.end())](
                                            const ClientSettings& settings, Promises::Promise<bool>& done)
                                        { done.CompleteSucceeded(NoneDisabled(settings, asked)); });
}

bool ClientSettingsService::NoneDisabled(const ClientSettings& settings, std::span<const FeatureType> features)
{
    return std::none_of(features.begin(), features.end(),
                        [&](FeatureType feature)
                        {
                            return std::find(settings.DisabledFeatures.begin(), settings.DisabledFeatures.end(),
                                             feature) != settings.DisabledFeatures.end();
                        });
}

} // namespace Corvane::Platform::SocialClientApis
