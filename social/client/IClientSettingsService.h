#pragma once
// The social feature flags and limits for the player's country, fetched through a cross-game social service,
// converted with defaults and cached. Main thread only.

#include "platform/promises/Future.h"
#include "social/client/ClientSettings.h"

#include <optional>
#include <span>
#include <string>

namespace Corvane::Platform::SocialClientApis
{

class ICrossGameSocialService;

class IClientSettingsService
{
public:
    virtual ~IClientSettingsService() = default;

    // Must come before the first operation; may be called again (the cache is kept).
    virtual void Initialize(ICrossGameSocialService& crossGameSocialService, std::string countryCode) = 0;
    // The last settings fetched; none before the first success.
    [[nodiscard]] virtual const std::optional<ClientSettings>& CachedClientSettings() const = 0;
    virtual Promises::Future<ClientSettings> GetClientSettings() = 0;
    // True when none of the features is disabled; answers from the cache unless there is none or forceRefresh.
    virtual Promises::Future<bool> AreFeaturesEnabled(std::span<const FeatureType> features, bool forceRefresh) = 0;
};

} // namespace Corvane::Platform::SocialClientApis
