// The heroic choice screen: the overview (likes, options, rewards of every option), each option's affordability
// and cost boxes, go into the cinematic with the choice it reports, the resolve's two answers, back from each state,
// the kill switch at the start, and the rows and boxes of a second heroic choice with more options than the first.

#include "activities/heroicchoice/HeroicChoiceController.h"

#include "activities/ActivityRoad.h"
#include "activities/api/EvtHeroicChoiceCancelled.h"
#include "activities/api/IHeroicChoiceManager.h"
#include "activities/heroicchoice/HeroicChoiceCostSubController.h"
#include "activities/heroicchoice/HeroicChoiceOptionSubController.h"
#include "activities/tests/ActivitiesTestKit.h"
#include "cinematics/HeroicChoiceCutsceneContext.h"
#include "cinematics/api/CinematicEvents.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "core/StaticCh.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/heroes/HeroicChoice.msg.h"
#include "protocol/heroes/HeroicChoiceOption.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "state/rules/GmtStore.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/text/TextManager.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Activities::HeroicChoice
{
namespace
{

using Map::Screens::Testing::Click;
using Band = Map::MapEntityInteractionState;
using Cost = HeroicChoiceOptionSubController::CostState;
using testing::ElementsAre;
using testing::IsEmpty;

// Two different values, so a test can tell from a cost box's background alone which of the two
// colours the controller picked. The fixture puts them into the stage's colours before the
// controller is made.
constexpr Engine::Color kEnabled(0, 0, 0, 1);
constexpr Engine::Color kDisabled(0.5F, 0.5F, 0.5F, 1);

// Keeps each resolve; the test answers it.
class HeldResolves final : public IHeroicChoiceManager
{
public:
    // One call as it arrived, with both callbacks kept. A test can look at the state between the
    // request and its answer, and choose the answer by calling OnSuccess or OnFailure.
    struct Resolve
    {
        std::string EncounterId;
        std::uint32_t Choice;
        Success OnSuccess;
        Failure OnFailure;
    };
    std::vector<Resolve> Resolves;

    void ResolveEncounter(std::string_view encounterId, const Protos::Common::EncounterSource&, std::uint32_t choice,
                          Success onSuccess, Failure onFailure) override
    {
        // The id is copied into a string because the view need not outlive the call, while a test
        // reads it much later.
        Resolves.push_back({std::string(encounterId), choice, std::move(onSuccess), std::move(onFailure)});
    }
};

struct Sent
{
    int Stops = 0;
    int Cancelled = 0;
    int ChoicesCancelled = 0;
    std::vector<Combat::Presentation::EvtEncounterResolved> Resolved;
    // Declared after the counters, so they are initialised before a handler can touch them, and
    // destroyed before them, so no event reaches a dead counter. The handlers capture this, so a
    // Sent has to stay where it was made.
    Core::ChList Subscriptions = [this]
    {
        auto list = Core::StaticCh<Map::EntityStopInteraction>::Subscribe([this](const auto&) { ++Stops; });
        list.Move(Core::StaticCh<EvtHeroicChoiceCancelled>::Subscribe([this](const auto&) { ++Cancelled; }));
        list.Move(
            Core::StaticCh<Cinematics::EvtChoicesCancelled>::Subscribe([this](const auto&) { ++ChoicesCancelled; }));
        // Keeps the whole event rather than a count, because the success test looks into its
        // encounter type and its reward.
        list.Move(Core::StaticCh<Combat::Presentation::EvtEncounterResolved>::Subscribe(
            [this](const auto& resolved) { Resolved.push_back(resolved); }));
        return list;
    }();
};

// The heroic choice screen with its services replaced by doubles. The constructor fills the
// encounters, the spawns and the templates; a test then meets an entity, presses the controller's
// elements and ends the cinematic by hand. Whatever the controller sends out ends up in Events,
// Manager, Road, Parts or Played.
class HeroicChoiceScreen : public testing::Test
{
protected:
    HeroicChoiceScreen()
    {
        Stage.Ui.Colours.CostBoxEnabled = kEnabled;
        Stage.Ui.Colours.CostBoxDisabled = kDisabled;
        // The one item the vault refuses. Credits is not listed, so a cost box of Credits alone is
        // affordable and one with any Gems is not.
        Vault.Unaffordable = {"Gems"};
        for (const auto& [encounter, choice] : std::map<std::string, std::string>{{"ENC_choice-38", "choice-38"},
                                                                                  {"ENC_two", "two"},
                                                                                  {"ENC_five", "five"},
                                                                                  {"ENC_none", "none"},
                                                                                  {"ENC_range", "range"}})
        {
            Encounters.Choices[encounter] = choice;
            Protos::EncounterSpawnProto spawn;
            // Cuts off "ENC_", so "ENC_two" gives the spawn id "two". Meet puts the same prefix
            // back, which is why the encounter ids here must keep this form.
            spawn.Id = encounter.substr(4);
            spawn.RefEncEncounterId = encounter;
            World.Plugin.Stream.Put(spawn.Id, spawn);
        }
        // An encounter that exists but names a combat instead of a heroic choice. Its spawn is
        // added only by the test that uses it.
        Encounters.Combats = {"ENC_fight"};

        Map::Entities::Testing::Templates templates;
        const auto costBox = [&templates](const std::string& name, std::vector<std::pair<std::string, int>> items)
        {
            auto& box = templates.Add<Protos::Gmt::CostBoxProto>(name).MutableCostBox();
            for (const auto& [item, count] : items)
            {
                auto& cost = box.Items.emplace_back();
                cost.RefViItem = item;
                cost.Count = count;
            }
        };
        costBox("Pay", {{"Credits", 25}});
        // Only the middle item is refused, so the test can tell the colour of a single box from
        // the state of the whole option.
        costBox("TooDear", {{"Credits", 5}, {"Gems", 3}, {"Credits", 1}});
        // More items than an option has boxes, with the refused one last. The option can only come
        // out unaffordable if the items without a box are checked too.
        costBox("Six", {{"Credits", 1}, {"Credits", 1}, {"Credits", 1}, {"Credits", 1}, {"Credits", 1}, {"Gems", 1}});
        auto& reward = templates.Add<Protos::Gmt::RewardBoxProto>("Medal").MutableRewardBox();
        reward.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "Medal";
        auto& potions = templates.Add<Protos::Gmt::RewardBoxProto>("Potions").MutableRewardBox();
        potions.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = "FixturePotion";
        // A box inside a box: Potions yields its own potion and then the medal of the nested box,
        // two reward rows in all.
        potions.Items.emplace_back().MutableNestedBox().RefRbBoxId = "Medal";
        const auto option = [&templates](const std::string& name, const std::string& cost, const std::string& box)
        {
            auto& made = templates.Add<Gmt::HeroicChoiceOptionProto>(name).MutableHeroicChoiceOption();
            made.RefCbpCostBox = cost;
            made.RefRbRewardBox = box;
            // The same minimum and maximum make the resolved likes predictable: 90 on every run.
            made.LikesCountResolvedMin = 90;
            made.LikesCountResolvedMax = 90;
        };
        // An empty cost reference is what makes an option free.
        option("Free", "", "Medal");
        option("Paid", "Pay", "Potions");
        option("Dear", "TooDear", "Medal");
        // No template has the name "NoSuchBox", so this option covers a reward box that can't be
        // found.
        option("Sixfold", "Six", "NoSuchBox");
        const auto choice = [&templates](const std::string& name, std::vector<std::string> options, unsigned likes,
                                         std::optional<unsigned> likesMax = std::nullopt)
        {
            auto& made = templates.Add<Gmt::HeroicChoiceProto>(name).MutableHeroicChoice();
            made.RefHcoChoices = std::move(options);
            made.LikesCountMin = likes;
            // Without an explicit maximum the range is a single number, so the likes don't depend
            // on the draw. Only "range" passes a maximum of its own.
            made.LikesCountMax = likesMax.value_or(likes);
            made.U3DRefCinematic = "cine_choice";
            made.Category = Gmt::HeroicChoiceCategory::EMERGENCY;
        };
        choice("choice-38", {"Free", "Paid", "Dear"}, 7);
        choice("two", {"Free", "Paid"}, 7);
        // One option more than the screen has rows. "Free" comes twice, so the fifth option has a
        // reward although no row shows it.
        choice("five", {"Free", "Paid", "Dear", "Sixfold", "Free"}, 3);
        choice("none", {}, 0);
        choice("range", {"Free"}, 10, 11);
        templates.Into(Store);
        // Made last, when the swaps are in place and the store is filled. The callback only
        // records the arguments, so a cinematic counts as playing until EndCinematic calls its
        // OnFinished.
        Controller = std::make_unique<HeroicChoiceController>([this](Cinematics::PlayCinematicArgs args)
                                                              { Played.push_back(std::move(args)); });
    }

    // The map's road: the tap reaches the map screen first, which starts the encounter, then this screen's gate.
    static void Meet(const std::string& entity, Band band = Band::NEAR)
    {
        Protos::Common::EncounterSource source;
        source.MutableSpawn().SpawnId = entity;
        // Names the encounter that the spawn in the stream refers to: "two" gives "ENC_two", the
        // RefEncEncounterId set in the constructor.
        Core::StaticCh<EvtTriggerHeroicChoice>::Send(EvtTriggerHeroicChoice{"ENC_" + entity, source});
        Protos::Gmt::MapEntityThresholdSettings settings;
        // The band decides whether Go works. NEAR is the default; the test of the move-closer
        // notice passes MID_1.
        settings.MapEntityInteractionState = band;
        Core::StaticCh<Map::EntityInteraction>::Send(
            Map::EntityInteraction(entity, Map::MapEntityKind::EncounterSpawn, settings, {}, false, {}, true));
    }
    // Go, then the option's button inside the cinematic.
    void Choose(int option)
    {
        Click(Controller->GoButton());
        // Ends this helper only; the failure is recorded, but the calling test goes on.
        ASSERT_FALSE(Played.empty());
        // The result of the press is not checked, so a test can also press an option that refuses
        // it.
        Click(Controller->Option(option).ChoiceButton());
    }
    void EndCinematic()
    {
        ASSERT_FALSE(Played.empty());
        // Ends the latest cinematic, as the player would when it is over. The tests look for the
        // resolve only after this call, not right after the option was pressed.
        Played.back().OnFinished();
    }
    [[nodiscard]] std::vector<std::string> OptionStates() const
    {
        std::vector<std::string> states;
        // Goes through every row, not just those of the current choice, so the list has
        // kMaxOptions entries and a row left over from an earlier choice shows up. For an
        // invisible row "hidden" replaces the state.
        for (int i = 0; i < HeroicChoiceController::kMaxOptions; ++i)
            states.push_back(Controller->Option(i).Visible()
                                 ? std::string(HeroicChoiceOptionSubController::Name(Controller->Option(i).State()))
                                 : "hidden");
        return states;
    }
    [[nodiscard]] std::vector<bool> CostBoxesShown(int option) const
    {
        std::vector<bool> shown;
        // Reads only the background's visibility, which stands for the whole box here.
        for (int j = 0; j < HeroicChoiceOptionSubController::kMaxCostBoxes; ++j)
            shown.push_back(Controller->Option(option).CostBox(j)->Background().Visible());
        return shown;
    }

    // The order of the members from here on matters. Each Restore comes after the double it
    // installs, so the previous service is back before the double is destroyed. The controller
    // comes last and is destroyed first, while the elements and services it uses still exist.
    Map::Screens::Testing::ElementStage Stage;
    Map::Entities::Testing::Sources World;
    UI::Framework::Text::TextManager Texts;
    Core::Singleton<UI::Framework::ITextManager>::Restore TextsSwap =
        Core::Singleton<UI::Framework::ITextManager>::Temp(Texts);
    ::Ruvadi::State::Testing::FixedLevelPlayer Player;
    Core::Singleton<::Ruvadi::State::IPlayerManager>::Restore PlayerSwap =
        Core::Singleton<::Ruvadi::State::IPlayerManager>::Temp(Player);
    Map::Screens::Testing::StartedEncounters Started;
    Core::Singleton<Combat::Presentation::IEncounterManager>::Restore StartedSwap =
        Core::Singleton<Combat::Presentation::IEncounterManager>::Temp(Started);
    ::Ruvadi::State::Rules::GmtStore Store;
    Core::Singleton<::Ruvadi::State::IGmtManager>::Restore StoreSwap =
        Core::Singleton<::Ruvadi::State::IGmtManager>::Temp(Store);
    Testing::ChoiceEncounters Encounters;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore EncountersSwap =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(Encounters);
    Map::Screens::Testing::AffordingVault Vault;
    Core::Singleton<::Ruvadi::State::IVaultManager>::Restore VaultSwap =
        Core::Singleton<::Ruvadi::State::IVaultManager>::Temp(Vault);
    Map::Screens::Testing::RecordingParts Parts;
    Core::Singleton<UI::Screens::ISharedScreenParts>::Restore PartsSwap =
        Core::Singleton<UI::Screens::ISharedScreenParts>::Temp(Parts);
    HeldResolves Manager;
    Core::Singleton<IHeroicChoiceManager>::Restore ManagerSwap = Core::Singleton<IHeroicChoiceManager>::Temp(Manager);
    Testing::ActivityLines Road;
    Sent Events;
    // Declared before the controller, whose play callback writes into it.
    std::vector<Cinematics::PlayCinematicArgs> Played;
    std::unique_ptr<HeroicChoiceController> Controller;
};

TEST_F(HeroicChoiceScreen, TheOverviewShowsTheLikesTheOptionsAndTheRewardsOfEveryOption)
{
    Meet("choice-38");
    EXPECT_TRUE(Controller->ParentRect().Visible());
    EXPECT_EQ(Controller->LikesText().Data()._text, "7");
    EXPECT_EQ(Controller->CategoryText().Data()._text, "HeroicChoice.Category.EMERGENCY");
    // The match is exact: the overview's line comes first, then one line per option in index
    // order, and none for the unused fourth row.
    EXPECT_THAT(Road.Lines, ElementsAre("choice-38: overview, 3 options, likes 7", "choice-38: option 0 free",
                                        "choice-38: option 1 affordable", "choice-38: option 2 unaffordable"));
    EXPECT_THAT(OptionStates(), ElementsAre("free", "affordable", "unaffordable", "hidden"));
    // Free's medal, Paid's potion and the medal of its nested box, Dear's medal.
    std::vector<std::optional<std::string>> items;
    // Rewards are listed for every option, also for one the player can't afford, and a medal
    // offered by several options is not merged into one row.
    for (const auto& row : Parts.Made)
        items.push_back(row.VaultItem);
    EXPECT_THAT(items, ElementsAre("Medal", "FixturePotion", "Medal", "Medal"));
    // The number in the id runs on across the options: Dear's only medal is the fourth row in all,
    // so it gets 3 and not 0.
    EXPECT_EQ(Parts.Made[3].Id, "list_reward_preview.sub_3");
}

TEST_F(HeroicChoiceScreen, LikesOfSevenToSevenShowSevenEveryTime)
{
    for (int i = 0; i < 5; ++i)
    {
        Meet("choice-38");
        EXPECT_EQ(Controller->LikesText().Data()._text, "7");
        // Closes the overview, so the next Meet opens it from the start and draws the likes again.
        Click(Controller->BackButton());
    }
}

TEST_F(HeroicChoiceScreen, LikesOfTenToElevenAreDrawnAnewEachTimeAndCutToAWholeNumber)
{
    std::map<std::string, int> shown;
    // The draw lies between 10 and 11 and is cut, not rounded: 10.9 shows "10", and only a draw of
    // exactly 11 shows "11". Rounding would give "11" about half the time, some 20 of the 40
    // rounds, and miss the limit of 30 below.
    for (int i = 0; i < 40; ++i)
    {
        Meet("range");
        ++shown[Controller->LikesText().Data()._text];
        Click(Controller->BackButton());
    }
    for (const auto& [text, times] : shown)
        EXPECT_TRUE(text == "10" || text == "11") << text << " shown " << times << " times";
    EXPECT_GT(shown["10"], 30) << "11 needs a draw of the interval's very end";
}

TEST_F(HeroicChoiceScreen, AThreeItemBoxWithOneUnaffordableDisablesTheOptionAndHidesTheFourthBox)
{
    Meet("choice-38");
    auto& dear = Controller->Option(2);
    // A single refused item is enough: both Credits items are affordable, only the 3 Gems are not.
    EXPECT_EQ(dear.State(), Cost::Unaffordable);
    EXPECT_TRUE(dear.DisabledBackground().Visible());
    EXPECT_FALSE(dear.Shine().Visible());
    EXPECT_FALSE(dear.ChoiceButton().Data()._isInteractable);
    EXPECT_THAT(CostBoxesShown(2), ElementsAre(true, true, true, false));
    // The colour is chosen per item. Box 0 asks for 5 Credits and keeps the enabled colour,
    // although the option as a whole is refused; box 1 asks for the Gems.
    EXPECT_EQ(dear.CostBox(0)->Background().Data()._color, kEnabled);
    EXPECT_EQ(dear.CostBox(1)->Background().Data()._color, kDisabled);
    // The text manager has no table, so the text shown is the key itself.
    EXPECT_EQ(dear.CostBox(1)->QuantityText().Data()._text, "UI.HeroicChoice.Option_cost_label");
    EXPECT_EQ(dear.CostBox(1)->Icon().Data()._imagePath, "reward image of Gems");

    // An option without a cost box is pressable and shows no cost.
    auto& free = Controller->Option(0);
    EXPECT_TRUE(free.ChoiceButton().Data()._isInteractable);
    EXPECT_FALSE(free.DisabledBackground().Visible());
    EXPECT_TRUE(free.Shine().Visible());
    EXPECT_THAT(CostBoxesShown(0), ElementsAre(false, false, false, false));
}

TEST_F(HeroicChoiceScreen, TwoOptionsHideTheOtherTwoAndOptionOneSendsIndexOne)
{
    Meet("two");
    EXPECT_THAT(OptionStates(), ElementsAre("free", "affordable", "hidden", "hidden"));
    Choose(1);
    EndCinematic();
    ASSERT_EQ(Manager.Resolves.size(), 1U);
    EXPECT_EQ(Manager.Resolves[0].EncounterId, "ENC_two");
    // The index counts from zero in the choice's own list of options, so 1 is "Paid".
    EXPECT_EQ(Manager.Resolves[0].Choice, 1U);
}

TEST_F(HeroicChoiceScreen, FiveOptionsSetUpTheFirstFourAndTheFifthCostItemCountsTowardAffordability)
{
    // The rewards cover all five options, not just the four with a row: 1 from Free, 2 from Paid,
    // 1 from Dear, none from Sixfold and 1 from the second Free, which makes the 5 rows checked at
    // the end.
    Meet("five");
    EXPECT_THAT(OptionStates(), ElementsAre("free", "affordable", "unaffordable", "unaffordable"));
    // Six cost items: four boxes shown; the unaffordable sixth is not shown but refuses the option.
    EXPECT_THAT(CostBoxesShown(3), ElementsAre(true, true, true, true));
    // The first five items are affordable Credits, so only the Gems in sixth place can have
    // disabled the button.
    EXPECT_FALSE(Controller->Option(3).ChoiceButton().Data()._isInteractable);
    // The option whose reward box is missing adds no rewards; the others still do.
    EXPECT_EQ(Parts.Made.size(), 5U);
}

TEST_F(HeroicChoiceScreen, ASecondHeroicChoiceWithMoreOptionsShowsTheRowsAndBoxesTheFirstHid)
{
    // Hides rows 2 and 3. The next choice needs both, so a controller that only ever hides rows
    // would fail here.
    Meet("two");
    Click(Controller->BackButton());
    Meet("five");
    EXPECT_THAT(OptionStates(), ElementsAre("free", "affordable", "unaffordable", "unaffordable"));
    Click(Controller->BackButton());
    Meet("choice-38");
    // Now the other way round: the fourth row, just shown, has to disappear again for a choice of
    // three options.
    EXPECT_THAT(OptionStates(), ElementsAre("free", "affordable", "unaffordable", "hidden"));
    EXPECT_THAT(CostBoxesShown(2), ElementsAre(true, true, true, false));
}

TEST_F(HeroicChoiceScreen, GoPlaysTheChoiceCinematicWithTheHeroicChoiceInItsContext)
{
    Meet("choice-38");
    Click(Controller->GoButton());
    ASSERT_EQ(Played.size(), 1U);
    EXPECT_EQ(Played[0].CinematicId, "cine_choice");
    EXPECT_FALSE(Played[0].ShowLoadingScreen);
    EXPECT_FALSE(Played[0].LoadEnvironmentScene);
    // The context is held through its base type; the cast gives null for any other kind of
    // context, and the assertion below then stops the test before it is used.
    const auto* context = dynamic_cast<const Cinematics::HeroicChoiceCutsceneContext*>(Played[0].Context.get());
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->HeroicChoiceProto(), nullptr);
    EXPECT_EQ(context->HeroicChoiceProto()->RefHcoChoices.size(), 3U);
    // The overview makes way for the cinematic. It comes back if the player backs out of the
    // choice, as the test of the back button shows.
    EXPECT_FALSE(Controller->ParentRect().Visible());
    // A second press while it plays starts nothing more.
    Click(Controller->GoButton());
    EXPECT_EQ(Played.size(), 1U);
}

TEST_F(HeroicChoiceScreen, GoWhileNotNearPlaysNothing)
{
    // The overview may open at this distance; it is Go that asks for NEAR.
    Meet("choice-38", Band::MID_1);
    Click(Controller->GoButton());
    EXPECT_TRUE(Played.empty());
    EXPECT_EQ(Stage.Notices.Shown.size(), 1U); // the move-closer notice
}

TEST_F(HeroicChoiceScreen, ASuccessfulResolveSendsTheResolvedEventAndLeavesTheEncounter)
{
    Meet("choice-38");
    Choose(1);
    EndCinematic();
    ASSERT_EQ(Manager.Resolves.size(), 1U);
    // The answer is made up by the test, so the single reward box counted below comes from here
    // and not from the templates.
    std::vector<Protos::Rpc::RewardBoxResultsProto> rewards(1);
    rewards[0].RefRbRewardBox = "Potions";
    Manager.Resolves[0].OnSuccess(rewards);

    ASSERT_EQ(Events.Resolved.size(), 1U);
    const auto& resolved = Events.Resolved[0];
    EXPECT_EQ(resolved.EncounterType, Protos::Gmt::EncounterProto::TypeOneofCase::RefHchHeroicChoice);
    ASSERT_NE(resolved.EncounterReward, nullptr);
    EXPECT_EQ(resolved.EncounterReward->DisplayType, UI::Framework::RewardDisplayType::HEROIC);
    EXPECT_EQ(resolved.EncounterReward->Success, Protos::Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    EXPECT_EQ(resolved.EncounterReward->Rewards.size(), 1U);
    // The encounter is left exactly once, through the same event that a failed resolve sends.
    EXPECT_EQ(Events.Stops, 1);
    EXPECT_FALSE(Controller->IsTracking());
    // The likes come from the chosen option's resolved range, 90 to 90, and no longer from the 7
    // of the overview.
    EXPECT_EQ(Controller->LikesResolvedText().Data()._text, "90");
    EXPECT_FALSE(Controller->HeadlineResolvedText().Visible());
    // Counts the boxes in the answer, not the items in them: "Potions" holds two rewards but is
    // one box.
    EXPECT_EQ(Road.Lines.back(), "choice-38: option 1 -> SUCCESS, 1 reward boxes");
}

TEST_F(HeroicChoiceScreen, AFailedResolveLeavesTheEncounterWithoutAResolvedEvent)
{
    Meet("choice-38");
    Choose(0);
    EndCinematic();
    ASSERT_EQ(Manager.Resolves.size(), 1U);
    // Takes the other callback. The player leaves the encounter just as after a success, but
    // nothing announces it as resolved.
    Manager.Resolves[0].OnFailure();
    EXPECT_TRUE(Events.Resolved.empty());
    EXPECT_EQ(Events.Stops, 1);
    EXPECT_FALSE(Controller->ParentRect().Visible());
    EXPECT_EQ(Road.Lines.back(), "choice-38: option 0 -> FAILED, 0 reward boxes");
}

TEST_F(HeroicChoiceScreen, ACinematicWithoutAChoiceResolvesNothing)
{
    Meet("choice-38");
    Click(Controller->GoButton());
    // The cinematic ends with no option pressed, so there is no index to send. The controller must
    // still clear its playing state, or it would go on treating the cinematic as running.
    EndCinematic();
    EXPECT_TRUE(Manager.Resolves.empty());
    EXPECT_TRUE(Events.Resolved.empty());
    EXPECT_FALSE(Controller->CinematicPlaying());
}

TEST_F(HeroicChoiceScreen, AnUnaffordableOptionPressedAnywayPicksNothing)
{
    Meet("choice-38");
    // Option 2 is "Dear", whose button is not interactable. The press must leave no choice behind
    // for the end of the cinematic to resolve.
    Choose(2);
    EndCinematic();
    EXPECT_TRUE(Manager.Resolves.empty());
}

TEST_F(HeroicChoiceScreen, BackClosesThePreviewThenTheOverviewAndDuringTheChoiceReturnsToTheOverview)
{
    Meet("choice-38");
    Click(Controller->RewardPreviewButton());
    EXPECT_TRUE(Controller->RewardPreviewRect().Visible());
    // The row was shown exactly once, although both the overview and the preview have been opened
    // by now.
    EXPECT_EQ(*Parts.Made[0].Shown, 1);
    Click(Controller->BackButton());
    EXPECT_FALSE(Controller->RewardPreviewRect().Visible());
    EXPECT_TRUE(Controller->ParentRect().Visible());
    // The first back only closes the preview; the player is still in the encounter.
    EXPECT_EQ(Events.Stops, 0);

    Choose(1);
    // Option 1 is already picked at this point, so the back has to drop the pick as well as call
    // off the choice.
    Click(Controller->BackButton()); // the choice is up
    EXPECT_EQ(Events.ChoicesCancelled, 1);
    EXPECT_TRUE(Controller->ParentRect().Visible());
    EndCinematic(); // the cinematic ends without a choice
    // Had the pick survived the back, the end of the cinematic would have sent option 1.
    EXPECT_TRUE(Manager.Resolves.empty());

    Click(Controller->BackButton());
    EXPECT_FALSE(Controller->ParentRect().Visible());
    // Only the back from the overview leaves the encounter, so of the three presses just one sent
    // a stop.
    EXPECT_EQ(Events.Stops, 1);
}

TEST_F(HeroicChoiceScreen, TheKillSwitchAtTheStartShowsNothingAndCancels)
{
    Testing::KillSwitchSettings settings(true);
    // Swapped in before Meet, because the switch is read when the encounter starts. A value of
    // true under "heroic_choice" turns the screen off. The swap is declared after the settings, so
    // it is undone before they are destroyed.
    auto swap = Core::Singleton<::Ruvadi::State::ISettingsManager>::Temp(settings);
    Meet("choice-38");
    EXPECT_FALSE(Controller->ParentRect().Visible());
    EXPECT_EQ(Events.Cancelled, 1);
    EXPECT_EQ(Events.Stops, 1);
    EXPECT_THAT(Road.Lines, IsEmpty());
    // Nothing was started, so Go has no choice whose cinematic it could play, even though the
    // entity was met at NEAR.
    Click(Controller->GoButton());
    EXPECT_TRUE(Played.empty());
}

TEST_F(HeroicChoiceScreen, OtherEntitiesAndEncountersChangeNothing)
{
    Protos::Gmt::MapEntityThresholdSettings near;
    near.MapEntityInteractionState = Band::NEAR;
    // A near, tapped entity of another kind: the controller has to pass over it by its kind.
    Core::StaticCh<Map::EntityInteraction>::Send(
        Map::EntityInteraction("base-50", Map::MapEntityKind::Poi, near, {}, false, {}, true));
    Protos::EncounterSpawnProto fight;
    fight.Id = "fight-1";
    fight.RefEncEncounterId = "ENC_fight";
    // With the spawn in the stream, its encounter can be looked up and turns out to be a combat.
    // The kind is the right one this time, so it can't be what tells the two apart.
    World.Plugin.Stream.Put("fight-1", fight);
    Core::StaticCh<Map::EntityInteraction>::Send(
        Map::EntityInteraction("fight-1", Map::MapEntityKind::EncounterSpawn, near, {}, false, {}, true));
    // Checked once after both events, so neither of them may have started tracking or opened the
    // overview.
    EXPECT_FALSE(Controller->IsTracking());
    EXPECT_FALSE(Controller->ParentRect().Visible());
}

} // namespace
} // namespace Ruvadi::Activities::HeroicChoice
