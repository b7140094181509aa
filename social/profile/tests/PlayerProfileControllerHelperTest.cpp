/*
 * Checks the rules by which PlayerProfileControllerHelper edits a look: slider values and blend
 * weights, random values, weapons, picker lists and colours. The helper's functions are static and
 * work on the look or list passed in, so most tests need nothing but a local PlayerAvatar. Rules
 * with many cases are tables of rows run through one parameterised test, where a new case is a new
 * row. Only the picker and colour tests need services, which HelperWithCollectables swaps in for
 * the length of a test.
 */
#include "social/profile/PlayerProfileControllerHelper.h"

#include "core/Singleton.h"
#include "engine/RandomSource.h"
#include "social/profile/tests/AvatarEditorTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

using Helper = PlayerProfileControllerHelper;
using Testing::Collectables;
using Testing::EditorAvatars;
using Testing::G::BlendShape;
using PartType = Testing::G::AvPartProto_Type;
using Preference = Testing::G::PlayerAvatar::Types::WeaponDisplayPreference;

// One slider from 0 to 100 drives two opposed shapes, with 50 as neutral. Above the middle the
// positive shape gets twice the distance from 50, below it the negative one does: 75 gives 50 and
// 0, 25 gives 0 and 50, 51 gives 2 and 0. Values out of range are clamped first, so -20 acts as 0
// and gives the negative shape 100.
struct PositiveNegativeCase
{
    const char* Name;
    int Value;
    int Positive;
    int Negative;
};
class PositiveNegativeStore : public testing::TestWithParam<PositiveNegativeCase>
{
};

TEST_P(PositiveNegativeStore, StoresBothShapesFromTheSliderValue)
{
    Testing::G::PlayerAvatar look;
    // The negative shape is passed first and the positive one second, the reverse of the order in
    // which they are stored.
    Helper::SetBlendShape(look, BlendShape::JAW_SHAPE_A, BlendShape::JAW_SHAPE_B, GetParam().Value);
    EXPECT_EQ(Helper::GetBlendShapePercent(look, BlendShape::JAW_SHAPE_B), GetParam().Positive);
    EXPECT_EQ(Helper::GetBlendShapePercent(look, BlendShape::JAW_SHAPE_A), GetParam().Negative);
    // Both weights are written even when they are 0, so the middle position also leaves two
    // entries.
    ASSERT_EQ(look.BlendWeight.size(), 2u);
    EXPECT_EQ(look.BlendWeight[0].Index, static_cast<int>(BlendShape::JAW_SHAPE_B)) << "the positive shape goes first";
}
// The generator at the end turns Name into part of the test's name, so a row's Name must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, PositiveNegativeStore,
    testing::Values(PositiveNegativeCase{"ThreeQuarters", 75, 50, 0}, PositiveNegativeCase{"OneQuarter", 25, 0, 50},
                    PositiveNegativeCase{"Middle", 50, 0, 0}, PositiveNegativeCase{"Bottom", 0, 0, 100},
                    PositiveNegativeCase{"Top", 100, 100, 0}, PositiveNegativeCase{"JustAboveMiddle", 51, 2, 0},
                    PositiveNegativeCase{"BelowRangeClamped", -20, 0, 100},
                    PositiveNegativeCase{"AboveRangeClamped", 150, 100, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PlayerProfileControllerHelper, UpdatesTheFirstWeightOfAShapeRatherThanAddingOne)
{
    Testing::G::PlayerAvatar look;
    Helper::SetBlendShapePercent(look, BlendShape::CHEST, 10);
    // Finds the entry made by the call before and overwrites 10 with 40.
    Helper::SetBlendShapePercent(look, BlendShape::CHEST, 40);
    ASSERT_EQ(look.BlendWeight.size(), 1u);
    EXPECT_EQ(Helper::GetBlendShapePercent(look, BlendShape::CHEST), 40);
    EXPECT_EQ(Helper::GetBlendShapePercent(look, BlendShape::WEIGHT), 0) << "a shape the look lacks stands at 0";
}

// The way back from stored percents to a slider position: 50 plus half the positive percent, or 50
// minus half the negative one. When both are set the positive wins and the other is ignored, so 20
// and 80 give 60. A stored 300 ends at 100, the top of the slider.
struct SliderPositionCase
{
    const char* Name;
    int Positive;
    int Negative;
    float Expected;
};
class SliderPosition : public testing::TestWithParam<SliderPositionCase>
{
};

TEST_P(SliderPosition, PlacesAPositiveNegativeSliderFromItsStoredPercents)
{
    EXPECT_FLOAT_EQ(Helper::PositiveNegativeSliderValue(GetParam().Positive, GetParam().Negative), GetParam().Expected);
}
INSTANTIATE_TEST_SUITE_P(Values, SliderPosition,
                         testing::Values(SliderPositionCase{"Neither", 0, 0, 50.0f},
                                         SliderPositionCase{"PositiveHalf", 50, 0, 75.0f},
                                         SliderPositionCase{"NegativeHalf", 0, 50, 25.0f},
                                         SliderPositionCase{"PositiveWins", 20, 80, 60.0f},
                                         SliderPositionCase{"PositiveAboveRange", 300, 0, 100.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PlayerProfileControllerHelper, TurnsASliderValueIntoAPercentAndRefusesOneThatIsNoNumber)
{
    // The fraction is dropped, not rounded: 33.9 gives 33.
    EXPECT_EQ(Helper::SliderPercent(33.9f), 33);
    EXPECT_EQ(Helper::SliderPercent(150.0f), 100);
    EXPECT_EQ(Helper::SliderPercent(-3.0f), 0);
    EXPECT_EQ(Helper::SliderPercent(std::numeric_limits<float>::quiet_NaN()), std::nullopt);
    // Infinity is refused like NaN instead of being clamped to 100, so callers must handle an
    // empty result.
    EXPECT_EQ(Helper::SliderPercent(std::numeric_limits<float>::infinity()), std::nullopt);
}

TEST(PlayerProfileControllerHelper, DrawsRandomSliderValuesBelowTheTopAndHonoursAClampedOverride)
{
    // A fixed seed makes the draws the same on each run.
    Engine::RandomSource random(7);
    Testing::G::BlendShapeRandomizeSetting unset;
    std::set<int> drawn;
    // Two draws a round give 4000 over 100 possible values, about 40 for each, so a value that can
    // be drawn is practically certain to turn up.
    for (int i = 0; i < 2000; ++i)
    {
        drawn.insert(Helper::RandomBlendShapeValue(&unset, random));
        drawn.insert(Helper::RandomBlendShapeValue(nullptr, random)); // no setting draws like an unset one
    }
    EXPECT_EQ(*drawn.begin(), 0);
    EXPECT_EQ(*drawn.rbegin(), 99);
    // With 0 as the lowest and 99 as the highest, 100 distinct values mean there is no gap between
    // them.
    EXPECT_EQ(drawn.size(), 100u);

    Testing::G::BlendShapeRandomizeSetting high;
    high.Override = true;
    high.Val = 150;
    // An override is clamped to 0 to 100 inclusive, so it can reach the 100 that a draw never
    // gives.
    EXPECT_EQ(Helper::RandomBlendShapeValue(&high, random), 100);
    Testing::G::BlendShapeRandomizeSetting low;
    low.Override = true;
    low.Val = -5;
    EXPECT_EQ(Helper::RandomBlendShapeValue(&low, random), 0);
}

// A row gives the weapons before and after the call and the preference it returns. An empty
// Expected means that nothing was taken off and the look's preference stays as it was.
struct WeaponCase
{
    const char* Name;
    PartType Type;
    std::string PartId;
    std::string Melee;  // before
    std::string Ranged; // before
    std::optional<Preference> Expected;
    std::string MeleeAfter;
    std::string RangedAfter;
};
class WeaponRules : public testing::TestWithParam<WeaponCase>
{
};

TEST_P(WeaponRules, EquipOrTakeOffAWeaponAndChooseWhatIsShown)
{
    const auto& c = GetParam();
    Testing::G::PlayerAvatar look;
    look.RefAvMeleeWeapon = c.Melee;
    look.RefAvRangedWeapon = c.Ranged;
    // No row expects BOTH as a new preference, so an untouched value can be told from a written
    // one.
    look.WeaponDisplayPreference = Preference::BOTH;
    const auto preference = Helper::SetWeaponPart(look, c.Type, c.PartId);
    EXPECT_EQ(preference, c.Expected);
    EXPECT_EQ(look.RefAvMeleeWeapon, c.MeleeAfter);
    EXPECT_EQ(look.RefAvRangedWeapon, c.RangedAfter);
    EXPECT_EQ(look.WeaponDisplayPreference, c.Expected.value_or(Preference::BOTH));
}
// Equipping a weapon shows it and keeps the other one. The ids RangedEmpty and MeleeEmpty take a
// weapon off: with sword and bow, RangedEmpty clears the bow and shows the sword, and with the bow
// alone it leaves NONE.
INSTANTIATE_TEST_SUITE_P(Rows, WeaponRules,
                         testing::Values(WeaponCase{"RangedWeapon", PartType::RANGED_WEAPON, "Bow", "AVCO_Sword", "",
                                                    Preference::RANGED, "AVCO_Sword", "AVCO_Bow"},
                                         WeaponCase{"RangedEmptyWithMelee", PartType::RANGED_WEAPON, "RangedEmpty",
                                                    "AVCO_Sword", "AVCO_Bow", Preference::MELEE, "AVCO_Sword", ""},
                                         WeaponCase{"RangedEmptyAlone", PartType::RANGED_WEAPON, "RangedEmpty", "",
                                                    "AVCO_Bow", Preference::NONE, "", ""},
                                         WeaponCase{"RangedEmptyWithoutRanged", PartType::RANGED_WEAPON, "RangedEmpty",
                                                    "AVCO_Sword", "", std::nullopt, "AVCO_Sword", ""},
                                         WeaponCase{"MeleeWeapon", PartType::MELEE_WEAPON, "Sword", "", "AVCO_Bow",
                                                    Preference::MELEE, "AVCO_Sword", "AVCO_Bow"},
                                         WeaponCase{"MeleeEmptyWithRanged", PartType::MELEE_WEAPON, "MeleeEmpty",
                                                    "AVCO_Sword", "AVCO_Bow", Preference::RANGED, "", "AVCO_Bow"},
                                         WeaponCase{"MeleeEmptyAlone", PartType::MELEE_WEAPON, "MeleeEmpty",
                                                    "AVCO_Sword", "", Preference::NONE, "", ""},
                                         WeaponCase{"MeleeEmptyWithoutMelee", PartType::MELEE_WEAPON, "MeleeEmpty", "",
                                                    "", std::nullopt, "", ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

class HelperWithCollectables : public testing::Test
{
protected:
    EditorAvatars m_avatars;
    Collectables m_collectables{m_avatars};
    Core::Singleton<Avatar::IAvatarManager>::Restore m_avatarsSwap =
        Core::Singleton<Avatar::IAvatarManager>::Temp(m_avatars);
    Core::Singleton<State::IGmtManager>::Restore m_templatesSwap =
        Core::Singleton<State::IGmtManager>::Temp(m_collectables.Templates);
};

TEST_F(HelperWithCollectables, PickersListOwnedLockedAndPurchasableItemsButNotHiddenOrUnownedOnes)
{
    using O = Avatar::AvatarCollectableOwnership;
    // The last number is the sort order. The hidden and unowned hats have 0 and would head the
    // list if they were not filtered out; the boots test the filter by part type.
    m_collectables.Part("HatOwned", PartType::HEAD, O::Owned, 3);
    m_collectables.Part("HatLocked", PartType::HEAD, O::Locked, 1);
    m_collectables.Part("HatForSale", PartType::HEAD, O::Available, 2);
    m_collectables.Part("HatHidden", PartType::HEAD, O::Hidden, 0);
    m_collectables.Part("HatNone", PartType::HEAD, O::None, 0);
    m_collectables.Part("Boots", PartType::BOOTS, O::Owned, 0);

    std::vector<Avatar::AvatarCollectableOwnershipData> listed;
    Helper::PickerQueryNonAlloc(listed, Avatar::AvatarHelper::QueryForPart({PartType::HEAD}));
    std::vector<std::string> ids;
    for (const auto& entry : listed)
        ids.push_back(entry.ProtoId);
    EXPECT_EQ(ids, (std::vector<std::string>{"HatLocked", "HatForSale", "HatOwned"})) << "in sort order";

    // The same vector is passed again while it still holds three entries; the single result shows
    // that the query replaces its contents rather than appending.
    Helper::OwnedQueryNonAlloc(listed, Avatar::AvatarHelper::QueryForPart({PartType::HEAD}));
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].ProtoId, "HatOwned");
}

TEST_F(HelperWithCollectables, SetsAPartColourOnItsPartAndOtherColoursOnTheirCategory)
{
    using O = Avatar::AvatarCollectableOwnership;
    // The last argument ties a colour to its part; the skin colour has none and is stored under
    // its category instead.
    m_collectables.Colour("JacketRed", Testing::G::AvColorProto_Category::PART, O::Owned, "Jacket");
    m_collectables.Colour("JacketBlue", Testing::G::AvColorProto_Category::PART, O::Owned, "Jacket");
    m_collectables.Colour("SkinDark", Testing::G::AvColorProto_Category::SKIN, O::Owned);
    m_collectables.Part("Jacket", PartType::UPPER_BODY, O::Owned);
    Testing::G::PlayerAvatar look;

    EXPECT_TRUE(Helper::SetColor(look, m_avatars.Ownership.at("JacketRed")));
    // Blue goes to the jacket's existing entry and replaces red, since a part has one colour at a
    // time.
    EXPECT_TRUE(Helper::SetColor(look, m_avatars.Ownership.at("JacketBlue")));
    EXPECT_TRUE(Helper::SetColor(look, m_avatars.Ownership.at("SkinDark")));
    ASSERT_EQ(look.CollectableColor.size(), 1u) << "the part's entry is replaced, not added again";
    EXPECT_EQ(look.CollectableColor[0].CollectableRef, "AVCO_Jacket");
    EXPECT_EQ(look.CollectableColor[0].ColorRef, "AVCO_JacketBlue");
    ASSERT_EQ(look.MaterialColor.size(), 1u);
    // For colours that belong to no part, Index holds the category's number and serves as the key.
    EXPECT_EQ(look.MaterialColor[0].Index, static_cast<int>(Testing::G::AvColorProto_Category::SKIN));
    EXPECT_EQ(look.MaterialColor[0].ColorRef, "AVCO_SkinDark");

    // The call reports false and must leave both colour lists as they were.
    EXPECT_FALSE(Helper::SetColor(look, m_avatars.Ownership.at("Jacket"))) << "a part is no colour";
    EXPECT_EQ(look.CollectableColor.size(), 1u);
    EXPECT_EQ(look.MaterialColor.size(), 1u);
}

} // namespace
} // namespace Ruvadi::Social::Profile
