#pragma once
// The newer family of social calls, across all of the maker's games: the cross-game profile, friends and friend
// details, nicknames, client feature flags, game invites and the contact-list features. Each operation is one social
// action whose future completes with the reply whatever its result (HasContactsWithNewAccounts answers yes or
// no). Implemented by CrossGameSocialService (friends by game player id), CrossGameSocialServiceV2 (by account
// id) and the offline MockCrossGameSocialService. Main thread only.

#include "platform/promises/Future.h"
#include "protocol/social/SocialV2.msg.h"
#include "social/api/ISocialRpcHandlerWrapper.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Corvane::Platform::SocialClientApis
{

class ICrossGameSocialService : public ISocialRpcHandlerWrapper
{
public:
    template <typename T> using Future = Promises::Future<T>;
    using ProfileProto = Platform::Internal::Protos::UpdateProfileRequest::Types::ProfileProto;
    using NewStatus = Platform::Internal::Protos::UpdateIncomingGameInviteRequest::Types::NewStatus;
    using ContactProto = Platform::Internal::Protos::SyncContactListRequest::Types::ContactProto;
    using ContactMethod = Platform::Internal::Protos::SocialV2Enum::Types::ContactMethod;

    // In slot order.
    virtual Future<Platform::Internal::Protos::ListFriendsResponse> GetCrossGameFriendsList() = 0;
    virtual Future<Platform::Internal::Protos::GetFriendDetailsResponse>
    GetCrossGameFriendDetails(std::span<const std::string> ids) = 0;
    // No profile: a request without Profile.
    virtual Future<Platform::Internal::Protos::UpdateProfileResponse>
    UpdateProfile(std::optional<ProfileProto> profile) = 0;
    virtual Future<Platform::Internal::Protos::GetProfileResponse> GetFriendProfile(const std::string& id) = 0;
    virtual Future<Platform::Internal::Protos::GetProfileResponse> GetMyProfile() = 0;
    virtual Future<Platform::Internal::Protos::GetClientFeatureFlagsResponse>
    GetFeatureFlags(const std::string& countryCode) = 0;
    virtual Future<Platform::Internal::Protos::UpdateFriendshipResponse>
    SetFriendNickname(const std::string& id, const std::string& nickname) = 0;
    virtual Future<Platform::Internal::Protos::GetIncomingGameInvitesResponse> GetIncomingGameInvites() = 0;
    virtual Future<Platform::Internal::Protos::UpdateIncomingGameInviteResponse>
    UpdateIncomingGameInvite(const std::string& appKey, NewStatus status) = 0;
    virtual Future<Platform::Internal::Protos::InviteGameResponse> SendGameInvite(const std::string& appKey,
                                                                                  const std::string& id,
                                                                                  const std::string& referralCode,
                                                                                  const std::string& referralLink) = 0;
    virtual Future<Platform::Internal::Protos::DismissOutgoingGameInvitesResponse>
    DismissSendInvites(std::span<const std::string> inviteAppKeys, const std::string& id) = 0;
    virtual Future<Platform::Internal::Protos::SyncContactListResponse>
    SyncContactList(std::span<const ContactProto> contactInfos, const std::string& countryCode) = 0;
    virtual Future<Platform::Internal::Protos::DismissContactListUpdateResponse> DismissNewPlayerContacts() = 0;
    // senderName is not part of the request.
    virtual Future<Platform::Internal::Protos::ReferContactListFriendResponse>
    InviteContact(ContactMethod contactMethod, const std::string& contactId, const std::string& contactInfo,
                  const std::string& senderName, const std::string& receiverName, const std::string& appStoreLink,
                  const std::string& countryCode, const std::string& referralLink, const std::string& referralCode) = 0;
    virtual Future<Platform::Internal::Protos::SendContactListFriendInviteResponse>
    SendContactFriendInvite(std::span<const std::string> emails, std::span<const std::string> phoneNumbers,
                            const std::string& countryCode) = 0;
    // 0 leaves the time unset.
    virtual Future<Platform::Internal::Protos::NotifyContactListFriendsResponse>
    NotifyContactListFriends(std::int64_t notifyTimestampMs) = 0;
    virtual Future<bool> HasContactsWithNewAccounts() = 0;
};

} // namespace Corvane::Platform::SocialClientApis
