/*
 * Adds the rows that page through the accounts with a Facebook id, invite one of them and update
 * the status. An access token is only tested for being present. Invites made here are kept in
 * FacebookInvited by Facebook id, apart from the Outgoing list of the ordinary friend invites, so
 * they do not show up there. The status row reads and changes no state.
 */
#include "plugin/fakegame/FakeSocialActionTable.h"
#include "plugin/fakegame/FakeSocialActions.h"
#include "protocol/social/Social.msg.h"

#include <cstdlib>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = FakeSocialActionTable::Action;

} // namespace

// Facebook friends: the accounts with a Facebook id, the player's one included, are Facebook friends of each other.
void AddFacebookActions(FakeSocialActionTable& table)
{
    table.Add<P::GetFacebookFriendListProto, P::GetFacebookFriendListOutProto>(
        Action::GET_FACEBOOK_FRIEND_LIST,
        [](FakeSocialState& s, const P::GetFacebookFriendListProto& in, P::GetFacebookFriendListOutProto& out)
        {
            using Result = P::GetFacebookFriendListOutProto::Types::Result;
            if (in.FbAccessToken.empty())
            {
                out.Result = Result::ERROR_FACEBOOK_PERMISSIONS;
                return;
            }
            if (s.Player.Summary->FbUserId.empty())
            {
                out.Result = Result::ERROR_NO_FACEBOOK_ID;
                return;
            }
            // Filtered before paging, so that cursor and limit count Facebook friends only and a
            // page is not shortened by accounts without an id.
            std::vector<const FakeSocialAccount*> onFacebook;
            for (const auto& account : s.Others)
                if (!account.Summary->FbUserId.empty())
                    onFacebook.push_back(&account);
            // The cursor is the index of the page's first friend.
            std::size_t first = 0;
            // A cursor that does not start with a number parses as 0 and gives the first page
            // again.
            if (!in.Cursor.empty())
                first = static_cast<std::size_t>(std::strtoull(in.Cursor.c_str(), nullptr, 10));
            // A limit of zero or less means no limit. With five friends and a limit of 2, the
            // first call returns indexes 0 and 1 with cursor "2", the next 2 and 3 with cursor
            // "4", and the last returns index 4 without a cursor.
            const std::size_t limit = in.Limit > 0 ? static_cast<std::size_t>(in.Limit) : onFacebook.size();
            for (std::size_t i = first; i < onFacebook.size() && i < first + limit; ++i)
            {
                auto& entry = out.Friend.emplace_back();
                entry.Player = *onFacebook[i]->Summary;
                entry.FullName = onFacebook[i]->FullName;
            }
            // NextCursor is set only while friends remain, so an empty one tells the caller to
            // stop.
            if (first + limit < onFacebook.size())
                out.NextCursor = std::to_string(first + limit);
            out.Result = Result::SUCCESS;
        });
    table.Add<P::InviteFacebookFriendProto, P::InviteFacebookFriendOutProto>(
        Action::SEND_FACEBOOK_FRIEND_INVITE,
        [](FakeSocialState& s, const P::InviteFacebookFriendProto& in, P::InviteFacebookFriendOutProto& out)
        {
            using Result = P::InviteFacebookFriendOutProto::Types::Result;
            // Without the test for an empty id, the search would match the first account that has
            // no Facebook id.
            const auto* invitee =
                in.FriendFbUserId.empty()
                    ? nullptr
                    : s.Find([&](const FakeSocialAccount& a) { return a.Summary->FbUserId == in.FriendFbUserId; });
            // The insert in the last condition both tests and records the invite. It must stay
            // behind the other checks, or a refused request would count as sent and a later valid
            // one would get ERROR_INVITE_ALREADY_SENT.
            if (in.FbAccessToken.empty() || s.Player.Summary->FbUserId.empty())
                out.Result = Result::ERROR_INVALID_SENDER_FACEBOOK_ID;
            else if (invitee == nullptr)
                out.Result = Result::ERROR_PLAYER_NOT_FOUND;
            else if (s.IsFriend(*invitee))
                out.Result = Result::ERROR_ALREADY_A_FRIEND;
            else if (!s.FacebookInvited.insert(in.FriendFbUserId).second)
                out.Result = Result::ERROR_INVITE_ALREADY_SENT;
            else
                out.Result = Result::SUCCESS;
        });
    table.Add<P::UpdateFacebookStatusProto, P::UpdateFacebookStatusOutProto>(
        Action::UPDATE_FACEBOOK_STATUS,
        [](FakeSocialState&, const P::UpdateFacebookStatusProto& in, P::UpdateFacebookStatusOutProto& out)
        {
            out.Result = in.FbAccessToken.empty() ? P::UpdateFacebookStatusOutProto::Types::Result::ERROR_FACEBOOK_API
                                                  : P::UpdateFacebookStatusOutProto::Types::Result::SUCCESS;
        });
}

} // namespace Ruvadi::Plugin::FakeGame
