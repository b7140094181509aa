// The reward image ids and the two-line names, each as a table of ids and names.

#include "ui/screens/PopupUtils.h"

#include "core/tests/LogCapture.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

// Each row pairs an id with the image path it must give, and the id is fed to both overloads of
// GetRewardImagePath, the one on a plain id and the one on a record. A separate test walks one
// record through several kinds and watches the log. The name cases work the same way for
// GetTopAndBottomNames, which returns the two lines by index, 0 for the top and 1 for the bottom.
struct ImageCase
{
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold letters
    // and digits only, as GoogleTest requires.
    const char* Name;
    const char* Id;
    const char* Expected;
};

class RewardImages : public testing::TestWithParam<ImageCase>
{
};

// The same id goes in bare and as the RefViId of a vault item, so the two overloads can't drift
// apart.
TEST_P(RewardImages, FollowTheFirstRuleTheIdMatches)
{
    EXPECT_EQ(PopupUtils::GetRewardImagePath(GetParam().Id), GetParam().Expected);
    Protos::Inventory::PlayerVaultItem item;
    item.RefViId = GetParam().Id;
    EXPECT_EQ(PopupUtils::GetRewardImagePath(item, true), GetParam().Expected);
}

// Several rows match more than one rule and so pin the order: shard, then XP, then Charge, then
// the plain icon. "Shard_HERO_Shard_X" loses both "Shard_" marks and becomes "UI_Portrait_HERO_X".
// Matching is case-sensitive, so "VI_xp_small" falls through to the icon.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardImages,
    testing::Values(ImageCase{"AShardIsItsHerosPortrait", "Shard_HERO_NIGHT", "UI_Portrait_HERO_NIGHT"},
                    ImageCase{"EveryShardMarkIsRemoved", "Shard_HERO_Shard_X", "UI_Portrait_HERO_X"},
                    ImageCase{"AShardBeatsExperience", "Shard_XP_HERO", "UI_Portrait_XP_HERO"},
                    ImageCase{"ExperienceBeatsCharge", "VI_XP_Charge", "ui_reward_xp"},
                    ImageCase{"Charge", "VI_Charge_Small", "ui_reward_charge"},
                    ImageCase{"LowerCaseXpIsAnIcon", "VI_xp_small", "UI_Icon_VaultItem_VI_xp_small"},
                    ImageCase{"AnyOtherIdIsItsIcon", "VI_GOLD", "UI_Icon_VaultItem_VI_GOLD"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One record is reused, and each Mutable call switches it to another kind.
TEST(RewardImagesOfRecords, AVaultItemKudosAndAMapEntityHaveTheirImagesAndAnyOtherKindIsLogged)
{
    Core::Testing::LogCapture capture;
    Protos::Inventory::RuvadiInventoryItemProto item;
    item.MutablePlayerVaultItem().RefViId = "Shard_HERO_NIGHT";
    EXPECT_EQ(PopupUtils::GetRewardImagePath(item), "UI_Portrait_HERO_NIGHT");
    item.MutableCharacterRankExperience();
    EXPECT_EQ(PopupUtils::GetRewardImagePath(item), "ui_reward_kudos");
    item.MutableLocalMapEntity();
    EXPECT_EQ(PopupUtils::GetRewardImagePath(item), "");
    // Checked before the record becomes a vault: a map entity gives an empty path silently, while
    // the vault gives the same empty path with one log line.
    EXPECT_TRUE(capture.Containing("Trying to display an item that isn't handled").empty());
    item.MutablePlayerVault();
    EXPECT_EQ(PopupUtils::GetRewardImagePath(item), "");
    EXPECT_EQ(capture.Containing("Trying to display an item that isn't handled").size(), 1u);
}

struct NameCase
{
    const char* Name;
    const char* Input;
    const char* Top;
    const char* Bottom;
};

class TwoLineNames : public testing::TestWithParam<NameCase>
{
};

// With an odd count the extra part goes to the bottom: three words split 1 and 2. A single part
// stays on top and leaves the bottom empty.
TEST_P(TwoLineNames, PutHalfThePartsOnTop)
{
    const auto lines = PopupUtils::GetTopAndBottomNames(GetParam().Input);
    EXPECT_EQ(lines[0], GetParam().Top);
    EXPECT_EQ(lines[1], GetParam().Bottom);
}

// Blanks at the ends count as parts. "  Iron Owl" splits into "", "Iron" and "Owl", so the top is
// the empty part; "Iron Owl " ends in an empty part, which joins the bottom as "Owl ".
INSTANTIATE_TEST_SUITE_P(Cases, TwoLineNames,
                         testing::Values(NameCase{"OneWord", "Nightshade", "Nightshade", ""},
                                         NameCase{"ThreeWords", "Doctor Of Night", "Doctor", "Of Night"},
                                         NameCase{"FourWords", "The Iron Night Owl", "The Iron", "Night Owl"},
                                         NameCase{"RunsOfWhiteSpaceAreOneBreak", "Iron \t\n Owl", "Iron", "Owl"},
                                         NameCase{"LeadingBlanksGiveAnEmptyFirstPart", "  Iron Owl", "", "Iron Owl"},
                                         NameCase{"TrailingBlanksGiveAnEmptyLastPart", "Iron Owl ", "Iron", "Owl "},
                                         NameCase{"Empty", "", "", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::UI::Screens
