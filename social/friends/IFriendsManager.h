#pragma once
// The game's one door to the social service for friends ("friends_manager"): the cache of the player's friends, the
// friend cap of the game-master data, and the friend-code, invite, accept, decline and remove flows. Every operation
// returns at once; results come only as the events of FriendsEvents.h. A guest login is refused (every operation
// sends nothing; "Social features are disabled for users authenticated with Guest login" is printed once a start,
// at Info, and each later refusal logs it at Debug), and against a developer's local server the system does
// nothing. Installed at boot as Singleton<IFriendsManager>; main thread only.
//
//     auto& friends = Core::Singleton<Social::Friends::IFriendsManager>::Require();
//     friends.SendFriendInviteCode(scannedCode);   // -> EvtSendFriendInvite, after a successful search

#include "social/friends/FriendsData.h"

#include <cstdint>
#include <map>
#include <string>

namespace Ruvadi::Social::Friends
{

class IFriendsManager
{
public:
    // The cache, keyed by the friend's platform account id (every lookup of the flows names a friend by it).
    using FriendsMap = std::map<std::string, FriendsData>;

    virtual ~IFriendsManager() = default;

    // In slot order.
    // The cache itself: callers read it, only the manager writes it.
    [[nodiscard]] virtual const FriendsMap& GetAllFriendsList() const = 0;
    // The friend cap of "FGC_FriendsGlobal"; 0 until it was read.
    [[nodiscard]] virtual std::int32_t MaxFriendCapacity() const = 0;
    // Fetches the friends list and its details, rebuilds the cache and sends EvtGetFriendsList.
    virtual void RefreshFriendsList() = 0;
    // Requests the player's own friend code: EvtGetFriendCode.
    virtual void CreateInviteCode() = 0;
    // Searches the player of a friend code: EvtGetPlayerSummary.
    virtual void GetPlayerSummary(const std::string& friendCode) = 0;
    // Searches the player of a friend code, then invites that player: EvtSendFriendInvite (a failed search sends
    // nothing).
    virtual void SendFriendInviteCode(const std::string& friendCode) = 0;
    // Checks both friend caps with the game server, then accepts the invite of account id:
    // EvtValidateAcceptFriendInvite, then (when neither list is full) EvtFriendUpdated and EvtAcceptFriendInvite.
    virtual void AcceptFriendInvite(const std::string& id) = 0;
    // Declines the invite of account id: EvtDeclineFriendInvite.
    virtual void DeclineFriendInvite(const std::string& id) = 0;
    // Lists the incoming friend invites: EvtGetIncomingFriendInvites.
    virtual void RequestIncomingNotifications() = 0;
    // Removes the friend of account id: EvtFriendUpdated (FlagForRemoval) while it is cached, then EvtRemoveFriend.
    virtual void RemoveFriend(const std::string& id) = 0;
};

} // namespace Ruvadi::Social::Friends
