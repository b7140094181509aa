#pragma once
// Converts the service's feature-flag reply into ClientSettings, each property read on its own: an absent record
// gives the property's empty value, and an absent or zero number the default below (a non-zero number, negative
// ones included, is taken as it is). A wire feature the library does not know logs an error and becomes UNSET in
// its place. Any thread.

#include "protocol/social/SocialV2.msg.h"
#include "social/client/ClientSettings.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::SocialClientApis::Internal
{

class ClientSettingsExt
{
public:
    using Reply = Platform::Internal::Protos::GetClientFeatureFlagsResponse;
    using WireFeatureType =
        Platform::Internal::Protos::SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::FeatureType;

    static constexpr std::int32_t DefaultMaxConcurrentRpcs = 10;
    static constexpr std::int32_t DefaultPageSize = 20;
    static constexpr std::int64_t DefaultSyncIntervalMs = 1728000000; // 20 days
    static constexpr std::int32_t DefaultMaxFriends = 200;

    ClientSettingsExt() = delete;

    [[nodiscard]] static ClientSettings ToClientSettings(const Reply& reply);
    [[nodiscard]] static ClientSettings::AppLinkType GetAppLinkType(const Reply& reply);
    [[nodiscard]] static bool GetCodeNameEnabled(const Reply& reply);
    [[nodiscard]] static std::vector<FeatureType> GetDisabledFeatures(const Reply& reply);
    [[nodiscard]] static std::vector<std::string> GetExcludedOutgoingInviteAppKeys(const Reply& reply);
    [[nodiscard]] static std::vector<std::string> GetUnreleasedAppKeys(const Reply& reply);
    [[nodiscard]] static std::int32_t GetPageSize(const Reply& reply);
    [[nodiscard]] static std::int32_t GetMaxConcurrentRpcs(const Reply& reply);
    [[nodiscard]] static std::int64_t GetSyncIntervalMs(const Reply& reply);
    [[nodiscard]] static std::int32_t GetMaxFriends(const Reply& reply);
    [[nodiscard]] static FeatureType ToFeatureType(WireFeatureType feature);
};

} // namespace Corvane::Platform::SocialClientApis::Internal
