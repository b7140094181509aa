/*
 * Checks how a cross-game profile is built from a profile block and a list of per-game entries,
 * and what it then answers. Small builders fill the two inputs, so a test spells out the values it
 * is about and leaves the rest at neutral defaults. Each profile is constructed in one step and
 * then read: the entries it kept, the shown name, the earliest sign-up, the longest distance and
 * the two privacy flags. The tests share no state and can run in any order.
 */
#include "contacts/crossgame/PlayerProfileDetails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial
{
namespace
{

using Entry = PlayerProfileDetails::Entry;

// The defaults matter to the privacy test: a last-played time of 1 counts as a real time, whereas
// 0 makes the profile report last played as disabled. A sign-up of 0 means that no sign-up time is
// known.
Entry Game(std::string appKey, std::string codename, std::int64_t signedUpMs = 0, double walkedKm = 0,
           std::int64_t lastPlayedMs = 1, std::int32_t level = 1)
{
    Entry entry;
    entry.AppKey = std::move(appKey);
    entry.Codename = std::move(codename);
    entry.SignedUpTimestampMs = signedUpMs;
    entry.PlayerTotalWalkKm = walkedKm;
    entry.LastPlayedTimestampMs = lastPlayedMs;
    entry.Level = level;
    return entry;
}

PlayerProfileDetails::ProfileBlock Block(std::string appOfName, std::string profileName, std::string nickname = "")
{
    PlayerProfileDetails::ProfileBlock block;
    block.ProfileNameAppKey = std::move(appOfName);
    block.ProfileName = std::move(profileName);
    block.Nickname = std::move(nickname);
    return block;
}

std::vector<std::string> Keys(const PlayerProfileDetails& profile)
{
    std::vector<std::string> keys;
    for (const auto& app : profile.AppPlayerDetailsList())
        keys.push_back(app.AppKey);
    return keys;
}

TEST(PlayerProfileDetailsTest, DropsEmptyAndRepeatedAppKeysKeepingTheFirstInReplyOrder)
{
    // Four entries go in and two come out: the one with the empty key is dropped, and so is the
    // second "ruvadi". Level 7 against 99 shows which of the two repeated entries was kept.
    const std::vector<Entry> reply = {Game("ruvadi", "Wren", 0, 0, 1, 7), Game("", "Nobody"), Game("tidewalk", "Kai"),
                                      Game("ruvadi", "Impostor", 0, 0, 1, 99)};
    const PlayerProfileDetails profile(Block("ruvadi", "wren_p"), reply);

    EXPECT_EQ(Keys(profile), (std::vector<std::string>{"ruvadi", "tidewalk"}));
    // Stops the test here on a wrong size, because the lines below index into the list.
    ASSERT_EQ(profile.AppPlayerDetailsList().size(), 2u);
    EXPECT_EQ(profile.AppPlayerDetailsList()[0].Codename, "Wren");
    EXPECT_EQ(profile.AppPlayerDetailsList()[0].Level, 7);
    EXPECT_EQ(profile.Name(), "Wren");
}

TEST(PlayerProfileDetailsTest, NameFallsBackToTheProfileName)
{
    struct Case
    {
        const char* Why;
        std::string AppOfName;
        std::vector<Entry> Entries;
        std::string Name;
    };
    // The second row is the subtle one: the chosen game has an entry, but its empty code name
    // leads to the profile name, not to another game's "Wren".
    const Case cases[] = {
        {"the chosen game's code name", "tidewalk", {Game("ruvadi", "Wren"), Game("tidewalk", "Kai")}, "Kai"},
        {"the chosen game's code name is empty", "tidewalk", {Game("ruvadi", "Wren"), Game("tidewalk", "")}, "profile"},
        {"the chosen game has no entry", "lanternway", {Game("ruvadi", "Wren")}, "profile"},
        {"no game is chosen", "", {Game("ruvadi", "Wren")}, "profile"},
        {"no entries", "ruvadi", {}, "profile"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerProfileDetails(Block(c.AppOfName, "profile"), c.Entries).Name(), c.Name) << c.Why;
}

TEST(PlayerProfileDetailsTest, YearJoinedIsTheEarliestSignUpAboveZero)
{
    EXPECT_EQ(
        PlayerProfileDetails(Block("", ""), std::vector<Entry>{Game("a", "x", 0), Game("b", "y", 0)}).YearJoinedMs(),
        0);
    EXPECT_EQ(PlayerProfileDetails(Block("", ""), std::vector<Entry>{}).YearJoinedMs(), 0);
    // Zero would win a plain minimum, so it has to be skipped: of 0, 1600000000000 and
    // 1500000000000 the answer is 1500000000000. With nothing above zero the answer is 0, as in
    // the two checks before.
    EXPECT_EQ(PlayerProfileDetails(Block("", ""), std::vector<Entry>{Game("a", "x", 0), Game("b", "y", 1600000000000),
                                                                     Game("c", "z", 1500000000000)})
                  .YearJoinedMs(),
              1500000000000);
    // A sign-up time of a dropped entry takes no part.
    EXPECT_EQ(PlayerProfileDetails(Block("", ""),
                                   std::vector<Entry>{Game("a", "x", 1600000000000), Game("a", "x", 1400000000000)})
                  .YearJoinedMs(),
              1600000000000);
}

TEST(PlayerProfileDetailsTest, DistanceIsTheLongestOfTheGames)
{
    // The result is the maximum and not the sum: 12.5, 1234.9 and 3 give 1234.9.
    const std::vector<Entry> walked = {Game("a", "x", 0, 12.5), Game("b", "y", 0, 1234.9), Game("c", "z", 0, 3)};
    EXPECT_DOUBLE_EQ(PlayerProfileDetails(Block("", ""), walked).DistanceWalked(), 1234.9);
    EXPECT_DOUBLE_EQ(PlayerProfileDetails(Block("", ""), std::vector<Entry>{}).DistanceWalked(), 0.0);
    // A distance that is not a number takes no part and never becomes the result.
    const std::vector<Entry> broken = {Game("a", "x", 0, std::numeric_limits<double>::quiet_NaN()),
                                       Game("b", "y", 0, 4.0)};
    EXPECT_DOUBLE_EQ(PlayerProfileDetails(Block("", ""), broken).DistanceWalked(), 4.0);
    // With no usable distance left, the result is the same 0.0 as for an empty list.
    const std::vector<Entry> onlyBroken = {Game("a", "x", 0, std::numeric_limits<double>::quiet_NaN())};
    EXPECT_DOUBLE_EQ(PlayerProfileDetails(Block("", ""), onlyBroken).DistanceWalked(), 0.0);
}

TEST(PlayerProfileDetailsTest, PrivacyFlagsFollowAnyGame)
{
    const PlayerProfileDetails open(Block("", ""),
                                    std::vector<Entry>{Game("a", "x", 0, 0, 5), Game("b", "y", 0, 0, 6)});
    EXPECT_FALSE(open.IsLastPlayedDisabled());
    EXPECT_FALSE(open.IsShowCodeNamesDisabled());

    // One game is enough to raise both flags: "b" has an empty code name and a last-played time of
    // 0, while "a" has both values. The flags remove nothing, so both entries stay in the list and
    // "a" keeps its time of 5.
    const PlayerProfileDetails hidden(Block("", ""),
                                      std::vector<Entry>{Game("a", "x", 0, 0, 5), Game("b", "", 0, 0, 0)});
    EXPECT_TRUE(hidden.IsLastPlayedDisabled());
    EXPECT_TRUE(hidden.IsShowCodeNamesDisabled());
    ASSERT_EQ(hidden.AppPlayerDetailsList().size(), 2u);
    EXPECT_EQ(hidden.AppPlayerDetailsList()[0].LastPlayed, 5);
}

TEST(PlayerProfileDetailsTest, NicknameAndAppOfNameComeFromTheProfileBlock)
{
    const PlayerProfileDetails profile(Block("tidewalk", "wren_p", "Birdie"), std::vector<Entry>{});
    EXPECT_EQ(profile.Nickname(), "Birdie");
    EXPECT_EQ(profile.AppOfName(), "tidewalk");
    EXPECT_TRUE(profile.AppPlayerDetailsList().empty());
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial
