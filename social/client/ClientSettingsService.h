#pragma once
// IClientSettingsService over an ICrossGameSocialService (not owned): every fetch asks the feature flags of the
// country given to Initialize, converts the reply with ClientSettingsExt and replaces the cache; a transport
// failure passes through and keeps it. Main thread only.

#include "social/client/IClientSettingsService.h"

#include <memory>

namespace Corvane::Platform::SocialClientApis
{

class ClientSettingsService final : public IClientSettingsService
{
public:
    void Initialize(ICrossGameSocialService& crossGameSocialService, std::string countryCode) override
    {
        _crossGameSocialService = &crossGameSocialService;
        _countryCode = std::move(countryCode);
    }
    [[nodiscard]] const std::optional<ClientSettings>& CachedClientSettings() const override
    {
        return *_cachedClientSettings;
    }
    Promises::Future<ClientSettings> GetClientSettings() override;
    Promises::Future<bool> AreFeaturesEnabled(std::span<const FeatureType> features, bool forceRefresh) override;

    // Whether none of the features is in the settings' disabled list.
    [[nodiscard]] static bool NoneDisabled(const ClientSettings& settings, std::span<const FeatureType> features);

private:
    std::string _countryCode;
    ICrossGameSocialService* _crossGameSocialService = nullptr;
    // Shared with the replies in flight, which may arrive after the service has gone.
    std::shared_ptr<std::optional<ClientSettings>> _cachedClientSettings =
        std::make_shared<std::optional<ClientSettings>>();
};

} // namespace Corvane::Platform::SocialClientApis
