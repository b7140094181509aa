#pragma once
// Which id a network social service writes where a request names another player: the first-version services the
// game player id, the second-version ones (the only ones the game makes) the maker's account id. The other id
// field of the request stays empty.

#include <string>

namespace Corvane::Platform::SocialClientApis::Internal
{

enum class SocialIdField
{
    PlayerId,     // SocialService, CrossGameSocialService
    CvxAccountId, // SocialServiceV2, CrossGameSocialServiceV2
};

// Requests whose two id fields are PlayerId and CvxAccountId.
template <SocialIdField Field, typename TRequest, typename TId> void SetPlayerId(TRequest& request, TId&& id)
{
    if constexpr (Field == SocialIdField::PlayerId)
        request.PlayerId = std::forward<TId>(id);
    else
        request.CvxAccountId = std::forward<TId>(id);
}

// Requests whose two id fields are FriendId and FriendCvxAccountId.
template <SocialIdField Field, typename TRequest, typename TId> void SetFriendId(TRequest& request, TId&& id)
{
    if constexpr (Field == SocialIdField::PlayerId)
        request.FriendId = std::forward<TId>(id);
    else
        request.FriendCvxAccountId = std::forward<TId>(id);
}

} // namespace Corvane::Platform::SocialClientApis::Internal
