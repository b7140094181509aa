/*
 * Exercises the switch that chooses between the recommended heroes and the player's saved loadout.
 * Tests prepare the stored preference and the saved loadout first, then start the switch with
 * Configure or the scene event, since it reads both at that point. After that they press it or
 * send slot changes. Results are read from several records: the events heard, the lines in Road,
 * the requests in Rpc and the stored preference. Switching off writes the recommendation into the
 * loadout when that is empty, and presses are ignored until those requests are answered.
 */
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/encounters/CharacterDataCache.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/tests/LoadoutTestKit.h"
#include "combat/presentation/ui/CombatLoadoutRecommendationsScreenController.h"
#include "combat/presentation/ui/EvtRecommendationToggled.h"
#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{
namespace
{

using Ruvadi::Core::StaticCh;
using Controller = CombatLoadoutRecommendationsScreenController;

// The heroes (Cyd 7, Ace 5, Bolt 3) and the switch, its preferences in the engine runtime's memory-only store.
class RecommendationsTest : public LoadoutWorld
{
protected:
    // What the overview and the fight heard since the last call, as text.
    std::vector<std::string> Take()
    {
        auto heard = std::move(Heard);
        // A moved-from vector is valid but its content is unspecified, so it is cleared
        // explicitly.
        Heard.clear();
        return heard;
    }

    void Accept(const LoadoutAnswer& answer) { Answer(answer, false); }

    // Must stay above Runtime, whose initialiser uses it.
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime Runtime{Clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Ruvadi::Core::Singleton<Engine::Runtime>::Restore RuntimeSwap =
        Ruvadi::Core::Singleton<Engine::Runtime>::Temp(Runtime);
    std::vector<std::string> Heard;
    // Filled by a lambda that runs on the spot. It stands after Heard, so the list exists before a
    // handler can write to it and outlives the subscriptions.
    Ruvadi::Core::ChList Subscriptions = [this]
    {
        Ruvadi::Core::ChList list = StaticCh<EvtUpdateSlot>::Subscribe(
            [this](const EvtUpdateSlot& e)
            { Heard.push_back("slot " + std::to_string(e.Data->Slot) + " " + e.Data->Id); });
        // Move adds the subscription to the one list, which keeps the three of them for as long as
        // the fixture lives.
        list.Move(StaticCh<EvtUpdateSlotToUnassigned>::Subscribe(
            [this](const EvtUpdateSlotToUnassigned& e) { Heard.push_back("unassigned " + std::to_string(e.Slot)); }));
        list.Move(StaticCh<EvtRecommendationToggled>::Subscribe(
            [this](const EvtRecommendationToggled& e) {
                // Status false with UseLoadout false becomes "toggled off wait"; with UseLoadout
                // true it ends in "redraw".
                Heard.push_back(std::string("toggled ") + (e.Status ? "on" : "off") +
                                (e.UseLoadout ? " redraw" : " wait"));
            }));
        return list;
    }();
    RecordingRoad Road;
    RoadScope RoadSwap{Road};
    // The line-up the fight will use, as the combat visuals manager lends it while it runs.
    CharacterDataCache LineUp;
    Ruvadi::Core::Singleton<ICharacterDataCache>::Restore LineUpSwap =
        Ruvadi::Core::Singleton<ICharacterDataCache>::Temp(LineUp);
    // Declared last, so the runtime, road and line-up are swapped in before it is built, and it is
    // destroyed before they are taken away.
    Controller Switch;
};

TEST_F(RecommendationsTest, AFirstRunStartsOnAndShowsTheTwoHighestLevelHeroes)
{
    // The scene event alone starts the switch; Configure is not called here.
    StaticCh<EvtCombatCharacterSelectSceneLoaded>::Send({});
    EXPECT_TRUE(Switch.UseRecommended());
    EXPECT_EQ(Take(), (std::vector<std::string>{"slot 0 Cyd", "slot 1 Ace", "toggled on redraw"}));
    // The fallback of -1 tells a stored value from none, so this shows that the first run wrote
    // its default of on.
    EXPECT_EQ(Runtime.Prefs().GetInt("Recommended", -1), 1);
    EXPECT_EQ(Badges.Cleared, (std::vector<std::string>{"CHARACTER/Cyd", "CHARACTER/Ace"}));
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"recommended [Cyd, Ace]"}));
    // Three entries come back, and the heroes start at index 1: Cyd from slot 0 is at 1, Ace from
    // slot 1 at 2.
    const auto lineUp = CharacterDataHelper::GetAllCharacterData(false);
    ASSERT_EQ(lineUp.size(), 3u);
    // The entries are pointers, so both are checked before they are dereferenced.
    ASSERT_TRUE(lineUp[1] && lineUp[2]);
    EXPECT_EQ(lineUp[1]->Name(), "Cyd");
    EXPECT_EQ(lineUp[2]->Name(), "Ace");
    EXPECT_TRUE(Rpc.Requests.empty()) << "showing the recommendation sends nothing";
}

TEST_F(RecommendationsTest, TiesKeepRosterOrderAndAStoredOffStartsOff)
{
    // Raises Bolt from 3 to 7, level with Cyd, so sorting by level alone cannot order the two; Ace
    // follows with 5.
    Hold({HeroRecord("Bolt", 7)});
    EXPECT_EQ(Controller::GetSortedCharactersByLevel(), (std::vector<std::string>{"Bolt", "Cyd", "Ace"}));
    // Stored before Configure, which reads the preference; set later, it would not affect the
    // start.
    Runtime.Prefs().SetInt("Recommended", 0);
    SaveLoadout({{0, "Ace"}});
    Switch.Configure();
    EXPECT_FALSE(Switch.UseRecommended());
    // Starting off sends no slot events; the redraw flag alone announces that the saved loadout is
    // to be shown.
    EXPECT_EQ(Take(), (std::vector<std::string>{"toggled off redraw"}));
    EXPECT_EQ(Road.Lines, (std::vector<std::string>{"loadout [Ace, ]"}));
}

// Leaves the player with a single hero, so the recommendation has nothing for its second slot.
class OneHeroTest : public RecommendationsTest
{
protected:
    [[nodiscard]] std::vector<State::Testing::RuvadiInventoryItemProto> HeroRecords() const override
    {
        return {HeroRecord("Ace", 5)};
    }
};

TEST_F(OneHeroTest, WithOneUnlockedHeroTheSecondSlotIsUnassigned)
{
    Switch.Configure();
    EXPECT_EQ(Switch.RecommendedCharacters(), (std::vector<std::string>{"Ace"}));
    // The slot left over gets its own unassigned event, which clears whatever it showed before.
    EXPECT_EQ(Take(), (std::vector<std::string>{"slot 0 Ace", "unassigned 1", "toggled on redraw"}));
}

TEST_F(RecommendationsTest, SwitchingOffWithAFilledLoadoutSendsNothingAndRedraws)
{
    // One hero in either slot makes the loadout count as filled; here slot 0 stays free.
    SaveLoadout({{1, "Bolt"}});
    Switch.Configure();
    (void)Take();
    // Goes through the button's own action, so this also covers its link to the switch, which a
    // direct Toggle would not.
    Switch.RecommendedButton().Data()._actionClick();
    EXPECT_FALSE(Switch.UseRecommended());
    EXPECT_EQ(Take(), (std::vector<std::string>{"toggled off redraw"}));
    EXPECT_TRUE(Rpc.Requests.empty());
    EXPECT_EQ(Runtime.Prefs().GetInt("Recommended", -1), 0);
}

TEST_F(RecommendationsTest, SwitchingOffWithAnEmptyLoadoutWritesTheRecommendationAndIgnoresPressesMeanwhile)
{
    Switch.Configure();
    (void)Take();
    Rpc.NextReply.reset(); // the answers stay out
    Switch.Toggle();
    // No redraw yet: the loadout is still being written, so there is nothing new to show.
    EXPECT_EQ(Take(), (std::vector<std::string>{"toggled off wait"}));
    // One request for each recommended hero, Cyd and Ace; LoadoutChangeCalls counts those still
    // unanswered.
    EXPECT_EQ(Rpc.Requests.size(), 2u);
    EXPECT_EQ(Switch.LoadoutChangeCalls(), 2);
    // Had this press been accepted, the switch would be on again while its two writes were still
    // under way.
    Switch.Toggle();
    EXPECT_FALSE(Switch.UseRecommended()) << "a press while requests are pending does nothing";
    EXPECT_TRUE(Take().empty());
}

class RecommendationAnswers : public RecommendationsTest, public testing::WithParamInterface<LoadoutAnswer>
{
};

TEST_P(RecommendationAnswers, EveryAnswerReleasesTheSwitch)
{
    Switch.Configure();
    // The answer has to be arranged before Toggle, which sends the requests and gets their replies
    // at once; that is why the count is already back at 0 below.
    Accept(GetParam());
    Switch.Toggle();
    EXPECT_EQ(Rpc.Requests.size(), 2u);
    // A refusal or a failed transport has to lower the count just as success does, or the switch
    // would stay blocked for good.
    EXPECT_EQ(Switch.LoadoutChangeCalls(), 0) << GetParam().Name;
    Switch.Toggle();
    EXPECT_TRUE(Switch.UseRecommended()) << "the switch answers again";
}

// The last answer has no status at all, which stands for a request that failed on the way. The
// names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Answers, RecommendationAnswers,
                         testing::Values(LoadoutAnswer{"Success", Protos::StatusCode::SUCCESS},
                                         LoadoutAnswer{"Refused", Protos::StatusCode::ERR},
                                         LoadoutAnswer{"TransportFailure", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RecommendationsTest, AHeroPickedByHandSwitchesOffAndIsKeptWhenTheSwitchGoesOffLater)
{
    Switch.Configure();
    (void)Take();
    // The player picks Bolt for slot 0 while the recommendation is shown: the switch goes off, the pick stands.
    StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Character, "PlayerAvatar", "Bolt", 0});
    EXPECT_FALSE(Switch.UseRecommended());
    // CurrentCharacters is the saved loadout, kept apart from RecommendedCharacters, so the
    // recommendation on show does not hide the pick.
    EXPECT_EQ(Switch.CurrentCharacters()[0], "Bolt");
    EXPECT_EQ(Take(), (std::vector<std::string>{"toggled off redraw"}));
    // On again, then off: the saved loadout holds Bolt now, so nothing is written over it.
    Switch.Toggle();
    // The round trip ends on the saved line-up: the last road line names Bolt, not the recommended
    // Cyd and Ace.
    Switch.Toggle();
    EXPECT_TRUE(Rpc.Requests.empty());
    EXPECT_EQ(Road.Lines.back(), "loadout [Bolt, ]");
}

TEST_F(RecommendationsTest, OtherLoadoutsLeaveTheSavedOneAlone)
{
    Switch.Configure();
    Switch.Toggle(); // off; the empty loadout sends the recommendation, answered successfully by no one
    // An ability belongs to a hero, here Ace, and has no place in the array of heroes even though
    // its slot number, 0, would fit.
    StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Ability, "Ace", "Strike", 0});
    // Slot 5 lies beyond the two-entry array, so the change is ignored instead of being used as an
    // index.
    StaticCh<EvtUpdateLoadoutSlot>::Send({UISlotType::Character, "PlayerAvatar", "Ace", 5});
    EXPECT_EQ(Switch.CurrentCharacters(), (std::array<std::string, 2>{"", ""}));
}

TEST_F(RecommendationsTest, EveryChangeOfTheSwitchAnimatesItAndIsStored)
{
    // The animator element holds the hash of its parameter's name, not the name, so the check
    // compares hashes.
    const int on = Engine::Animator::StringToHash("On");
    SaveLoadout({{0, "Bolt"}}); // a saved hero: switching off sends nothing
    Switch.Configure();
    // Each pass checks the current state and then presses the button for the next one, so the
    // first pass covers the start-up state before any press.
    for (const bool expected : {true, false, true})
    {
        SCOPED_TRACE(expected);
        EXPECT_EQ(Switch.UseRecommended(), expected);
        const auto animated = Switch.RecommendedAnimator().GetData();
        EXPECT_EQ(animated._animatorParamHash, on);
        EXPECT_EQ(animated._paramBoolValue, expected);
        EXPECT_EQ(Runtime.Prefs().GetInt("Recommended", -1), expected ? 1 : 0);
        Switch.RecommendedButton().Data()._actionClick();
    }
}

struct SlotChangeCase
{
    // Becomes the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores.
    const char* Name;
    EvtUpdateLoadoutSlot Change;
};
class SlotChangeWhileOn : public RecommendationsTest, public testing::WithParamInterface<SlotChangeCase>
{
};
TEST_P(SlotChangeWhileOn, SwitchesTheRecommendationOff)
{
    // With Bolt saved, switching off has nothing to write, which keeps the event list down to one
    // redraw and the request list empty.
    SaveLoadout({{0, "Bolt"}});
    Switch.Configure();
    ASSERT_TRUE(Switch.UseRecommended());
    (void)Take();
    StaticCh<EvtUpdateLoadoutSlot>::Send(GetParam().Change);
    EXPECT_FALSE(Switch.UseRecommended());
    EXPECT_EQ(Take(), (std::vector<std::string>{"toggled off redraw"}));
    EXPECT_TRUE(Rpc.Requests.empty()) << "the saved loadout holds a hero: nothing is written";
}
// The three changes differ in kind and owner: a hero for the player's slot 1, an ability of Ace,
// and a hero in a slot owned by Cyd. Turning the recommendation off depends on neither.
INSTANTIATE_TEST_SUITE_P(Cases, SlotChangeWhileOn,
                         testing::Values(SlotChangeCase{"AHero", {UISlotType::Character, "PlayerAvatar", "Ace", 1}},
                                         SlotChangeCase{"AnAbility", {UISlotType::Ability, "Ace", "Strike", 0}},
                                         SlotChangeCase{"AnotherOwnersHero", {UISlotType::Character, "Cyd", "Ace", 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Combat::Presentation::Testing
