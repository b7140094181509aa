#pragma once
// IAccountSettingsService over an ISocialService (not owned): a read succeeds only on a SUCCESS reply, which
// replaces the cache; any other result fails with "Failed to get account settings." and keeps the cache. A write
// sends the four switches and the name and passes the reply on whatever its result; it leaves the cache alone.
// Main thread only.

#include "social/client/IAccountSettingsService.h"

#include <memory>

namespace Corvane::Platform::SocialClientApis
{

class AccountSettingsService final : public IAccountSettingsService
{
public:
    static constexpr const char* kGetFailedMessage = "Failed to get account settings.";

    void Initialize(ISocialService& socialService) override { _socialService = &socialService; }
    [[nodiscard]] const std::optional<Platform::Internal::Protos::AccountSettingsProto>&
    CachedAccountSettings() const override
    {
        return *m_cache;
    }
    Promises::Future<Platform::Internal::Protos::AccountSettingsProto> GetAccountSettings() override;
    Promises::Future<Platform::Internal::Protos::SetAccountSettingsOutProto>
    SetAccountSettings(std::optional<bool> optInOnlineStatus, std::optional<bool> optInLastPlayed,
                       std::optional<bool> optInCodeNameVisible, std::optional<bool> optInVisibleInAbi,
                       const std::string& fullName) override;

private:
    ISocialService* _socialService = nullptr;
    // Shared with the replies in flight, which may arrive after the service has gone.
    std::shared_ptr<std::optional<Platform::Internal::Protos::AccountSettingsProto>> m_cache =
        std::make_shared<std::optional<Platform::Internal::Protos::AccountSettingsProto>>();
};

} // namespace Corvane::Platform::SocialClientApis
