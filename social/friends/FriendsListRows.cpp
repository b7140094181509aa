#include "social/friends/FriendsListRows.h"

#include <algorithm>

namespace Ruvadi::Social::Friends
{

namespace Protos = Corvane::Platform::Internal::Protos;

bool FriendsListRows::SetInvites(const Protos::GetIncomingFriendInvitesOutProto& reply)
{
    if (reply.Result != Protos::GetIncomingFriendInvitesOutProto::Types::Result::SUCCESS)
        return false;
    m_invites.clear();
    for (const auto& invite : reply.Invites)
    {
        const auto& player = invite.Player.Get();
        m_invites.insert_or_assign(Key{player.Codename, player.CvxAccountId},
                                   FriendRow{.Kind = FriendRow::RowKind::Invite,
                                             .CodeName = player.Codename,
                                             .AccountId = player.CvxAccountId,
                                             .PlayerId = player.PlayerId});
    }
    return true;
}

void FriendsListRows::SetFriends(const IFriendsManager::FriendsMap& friends)
{
    m_friends.clear();
    for (const auto& [accountId, data] : friends)
        m_friends.insert_or_assign(Key{data.PlayerCodeName, data.PlayerCvxAccountId},
                                   FriendRow{.Kind = FriendRow::RowKind::Friend,
                                             .CodeName = data.PlayerCodeName,
                                             .AccountId = data.PlayerCvxAccountId,
                                             .PlayerId = {}});
}

bool FriendsListRows::Accept(const std::string& accountId, const IFriendsManager::FriendsMap& friends)
{
    const auto found = friends.find(accountId);
    if (found == friends.end())
        return false;
    std::erase_if(m_invites, [&](const auto& entry) { return entry.second.AccountId == accountId; });
    const auto& data = found->second;
    m_friends.insert_or_assign(Key{data.PlayerCodeName, data.PlayerCvxAccountId},
                               FriendRow{.Kind = FriendRow::RowKind::Friend,
                                         .CodeName = data.PlayerCodeName,
                                         .AccountId = data.PlayerCvxAccountId,
                                         .PlayerId = {}});
    return true;
}

bool FriendsListRows::Decline(const std::string& accountId)
{
    return std::erase_if(m_invites, [&](const auto& entry) { return entry.second.AccountId == accountId; }) > 0;
}

bool FriendsListRows::RemoveFriend(const std::string& accountId)
{
    return std::erase_if(m_friends, [&](const auto& entry) { return entry.second.AccountId == accountId; }) > 0;
}

std::vector<FriendRow> FriendsListRows::Rows() const
{
    std::vector<FriendRow> rows;
    rows.reserve(m_invites.size() + m_friends.size());
    for (const auto& [key, row] : m_invites)
        rows.push_back(row);
    for (const auto& [key, row] : m_friends)
        rows.push_back(row);
    return rows;
}

std::string FriendsListRows::CapText(std::size_t friends, std::int32_t cap)
{
    std::string text = std::to_string(friends);
    text.append("/").append(std::to_string(cap));
    return text;
}

std::string FriendsListRows::Describe(const std::vector<FriendRow>& rows, const std::string& capText)
{
    std::string line = "friends list: [";
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        if (i > 0)
            line.append(", ");
        line.append(rows[i].Kind == FriendRow::RowKind::Invite ? "invite:" : "friend:").append(rows[i].CodeName);
    }
    line.append("] cap \"").append(capText).append("\"");
    return line;
}

} // namespace Ruvadi::Social::Friends
