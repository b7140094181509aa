/*
 * Checks the small events and enums that UI code passes around: which fields a constructor fills
 * from its arguments, how one value becomes a list, and which numbers the enums have. Those tests
 * build the values directly and need no scene. The focus tests run a whole path instead:
 * SetFocused on the runtime reaches the ApplicationFocus component, which sends
 * EvtApplicationFocus on its static channel, and the fixture's subscription appends the value to
 * m_sent. The subscription is made with the fixture, before any component exists, so no event of a
 * test is missed.
 */
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"
#include "ui/framework/api/AvatarCollectableOwnership.h"
#include "ui/framework/api/EvtApplicationFocus.h"
#include "ui/framework/api/EvtCacheSimpleReward.h"
#include "ui/framework/api/EvtCharacterSelected.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/api/MapInteractionType.h"
#include "ui/framework/api/RewardDisplayType.h"
#include "ui/framework/api/UIControlType.h"
#include "ui/framework/events/ApplicationFocus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Mode = EvtConsumablePopupOpen::ConsumablePopupMode;

struct PopupOpenCase
{
    const char* Name = "";
    Mode GivenMode = Mode::UNSET;
    const char* ExpectedAwayMissionId = "";
    const char* ExpectedCharacterId = "";
};

class ConsumablePopupOpenTable : public testing::TestWithParam<PopupOpenCase>
{
};

// The constructor files its first datum by mode: an away mission mode puts "datum" in
// AwayMissionId, the two health modes put it in CharacterId, and the other field stays empty. The
// second datum has a different text, so it would be noticed if it turned up in either field.
TEST_P(ConsumablePopupOpenTable, KeepsTheDatumWhereTheModeSays)
{
    const PopupOpenCase& row = GetParam();
    const EvtConsumablePopupOpen event(row.GivenMode, "datum", "second datum");

    EXPECT_EQ(event.Mode, row.GivenMode);
    EXPECT_EQ(event.AwayMissionId, row.ExpectedAwayMissionId);
    EXPECT_EQ(event.CharacterId, row.ExpectedCharacterId);
}

// The last row casts 7, which is outside the named modes 0 to 3. The event keeps the number as its
// Mode but files the datum nowhere, just as with UNSET.
INSTANTIATE_TEST_SUITE_P(Modes, ConsumablePopupOpenTable,
                         testing::Values(PopupOpenCase{"Unset", Mode::UNSET, "", ""},
                                         PopupOpenCase{"AwayMission", Mode::AWAY_MISSION_DECREASE_TIME, "datum", ""},
                                         PopupOpenCase{"CharacterHealth", Mode::CHARACTER_HEALTH_INCREASE, "", "datum"},
                                         PopupOpenCase{"PlayerHealth", Mode::PLAYER_HEALTH_INCREASE, "", "datum"},
                                         PopupOpenCase{"ValueThatIsNoMode", static_cast<Mode>(7), "", ""}),
                         [](const testing::TestParamInfo<PopupOpenCase>& testInfo)
                         { return std::string(testInfo.param.Name); });

// The constructor for a single string wraps it in a list, so receivers can read Selections()
// whichever way the event was made.
TEST(EvtCharacterSelected, OneSelectionIsAListOfOneAndTheSelection)
{
    const EvtCharacterSelected event("roster", std::string("hero_a"));

    EXPECT_EQ(event.Sender, "roster");
    EXPECT_EQ(event.Selections(), std::vector<std::string>{"hero_a"});
    EXPECT_EQ(event.Selection(), "hero_a");
}

TEST(EvtCharacterSelected, ListKeepsItsOrderAndTheFirstIsTheSelection)
{
    const EvtCharacterSelected event("team", std::vector<std::string>{"hero_b", "hero_a", "hero_c"});

    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(event.Selections(), (std::vector<std::string>{"hero_b", "hero_a", "hero_c"}));
    EXPECT_EQ(event.Selection(), "hero_b");
}

// Selection() has to check for an empty list before it takes the first entry; it then answers with
// an empty string.
TEST(EvtCharacterSelected, EmptyListHasNoSelection)
{
    const EvtCharacterSelected event("team", std::vector<std::string>{});

    EXPECT_TRUE(event.Selections().empty());
    EXPECT_EQ(event.Selection(), "");
}

Protos::Rpc::RewardBoxResultsProto Box(const char* id)
{
    Protos::Rpc::RewardBoxResultsProto box;
    box.RefRbRewardBox = id;
    return box;
}

// A single result is wrapped in a vector, so code that reads Rewards needs no special case for it.
TEST(EvtCacheSimpleReward, OneResultBecomesACollectionOfOne)
{
    const EvtCacheSimpleReward event(Protos::Rpc::SuccessLevel::SUCCESSLEVEL_BONUS_1, Box("RB_a"), true);

    EXPECT_EQ(event.Success, Protos::Rpc::SuccessLevel::SUCCESSLEVEL_BONUS_1);
    ASSERT_EQ(event.Rewards.size(), 1U);
    EXPECT_EQ(event.Rewards[0].RefRbRewardBox, "RB_a");
    EXPECT_TRUE(event.ShowBg);
}

// The order counts: RB_a must stay in front of RB_b, as a receiver knows the results only by their
// position.
TEST(EvtCacheSimpleReward, CollectionKeepsEveryResultInOrder)
{
    const EvtCacheSimpleReward event(Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD, {Box("RB_a"), Box("RB_b")},
                                     false);

    EXPECT_EQ(event.Success, Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    ASSERT_EQ(event.Rewards.size(), 2U);
    EXPECT_EQ(event.Rewards[0].RefRbRewardBox, "RB_a");
    EXPECT_EQ(event.Rewards[1].RefRbRewardBox, "RB_b");
    EXPECT_FALSE(event.ShowBg);
}

// Scoped enums do not convert to integers by themselves. The result has the enum's own underlying
// type, which is why the unsigned ownership flags are compared with 0U and the like, and the other
// enums with signed numbers.
template <typename E> constexpr auto Number(E value)
{
    return static_cast<std::underlying_type_t<E>>(value);
}

// Pins the values themselves, so a new entry put in the middle, or a changed order, fails here
// even though code using the names would still compile.
TEST(UIEventEnums, KeepTheirNumbers)
{
    EXPECT_EQ(Number(Mode::UNSET), 0);
    EXPECT_EQ(Number(Mode::AWAY_MISSION_DECREASE_TIME), 1);
    EXPECT_EQ(Number(Mode::CHARACTER_HEALTH_INCREASE), 2);
    EXPECT_EQ(Number(Mode::PLAYER_HEALTH_INCREASE), 3);
    EXPECT_EQ(Number(MapInteractionType::DEFAULT), 0);
    EXPECT_EQ(Number(MapInteractionType::QUEST_LIST_FULL), 1);
    EXPECT_EQ(Number(MapInteractionType::MOVE_CLOSER), 2);
    EXPECT_EQ(Number(RewardDisplayType::SIMPLE), 0);
    EXPECT_EQ(Number(RewardDisplayType::SCALED), 1);
    EXPECT_EQ(Number(RewardDisplayType::HEROIC), 2);
    // The ownership values are single bits, 1, 2, 4 and 8, with 0 for none, so they can be
    // combined. A new flag has to take the next free power of two.
    EXPECT_EQ(Number(AvatarCollectableOwnership::None), 0U);
    EXPECT_EQ(Number(AvatarCollectableOwnership::Hidden), 1U);
    EXPECT_EQ(Number(AvatarCollectableOwnership::Locked), 2U);
    EXPECT_EQ(Number(AvatarCollectableOwnership::Available), 4U);
    EXPECT_EQ(Number(AvatarCollectableOwnership::Owned), 8U);
    EXPECT_EQ(Number(UIControlType::Default), 0);
    EXPECT_EQ(Number(UIControlType::Character), 1);
    EXPECT_EQ(Number(UIControlType::Item), 2);
}

// Available and Owned are 4 | 8 = 12. Masking with Owned leaves 8, so HasAny is true; masking with
// Locked, 2, leaves 0, so it is false.
TEST(AvatarCollectableOwnership, FlagsCombineAndTest)
{
    const auto flags = AvatarCollectableOwnership::Available | AvatarCollectableOwnership::Owned;

    EXPECT_EQ(Number(flags), 12U);
    EXPECT_TRUE(HasAny(flags & AvatarCollectableOwnership::Owned));
    EXPECT_FALSE(HasAny(flags & AvatarCollectableOwnership::Locked));
}

class ApplicationFocusTest : public testing::Test
{
protected:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::vector<bool> m_sent;
    // Declared last and so destroyed first, while the m_sent its callback writes to still exists.
    Core::ChList m_subscription = Core::StaticCh<EvtApplicationFocus>::Subscribe([this](const EvtApplicationFocus& e)
                                                                                 { m_sent.push_back(e.HasFocus); });
};

// Both directions are sent, gain as well as loss, in the order they happen. Each call here changes
// the state, so the test says nothing about setting the same focus twice.
TEST_F(ApplicationFocusTest, SendsEveryFocusChange)
{
    m_runtime.CreateObject("app_focus").AddComponent<ApplicationFocus>();

    m_runtime.SetFocused(false);
    m_runtime.SetFocused(true);
    m_runtime.SetFocused(false);

    EXPECT_EQ(m_sent, (std::vector<bool>{false, true, false}));
}

TEST_F(ApplicationFocusTest, TheRunsOneComponentLivesInThePersistentSceneAndIsMadeOnce)
{
    ApplicationFocus& focus = ApplicationFocus::InstallPersistent(m_runtime);
    // A second install must return the component already there. A second component would send its
    // own event, and every focus change would arrive twice.
    EXPECT_EQ(&ApplicationFocus::InstallPersistent(m_runtime), &focus);
    // Living in the persistent scene keeps the component apart from the objects of the ordinary
    // scenes.
    EXPECT_EQ(focus.Owner().GetScene(), &m_runtime.PersistentScene());

    m_runtime.SetFocused(false);
    EXPECT_EQ(m_sent, std::vector<bool>{false}); // one component: one event
}

// A template object carrying the component: its inactive original stays silent, the active copy sends.
TEST_F(ApplicationFocusTest, CopyOfAnInactiveTemplateSendsOnce)
{
    auto& original = m_runtime.CreateObject("app_focus");
    original.AddComponent<ApplicationFocus>();
    original.SetActive(false);
    // Cloned after the original was switched off, so there are now two components in the runtime
    // and only the copy, activated on the next line, may react.
    auto& copy = Engine::ObjectCloner::Clone(m_runtime, original, nullptr);
    copy.SetActive(true);

    m_runtime.SetFocused(false);

    // One entry shows both halves: two would mean the inactive original also sent, none that the
    // copy did not listen.
    EXPECT_EQ(m_sent, std::vector<bool>{false});
}

} // namespace
} // namespace Ruvadi::UI::Framework
