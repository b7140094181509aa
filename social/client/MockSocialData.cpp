/*
 * Builds the canned world once, in the constructor, and then derives the friend views from it on
 * request. The player roster comes first, and the friend summaries and friend invites are copied
 * from its entries. Later lookups join those copies back to the roster by account id. The views
 * are computed afresh on each call, so a change to the friend list shows in the next one, but
 * editing a roster entry does not update the copies already made from it.
 */
#include "social/client/MockSocialData.h"

#include <algorithm>

namespace Corvane::Platform::SocialClientApis
{
namespace
{
namespace Protos = Platform::Internal::Protos;
using InvitationType = Protos::InvitationType;
using OnlineStatus = Protos::SocialV2Enum::Types::OnlineStatus;

// Derives the identifying fields from the index: player 7 is "MockAccount7" with account id
// "mockAccountId7", friend code "7" and level 7. Distinct indexes give distinct codes and ids,
// which the first-match lookups rely on.
MockPlayer MakePlayer(int i)
{
    MockPlayer player;
    auto& summary = player.PlayerSummary;
    summary.Codename = "MockAccount" + std::to_string(i);
    summary.Experience = i;
    summary.Level = i;
    summary.CvxAccountId = "mockAccountId" + std::to_string(i);
    summary.Team = "FakeTeam";
    player.FriendCode = std::to_string(i);
    player.FullName = "Mock Name " + std::to_string(i);
    return player;
}

template <typename TDisplay> TDisplay Invite(const MockPlayer& player, InvitationType type, bool withFullName)
{
    TDisplay display;
    auto& invite = display.Invite.Mutable();
    // The outgoing and incoming messages each have their own status type; decltype picks the right
    // one for whichever display is being built.
    invite.Status = decltype(invite.Status)::PENDING;
    invite.CreatedMs = 0;
    invite.InvitationType = type;
    invite.CvxAccountId = player.PlayerSummary.CvxAccountId;
    // The constructor asks for the full name on address book invites and not on friend code
    // invites, where the field keeps its default.
    if (withFullName)
        invite.FullName = player.FullName;
    display.Player = player.PlayerSummary;
    return display;
}

MockSocialData::IncomingGameInvite GameInvite(const char* appKey, std::vector<std::string> names,
                                              MockSocialData::IncomingGameInvite::Types::Status status)
{
    MockSocialData::IncomingGameInvite invite;
    invite.AppKey = appKey;
    invite.FriendProfileNames = std::move(names);
    invite.Status = status;
    return invite;
}
} // namespace

MockSocialData::MockSocialData()
{
    // The roster must be filled before the lines below index into it. They reach as far as player
    // 16, so the player count cannot drop below 17.
    for (int i = 0; i < kMockPlayerCount; ++i)
        MockPlayers.push_back(MakePlayer(i));
    // Players 0 to 3 become friends in this game and 4 to 7 cross-game friends only. Players 13
    // and 14 get outgoing invites, 15 and 16 incoming ones. The groups do not overlap, and 8 to 12
    // and 17 to 19 start with no relation.
    for (int i = 0; i < 4; ++i)
        MockCrossGameFriendsList.push_back(PlayerToCallingGameFriendSummary(MockPlayers[i].PlayerSummary));
    for (int i = 4; i < 8; ++i)
        MockCrossGameFriendsList.push_back(PlayerToCorvaneFriendSummary(MockPlayers[i].PlayerSummary));
    using Outgoing = Protos::OutgoingFriendInviteDisplayProto;
    using Incoming = Protos::IncomingFriendInviteDisplayProto;
    MockOutgoingInvites.push_back(
        Invite<Outgoing>(MockPlayers[13], InvitationType::INVITATION_TYPE_ADDRESS_BOOK_IMPORT, true));
    MockOutgoingInvites.push_back(Invite<Outgoing>(MockPlayers[14], InvitationType::INVITATION_TYPE_CODE, false));
    MockIncomingInvites.push_back(
        Invite<Incoming>(MockPlayers[15], InvitationType::INVITATION_TYPE_ADDRESS_BOOK_IMPORT, true));
    MockIncomingInvites.push_back(Invite<Incoming>(MockPlayers[16], InvitationType::INVITATION_TYPE_CODE, false));
    using GameStatus = IncomingGameInvite::Types::Status;
    // The names in these game invites do not come from the roster, so they cannot be traced back
    // to a mock player.
    MockIncomingGameInvites.push_back(
        GameInvite("wexo", {"Tamsin Holloway", "Oren Vask", "Lidia Marr", "Pell Arden"}, GameStatus::NEW));
    MockIncomingGameInvites.push_back(GameInvite("vurdak", {"Brannoc Ise"}, GameStatus::SEEN));
}

MockSocialData::FriendSummary MockSocialData::PlayerToCorvaneFriendSummary(const Protos::PlayerSummaryProto& player)
{
    FriendSummary summary;
    summary.IsCallingAppFriend = false;
    summary.InvitationStatus = Protos::SocialV2Enum::Types::InvitationStatus::INVITATION_STATUS_UNSET;
    summary.CvxAccountId = player.CvxAccountId;
    auto& status = summary.PlayerStatus.Mutable();
    // The summary leaves the online status unknown; GetMockCrossGameFriendDetails is where the
    // same friend is reported as online.
    status.Result = decltype(status.Result)::ERROR_UNKNOWN;
    status.OnlineStatus = OnlineStatus::STATUS_UNKNOWN;
    auto& profile = summary.Profile.Mutable();
    // The account id doubles as the profile name. The codename appears only in the calling-game
    // data.
    profile.Name = player.CvxAccountId;
    return summary;
}

// Starts from the plain cross-game summary, so the fields common to both kinds are set in one
// place. The flag and the calling-game data must be set together, because the friend views read
// that data whenever the flag is true.
MockSocialData::FriendSummary MockSocialData::PlayerToCallingGameFriendSummary(const Protos::PlayerSummaryProto& player)
{
    auto summary = PlayerToCorvaneFriendSummary(player);
    summary.IsCallingAppFriend = true;
    auto& data = summary.CallingGameData.Mutable();
    data.Codename = player.Codename;
    data.Team = player.Team;
    data.CvxAccountId = player.CvxAccountId;
    data.OnlineStatus = CallingGameFriend::Types::OnlineStatus::STATUS_UNKNOWN;
    data.Version = 1;
    data.SharedData.Mutable().Version = 1;
    return summary;
}

// Returns copies, so editing the result does not change the world. A fresh world gives four
// records, for players 0 to 3.
std::vector<MockSocialData::CallingGameFriend> MockSocialData::MockCurrentGameFriendsList() const
{
    std::vector<CallingGameFriend> friends;
    for (const auto& summary : MockCrossGameFriendsList)
    {
        if (summary.IsCallingAppFriend)
            friends.push_back(summary.CallingGameData.Get());
    }
    return friends;
}

std::vector<Protos::FriendDetailsProto> MockSocialData::GetMockCurrentGameFriendDetails(bool includeOnlineStatus) const
{
    std::vector<Protos::FriendDetailsProto> details;
    for (const auto& friendRecord : MockCurrentGameFriendsList())
    {
        const auto* player = FindByAccountId(friendRecord.CvxAccountId);
        // A friend without a matching player is left out, so the result can be shorter than the
        // friend list and must not be paired with it by position.
        if (player == nullptr)
            continue;
        Protos::FriendDetailsProto detail;
        detail.Player = player->PlayerSummary;
        detail.Score = friendRecord.Score;
        detail.CreatedMs = friendRecord.CreatedMs;
        detail.OnlineStatus = includeOnlineStatus ? Protos::FriendDetailsProto::Types::OnlineStatus::STATUS_ONLINE
                                                  : Protos::FriendDetailsProto::Types::OnlineStatus::STATUS_OFFLINE;
        details.push_back(std::move(detail));
    }
    return details;
}

// A fresh world gives eight entries in friend list order, and the first four also carry
// calling-game data.
std::vector<MockSocialData::FriendDetailsEntry> MockSocialData::GetMockCrossGameFriendDetails() const
{
    std::vector<FriendDetailsEntry> entries;
    for (const auto& summary : MockCrossGameFriendsList)
    {
        const auto* player = FindByAccountId(summary.CvxAccountId);
        if (player == nullptr)
            continue;
        FriendDetailsEntry entry;
        entry.CvxAccountId = summary.CvxAccountId;
        auto& profile = entry.Profile.Mutable();
        profile.Nickname = summary.Profile.Get().Nickname;
        profile.ProfileName = summary.Profile.Get().Name;
        profile.ProfileNameAppKey = "wexo";
        auto& status = entry.PlayerStatus.Mutable();
        status.LastPlayedAppKey = "wexo";
        status.Result = decltype(status.Result)::SUCCESS;
        status.OnlineStatus = OnlineStatus::STATUS_ONLINE;
        // Uses find because operator[] would insert an empty entry and cannot be called in a const
        // method. A friend with no recorded invites gives a null pointer, and the entry's list is
        // left as it was.
        if (const auto* invites = [&]() -> const std::vector<OutgoingGameInviteStatus>*
            {
                const auto found = MockOutgoingGameInvites.find(summary.CvxAccountId);
                return found == MockOutgoingGameInvites.end() ? nullptr : &found->second;
            }())
            entry.OutgoingGameInviteStatus = *invites;
        // Friends from other games have no score or creation time to copy, so their calling-game
        // part is not touched.
        if (summary.IsCallingAppFriend)
        {
            auto& calling = entry.CallingGameData.Mutable();
            calling.Player = player->PlayerSummary;
            calling.Score = summary.CallingGameData.Get().Score;
            calling.CreatedMs = summary.CallingGameData.Get().CreatedMs;
            calling.OnlineStatus = Protos::FriendDetailsProto::Types::OnlineStatus::STATUS_ONLINE;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Compares the whole code, so "1" finds player 1 and not player 10, and an unknown code gives
// null. The pointer refers into MockPlayers, so do not keep it across a change to that vector.
const MockPlayer* MockSocialData::FindByFriendCode(std::string_view friendCode) const
{
    const auto found = std::find_if(MockPlayers.begin(), MockPlayers.end(),
                                    [&](const MockPlayer& player) { return player.FriendCode == friendCode; });
    return found == MockPlayers.end() ? nullptr : &*found;
}

// The join used by both detail views. It scans the roster in order and returns the first match or
// null, with the same limit on how long the pointer stays valid.
const MockPlayer* MockSocialData::FindByAccountId(std::string_view accountId) const
{
    const auto found =
        std::find_if(MockPlayers.begin(), MockPlayers.end(),
                     [&](const MockPlayer& player) { return player.PlayerSummary.CvxAccountId == accountId; });
    return found == MockPlayers.end() ? nullptr : &*found;
}

} // namespace Corvane::Platform::SocialClientApis
