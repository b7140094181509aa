#pragma once
// The social feature flags and limits of the player's country after conversion from the service's reply
// (ClientSettingsExt::ToClientSettings fills the defaults). A plain value.

#include "protocol/social/SocialClientFeatures.msg.h"
#include "social/client/FeatureType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{

struct ClientSettings
{
    using AppLinkType =
        Platform::Internal::Protos::SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::AppLinkType;

    AppLinkType AppLink = AppLinkType::NO_LINK;
    bool IsCodeNameSettingEnabled = false;
    std::vector<FeatureType> DisabledFeatures;
    std::vector<std::string> ExcludedOutgoingInviteAppKeys;
    std::vector<std::string> UnreleasedAppKeys;
    std::int32_t ContactListSyncPageSize = 0;
    std::int32_t MaxConcurrentRpcs = 0;
    std::int64_t ContactListSyncInterval = 0; // milliseconds between contact syncs
    std::int32_t MaxFriends = 0;

    friend bool operator==(const ClientSettings&, const ClientSettings&) = default;
};

} // namespace Corvane::Platform::SocialClientApis
