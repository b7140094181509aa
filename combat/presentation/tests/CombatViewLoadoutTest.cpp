// The loadout overview of character select on the loadout tests' player (Ace level 5, Bolt level 3, Cyd level 7):
// the hero picker's filter with and without recommendations, abilities drawn into their own ability widget, slot
// events redrawing and announcing, the deep link's refusals and its one accepted kind, the resolution's screen and
// the preferences flushed only for the character-select screen.

#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/tests/LoadoutTestKit.h"
#include "combat/presentation/ui/CombatViewLoadoutScreenController.h"
#include "combat/presentation/ui/EvtConfigureCombatLoadoutSlotScreen.h"
#include "combat/presentation/ui/EvtRecommendationToggled.h"
#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "core/StaticCh.h"
#include "core/tests/GroupLog.h"
#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "state/api/EvtNavigationRequested.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ControllerTestKit.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Ruvadi::Core::StaticCh;
using Kind = Protos::Gmt::EncounterProto::TypeOneofCase;

// Starts no encounter: it notes the id and source and keeps the completion callback, so a test can
// resolve the encounter itself with whatever result it needs.
class RecordingEncounters final : public IEncounterManager
{
public:
    void HandleEncounter(const std::string& id, const State::EncounterSourceWrapper& source,
                         EncounterComplete onComplete, bool, std::function<void()>) override
    {
        Handled.push_back(id);
        Sources.push_back(source);
        Complete = std::move(onComplete);
    }
    void ClearActiveEncounter() override {}
    std::vector<std::string> Handled;
    std::vector<State::EncounterSourceWrapper> Sources;
    // Empty until HandleEncounter has run, which is why the resolution test sends a deep link
    // first and asserts on this before calling it.
    EncounterComplete Complete;
};

// The screen under test next to recorders for what it sends out: picker requests, data
// announcements, encounters and pushed screens. No picker is present, so an edit ends as an entry
// in Configured.
class CombatViewLoadout : public Testing::LoadoutWorld
{
protected:
    void SetUp() override
    {
        // The world's player is set up before the screen is made. The swaps below are members and
        // so are already in place by then.
        LoadoutWorld::SetUp();
        Screen = std::make_shared<CombatViewLoadoutScreenController>();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the screen goes while the player data and the recorders still
        // exist.
        Screen.reset();
        LoadoutWorld::TearDown();
    }
    [[nodiscard]] std::vector<Protos::Gmt::RuvadiGMTProto> ExtraTemplates() const override
    {
        // One encounter of each kind for the deep link, a combat and an instant combat. Links name
        // them without the prefix, as "street" and "instant".
        return {State::Testing::Envelope("ENC_street", [](Protos::Gmt::RuvadiGMTProto& e)
                                         { e.MutableEncounter().SetRefEncoCombat("street"); }),
                State::Testing::Envelope("ENC_instant", [](Protos::Gmt::RuvadiGMTProto& e)
                                         { e.MutableEncounter().SetRefCcodInstantCombat("Street"); })};
    }
    // The heroes the picker would offer of the three.
    [[nodiscard]] std::vector<std::string> Offered() const
    {
        // Runs the rules of the latest picker request over the three heroes. Call EditAllySlot
        // first, because back() on an empty Configured is undefined. Just the ids are filled in,
        // so the rules have to judge by id.
        std::vector<LoadoutSlotData> all(3);
        all[0].Id = "Ace";
        all[1].Id = "Bolt";
        all[2].Id = "Cyd";
        std::vector<std::string> ids;
        for (const auto& entry : LoadoutSlotHelper::FilterLoadoutSlotData(all, Configured.back().FilterRules.get()))
            ids.push_back(entry.Id);
        return ids;
    }
    void Navigate(std::map<std::string, std::string> parameters)
    {
        StaticCh<State::EvtNavigationRequested>::Send({std::move(parameters)});
    }

    std::shared_ptr<CombatViewLoadoutScreenController> Screen;
    std::vector<EvtConfigureCombatLoadoutSlotScreen> Configured;
    // The handler appends to Configured, which is therefore declared first and outlives the
    // subscription. DataUpdates and its subscription follow the same order.
    Ruvadi::Core::ChList Listening = StaticCh<EvtConfigureCombatLoadoutSlotScreen>::Subscribe(
        [this](const EvtConfigureCombatLoadoutSlotScreen& evt) { Configured.push_back(evt); });
    int DataUpdates = 0;
    Ruvadi::Core::ChList ListeningData =
        StaticCh<EvtCharacterDataUpdated>::Subscribe([this](const EvtCharacterDataUpdated&) { ++DataUpdates; });
    RecordingEncounters Encounters;
    Ruvadi::Core::Singleton<IEncounterManager>::Restore EncountersSwap =
        Ruvadi::Core::Singleton<IEncounterManager>::Temp(Encounters);
    UI::Framework::Testing::RecordingUIManager UI;
    Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Restore UISwap =
        Ruvadi::Core::Singleton<UI::Framework::IUIManager>::Temp(UI);
};

TEST_F(CombatViewLoadout, EditingASlotOffersNeitherPlacedHeroAndInRecommendedModeNotTheTopTwo)
{
    SaveLoadout({{0, "Ace"}, {1, "Bolt"}});
    StaticCh<EvtStartCombatCharacterSelect>::Send({});
    // Slot 0 already holds Ace, and Ace is left out as well: both placed heroes are excluded, not
    // just the one in the other slot.
    Screen->EditAllySlot(0);
    ASSERT_EQ(Configured.size(), 1U);
    EXPECT_EQ(Configured[0].Slot, 0);
    EXPECT_EQ(Configured[0].Owner, "PlayerAvatar");
    EXPECT_EQ(Offered(), std::vector<std::string>{"Cyd"});

    // Moves Bolt to slot 0 and takes Ace out, so in normal mode Ace and Cyd would both be free to
    // choose.
    SaveLoadout({{0, "Bolt"}});
    StaticCh<EvtRecommendationToggled>::Send({.Status = true, .UseLoadout = false});
    Screen->EditAllySlot(1);
    EXPECT_EQ(Configured.back().Slot, 1);
    EXPECT_TRUE(Offered().empty()) << "Bolt is placed; Cyd and Ace are the two highest levels";
    // Switching off lifts the top-two rule but not the rule for placed heroes: Bolt stays out, Ace
    // and Cyd return.
    StaticCh<EvtRecommendationToggled>::Send({.Status = false, .UseLoadout = false});
    Screen->EditAllySlot(1);
    EXPECT_EQ(Offered(), (std::vector<std::string>{"Ace", "Cyd"}));
}

TEST_F(CombatViewLoadout, AnAbilityOnlyInAbilitySlotOneShowsInTheSecondWidget)
{
    auto cyd = State::Testing::HeroRecord("Cyd", 7);
    auto& abilities = cyd.MutablePlayerCharacter().AbilityData.Mutable();
    // Ability slot 0 stays unset on purpose. Slot 0 draws into PlayerAbilitySubController and slot
    // 1 into AllyAbilitySubController, both for the same hero, so Strike must not slide into the
    // first widget.
    abilities.SelectedAbilities.Set(1, "Strike");
    abilities.UnlockedAbilities.Set("Strike", 2);
    Hold({cyd});
    SaveLoadout({{0, "Cyd"}});
    const std::string before = Screen->AllyAbilities(0).PlayerAbilitySubController->Id();
    // The event names just the hero and the slot; the ability shown comes from the record held for
    // Cyd.
    StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Character, "PlayerAvatar", "Cyd", 0});
    EXPECT_EQ(Screen->Ally(0).Id(), "Cyd");
    EXPECT_EQ(Screen->AllyAbilities(0).AllyAbilitySubController->Id(), "Strike");
    EXPECT_EQ(Screen->AllyAbilities(0).PlayerAbilitySubController->Id(), before) << "the empty slot is unchanged";
    EXPECT_EQ(Screen->AllyAbilityOwner(0), "Cyd");
    EXPECT_EQ(DataUpdates, 1);
}

TEST_F(CombatViewLoadout, AnAbilitySlotEventRedrawsNothingButAnnouncesTheData)
{
    const std::string before = Screen->Ally(0).Id();
    // In an ability event the second field is the hero and the slot counts that hero's abilities,
    // so the 0 here must not be read as ally slot 0.
    StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Ability, "Ace", "Strike", 0});
    EXPECT_EQ(Screen->Ally(0).Id(), before);
    EXPECT_EQ(DataUpdates, 1);
}

TEST_F(CombatViewLoadout, TheRecommendationsSlotEventsDrawTheAllySlots)
{
    // The slot travels inside the data: it is built for slot 1, and the event itself names no
    // slot. The unassign event carries no data and names its slot directly.
    auto data = std::make_shared<LoadoutSlotData>(CharacterSlotHelper::CreateCharacterLoadoutSlotData("Cyd", 1));
    StaticCh<EvtUpdateSlot>::Send({.Type = UISlotType::Character, .Data = data});
    EXPECT_EQ(Screen->Ally(1).Id(), "Cyd");
    StaticCh<EvtUpdateSlotToUnassigned>::Send({.Type = UISlotType::Character, .Slot = 1, .Owner = "PlayerAvatar"});
    // Shows that the widget drawn as Cyd just above is emptied again, not merely empty from the
    // start.
    EXPECT_TRUE(Screen->Ally(1).UnassignedSlotRect().Visible());
    // A slot outside the loadout has no widget.
    StaticCh<EvtUpdateSlotToUnassigned>::Send({.Type = UISlotType::Character, .Slot = 5, .Owner = "PlayerAvatar"});
}

// Links with another action or without an id are dropped silently, while one that asks for the
// loadout with an unusable id leaves a warning. The log is captured from warning level up to tell
// these two outcomes apart.
TEST_F(CombatViewLoadout, TheDeepLinkIsIgnoredOrRefusedUnlessItNamesACombatEncounter)
{
    Ruvadi::Core::Testing::GroupLog log("ui.combat_view_loadout_screen_controller", Ruvadi::Core::LogLevel::Warning);
    struct Case
    {
        const char* Name;
        std::map<std::string, std::string> Parameters;
        bool Handled;
        bool Warned;
    };
    // 257 characters is the first length past the limit of 256. The accepted link comes last and
    // must leave no warning.
    const Case cases[] = {
        {"another action", {{"action", "OPEN_MAP"}, {"id", "street"}}, false, false},
        {"no id", {{"action", "OPEN_COMBAT_LOADOUT"}}, false, false},
        {"no parameters", {}, false, false},
        {"an instant combat", {{"action", "OPEN_COMBAT_LOADOUT"}, {"id", "instant"}}, false, true},
        {"an id over 256 characters", {{"action", "OPEN_COMBAT_LOADOUT"}, {"id", std::string(257, 'x')}}, false, true},
        {"a combat encounter", {{"action", "OPEN_COMBAT_LOADOUT"}, {"id", "street"}}, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Handled is cleared for each case but Sources is not, so the count of one after the loop
        // covers the whole table.
        Encounters.Handled.clear();
        log.Lines.clear();
        Navigate(c.Parameters);
        EXPECT_EQ(Encounters.Handled.size(), c.Handled ? 1U : 0U);
        EXPECT_EQ(!log.Lines.empty(), c.Warned);
    }
    ASSERT_EQ(Encounters.Sources.size(), 1U);
    // The link carries no source of its own, so the screen supplies the landing screen as the
    // source.
    EXPECT_EQ(Encounters.Sources[0].EncounterSource.SourceTypeCase(),
              Protos::Common::EncounterSource::SourceTypeOneofCase::LandingScreen);
}

// The encounter type and the source together choose the next screen. A combat that came from a
// spawn leads to the map and the same combat without a source to the home screen. Type none leads
// to the map as well, but also logs an error.
TEST_F(CombatViewLoadout, TheResolutionPushesTheMapForASpawnOrKindNoneAndTheHomeScreenOtherwise)
{
    // The deep link is sent just to obtain the completion callback, which the loop then calls once
    // per case.
    Navigate({{"action", "OPEN_COMBAT_LOADOUT"}, {"id", "street"}});
    ASSERT_TRUE(Encounters.Complete);
    Ruvadi::Core::Testing::GroupLog log("ui.combat_view_loadout_screen_controller");
    Protos::Common::EncounterSource spawn;
    spawn.MutableSpawn().SpawnId = "spawn-30";
    struct Case
    {
        Kind Type;
        std::optional<Protos::Common::EncounterSource> Source;
        const char* Screen;
        bool Error;
    };
    for (const Case& c :
         {Case{Kind::RefEncoCombat, spawn, "map", false}, Case{Kind::RefEncoCombat, std::nullopt, "homescreen", false},
          Case{Kind::None, std::nullopt, "map", true}})
    {
        // Emptied for each case, so an error from one resolution cannot count towards the next.
        log.Lines.clear();
        Encounters.Complete({.EncounterType = c.Type, .EncounterReward = nullptr, .EncounterSource = c.Source});
        EXPECT_EQ(UI.Current->ScreenId(), c.Screen);
        EXPECT_EQ(log.Containing("Encounter of type none was resolved.").size(), c.Error ? 1U : 0U);
    }
}

TEST_F(CombatViewLoadout, TheStartOfCharacterSelectRemembersTheOwnersAndUpdatesTheBadges)
{
    SaveLoadout({{1, "Bolt"}});
    // Set to another hero beforehand, so the "PlayerAvatar" read below must come from the start
    // event. The channel keeps its last value, which is what Get() returns.
    StaticCh<UI::Framework::EvtCurrentCharacter>::Set(UI::Framework::EvtCurrentCharacter("Cyd"));
    // Taken before the start event as the baseline: the saved Bolt must be remembered as owner of
    // slot 1 without being drawn there.
    const std::string drawn = Screen->Ally(1).Id();
    StaticCh<EvtStartCombatCharacterSelect>::Send({});
    EXPECT_EQ(Screen->AllyAbilityOwner(0), std::nullopt);
    EXPECT_EQ(Screen->AllyAbilityOwner(1), "Bolt");
    EXPECT_EQ(Badges.Updated, (std::vector<std::string>{"CHARACTER", "EQUIPABLE"}));
    EXPECT_EQ(StaticCh<UI::Framework::EvtCurrentCharacter>::Get().CharacterId, "PlayerAvatar");
    EXPECT_EQ(Screen->Ally(1).Id(), drawn) << "the recommendation step draws the slots, not the start";

    // A UI without badges (as the screen is made in one) starts character select all the same.
    const auto noBadges = Ruvadi::Core::Singleton<UI::Screens::IBadgeDisplayManager>::Temp(nullptr);
    // A new hero in slot 0 gives the second start a visible result: that slot's owner goes from
    // none to Ace with no badge manager present.
    SaveLoadout({{0, "Ace"}});
    StaticCh<EvtStartCombatCharacterSelect>::Send({});
    EXPECT_EQ(Screen->AllyAbilityOwner(0), "Ace");
}

TEST_F(CombatViewLoadout, AnEmptiedAllySlotAsksForAnAllyAndEmptiesItsOwnersAbilityWidgets)
{
    auto cyd = State::Testing::HeroRecord("Cyd", 7);
    auto& abilities = cyd.MutablePlayerCharacter().AbilityData.Mutable();
    abilities.SelectedAbilities.Set(0, "Guard");
    abilities.SelectedAbilities.Set(1, "Strike");
    abilities.UnlockedAbilities.Set("Guard", 1);
    abilities.UnlockedAbilities.Set("Strike", 2);
    auto bolt = State::Testing::HeroRecord("Bolt", 3);
    auto& boltAbilities = bolt.MutablePlayerCharacter().AbilityData.Mutable();
    // Bolt has the same ability as Cyd in slot 0, so the ability id cannot tell their widgets
    // apart; emptying must go by the owner.
    boltAbilities.SelectedAbilities.Set(0, "Guard");
    boltAbilities.UnlockedAbilities.Set("Guard", 1);
    Hold({cyd, bolt});
    SaveLoadout({{0, "Cyd"}, {1, "Bolt"}});
    StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Character, "PlayerAvatar", "Cyd", 0});
    StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Character, "PlayerAvatar", "Bolt", 1});
    // These asserts prove that the widgets were filled, so the empty state checked later is a
    // change and not the starting state.
    ASSERT_EQ(Screen->AllyAbilities(0).PlayerAbilitySubController->Id(), "Guard");
    ASSERT_EQ(Screen->AllyAbilities(1).PlayerAbilitySubController->Id(), "Guard");
    ASSERT_FALSE(Screen->AllyAbilities(0).AllyAbilitySubController->UnassignedSlotRect().Visible());

    // The event names just the ally slot. The screen has to work out from the remembered owner,
    // Cyd, which ability widgets to empty with it.
    StaticCh<EvtUpdateSlotToUnassigned>::Send({.Type = UISlotType::Character, .Slot = 0, .Owner = "PlayerAvatar"});
    EXPECT_TRUE(Screen->Ally(0).UnassignedSlotRect().Visible());
    EXPECT_EQ(Screen->Ally(0).UnassignedSlotText().Data()._text, "Add an Ally");
    for (const std::int32_t abilitySlot : {0, 1})
    {
        const auto* widget = Screen->AllyAbilities(0)[abilitySlot];
        SCOPED_TRACE(abilitySlot);
        EXPECT_TRUE(widget->UnassignedSlotRect().Visible());
        EXPECT_EQ(widget->UnassignedSlotText().Data()._text, "Add A New Ability");
    }
    EXPECT_FALSE(Screen->AllyAbilities(1).PlayerAbilitySubController->UnassignedSlotRect().Visible())
        << "the other ally slot's widgets belong to another owner (Bolt)";

    // No edit was requested before this click, so the entry found in Configured must come from the
    // emptied slot's own button.
    Screen->Ally(0).PressButton().Data()._actionClick();
    ASSERT_FALSE(Configured.empty());
    EXPECT_EQ(Configured.back().Slot, 0) << "the empty slot's press opens the picker for it";
}

// UseLoadout is the flag sent when recommendations are switched off, and Redrawn is whether the
// saved heroes must then appear.
struct RecommendationOffCase
{
    const char* Name;
    bool UseLoadout;
    bool Redrawn;
};
class RecommendationOff : public CombatViewLoadout, public testing::WithParamInterface<RecommendationOffCase>
{
};
TEST_P(RecommendationOff, RedrawsTheSavedLoadoutOnlyWhenTold)
{
    SaveLoadout({{0, "Ace"}, {1, "Cyd"}});
    StaticCh<EvtStartCombatCharacterSelect>::Send({});
    // Sent with UseLoadout set, yet nothing is redrawn: the flag takes effect when switching off,
    // not when switching on.
    StaticCh<EvtRecommendationToggled>::Send({.Status = true, .UseLoadout = true});
    EXPECT_TRUE(Screen->UseRecommended());
    EXPECT_EQ(DataUpdates, 0) << "switching on redraws nothing here";
    // Read after switching on, so the comparison below isolates what switching off does.
    const std::string before = Screen->Ally(0).Id();
    StaticCh<EvtRecommendationToggled>::Send({.Status = false, .UseLoadout = GetParam().UseLoadout});
    EXPECT_FALSE(Screen->UseRecommended());
    if (GetParam().Redrawn)
    {
        EXPECT_EQ(Screen->Ally(0).Id(), "Ace");
        EXPECT_EQ(Screen->Ally(1).Id(), "Cyd");
        // Two slots are drawn but the data is announced once, for the loadout as a whole.
        EXPECT_EQ(DataUpdates, 1);
    }
    else
    {
        // Without the flag the widgets keep their content and nothing is announced.
        EXPECT_EQ(Screen->Ally(0).Id(), before);
        EXPECT_EQ(DataUpdates, 0);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, RecommendationOff,
                         testing::Values(RecommendationOffCase{"UseTheLoadout", true, true},
                                         RecommendationOffCase{"WaitForTheServer", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatViewLoadout, TheCombatStatsViewShowsOnlyTheAbilitiesExpandedUntilTheBackButton)
{
    EXPECT_FALSE(Screen->CombatStatsButton().Visible()) << "nothing in the client shows the stats button";
    EXPECT_FALSE(Screen->FullLoadoutParent().Visible());
    // The action is called directly, so the view can be opened although its button is hidden.
    Screen->CombatStatsButton().Data()._actionClick();
    EXPECT_EQ(Screen->HeaderText().Data()._text, "Combat Stats");
    EXPECT_TRUE(Screen->FullLoadoutParent().Visible());
    // Covers both ally slots with two abilities each: the two hero widgets are hidden, and all
    // four ability widgets are visible and expanded.
    for (int k = 0; k < 2; ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_FALSE(Screen->Ally(k).ParentRect().Visible());
        for (const std::int32_t abilitySlot : {0, 1})
        {
            const auto* widget = Screen->AllyAbilities(k)[abilitySlot];
            EXPECT_TRUE(widget->ParentRect().Visible());
            EXPECT_TRUE(widget->UseExpanded());
        }
    }
    Screen->FullLoadoutBackButton().Data()._actionClick();
    EXPECT_FALSE(Screen->FullLoadoutParent().Visible());
}

// ScreenId is the id carried by the closing event, and Flushed tells whether the preferences must
// be written out for it.
struct ClosedScreenCase
{
    const char* Name;
    const char* ScreenId;
    bool Flushed;
};
class ClosedScreen : public CombatViewLoadout, public testing::WithParamInterface<ClosedScreenCase>
{
};
TEST_P(ClosedScreen, FlushesThePreferencesOnlyForCharacterSelect)
{
    // A runtime of the test's own, declared before the swap so that it outlives it.
    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    const auto slot = Ruvadi::Core::Singleton<Engine::Runtime>::Temp(runtime);
    // An unsaved value makes the preferences dirty. That flag is how the test sees a flush: after
    // "combatcharacterselect" closes it must be false, and after "map" or "combatvisuals" it must
    // still be true.
    runtime.Prefs().SetInt("Recommended", 0);
    ASSERT_TRUE(runtime.Prefs().IsDirty());
    StaticCh<UI::Framework::EvtScreenClosed>::Send({.ScreenId = GetParam().ScreenId});
    EXPECT_EQ(runtime.Prefs().IsDirty(), !GetParam().Flushed);
}
INSTANTIATE_TEST_SUITE_P(Cases, ClosedScreen,
                         testing::Values(ClosedScreenCase{"CharacterSelect", "combatcharacterselect", true},
                                         ClosedScreenCase{"TheMap", "map", false},
                                         ClosedScreenCase{"TheCombatScreen", "combatvisuals", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Combat::Presentation
