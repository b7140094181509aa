#pragma once
// The rows of the friends list screen: the incoming invites first, then the friends, each group ordered by code
// name and then by account id, so two invites or two friends of the same name both keep their row. It holds what
// the screen's rebuild reads (the last successful invites, the friends as the cache last gave them) and answers
// the row order, the friend count against the cap ("3/100") and the road's line of the rows. Main thread only.
//
//     FriendsListRows rows;
//     rows.SetInvites(reply);                          // a SUCCESS reply replaces the invites
//     rows.SetFriends(friends.GetAllFriendsList());
//     for (const auto& row : rows.Rows()) ...          // invites, then friends

#include "protocol/social/Social.msg.h"
#include "social/friends/IFriendsManager.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Social::Friends
{

struct FriendRow
{
    enum class RowKind
    {
        Invite,
        Friend,
    };
    RowKind Kind = RowKind::Friend;
    std::string CodeName;
    std::string AccountId; // what the row's accept, decline and remove name
    std::string PlayerId;  // the inviter's player id (invite rows; empty for friends)
};

class FriendsListRows
{
public:
    using Invite = Corvane::Platform::Internal::Protos::IncomingFriendInviteDisplayProto;

    // A SUCCESS reply replaces the invites and answers true; any other keeps them and answers false.
    bool SetInvites(const Corvane::Platform::Internal::Protos::GetIncomingFriendInvitesOutProto& reply);
    // The friends as the cache holds them now.
    void SetFriends(const IFriendsManager::FriendsMap& friends);
    // An accepted invite: the friend the cache holds under accountId joins the friends, and the invite of that account
    // leaves. False, nothing changed, when the cache does not hold it.
    bool Accept(const std::string& accountId, const IFriendsManager::FriendsMap& friends);
    // A declined invite, matched by the inviter's account id (the decline's event names the account). False when no
    // invite is of that account.
    bool Decline(const std::string& accountId);
    // A friend leaving (FlagForRemoval): false when no friend is of that account.
    bool RemoveFriend(const std::string& accountId);

    // Invites first, then friends, each by code name, then account id.
    [[nodiscard]] std::vector<FriendRow> Rows() const;
    [[nodiscard]] std::size_t InviteCount() const { return m_invites.size(); }
    [[nodiscard]] std::size_t FriendCount() const { return m_friends.size(); }

    // The friend count against the cap, decimal, no spaces: "3/100".
    [[nodiscard]] static std::string CapText(std::size_t friends, std::int32_t cap);
    // The road's line of one rebuild: friends list: [invite:NAME, friend:NAME, ...] cap "N/C".
    [[nodiscard]] static std::string Describe(const std::vector<FriendRow>& rows, const std::string& capText);

private:
    using Key = std::pair<std::string, std::string>; // code name, account id
    std::map<Key, FriendRow> m_invites;
    std::map<Key, FriendRow> m_friends;
};

} // namespace Ruvadi::Social::Friends
