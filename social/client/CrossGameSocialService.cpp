#include "social/client/CrossGameSocialService.h"

#include "social/client/FutureChain.h"

#include <utility>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{
namespace
{
namespace Protos = Platform::Internal::Protos;
using Action = Internal::SocialAction;
using FeatureType = Protos::SocialClientFeatures::Types::CrossGameSocialClientSettingsProto::Types::FeatureType;

std::vector<std::string> Copy(std::span<const std::string> items)
{
    return {items.begin(), items.end()};
}
} // namespace

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::GetCrossGameFriendsList() -> Future<Protos::ListFriendsResponse>
{
    Protos::ListFriendsRequest request;
    request.Feature = FeatureType::CROSS_GAME_FRIEND_LIST;
    return Send<Protos::ListFriendsResponse>(Action::LIST_FRIENDS_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::GetCrossGameFriendDetails(std::span<const std::string> ids)
    -> Future<Protos::GetFriendDetailsResponse>
{
    Protos::GetFriendDetailsRequest request;
    Internal::SetFriendId<F>(request, Copy(ids));
    request.Feature = FeatureType::CROSS_GAME_FRIEND_LIST;
    return Send<Protos::GetFriendDetailsResponse>(Action::GET_FRIEND_DETAILS_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::UpdateProfile(std::optional<ProfileProto> profile)
    -> Future<Protos::UpdateProfileResponse>
{
    Protos::UpdateProfileRequest request;
    if (profile)
        request.Profile = std::move(*profile);
    return Send<Protos::UpdateProfileResponse>(Action::UPDATE_PROFILE_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::GetFriendProfile(const std::string& id) -> Future<Protos::GetProfileResponse>
{
    Protos::GetProfileRequest request;
    Internal::SetPlayerId<F>(request, id);
    return Send<Protos::GetProfileResponse>(Action::GET_PROFILE_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::GetMyProfile() -> Future<Protos::GetProfileResponse>
{
    // The id field set to the empty string names no one: the reply is the player's own profile.
    return GetFriendProfile(std::string());
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::GetFeatureFlags(const std::string& countryCode)
    -> Future<Protos::GetClientFeatureFlagsResponse>
{
    Protos::GetClientFeatureFlagsRequest request;
    request.CountryCode = countryCode;
    return Send<Protos::GetClientFeatureFlagsResponse>(Action::GET_CLIENT_FEATURE_FLAGS_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::SetFriendNickname(const std::string& id, const std::string& nickname)
    -> Future<Protos::UpdateFriendshipResponse>
{
    Protos::UpdateFriendshipRequest request;
    Internal::SetFriendId<F>(request, id);
    request.FriendProfile.Mutable().Nickname = nickname;
    return Send<Protos::UpdateFriendshipResponse>(Action::UPDATE_FRIENDSHIP_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::GetIncomingGameInvites() -> Future<Protos::GetIncomingGameInvitesResponse>
{
    return Send<Protos::GetIncomingGameInvitesResponse>(Action::GET_INCOMING_GAME_INVITES_V2,
                                                        Protos::GetIncomingGameInvitesRequest{});
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::UpdateIncomingGameInvite(const std::string& appKey, NewStatus status)
    -> Future<Protos::UpdateIncomingGameInviteResponse>
{
    Protos::UpdateIncomingGameInviteRequest request;
    request.AppKey = appKey;
    request.NewStatus = status;
    return Send<Protos::UpdateIncomingGameInviteResponse>(Action::UPDATE_INCOMING_GAME_INVITE_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::SendGameInvite(const std::string& appKey, const std::string& id,
                                                    const std::string& referralCode, const std::string& referralLink)
    -> Future<Protos::InviteGameResponse>
{
    Protos::InviteGameRequest request;
    request.AppKey = appKey;
    Internal::SetFriendId<F>(request, id);
    auto& referral = request.Referral.Mutable();
    referral.ReferralCode = referralCode;
    referral.ReferralLink = referralLink;
    return Send<Protos::InviteGameResponse>(Action::INVITE_GAME_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::DismissSendInvites(std::span<const std::string> inviteAppKeys,
                                                        const std::string& id)
    -> Future<Protos::DismissOutgoingGameInvitesResponse>
{
    Protos::DismissOutgoingGameInvitesRequest request;
    Internal::SetFriendId<F>(request, id);
    request.AppKey = Copy(inviteAppKeys);
    return Send<Protos::DismissOutgoingGameInvitesResponse>(Action::DISMISS_OUTGOING_GAME_INVITES_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::SyncContactList(std::span<const ContactProto> contactInfos,
                                                     const std::string& countryCode)
    -> Future<Protos::SyncContactListResponse>
{
    Protos::SyncContactListRequest request;
    request.Contact.assign(contactInfos.begin(), contactInfos.end());
    request.CountryCode = countryCode;
    return Send<Protos::SyncContactListResponse>(Action::SYNC_CONTACT_LIST_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::DismissNewPlayerContacts() -> Future<Protos::DismissContactListUpdateResponse>
{
    return Send<Protos::DismissContactListUpdateResponse>(Action::DISMISS_CONTACT_LIST_UPDATE_V2,
                                                          Protos::DismissContactListUpdateRequest{});
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::InviteContact(ContactMethod contactMethod, const std::string& contactId,
                                                   const std::string& contactInfo, const std::string& /*senderName*/,
                                                   const std::string& receiverName, const std::string& appStoreLink,
                                                   const std::string& countryCode, const std::string& referralLink,
                                                   const std::string& referralCode)
    -> Future<Protos::ReferContactListFriendResponse>
{
    // The sender's name is no field of the request: it is never sent.
    Protos::ReferContactListFriendRequest request;
    request.ContactMethod = contactMethod;
    request.ContactId = contactId;
    request.ContactInfo = contactInfo;
    request.ReceiverName = receiverName;
    request.AppStoreLink = appStoreLink;
    request.CountryCode = countryCode;
    auto& referral = request.Referral.Mutable();
    referral.ReferralCode = referralCode;
    referral.ReferralLink = referralLink;
    return Send<Protos::ReferContactListFriendResponse>(Action::REFER_CONTACT_LIST_FRIEND_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::SendContactFriendInvite(std::span<const std::string> emails,
                                                             std::span<const std::string> phoneNumbers,
                                                             const std::string& countryCode)
    -> Future<Protos::SendContactListFriendInviteResponse>
{
    Protos::SendContactListFriendInviteRequest request;
    request.Emails = Copy(emails);
    request.PhoneNumbers = Copy(phoneNumbers);
    request.CountryCode = countryCode;
    return Send<Protos::SendContactListFriendInviteResponse>(Action::SEND_CONTACT_LIST_FRIEND_INVITE_V2, request);
}

template <Internal::SocialIdField F>
auto BasicCrossGameSocialService<F>::NotifyContactListFriends(std::int64_t notifyTimestampMs)
    -> Future<Protos::NotifyContactListFriendsResponse>
{
    Protos::NotifyContactListFriendsRequest request;
    request.NotifyTimestampMs = notifyTimestampMs;
    return Send<Protos::NotifyContactListFriendsResponse>(Action::NOTIFY_CONTACT_LIST_FRIENDS_V2, request);
}

template <Internal::SocialIdField F> auto BasicCrossGameSocialService<F>::HasContactsWithNewAccounts() -> Future<bool>
{
    return Internal::ContinueWith<bool>(
        Send<Protos::GetContactListInfoResponse>(Action::GET_CONTACT_LIST_INFO_V2, Protos::GetContactListInfoRequest{}),
        [](const Protos::GetContactListInfoResponse& reply, Promises::Promise<bool>& done)
        { done.CompleteSucceeded(reply.HasNewAccountMatching); });
}

template class BasicCrossGameSocialService<Internal::SocialIdField::PlayerId>;
template class BasicCrossGameSocialService<Internal::SocialIdField::CvxAccountId>;

} // namespace Corvane::Platform::SocialClientApis
