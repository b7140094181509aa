/*
 * Adds the rows for game invites in both directions. Sent invites are app keys listed per friend's
 * account id in SentGameInvites, and dismissed ones are kept the same way in DismissedGameInvites.
 * Incoming invites are whole records in GameInvites, listed by one row and then marked or erased
 * by another. The rows that name a friend resolve the account and check the friendship before they
 * touch these lists.
 */
#include "plugin/fakegame/FakeSocialActionTable.h"
#include "plugin/fakegame/FakeSocialActions.h"
#include "protocol/social/SocialV2.msg.h"

#include <algorithm>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

namespace P = Corvane::Platform::Internal::Protos;
using Action = FakeSocialActionTable::Action;
using GameInvite = FakeSocialState::GameInvite;
using GameInviteStatus = GameInvite::Types::Status;

} // namespace

// Game invites: one per friend and app the friend does not play yet; an incoming invite once read is gone.
void AddGameInviteActions(FakeSocialActionTable& table)
{
    table.Add<P::InviteGameRequest, P::InviteGameResponse>(
        Action::INVITE_GAME_V2,
        [](FakeSocialState& s, const P::InviteGameRequest& in, P::InviteGameResponse& out)
        {
            using Status = P::InviteGameResponse::Types::Status;
            const auto* other = s.Named(in.FriendId, in.FriendCvxAccountId);
            if (other == nullptr || !s.IsFriend(*other))
            {
                out.Status = Status::ERROR_NOT_FRIEND;
                return;
            }
            // Must be a reference, so that the key pushed below lands in the state. The lookup
            // creates an empty list for a friend not invited before, even if the request is then
            // refused.
            auto& sent = s.SentGameInvites[other->Summary->CvxAccountId];
            // The limit is one invite per friend and app: the same app key sent twice to a friend
            // gives SUCCESS and then ERROR_EXCEED_LIMIT, while another app key still succeeds.
            if (in.AppKey.empty())
                out.Status = Status::ERROR_UNKNOWN;
            else if (s.Plays(*other, in.AppKey))
                out.Status = Status::ERROR_ALREADY_SIGNED_UP;
            else if (s.Holds(sent, in.AppKey))
                out.Status = Status::ERROR_EXCEED_LIMIT;
            else
            {
                sent.push_back(in.AppKey);
                out.Status = Status::SUCCESS;
            }
        });
    table.Add<P::GetIncomingGameInvitesRequest, P::GetIncomingGameInvitesResponse>(
        Action::GET_INCOMING_GAME_INVITES_V2,
        [](FakeSocialState& s, const P::GetIncomingGameInvitesRequest&, P::GetIncomingGameInvitesResponse& out)
        {
            // The reply gets a copy, and listing alone does not mark an invite as seen.
            out.Invites = s.GameInvites;
            out.Result = P::GetIncomingGameInvitesResponse::Types::Result::SUCCESS;
        });
    table.Add<P::UpdateIncomingGameInviteRequest, P::UpdateIncomingGameInviteResponse>(
        Action::UPDATE_INCOMING_GAME_INVITE_V2,
        [](FakeSocialState& s, const P::UpdateIncomingGameInviteRequest& in, P::UpdateIncomingGameInviteResponse& out)
        {
            using NewStatus = P::UpdateIncomingGameInviteRequest::Types::NewStatus;
            // The app key alone identifies the invite; if two carry the same key, the first is the
            // one updated.
            const auto invite = std::find_if(s.GameInvites.begin(), s.GameInvites.end(),
                                             [&](const GameInvite& each) { return each.AppKey == in.AppKey; });
            // The reply names no failure: an unknown invite or status is left unanswered (UNSET).
            if (invite == s.GameInvites.end() || (in.NewStatus != NewStatus::SEEN && in.NewStatus != NewStatus::READ))
                return;
            // SEEN keeps the invite in the list with its new status, so it can still be marked
            // READ later. After READ it is erased, and a further update finds nothing.
            if (in.NewStatus == NewStatus::SEEN)
                invite->Status = GameInviteStatus::SEEN;
            else
                s.GameInvites.erase(invite);
            out.Result = P::UpdateIncomingGameInviteResponse::Types::Result::SUCCESS;
        });
    table.Add<P::DismissOutgoingGameInvitesRequest, P::DismissOutgoingGameInvitesResponse>(
        Action::DISMISS_OUTGOING_GAME_INVITES_V2,
        [](FakeSocialState& s, const P::DismissOutgoingGameInvitesRequest& in,
           P::DismissOutgoingGameInvitesResponse& out)
        {
            const auto* other = s.Named(in.FriendId, in.FriendCvxAccountId);
            // As with an unknown incoming invite, the Result keeps its default here.
            if (other == nullptr || !s.IsFriend(*other))
                return;
            // Dismissing does not take the key out of SentGameInvites, so a dismissed invite still
            // counts against a new one for the same app.
            auto& dismissed = s.DismissedGameInvites[other->Summary->CvxAccountId];
            // Keys already dismissed, or repeated within the request, are stored once, and
            // dismissing again is still SUCCESS.
            for (const auto& appKey : in.AppKey)
                if (!s.Holds(dismissed, appKey))
                    dismissed.push_back(appKey);
            out.Result = P::DismissOutgoingGameInvitesResponse::Types::Result::SUCCESS;
        });
}

} // namespace Ruvadi::Plugin::FakeGame
