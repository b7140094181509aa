/*
 * Adds the handlers that read and change profiles, nicknames and friend details. Requests may name
 * an account by player id or by account id; the handlers resolve it to an account record first,
 * then check friendship, and only then answer from it. Nicknames and game invites are kept in the
 * session's state under the account id, so it is the resolved record's account id that serves as
 * the key, whichever id the request used.
 */
#include "plugin/fakegame/FakeSocialActionTable.h"
#include "plugin/fakegame/FakeSocialActions.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "protocol/social/SocialV2.msg.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = FakeSocialActionTable::Action;

} // namespace

// Cross-game profiles and friendships.
void AddProfileActions(FakeSocialActionTable& table)
{
    // Stores which game the player's profile name is taken from, not a name. The key must belong
    // to a game the player plays; a refused request leaves the earlier choice in place.
    table.Add<P::UpdateProfileRequest, P::UpdateProfileResponse>(
        Action::UPDATE_PROFILE_V2,
        [](FakeSocialState& s, const P::UpdateProfileRequest& in, P::UpdateProfileResponse& out)
        {
            using Result = P::UpdateProfileResponse::Types::Result;
            const std::string& appKey = in.Profile->ProfileNameAppKey;
            if (appKey.empty())
                out.Result = Result::ERROR_EMPTY_PROFILE_NAME;
            else if (!s.Plays(s.Player, appKey))
                out.Result = Result::ERROR_UNKNOWN;
            else
            {
                s.Player.ProfileNameAppKey = appKey;
                out.Result = Result::SUCCESS;
            }
        });
    table.Add<P::UpdateFriendshipRequest, P::UpdateFriendshipResponse>(
        Action::UPDATE_FRIENDSHIP_V2,
        [](FakeSocialState& s, const P::UpdateFriendshipRequest& in, P::UpdateFriendshipResponse& out)
        {
            using Result = P::UpdateFriendshipResponse::Types::Result;
            // The lookup gives null for an account it cannot find, so the null test has to come
            // before IsFriend, which takes a reference.
            const auto* other = s.Named(in.FriendId, in.FriendCvxAccountId);
            const std::string& nickname = in.FriendProfile->Nickname;
            // Friendship is checked before the nickname, so a stranger with an overlong nickname
            // gets ERROR_NOT_FRIEND. The length is counted in bytes: 20 are kept, 21 refused, and
            // a letter that takes two bytes in UTF-8 counts twice. An empty nickname passes and is
            // stored.
            if (other == nullptr || !s.IsFriend(*other))
                out.Result = Result::ERROR_NOT_FRIEND;
            else if (nickname.size() > FakeSocialServer::kMaxNicknameLength)
                out.Result = Result::ERROR_NICKNAME_WRONG_FORMAT;
            else
            {
                // Keyed by the resolved account's id, since the request may carry only a player
                // id. LIST_FRIENDS_V2 reads the nickname back by account id.
                s.Nicknames[other->Summary->CvxAccountId] = nickname;
                out.Result = Result::SUCCESS;
            }
        });
    table.Add<P::GetProfileRequest, P::GetProfileResponse>(
        Action::GET_PROFILE_V2,
        [](FakeSocialState& s, const P::GetProfileRequest& in, P::GetProfileResponse& out)
        {
            // A request that names no one asks for the player's own profile.
            const bool mine = in.PlayerId.empty() && in.CvxAccountId.empty();
            const auto* account = mine ? &s.Player : s.Named(in.PlayerId, in.CvxAccountId);
            // An account that does not exist and one that is no friend get the same answer.
            // Players who name themselves by id are let through, although they are not on their
            // own friend list.
            if (account == nullptr || (!mine && !s.IsSelf(*account) && !s.IsFriend(*account)))
            {
                out.Result = P::GetProfileResponse::Types::Result::ERROR_NOT_FRIEND;
                return;
            }
            out.Result = P::GetProfileResponse::Types::Result::SUCCESS;
            out.ProfileDetails = s.Profile(*account);
            // The games come from the account record as they are, while the details above are put
            // together by the state for this session.
            out.PlayerProfileDetails = account->Games;
        });
    table.Add<P::ListFriendsRequest, P::ListFriendsResponse>(
        Action::LIST_FRIENDS_V2,
        [](FakeSocialState& s, const P::ListFriendsRequest&, P::ListFriendsResponse& out)
        {
            out.Result = P::ListFriendsResponse::Types::Result::SUCCESS;
            // The reply follows the order of the session's friend list.
            for (const auto& id : s.Friends)
            {
                const auto* other = s.ByAccount(id);
                // A friend id with no account record is left out, so the list can be shorter than
                // Friends.
                if (other == nullptr)
                    continue;
                auto& summary = out.FriendSummary.emplace_back();
                summary.PlayerId = other->Summary->PlayerId;
                summary.IsCallingAppFriend = true;
                summary.CallingGameData = s.FriendRecord(*other);
                summary.Profile.Mutable().Name = s.ProfileName(*other);
                summary.Profile.Mutable().Nickname = s.Nickname(id);
                auto& status = summary.PlayerStatus.Mutable();
                status.Result =
                    P::ListFriendsResponse::Types::PlayerStatusSummaryProto::Types::PlayerStatusResult::SUCCESS;
                status.OnlineStatus = other->OnlineStatus;
                status.LastPlayedAppKey = other->LastPlayedAppKey;
                // An entry can be present with no app keys in it, and that does not count as
                // invited. The contains test also keeps at() from throwing for a friend who was
                // never invited.
                if (s.SentGameInvites.contains(id) && !s.SentGameInvites.at(id).empty())
                    summary.InvitationStatus = P::SocialV2Enum::Types::InvitationStatus::INVITED;
                summary.CvxAccountId = id;
            }
        });
    table.Add<P::GetFriendDetailsRequest, P::GetFriendDetailsResponse>(
        Action::GET_FRIEND_DETAILS_V2,
        [](FakeSocialState& s, const P::GetFriendDetailsRequest& in, P::GetFriendDetailsResponse& out)
        {
            // Account ids win: if the request fills both lists, the player ids are ignored. The
            // flag also picks the matching lookup in the loop below.
            const bool byAccount = !in.FriendCvxAccountId.empty();
            const auto& ids = byAccount ? in.FriendCvxAccountId : in.FriendId;
            // Counts the ids as sent, duplicates included: 100 are answered, 101 are refused as a
            // whole with no details.
            if (ids.size() > FakeSocialServer::kMaxFriendsPerQuery)
            {
                out.Result = P::GetFriendDetailsResponse::Types::Result::ERROR_EXCEEDS_MAX_FRIENDS_PER_QUERY;
                return;
            }
            out.Result = P::GetFriendDetailsResponse::Types::Result::SUCCESS;
            for (const auto& id : ids)
            {
                const auto* other = byAccount ? s.ByAccount(id) : s.ByPlayer(id);
                // Unknown ids and accounts that are no friends are dropped silently. Three ids
                // with one stranger among them give two entries and SUCCESS, so entries must be
                // matched by id and not by position.
                if (other == nullptr || !s.IsFriend(*other))
                    continue;
                // The invite maps are keyed by account id, while the loop's id may be a player id.
                const std::string& accountId = other->Summary->CvxAccountId;
                auto& entry = out.FriendDetails.emplace_back();
                entry.PlayerId = other->Summary->PlayerId;
                entry.Profile = s.Profile(*other);
                auto& status = entry.PlayerStatus.Mutable();
                status.Result = P::GetFriendDetailsResponse::Types::PlayerStatusDetailsProto::Types::Result::SUCCESS;
                status.OnlineStatus = other->OnlineStatus;
                status.LastPlayedAppKey = other->LastPlayedAppKey;
                entry.CallingGameData = s.FriendDetails(*other);
                // Gives one entry for each game the friend was invited to, where LIST_FRIENDS_V2
                // only says whether there is an invite at all.
                if (s.SentGameInvites.contains(accountId))
                    for (const auto& appKey : s.SentGameInvites.at(accountId))
                    {
                        auto& sent = entry.OutgoingGameInviteStatus.emplace_back();
                        sent.AppKey = appKey;
                        sent.InvitationStatus = P::SocialV2Enum::Types::InvitationStatus::INVITED;
                    }
                // Without a dismissed entry the field stays unset. The test is needed because at()
                // throws on a missing key.
                if (s.DismissedGameInvites.contains(accountId))
                    entry.DismissedOutgoingGameInviteAppKeys = s.DismissedGameInvites.at(accountId);
                entry.CvxAccountId = accountId;
            }
        });
    // Copies the session's flags whole, including the disabled features that
    // ScriptDisabledFeatures wrote into them.
    table.Add<P::GetClientFeatureFlagsRequest, P::GetClientFeatureFlagsResponse>(
        Action::GET_CLIENT_FEATURE_FLAGS_V2, [](FakeSocialState& s, const P::GetClientFeatureFlagsRequest&,
                                                P::GetClientFeatureFlagsResponse& out) { out = s.FeatureFlags; });
}

} // namespace Ruvadi::Plugin::FakeGame
