/*
 * Adds the rows for the player's friend code, the search by code and the life of a friend invite.
 * Sending puts the other account's id into Outgoing and cancelling takes it out; accepting or
 * declining takes an id out of Incoming, and only accepting also makes a friend. Cancel, accept
 * and decline use the removal itself as the test that the invite exists, so repeating one answers
 * ERROR_INVITE_DOES_NOT_EXIST. The two listing rows read the same lists.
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

// Friend codes and invites: a forced code is a new one; an invite moves between the lists as on a server.
void AddFriendInviteActions(FakeSocialActionTable& table)
{
    table.Add<P::GetFriendCodeProto, P::GetFriendCodeOutProto>(
        Action::CREATE_INVITE_CODE,
        [](FakeSocialState& s, const P::GetFriendCodeProto& in, P::GetFriendCodeOutProto& out)
        {
            // Without the force flag the present code is returned unchanged, so repeated calls
            // agree.
            if (in.ForceGenerateCode)
            {
                // The counter goes up first, so each forced code differs from the one before: with
                // the codename "Ann" and a counter of 0, the codes are "Ann1" and then "Ann2". The
                // search compares with the present code only, so the replaced one no longer finds
                // the player.
                ++s.CodeGeneration;
                s.Player.FriendCode = s.Player.Summary->Codename + std::to_string(s.CodeGeneration);
            }
            out.Result = P::GetFriendCodeOutProto::Types::Result::SUCCESS;
            out.FriendCode = s.Player.FriendCode;
        });
    table.Add<P::SearchPlayerProto, P::SearchPlayerOutProto>(
        Action::SEARCH_PLAYER,
        [](FakeSocialState& s, const P::SearchPlayerProto& in, P::SearchPlayerOutProto& out)
        {
            // An empty code must not be searched for, since it would equal the code of an account
            // that has none.
            const auto* found = in.FriendCode.empty() ? nullptr
                                                      : s.Find([&](const FakeSocialAccount& account)
                                                               { return account.FriendCode == in.FriendCode; });
            // The player's own code is compared separately, after the search has found nobody, so
            // searching for it returns the player and not an error.
            if (found == nullptr && !in.FriendCode.empty() && s.Player.FriendCode == in.FriendCode)
                found = &s.Player;
            if (found == nullptr)
            {
                out.Result = P::SearchPlayerOutProto::Types::Result::ERROR_PLAYER_NOT_FOUND;
                return;
            }
            out.Result = P::SearchPlayerOutProto::Types::Result::SUCCESS;
            out.Player = *found->Summary;
        });
    table.Add<P::SendFriendInviteProto, P::SendFriendInviteOutProto>(
        Action::SEND_FRIEND_INVITE,
        [](FakeSocialState& s, const P::SendFriendInviteProto& in, P::SendFriendInviteOutProto& out)
        {
            using Result = P::SendFriendInviteOutProto::Types::Result;
            const auto* invitee = s.Named(in.PlayerId, in.CvxAccountId);
            // The checks run from the general to the particular: the account must exist before it
            // can be compared with the player, and the player's own account is turned away before
            // InviteRefusal is asked.
            if (invitee == nullptr)
                out.Result = Result::ERROR_UNKNOWN;
            else if (s.IsSelf(*invitee))
                out.Result = Result::ERROR_CANNOT_SEND_INVITES_TO_YOURSELF;
            else if (const auto refusal = s.InviteRefusal<Result>(*invitee))
                out.Result = *refusal;
            else
            {
                // Only the account id is stored; the listing row builds the full entries from it
                // when asked.
                s.Outgoing.push_back(invitee->Summary->CvxAccountId);
                out.Result = Result::SUCCESS;
            }
        });
    table.Add<P::CancelFriendInviteProto, P::CancelFriendInviteOutProto>(
        Action::CANCEL_FRIEND_INVITE,
        [](FakeSocialState& s, const P::CancelFriendInviteProto& in, P::CancelFriendInviteOutProto& out)
        {
            const auto* invitee = s.Named(in.PlayerId, in.CvxAccountId);
            // The null check must stay first, because the id to remove is read through the
            // pointer. An invite is withdrawn only from Outgoing, so a received one cannot be
            // cancelled here.
            out.Result = invitee != nullptr && s.Remove(s.Outgoing, invitee->Summary->CvxAccountId)
                             ? P::CancelFriendInviteOutProto::Types::Result::SUCCESS
                             : P::CancelFriendInviteOutProto::Types::Result::ERROR_INVITE_DOES_NOT_EXIST;
        });
    table.Add<P::AcceptFriendInviteProto, P::AcceptFriendInviteOutProto>(
        Action::ACCEPT_FRIEND_INVITE,
        [](FakeSocialState& s, const P::AcceptFriendInviteProto& in, P::AcceptFriendInviteOutProto& out)
        {
            const auto* sender = s.Named(in.PlayerId, in.CvxAccountId);
            // The invite is used up before the friendship is made, so nobody becomes a friend
            // through this row without an invite waiting in Incoming.
            if (sender == nullptr || !s.Remove(s.Incoming, sender->Summary->CvxAccountId))
            {
                out.Result = P::AcceptFriendInviteOutProto::Types::Result::ERROR_INVITE_DOES_NOT_EXIST;
                return;
            }
            s.MakeFriend(*sender);
            out.Result = P::AcceptFriendInviteOutProto::Types::Result::SUCCESS;
            // The reply carries the new friend's summary, so the caller need not fetch the friend
            // list to show it.
            out.Friend = *sender->Summary;
        });
    table.Add<P::DeclineFriendInviteProto, P::DeclineFriendInviteOutProto>(
        Action::DECLINE_FRIEND_INVITE,
        [](FakeSocialState& s, const P::DeclineFriendInviteProto& in, P::DeclineFriendInviteOutProto& out)
        {
            const auto* sender = s.Named(in.PlayerId, in.CvxAccountId);
            // Declining only drops the id from Incoming: no friendship is made and the refusal is
            // not remembered in this row.
            out.Result = sender != nullptr && s.Remove(s.Incoming, sender->Summary->CvxAccountId)
                             ? P::DeclineFriendInviteOutProto::Types::Result::SUCCESS
                             : P::DeclineFriendInviteOutProto::Types::Result::ERROR_INVITE_DOES_NOT_EXIST;
        });
    table.Add<P::GetOutgoingFriendInvitesProto, P::GetOutgoingFriendInvitesOutProto>(
        Action::LIST_OUTGOING_FRIEND_INVITES,
        [](FakeSocialState& s, const P::GetOutgoingFriendInvitesProto&, P::GetOutgoingFriendInvitesOutProto& out)
        {
            out.Result = P::GetOutgoingFriendInvitesOutProto::Types::Result::SUCCESS;
            // ListInvites fills the reply's list in place; the row answers SUCCESS even when there
            // are no invites.
            s.ListInvites(s.Outgoing, out.Invites);
        });
    table.Add<P::GetIncomingFriendInvitesProto, P::GetIncomingFriendInvitesOutProto>(
        Action::LIST_INCOMING_FRIEND_INVITES,
        [](FakeSocialState& s, const P::GetIncomingFriendInvitesProto&, P::GetIncomingFriendInvitesOutProto& out)
        {
            out.Result = P::GetIncomingFriendInvitesOutProto::Types::Result::SUCCESS;
            s.ListInvites(s.Incoming, out.Invites);
        });
}

} // namespace Ruvadi::Plugin::FakeGame
