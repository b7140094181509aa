/*
 * Turns each social operation into a request message and sends it with its action code through
 * Send, which returns a future of the reply. The template parameter F decides, through
 * SetPlayerId, which id field names the other player; the rest of the code is the same for both
 * services. A future that succeeds means only that a reply arrived and parsed: its Result may
 * still report a failure, which callers such as OnboardingService check for themselves. The
 * request is serialized during the call, so arguments need not outlive it.
 */
#include "social/client/SocialService.h"

#include "platform/promises/PromiseUtil.h"

#include <stdexcept>

namespace Corvane::Platform::SocialClientApis
{
namespace
{
namespace Protos = Platform::Internal::Protos;
using Action = Internal::SocialAction;
} // namespace

template <Internal::SocialIdField F>
auto BasicSocialService<F>::CreateInviteCode(bool forceGenerateCode) -> Future<Protos::GetFriendCodeOutProto>
{
    Protos::GetFriendCodeProto request;
    request.ForceGenerateCode = forceGenerateCode;
    // The action code and the two message types are paired by hand in each method. The compiler
    // does not check that they belong together, and a wrong reply type would show only when the
    // payload is parsed.
    return Send<Protos::GetFriendCodeOutProto>(Action::CREATE_INVITE_CODE, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::SearchPlayer(const std::string& friendCode) -> Future<Protos::SearchPlayerOutProto>
{
    Protos::SearchPlayerProto request;
    // The code travels as given, without trimming or a check for an empty one.
    request.FriendCode = friendCode;
    return Send<Protos::SearchPlayerOutProto>(Action::SEARCH_PLAYER, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::SendFriendInvite(const std::string& id, const std::string& friendCode)
    -> Future<Protos::SendFriendInviteOutProto>
{
    Protos::SendFriendInviteProto request;
    // Copies id into the field that F selects: for SocialIdField::CvxAccountId an id "abc" sets
    // CvxAccountId and leaves PlayerId untouched. Callers must therefore pass the kind of id that
    // their service uses.
    Internal::SetPlayerId<F>(request, id);
    request.FriendCode = friendCode;
    return Send<Protos::SendFriendInviteOutProto>(Action::SEND_FRIEND_INVITE, request);
}

// Both users are identified by Facebook data here, so SetPlayerId is not used and the two
// instantiations send the same request.
template <Internal::SocialIdField F>
auto BasicSocialService<F>::SendFacebookFriendInvite(const std::string& facebookAccessToken,
                                                     const std::string& friendFacebookUserId)
    -> Future<Protos::InviteFacebookFriendOutProto>
{
    Protos::InviteFacebookFriendProto request;
    request.FbAccessToken = facebookAccessToken;
    request.FriendFbUserId = friendFacebookUserId;
    return Send<Protos::InviteFacebookFriendOutProto>(Action::SEND_FACEBOOK_FRIEND_INVITE, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::CancelFriendInvite(const std::string& id) -> Future<Protos::CancelFriendInviteOutProto>
{
    Protos::CancelFriendInviteProto request;
    Internal::SetPlayerId<F>(request, id);
    return Send<Protos::CancelFriendInviteOutProto>(Action::CANCEL_FRIEND_INVITE, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::AcceptFriendInvite(const std::string& id) -> Future<Protos::AcceptFriendInviteOutProto>
{
    Protos::AcceptFriendInviteProto request;
    Internal::SetPlayerId<F>(request, id);
    return Send<Protos::AcceptFriendInviteOutProto>(Action::ACCEPT_FRIEND_INVITE, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::DeclineFriendInvite(const std::string& id) -> Future<Protos::DeclineFriendInviteOutProto>
{
    Protos::DeclineFriendInviteProto request;
    Internal::SetPlayerId<F>(request, id);
    return Send<Protos::DeclineFriendInviteOutProto>(Action::DECLINE_FRIEND_INVITE, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::IsMyFriend(const std::string& id) -> Future<Protos::IsMyFriendOutProto>
{
    Protos::IsMyFriendProto request;
    Internal::SetPlayerId<F>(request, id);
    return Send<Protos::IsMyFriendOutProto>(Action::IS_MY_FRIEND, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::RemoveFriend(const std::string& id) -> Future<Protos::RemoveFriendOutProto>
{
    Protos::RemoveFriendProto request;
    Internal::SetPlayerId<F>(request, id);
    return Send<Protos::RemoveFriendOutProto>(Action::REMOVE_FRIEND, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::UpdateFacebookStatus(const std::string& facebookAccessToken, bool forceUpdate)
    -> Future<Protos::UpdateFacebookStatusOutProto>
{
    Protos::UpdateFacebookStatusProto request;
    request.FbAccessToken = facebookAccessToken;
    request.ForceUpdate = forceUpdate;
    return Send<Protos::UpdateFacebookStatusOutProto>(Action::UPDATE_FACEBOOK_STATUS, request);
}

// The operation needs no arguments, so a default request is sent. The temporary lives until Send
// returns, which is long enough because it is serialized within the call.
template <Internal::SocialIdField F>
auto BasicSocialService<F>::ListOutgoingFriendInvites() -> Future<Protos::GetOutgoingFriendInvitesOutProto>
{
    return Send<Protos::GetOutgoingFriendInvitesOutProto>(Action::LIST_OUTGOING_FRIEND_INVITES,
                                                          Protos::GetOutgoingFriendInvitesProto{});
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::ListIncomingFriendInvites() -> Future<Protos::GetIncomingFriendInvitesOutProto>
{
    return Send<Protos::GetIncomingFriendInvitesOutProto>(Action::LIST_INCOMING_FRIEND_INVITES,
                                                          Protos::GetIncomingFriendInvitesProto{});
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::GetCurrentGameFriendsList() -> Future<Protos::GetFriendsListOutProto>
{
    return Send<Protos::GetFriendsListOutProto>(Action::LIST_FRIENDS, Protos::GetFriendsListProto{});
}

// One call sends one request. Limit and cursor pass through without a range check, and asking for
// further entries is left to the caller.
template <Internal::SocialIdField F>
auto BasicSocialService<F>::GetFacebookFriendList(const std::string& facebookAccessToken, std::int32_t limit,
                                                  const std::string& cursor)
    -> Future<Protos::GetFacebookFriendListOutProto>
{
    Protos::GetFacebookFriendListProto request;
    request.FbAccessToken = facebookAccessToken;
    request.Limit = limit;
    request.Cursor = cursor;
    return Send<Protos::GetFacebookFriendListOutProto>(Action::GET_FACEBOOK_FRIEND_LIST, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::GetCurrentGameFriendDetails(std::span<const std::string> ids, bool includeOnlineStatus)
    -> Future<Protos::GetFriendDetailsOutProto>
{
    Protos::GetFriendDetailsProto request;
    // This request's id field is a list, so the whole vector is handed over and the temporary can
    // be moved into place. Order and repeats are kept, and an empty span still sends a request,
    // with no ids.
    Internal::SetPlayerId<F>(request, std::vector<std::string>(ids.begin(), ids.end()));
    request.IncludeOnlineStatus = includeOnlineStatus;
    // The action is LIST_FRIEND_STATUS although the messages speak of friend details;
    // GetCurrentGameFriendsList uses LIST_FRIENDS.
    return Send<Protos::GetFriendDetailsOutProto>(Action::LIST_FRIEND_STATUS, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::GetAccountSettings() -> Future<Protos::GetAccountSettingsOutProto>
{
    return Send<Protos::GetAccountSettingsOutProto>(Action::GET_ACCOUNT_SETTINGS, Protos::GetAccountSettingsProto{});
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::SetAccountSettings(std::optional<Protos::AccountSettingsProto> accountSettings)
    -> Future<Protos::SetAccountSettingsOutProto>
{
    // The request is written during the call: later changes to the caller's settings do not travel.
    Protos::SetAccountSettingsProto request;
    // Without a value the Settings field stays unset and the request is still sent. That differs
    // from passing a default AccountSettingsProto, which sets the field.
    if (accountSettings)
        request.Settings = std::move(*accountSettings);
    return Send<Protos::SetAccountSettingsOutProto>(Action::SET_ACCOUNT_SETTINGS, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::GetPlayerSettings() -> Future<Protos::GetPlayerSettingsOutProto>
{
    return Send<Protos::GetPlayerSettingsOutProto>(Action::GET_PLAYER_SETTINGS, Protos::GetPlayerSettingsProto{});
}

// What is passed becomes the request's settings without being merged with an earlier read. A
// caller who wants to change one value must read the record, edit it and send all of it, as
// CompleteTutorials does.
template <Internal::SocialIdField F>
auto BasicSocialService<F>::SetPlayerSettings(std::optional<Protos::PlayerSettingsProto> playerSettings)
    -> Future<Protos::SavePlayerSettingsOutProto>
{
    Protos::SavePlayerSettingsProto request;
    // As with the account settings, no value means an unset field, not a skipped call.
    if (playerSettings)
        request.Settings = std::move(*playerSettings);
    return Send<Protos::SavePlayerSettingsOutProto>(Action::SAVE_PLAYER_SETTINGS, request);
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::SubmitImage(const std::string& photoId, const Metadata& metadata)
    -> Future<Protos::SubmitImageOutProto>
{
    Protos::SubmitImageProto request;
    request.PhotoId = photoId;
    // Entries are copied one at a time into the message's own map type; empty metadata leaves that
    // map empty and the photo is still submitted.
    for (const auto& [key, value] : metadata)
        request.Metadata.Set(key, value);
    return Send<Protos::SubmitImageOutProto>(Action::SUBMIT_IMAGE, request);
}

template <Internal::SocialIdField F> auto BasicSocialService<F>::GetSignedUrl() -> Future<Protos::GetSignedUrlOutProto>
{
    return Send<Protos::GetSignedUrlOutProto>(Action::GET_SIGNED_URL, Protos::GetSignedUrlProto{});
}

template <Internal::SocialIdField F>
auto BasicSocialService<F>::GetPhotos(std::span<const std::string> photoIds, std::span<const PhotoSpec> photoSpecs)
    -> Future<Protos::GetPhotosOutProto>
{
    // The error comes back as a failed future, not as a throw, so callers handle it like any other
    // failure. The test precedes Send, so nothing is sent and the handler's ban check is not
    // reached. One filled list is enough: PhotoApiService passes no ids and a single spec.
    if (photoIds.empty() && photoSpecs.empty())
        return Promises::PromiseUtil::GetFailedFuture<Protos::GetPhotosOutProto>(
            Promises::MakeException<std::invalid_argument>(
                "Both photoId list and photoSpec list are empty. At least one needs to be filled."));
    Protos::GetPhotosProto request;
    // Both lists travel when both are filled, and a photo named in each is not merged into one
    // entry.
    request.PhotoIds.assign(photoIds.begin(), photoIds.end());
    request.PhotoSpecs.assign(photoSpecs.begin(), photoSpecs.end());
    return Send<Protos::GetPhotosOutProto>(Action::GET_PHOTOS, request);
}

// The member bodies are defined in this source file, so code that sees only their declarations
// relies on these two instantiations when linking. They must stay below the definitions: a member
// defined after them would not be instantiated here. A further SocialIdField value would need its
// own line.
template class BasicSocialService<Internal::SocialIdField::PlayerId>;
template class BasicSocialService<Internal::SocialIdField::CvxAccountId>;

} // namespace Corvane::Platform::SocialClientApis
