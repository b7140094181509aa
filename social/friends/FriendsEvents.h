#pragma once
// The friends manager's results, each sent once on its global channel (StaticCh<T>) after the manager's own handling
// of the reply (cache change, error line, EvtFriendUpdated), so a listener sees the cache as it is after the reply.
// Main thread only.
//
//     auto subscription = Core::StaticCh<Events::EvtRemoveFriend>::Subscribe([](const Events::EvtRemoveFriend& e) {
//         ...
//         return Core::ChListenerResult::KeepListener;
//     });

#include "protocol/gamerpc/FriendsRpc.msg.h"
#include "protocol/social/Social.msg.h"
#include "social/friends/FriendsData.h"

#include <string>

namespace Ruvadi::Social::Friends::Events
{

// The friends list and its details were fetched; the cache is rebuilt (or kept, for a reply that is not SUCCESS).
struct EvtGetFriendsList
{
    Corvane::Platform::Internal::Protos::GetFriendsListOutProto Res;
};

// A friend-code reply arrived (any result).
struct EvtGetFriendCode
{
    Corvane::Platform::Internal::Protos::GetFriendCodeOutProto Res;
};

// A player search of GetPlayerSummary replied (any result).
struct EvtGetPlayerSummary
{
    Corvane::Platform::Internal::Protos::SearchPlayerOutProto Res;
};

// An invite was sent after a successful search (any invite result).
struct EvtSendFriendInvite
{
    Corvane::Platform::Internal::Protos::SendFriendInviteOutProto Res;
    Corvane::Platform::Internal::Protos::PlayerSummaryProto PlayerSummary;
    std::string InviteCode;
};

// The game server answered the friend-cap check of an accept.
struct EvtValidateAcceptFriendInvite
{
    Protos::Rpc::ValidateAcceptFriendInviteResponseProto Res;
};

// An accept replied (any result); PlayerId is the account id given to AcceptFriendInvite.
struct EvtAcceptFriendInvite
{
    Corvane::Platform::Internal::Protos::AcceptFriendInviteOutProto Res;
    std::string PlayerId;
};

// A decline replied (any result); PlayerId is the account id given.
struct EvtDeclineFriendInvite
{
    Corvane::Platform::Internal::Protos::DeclineFriendInviteOutProto Res;
    std::string PlayerId;
};

// A remove replied (any result); Id is the account id given.
struct EvtRemoveFriend
{
    std::string Id;
    Corvane::Platform::Internal::Protos::RemoveFriendOutProto Res;
};

// The incoming-invites list replied (any result). The manager keeps no invites.
struct EvtGetIncomingFriendInvites
{
    Corvane::Platform::Internal::Protos::GetIncomingFriendInvitesOutProto Res;
};

// A friend entered the cache by an accept, or is about to leave it by a remove (FlagForRemoval true).
struct EvtFriendUpdated
{
    FriendsData Friend;
};

} // namespace Ruvadi::Social::Friends::Events
