/*
 * Adds the rows that list the player's friends, give their details, test a friendship and end one.
 * Friends holds account ids, and each row resolves ids to accounts before it answers. Only the
 * removal changes state, taking the id out of Friends and then the nickname kept under the same
 * id.
 */
#include "plugin/fakegame/FakeSocialActionTable.h"
#include "plugin/fakegame/FakeSocialActions.h"
#include "protocol/social/Social.msg.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = FakeSocialActionTable::Action;

} // namespace

// The friend list and details; a removed friend loses the nickname given to them.
void AddFriendListActions(FakeSocialActionTable& table)
{
    table.Add<P::GetFriendsListProto, P::GetFriendsListOutProto>(
        Action::LIST_FRIENDS,
        [](FakeSocialState& s, const P::GetFriendsListProto&, P::GetFriendsListOutProto& out)
        {
            out.Result = P::GetFriendsListOutProto::Types::Result::SUCCESS;
            // An id in Friends that resolves to no account is skipped, so the list can be shorter
            // than Friends; an empty list is still SUCCESS.
            for (const auto& id : s.Friends)
                if (const auto* friendAccount = s.ByAccount(id))
                    out.Friend.push_back(s.FriendRecord(*friendAccount));
        });
    table.Add<P::GetFriendDetailsProto, P::GetFriendDetailsOutProto>(
        Action::LIST_FRIEND_STATUS,
        [](FakeSocialState& s, const P::GetFriendDetailsProto& in, P::GetFriendDetailsOutProto& out)
        {
            // Either list names the friends; the account ids when the request fills them.
            const bool byAccount = !in.CvxAccountId.empty();
            // The two lists are never merged: once one account id is given, the player ids are
            // ignored.
            for (const auto& id : byAccount ? in.CvxAccountId : in.PlayerId)
            {
                const auto* friendAccount = byAccount ? s.ByAccount(id) : s.ByPlayer(id);
                // Unknown ids and accounts that are not friends are left out without an error, so
                // a caller must match the entries by id and not by position.
                if (friendAccount == nullptr || !s.IsFriend(*friendAccount))
                    continue;
                auto details = s.FriendDetails(*friendAccount);
                // The record is built in full and the online status then reset to its default,
                // unless the request asked for it.
                if (!in.IncludeOnlineStatus)
                    details.OnlineStatus = {};
                out.Friend.push_back(std::move(details));
            }
            out.Result = P::GetFriendDetailsOutProto::Types::Result::SUCCESS;
        });
    table.Add<P::IsMyFriendProto, P::IsMyFriendOutProto>(
        Action::IS_MY_FRIEND,
        [](FakeSocialState& s, const P::IsMyFriendProto& in, P::IsMyFriendOutProto& out)
        {
            const auto* other = s.Named(in.PlayerId, in.CvxAccountId);
            out.Result = P::IsMyFriendOutProto::Types::Result::SUCCESS;
            // An unknown player is not an error here: the answer is SUCCESS with IsFriend false.
            out.IsFriend = other != nullptr && s.IsFriend(*other);
        });
    table.Add<P::RemoveFriendProto, P::RemoveFriendOutProto>(
        Action::REMOVE_FRIEND,
        [](FakeSocialState& s, const P::RemoveFriendProto& in, P::RemoveFriendOutProto& out)
        {
            const auto* other = s.Named(in.PlayerId, in.CvxAccountId);
            // The removal is itself the friendship test, so a second removal of the same friend
            // gets the error. The null check must come first, as the id is read through the
            // pointer.
            if (other == nullptr || !s.Remove(s.Friends, other->Summary->CvxAccountId))
            {
                out.Result = P::RemoveFriendOutProto::Types::Result::ERROR_PLAYER_NOT_A_FRIEND;
                return;
            }
            // Reached only after a successful removal; a refused request leaves the nicknames
            // alone.
            s.Nicknames.erase(other->Summary->CvxAccountId);
            out.Result = P::RemoveFriendOutProto::Types::Result::SUCCESS;
        });
}

} // namespace Ruvadi::Plugin::FakeGame
