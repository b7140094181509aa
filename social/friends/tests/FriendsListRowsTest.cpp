/*
 * Checks how an invites reply and the friends cache become the ordered rows of the friends list,
 * and how an accept, a decline or a removal changes them. Two helpers build the inputs from short
 * literals, and most results are compared as the one line that Describe prints, so that order,
 * kind, name and cap text are checked together. Invites come before friends, and a row is found by
 * its account id, since code names may repeat.
 */
#include "social/friends/FriendsListRows.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace Ruvadi::Social::Friends
{
namespace
{

namespace Protos = Corvane::Platform::Internal::Protos;
using InvitesReply = Protos::GetIncomingFriendInvitesOutProto;

// Each entry is player id, account id, code name, in that order. All three are strings, so a
// swapped pair compiles and shows up only in the expected rows.
InvitesReply InvitesOf(std::vector<std::array<std::string, 3>> inviters,
                       InvitesReply::Types::Result result = InvitesReply::Types::Result::SUCCESS)
{
    InvitesReply reply;
    reply.Result = result;
    for (const auto& [playerId, accountId, codename] : inviters)
    {
        auto& player = reply.Invites.emplace_back().Player.Mutable();
        player.PlayerId = playerId;
        player.CvxAccountId = accountId;
        player.Codename = codename;
    }
    return reply;
}

// The account id is both the key and a field of the value, as in the manager's cache. Two friends
// may share a name here, but a repeated account id would overwrite the earlier entry.
IFriendsManager::FriendsMap FriendsOf(std::vector<std::pair<std::string, std::string>> friends)
{
    IFriendsManager::FriendsMap map;
    for (const auto& [accountId, codename] : friends)
        map[accountId] =
            FriendsData{.PlayerCvxAccountId = accountId, .PlayerCodeName = codename, .FlagForRemoval = false};
    return map;
}

// The cached count comes from the caller and isn't taken from the rows, so it must match the
// friends the test has set.
std::string Line(const FriendsListRows& rows, std::int32_t cap, std::size_t cached)
{
    return FriendsListRows::Describe(rows.Rows(), FriendsListRows::CapText(cached, cap));
}

TEST(FriendsListRows, TwoInvitesThenTwoFriendsEachInCodeNameOrder)
{
    FriendsListRows rows;
    // The reply lists Tamsin before Sorrel; the expected line has them the other way round, so the
    // order comes from the sort and not from the reply.
    ASSERT_TRUE(rows.SetInvites(InvitesOf({{"pl-5", "cvx-5", "Tamsin"}, {"pl-3", "cvx-3", "Sorrel"}})));
    rows.SetFriends(FriendsOf({{"cvx-2", "Quill"}, {"cvx-1", "Brindle"}}));
    EXPECT_EQ(Line(rows, 100, 2),
              R"(friends list: [invite:Sorrel, invite:Tamsin, friend:Brindle, friend:Quill] cap "2/100")");
    const auto built = rows.Rows();
    ASSERT_EQ(built.size(), 4u);
    EXPECT_EQ(built[0].AccountId, "cvx-3");
    EXPECT_EQ(built[0].PlayerId, "pl-3");
    EXPECT_EQ(built[3].AccountId, "cvx-2");
}

// Keyed by code name alone, one of two friends (or invites) of the same name would lose its row.
TEST(FriendsListRows, TwoEntriesOfTheSameNameBothKeepTheirRowOrderedByAccountId)
{
    FriendsListRows rows;
    // With equal names the account id decides: cvx-8 arrives first, yet cvx-7 must get the first
    // row.
    ASSERT_TRUE(rows.SetInvites(InvitesOf({{"pl-8", "cvx-8", "Ravel"}, {"pl-7", "cvx-7", "Ravel"}})));
    rows.SetFriends(FriendsOf({{"cvx-2", "Quill"}, {"cvx-1", "Quill"}}));
    const auto built = rows.Rows();
    ASSERT_EQ(built.size(), 4u);
    EXPECT_EQ(built[0].AccountId, "cvx-7");
    EXPECT_EQ(built[1].AccountId, "cvx-8");
    EXPECT_EQ(built[2].AccountId, "cvx-1");
    EXPECT_EQ(built[3].AccountId, "cvx-2");
}

TEST(FriendsListRows, AnInvitesReplyThatIsNotASuccessKeepsThePreviousInvites)
{
    FriendsListRows rows;
    ASSERT_TRUE(rows.SetInvites(InvitesOf({{"pl-3", "cvx-3", "Sorrel"}})));
    // The failed reply is also empty, so taking it over would drop the count from 1 to 0.
    EXPECT_FALSE(rows.SetInvites(InvitesOf({}, InvitesReply::Types::Result::ERROR_UNKNOWN)));
    EXPECT_EQ(rows.InviteCount(), 1u);
}

TEST(FriendsListRows, AnAcceptMovesTheInviteOfThatAccountToTheFriends)
{
    FriendsListRows rows;
    ASSERT_TRUE(rows.SetInvites(InvitesOf({{"pl-3", "cvx-3", "Sorrel"}, {"pl-5", "cvx-5", "Tamsin"}})));
    rows.SetFriends(FriendsOf({{"cvx-1", "Brindle"}}));
    EXPECT_FALSE(rows.Accept("cvx-3", FriendsOf({{"cvx-1", "Brindle"}}))); // not in the cache: nothing happens
    // The cache may name the friend by its profile name, which differs from the invite's code name.
    EXPECT_TRUE(rows.Accept("cvx-3", FriendsOf({{"cvx-1", "Brindle"}, {"cvx-3", "Sam"}})));
    // Sorrel's invite is gone and the same account returns as Sam, the cache's name, sorted after
    // Brindle.
    EXPECT_EQ(Line(rows, 100, 2), R"(friends list: [invite:Tamsin, friend:Brindle, friend:Sam] cap "2/100")");
}

// The decline's event carries the inviter's account id; a player id never matches one.
TEST(FriendsListRows, ADeclineFindsTheInviteByAccountId)
{
    FriendsListRows rows;
    ASSERT_TRUE(rows.SetInvites(InvitesOf({{"pl-3", "cvx-3", "Sorrel"}, {"pl-5", "cvx-5", "Tamsin"}})));
    EXPECT_FALSE(rows.Decline("pl-5"));
    EXPECT_TRUE(rows.Decline("cvx-5"));
    EXPECT_EQ(Line(rows, 100, 0), R"(friends list: [invite:Sorrel] cap "0/100")");
}

TEST(FriendsListRows, ALeavingFriendLosesItsRowAndTheOthersKeepTheirs)
{
    FriendsListRows rows;
    rows.SetFriends(FriendsOf({{"cvx-1", "Brindle"}, {"cvx-2", "Quill"}, {"cvx-4", "Quill"}}));
    EXPECT_TRUE(rows.RemoveFriend("cvx-2"));
    // The second call finds no row left for cvx-2 and says so by returning false.
    EXPECT_FALSE(rows.RemoveFriend("cvx-2"));
    const auto built = rows.Rows();
    ASSERT_EQ(built.size(), 2u);
    // cvx-4 is also called Quill; a removal by name could have taken this row instead.
    EXPECT_EQ(built[1].AccountId, "cvx-4");
}

TEST(FriendsListRows, TheCapTextIsTheCountASlashAndTheCapWithNoSpaces)
{
    EXPECT_EQ(FriendsListRows::CapText(3, 100), "3/100");
    EXPECT_EQ(FriendsListRows::CapText(0, 100), "0/100");
    // A cap of 0, the value before the cap was read, is printed like any other number.
    EXPECT_EQ(FriendsListRows::CapText(0, 0), "0/0");
    EXPECT_EQ(FriendsListRows::Describe({}, "0/100"), R"(friends list: [] cap "0/100")");
}

} // namespace
} // namespace Ruvadi::Social::Friends
