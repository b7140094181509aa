#pragma once
// The network cross-game social services: each operation fills its request, sends it through the service's own
// SocialRpcHandler (retry delay 3000 ms, time-out 20000 ms) and returns the handler's future unchanged;
// HasContactsWithNewAccounts turns its reply into a yes or no. CrossGameSocialService names friends by game player
// id, CrossGameSocialServiceV2 by account id; nothing else differs. Main thread only.

#include "social/api/ICrossGameSocialService.h"
#include "social/client/SocialIdField.h"
#include "social/client/SocialRpcClient.h"

namespace Corvane::Platform::SocialClientApis
{

template <Internal::SocialIdField IdField>
class BasicCrossGameSocialService final : public ICrossGameSocialService, public Internal::SocialRpcClient
{
public:
    // The RPC manager outlives the service.
    explicit BasicCrossGameSocialService(Mirrin::Rpc::IRpcManager& rpcManager) : SocialRpcClient(rpcManager) {}

    Future<Platform::Internal::Protos::ListFriendsResponse> GetCrossGameFriendsList() override;
    Future<Platform::Internal::Protos::GetFriendDetailsResponse>
    GetCrossGameFriendDetails(std::span<const std::string> ids) override;
    Future<Platform::Internal::Protos::UpdateProfileResponse>
    UpdateProfile(std::optional<ProfileProto> profile) override;
    Future<Platform::Internal::Protos::GetProfileResponse> GetFriendProfile(const std::string& id) override;
    Future<Platform::Internal::Protos::GetProfileResponse> GetMyProfile() override;
    Future<Platform::Internal::Protos::GetClientFeatureFlagsResponse>
    GetFeatureFlags(const std::string& countryCode) override;
    Future<Platform::Internal::Protos::UpdateFriendshipResponse>
    SetFriendNickname(const std::string& id, const std::string& nickname) override;
    Future<Platform::Internal::Protos::GetIncomingGameInvitesResponse> GetIncomingGameInvites() override;
    Future<Platform::Internal::Protos::UpdateIncomingGameInviteResponse>
    UpdateIncomingGameInvite(const std::string& appKey, NewStatus status) override;
    Future<Platform::Internal::Protos::InviteGameResponse> SendGameInvite(const std::string& appKey,
                                                                          const std::string& id,
                                                                          const std::string& referralCode,
                                                                          const std::string& referralLink) override;
    Future<Platform::Internal::Protos::DismissOutgoingGameInvitesResponse>
    DismissSendInvites(std::span<const std::string> inviteAppKeys, const std::string& id) override;
    Future<Platform::Internal::Protos::SyncContactListResponse>
    SyncContactList(std::span<const ContactProto> contactInfos, const std::string& countryCode) override;
    Future<Platform::Internal::Protos::DismissContactListUpdateResponse> DismissNewPlayerContacts() override;
    Future<Platform::Internal::Protos::ReferContactListFriendResponse>
    InviteContact(ContactMethod contactMethod, const std::string& contactId, const std::string& contactInfo,
                  const std::string& senderName, const std::string& receiverName, const std::string& appStoreLink,
                  const std::string& countryCode, const std::string& referralLink,
                  const std::string& referralCode) override;
    Future<Platform::Internal::Protos::SendContactListFriendInviteResponse>
    SendContactFriendInvite(std::span<const std::string> emails, std::span<const std::string> phoneNumbers,
                            const std::string& countryCode) override;
    Future<Platform::Internal::Protos::NotifyContactListFriendsResponse>
    NotifyContactListFriends(std::int64_t notifyTimestampMs) override;
    Future<bool> HasContactsWithNewAccounts() override;

    [[nodiscard]] bool HasReceivedAccessDeniedError() const override { return Handler().ReceivedAccessDeniedError(); }
};

using CrossGameSocialService = BasicCrossGameSocialService<Internal::SocialIdField::PlayerId>;
using CrossGameSocialServiceV2 = BasicCrossGameSocialService<Internal::SocialIdField::CvxAccountId>;

extern template class BasicCrossGameSocialService<Internal::SocialIdField::PlayerId>;
extern template class BasicCrossGameSocialService<Internal::SocialIdField::CvxAccountId>;

} // namespace Corvane::Platform::SocialClientApis
