#pragma once
// The network social services of the older family of calls: each operation fills its request, sends it through
// the service's own SocialRpcHandler (retry delay 3000 ms, time-out 20000 ms) and returns the handler's future
// unchanged. SocialService names other players by game player id, SocialServiceV2 by account id; nothing else
// differs. Main thread only.
//
//     SocialServiceV2 service(plugin.RpcManager());
//     service.RemoveFriend(accountId).OnSucceeded([](const RemoveFriendOutProto& reply) { ... }).Dispose();

#include "social/api/ISocialService.h"
#include "social/client/SocialIdField.h"
#include "social/client/SocialRpcClient.h"

namespace Corvane::Platform::SocialClientApis
{

template <Internal::SocialIdField IdField>
class BasicSocialService final : public ISocialService, public Internal::SocialRpcClient
{
public:
    // The RPC manager outlives the service.
    explicit BasicSocialService(Mirrin::Rpc::IRpcManager& rpcManager) : SocialRpcClient(rpcManager) {}

    Future<Platform::Internal::Protos::GetFriendCodeOutProto> CreateInviteCode(bool forceGenerateCode) override;
    Future<Platform::Internal::Protos::SearchPlayerOutProto> SearchPlayer(const std::string& friendCode) override;
    Future<Platform::Internal::Protos::SendFriendInviteOutProto>
    SendFriendInvite(const std::string& id, const std::string& friendCode) override;
    Future<Platform::Internal::Protos::InviteFacebookFriendOutProto>
    SendFacebookFriendInvite(const std::string& facebookAccessToken, const std::string& friendFacebookUserId) override;
    Future<Platform::Internal::Protos::CancelFriendInviteOutProto> CancelFriendInvite(const std::string& id) override;
    Future<Platform::Internal::Protos::AcceptFriendInviteOutProto> AcceptFriendInvite(const std::string& id) override;
    Future<Platform::Internal::Protos::DeclineFriendInviteOutProto> DeclineFriendInvite(const std::string& id) override;
    Future<Platform::Internal::Protos::IsMyFriendOutProto> IsMyFriend(const std::string& id) override;
    Future<Platform::Internal::Protos::RemoveFriendOutProto> RemoveFriend(const std::string& id) override;
    Future<Platform::Internal::Protos::UpdateFacebookStatusOutProto>
    UpdateFacebookStatus(const std::string& facebookAccessToken, bool forceUpdate) override;
    Future<Platform::Internal::Protos::GetOutgoingFriendInvitesOutProto> ListOutgoingFriendInvites() override;
    Future<Platform::Internal::Protos::GetIncomingFriendInvitesOutProto> ListIncomingFriendInvites() override;
    Future<Platform::Internal::Protos::GetFriendsListOutProto> GetCurrentGameFriendsList() override;
    Future<Platform::Internal::Protos::GetFacebookFriendListOutProto>
    GetFacebookFriendList(const std::string& facebookAccessToken, std::int32_t limit,
                          const std::string& cursor) override;
    Future<Platform::Internal::Protos::GetFriendDetailsOutProto>
    GetCurrentGameFriendDetails(std::span<const std::string> ids, bool includeOnlineStatus) override;
    Future<Platform::Internal::Protos::GetAccountSettingsOutProto> GetAccountSettings() override;
    Future<Platform::Internal::Protos::SetAccountSettingsOutProto>
    SetAccountSettings(std::optional<Platform::Internal::Protos::AccountSettingsProto> accountSettings) override;
    Future<Platform::Internal::Protos::GetPlayerSettingsOutProto> GetPlayerSettings() override;
    Future<Platform::Internal::Protos::SavePlayerSettingsOutProto>
    SetPlayerSettings(std::optional<Platform::Internal::Protos::PlayerSettingsProto> playerSettings) override;
    Future<Platform::Internal::Protos::SubmitImageOutProto> SubmitImage(const std::string& photoId,
                                                                        const Metadata& metadata) override;
    Future<Platform::Internal::Protos::GetSignedUrlOutProto> GetSignedUrl() override;
    Future<Platform::Internal::Protos::GetPhotosOutProto> GetPhotos(std::span<const std::string> photoIds,
                                                                    std::span<const PhotoSpec> photoSpecs) override;

    [[nodiscard]] bool HasReceivedAccessDeniedError() const override { return Handler().ReceivedAccessDeniedError(); }
};

using SocialService = BasicSocialService<Internal::SocialIdField::PlayerId>;
using SocialServiceV2 = BasicSocialService<Internal::SocialIdField::CvxAccountId>;

extern template class BasicSocialService<Internal::SocialIdField::PlayerId>;
extern template class BasicSocialService<Internal::SocialIdField::CvxAccountId>;

} // namespace Corvane::Platform::SocialClientApis
