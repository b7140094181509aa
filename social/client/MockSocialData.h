#pragma once
// The canned world of the offline social services: twenty mock players, the cross-game friend list, the friend
// invites both ways, the game invites, the account consents and the completed tutorials. Whoever builds the mocks
// owns one and hands it to each mock it builds, so mocks built together see one world and change it as a server
// would, while a second run in the same process starts from a fresh one. Main thread only.
//
//     auto data = std::make_shared<MockSocialData>();
//     MockSocialService social(settings, data);
//     MockCrossGameSocialService crossGame(crossGameSettings, data);

#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialV2.msg.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::SocialClientApis
{

struct MockPlayer
{
    Platform::Internal::Protos::PlayerSummaryProto PlayerSummary;
    std::string FriendCode;
    std::string FullName;
};

struct MockSocialData
{
    using FriendSummary = Platform::Internal::Protos::ListFriendsResponse::Types::FriendSummaryProto;
    using CallingGameFriend = Platform::Internal::Protos::GetFriendsListOutProto::Types::FriendProto;
    using IncomingGameInvite = Platform::Internal::Protos::GetIncomingGameInvitesResponse::Types::IncomingGameInvite;
    using FriendDetailsEntry = Platform::Internal::Protos::GetFriendDetailsResponse::Types::FriendDetailsEntryProto;
    using OutgoingGameInviteStatus = FriendDetailsEntry::Types::OutgoingGameInviteStatus;
    using ConsentStatus = Platform::Internal::Protos::SocialSettings::Types::ConsentStatus;
    using TutorialType = Platform::Internal::Protos::SocialSettings::Types::TutorialType;

    static constexpr int kMockPlayerCount = 20;

    // The world as the mocks first see it.
    MockSocialData();

    std::vector<MockPlayer> MockPlayers;
    std::vector<FriendSummary> MockCrossGameFriendsList;
    std::vector<Platform::Internal::Protos::OutgoingFriendInviteDisplayProto> MockOutgoingInvites;
    std::vector<Platform::Internal::Protos::IncomingFriendInviteDisplayProto> MockIncomingInvites;
    std::vector<IncomingGameInvite> MockIncomingGameInvites;
    std::map<std::string, std::vector<OutgoingGameInviteStatus>> MockOutgoingGameInvites; // by account id
    std::vector<std::string> MockDismissedInvites;
    ConsentStatus OnlineStatusConsentStatus = ConsentStatus::OPT_IN;
    ConsentStatus LastPlayedConsentStatus = ConsentStatus::OPT_IN;
    ConsentStatus CodeNameConsentStatus = ConsentStatus::OPT_IN;
    ConsentStatus AbiVisibleConsentStatus = ConsentStatus::OPT_IN;
    std::string FullName;
    std::vector<TutorialType> TutorialsCompleted;

    // The friends of this game: each cross-game friend who is one, as its calling-game record, in order.
    [[nodiscard]] std::vector<CallingGameFriend> MockCurrentGameFriendsList() const;
    // One record per friend of this game that matches a mock player by account id.
    [[nodiscard]] std::vector<Platform::Internal::Protos::FriendDetailsProto>
    GetMockCurrentGameFriendDetails(bool includeOnlineStatus) const;
    // One entry per cross-game friend that matches a mock player.
    [[nodiscard]] std::vector<FriendDetailsEntry> GetMockCrossGameFriendDetails() const;

    [[nodiscard]] const MockPlayer* FindByFriendCode(std::string_view friendCode) const;
    [[nodiscard]] const MockPlayer* FindByAccountId(std::string_view accountId) const;

    [[nodiscard]] static FriendSummary
    PlayerToCallingGameFriendSummary(const Platform::Internal::Protos::PlayerSummaryProto& player);
    [[nodiscard]] static FriendSummary
    PlayerToCorvaneFriendSummary(const Platform::Internal::Protos::PlayerSummaryProto& player);
};

} // namespace Corvane::Platform::SocialClientApis
