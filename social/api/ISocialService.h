#pragma once
// The older family of social calls (friend codes, invites, the current game's friends, Facebook friends, player and
// account settings, photos): each operation is one social action and its future completes with the reply whatever
// its Result (the caller reads it), or fails on a transport, proxy or ban failure. Implemented by SocialService
// (names players by game player id), SocialServiceV2 (by account id) and the offline MockSocialService. Main thread
// only.
//
//     service.SearchPlayer(code).OnSucceeded([](const SearchPlayerOutProto& reply) { ... }).Dispose();

#include "platform/promises/Future.h"
#include "protocol/social/Social.msg.h"
#include "social/api/ISocialRpcHandlerWrapper.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

namespace Corvane::Platform::SocialClientApis
{

class ISocialService : public ISocialRpcHandlerWrapper
{
public:
    template <typename T> using Future = Promises::Future<T>;
    using PhotoSpec = Platform::Internal::Protos::GetPhotosProto::Types::PhotoSpec;
    using Metadata = std::map<std::string, std::string>;

    // In slot order.
    virtual Future<Platform::Internal::Protos::GetFriendCodeOutProto> CreateInviteCode(bool forceGenerateCode) = 0;
    virtual Future<Platform::Internal::Protos::SearchPlayerOutProto> SearchPlayer(const std::string& friendCode) = 0;
    virtual Future<Platform::Internal::Protos::SendFriendInviteOutProto>
    SendFriendInvite(const std::string& id, const std::string& friendCode) = 0;
    virtual Future<Platform::Internal::Protos::InviteFacebookFriendOutProto>
    SendFacebookFriendInvite(const std::string& facebookAccessToken, const std::string& friendFacebookUserId) = 0;
    virtual Future<Platform::Internal::Protos::CancelFriendInviteOutProto>
    CancelFriendInvite(const std::string& id) = 0;
    virtual Future<Platform::Internal::Protos::AcceptFriendInviteOutProto>
    AcceptFriendInvite(const std::string& id) = 0;
    virtual Future<Platform::Internal::Protos::DeclineFriendInviteOutProto>
    DeclineFriendInvite(const std::string& id) = 0;
    virtual Future<Platform::Internal::Protos::IsMyFriendOutProto> IsMyFriend(const std::string& id) = 0;
    virtual Future<Platform::Internal::Protos::RemoveFriendOutProto> RemoveFriend(const std::string& id) = 0;
    virtual Future<Platform::Internal::Protos::UpdateFacebookStatusOutProto>
    UpdateFacebookStatus(const std::string& facebookAccessToken, bool forceUpdate) = 0;
    virtual Future<Platform::Internal::Protos::GetOutgoingFriendInvitesOutProto> ListOutgoingFriendInvites() = 0;
    virtual Future<Platform::Internal::Protos::GetIncomingFriendInvitesOutProto> ListIncomingFriendInvites() = 0;
    virtual Future<Platform::Internal::Protos::GetFriendsListOutProto> GetCurrentGameFriendsList() = 0;
    virtual Future<Platform::Internal::Protos::GetFacebookFriendListOutProto>
    GetFacebookFriendList(const std::string& facebookAccessToken, std::int32_t limit, const std::string& cursor) = 0;
    virtual Future<Platform::Internal::Protos::GetFriendDetailsOutProto>
    GetCurrentGameFriendDetails(std::span<const std::string> ids, bool includeOnlineStatus) = 0;
    virtual Future<Platform::Internal::Protos::GetAccountSettingsOutProto> GetAccountSettings() = 0;
    // No settings: a request without Settings.
    virtual Future<Platform::Internal::Protos::SetAccountSettingsOutProto>
    SetAccountSettings(std::optional<Platform::Internal::Protos::AccountSettingsProto> accountSettings) = 0;
    virtual Future<Platform::Internal::Protos::GetPlayerSettingsOutProto> GetPlayerSettings() = 0;
    virtual Future<Platform::Internal::Protos::SavePlayerSettingsOutProto>
    SetPlayerSettings(std::optional<Platform::Internal::Protos::PlayerSettingsProto> playerSettings) = 0;
    virtual Future<Platform::Internal::Protos::SubmitImageOutProto> SubmitImage(const std::string& photoId,
                                                                                const Metadata& metadata) = 0;
    virtual Future<Platform::Internal::Protos::GetSignedUrlOutProto> GetSignedUrl() = 0;
    // At least one of the lists must hold something.
    virtual Future<Platform::Internal::Protos::GetPhotosOutProto> GetPhotos(std::span<const std::string> photoIds,
                                                                            std::span<const PhotoSpec> photoSpecs) = 0;
};

} // namespace Corvane::Platform::SocialClientApis
