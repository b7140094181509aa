#pragma once
// The account-wide consent switches and full name, read and written through a social service, with the last read
// settings cached. Main thread only.

#include "platform/promises/Future.h"
#include "protocol/social/Social.msg.h"

#include <optional>
#include <string>

namespace Corvane::Platform::SocialClientApis
{

class ISocialService;

class IAccountSettingsService
{
public:
    virtual ~IAccountSettingsService() = default;

    // Must come before the first operation; may be called again to switch services (the cache is kept).
    virtual void Initialize(ISocialService& socialService) = 0;
    // The settings of the last successful read; none before one (or when that reply held none).
    [[nodiscard]] virtual const std::optional<Platform::Internal::Protos::AccountSettingsProto>&
    CachedAccountSettings() const = 0;
    virtual Promises::Future<Platform::Internal::Protos::AccountSettingsProto> GetAccountSettings() = 0;
    // An absent switch is sent as no change (UNKNOWN); the name as given, the empty one included.
    virtual Promises::Future<Platform::Internal::Protos::SetAccountSettingsOutProto>
    SetAccountSettings(std::optional<bool> optInOnlineStatus, std::optional<bool> optInLastPlayed,
                       std::optional<bool> optInCodeNameVisible, std::optional<bool> optInVisibleInAbi,
                       const std::string& fullName) = 0;
};

} // namespace Corvane::Platform::SocialClientApis
