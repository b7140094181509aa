// The reality select over its elements: which reality it selects on opening, the list and its arrows, the factions,
// the switch cost and the energy texts recomputed on each selection and on each rift-energy change, the go button
// between the reality the player is in and another one, the switch with its banner, and the ways it closes.

#include "activities/altrealities/AltRealitiesSelectController.h"

#include "activities/altrealities/AltRealitiesRealitySubController.h"
#include "activities/api/EvtRealitySelectClosed.h"
#include "activities/api/EvtRealitySelectOpened.h"
#include "activities/api/MapActivityEvents.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Activities::AltRealities
{
namespace
{

namespace F = UI::Framework;
namespace GmtProtos = Protos::Gmt;
using Protos::Inventory::RuvadiInventoryItemProto;
using State::Testing::Entry;
using State::Testing::Envelope;
using testing::ElementsAre;
using UI::Screens::Testing::Click;
using UI::Screens::Testing::Tokens;
using FactionRole = Gmt::FactionProto::Types::FactionRole;

// The realities manager as the overlay meets it: a list the test sets, the player's reality, and each switch kept
// for the test to answer.
class FakeRealities final : public State::IAltRealitiesManager
{
public:
    // One recorded SwitchReality call. The callbacks are stored and not run, so a test decides
    // when the switch is answered, or leaves it unanswered.
    struct Switch
    {
        std::string Target;
        Callback OnSuccess;
        Callback OnFailure;
    };
    [[nodiscard]] std::string CurrentRealityId() const override { return Current; }
    // The list goes out by value, so an edit to Available reaches the overlay only when it asks
    // again. Tests that change the list therefore call Open() afterwards.
    [[nodiscard]] RealityData AvailableRealityData() const override { return Available; }
    void SwitchReality(std::string_view target, Callback onSuccess, Callback onFailure) override
    {
        // The target is a view, so it is copied into a string that outlives the call. The test
        // reads it later.
        Switches.push_back({std::string(target), std::move(onSuccess), std::move(onFailure)});
    }
    // Appends without looking for duplicates, so the order of the Add calls is the order of the
    // list indexes the tests pass to OnInteraction. The cost box and factions are named without
    // the "CBP_" and "FAC_" prefixes that the template ids carry.
    void Add(const std::string& id, std::string costBox, std::vector<std::string> factions)
    {
        GmtProtos::AltRealityProto reality;
        reality.RefCbpCostToSwitch = std::move(costBox);
        reality.RefFacFaction = std::move(factions);
        Available.emplace_back(id, std::move(reality));
    }

    std::string Current;
    RealityData Available;
    std::vector<Switch> Switches;
};

// Only IsRunningExperience matters here: a test flips Running to hold back the back key. The
// remaining overrides do nothing or return an empty value.
class Queues final : public Progression::IPlayerExperienceQueueManager
{
public:
    void FindAndRunFirstExperience() override {}
    void StartExperience(std::string, std::function<void()>) override {}
    [[nodiscard]] bool IsRunningExperience() const override { return Running; }
    [[nodiscard]] ActiveQueue GetActivePlayerExperienceQueue() const override { return {}; }
    void DbgCompleteCurrentStep() override {}
    bool Running = false;
};

std::shared_ptr<F::UIScreenData> Screen(std::string id, F::UIScreenData::ContextMap context)
{
    return std::make_shared<F::UIScreenData>(std::move(id), std::move(context), true, std::nullopt, false,
                                             std::string());
}

// The items are a list of pairs and not a map, because their order and repeats matter: the cost is
// read from the last matching item, and "ToEcho" names the same currency twice.
GmtProtos::RuvadiGMTProto CostBox(const std::string& id, std::vector<std::pair<std::string, int>> items)
{
    return Envelope("CBP_" + id,
                    [&](GmtProtos::RuvadiGMTProto& e)
                    {
                        auto& box = e.MutableCostBox();
                        for (const auto& [item, count] : items)
                        {
                            auto& cost = box.Items.emplace_back();
                            cost.RefViItem = item;
                            cost.Count = count;
                        }
                    });
}

// The id doubles as the faction's Name, so one word checks both the shown text ("Wardens") and the
// picture built from the id ("UI_Icon_Wardens_Faction"). The color is 0xRRGGBB.
GmtProtos::RuvadiGMTProto Faction(const std::string& id, FactionRole role, int color)
{
    return Envelope("FAC_" + id,
                    [&](GmtProtos::RuvadiGMTProto& e)
                    {
                        auto& faction = e.MutableFaction();
                        faction.Name = id;
                        faction.FactionRole = role;
                        faction.Color = color;
                    });
}

// The fixture swaps fakes in for the two singletons and drives the controller through events and
// control interactions. Member order matters: the stages, fakes and singleton swaps are declared
// before Select, so they are in place when the controller is constructed and still alive when it
// is destroyed. Keep new fakes above Select.
class AltRealitiesSelectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // With these templates the energy cap is 100, Prime costs nothing, Mirror costs 50 and
        // Echo costs 20, the last of its two rift-energy items.
        Templates = {Envelope("VI_Currency_RiftEnergy",
                              [](GmtProtos::RuvadiGMTProto& e) { e.MutableVaultItem().MaxCount = 100; }),
                     CostBox("ToMirror", {{"Currency_RiftEnergy", 50}}),
                     CostBox("ToEcho", {{"Currency_RiftEnergy", 10}, {"Credits", 5}, {"Currency_RiftEnergy", 20}}),
                     CostBox("Free", {}),
                     Faction("Wardens", FactionRole::PFR_ALLY, 0x3399FF),
                     Faction("Umbra", FactionRole::PFR_ENEMY, 0x993366),
                     Faction("Shades", FactionRole::PFR_ENEMY, 0x112233)};
        Managers.SetTemplates(Templates);
        Realities.Current = "Prime";
        Realities.Add("Prime", "Free", {"Wardens", "Umbra"});
        Realities.Add("Mirror", "ToMirror", {"Wardens", "Umbra"});
        Realities.Add("Echo", "ToEcho", {"Wardens", "Shades"});
        // Starting at 30 puts the player between the two prices: enough for Echo at 20, too little
        // for Mirror at 50.
        Hold(30);
        // The counters see the events as any other listener would. The handlers write to Opened
        // and Closed, and m_events is declared after both, so it is destroyed before them.
        m_events = Core::StaticCh<EvtRealitySelectOpened>::Subscribe([this](const auto&) { ++Opened; });
        m_events.Move(Core::StaticCh<EvtRealitySelectClosed>::Subscribe([this](const auto&) { ++Closed; }));
    }
    // Sets the quantity and does not add to it: Hold(30) followed by Hold(60) leaves 60. It goes
    // through the manager stage as an inventory change, so the controller hears of it as an update
    // and needs no call of its own.
    void Hold(int quantity)
    {
        RuvadiInventoryItemProto item;
        item.MutablePlayerVaultItem().RefViId = "Currency_RiftEnergy";
        item.MutablePlayerVaultItem().Quantity = quantity;
        ASSERT_TRUE(Managers.Apply({Entry(item)}));
    }
    // Opens by event, the way the map asks for it, so the controller's subscription is tested too.
    // Calling it while the overlay is already open is allowed, and reads the list and the current
    // reality again.
    static void Open() { Core::StaticCh<EvtOpenRealitySelect>::Send({}); }

    std::vector<GmtProtos::RuvadiGMTProto> Templates; // the set SetUp installs
    // The animator reports the end of the closing.
    void Hidden() const
    {
        // No real animator runs here, so the closing never ends by itself. This fetches the
        // handler the controller registered and calls it. Until then a closing overlay still
        // counts as open; at() throws if no handler was registered.
        const auto data = Select->Animator().GetData();
        data.notificationDictionary->at(AltRealitiesSelectController::kHiddenNotification)(
            F::AnimatorUIControlNotification(AltRealitiesSelectController::kHiddenNotification, {}, {}));
    }
    // Empty until the controller first sets the animator's bool, then true for the opening and
    // false for the closing. It tells which animation was asked for, not whether it has finished.
    [[nodiscard]] std::optional<bool> Visible() const { return Select->Animator().GetData()._paramBoolValue; }
    [[nodiscard]] std::vector<std::string> Arrows() const
    {
        // An arrow counts as shown only when both its button and its picture are visible, so a
        // half-hidden arrow fails the check. Left is added before right, which fixes the order
        // ElementsAre expects.
        std::vector<std::string> shown;
        if (Select->LeftButton().Visible() && Select->LeftArrowImage().Visible())
            shown.emplace_back("left");
        if (Select->RightButton().Visible() && Select->RightArrowImage().Visible())
            shown.emplace_back("right");
        return shown;
    }

    State::Testing::ManagerStage Managers;
    UI::Screens::Testing::ScreenStage Screens;
    FakeRealities Realities;
    Core::Singleton<State::IAltRealitiesManager>::Restore RealitiesSwap =
        Core::Singleton<State::IAltRealitiesManager>::Temp(Realities);
    Queues Queue;
    Core::Singleton<Progression::IPlayerExperienceQueueManager>::Restore QueueSwap =
        Core::Singleton<Progression::IPlayerExperienceQueueManager>::Temp(Queue);
    std::unique_ptr<AltRealitiesSelectController> Select = std::make_unique<AltRealitiesSelectController>();
    int Opened = 0;
    int Closed = 0;

private:
    Core::ChList m_events;
};

TEST_F(AltRealitiesSelectTest, OpeningSelectsThePlayersRealityWithGoHeldOff)
{
    Open();
    EXPECT_TRUE(Select->IsOpen());
    EXPECT_EQ(Opened, 1);
    EXPECT_EQ(Visible(), true);
    EXPECT_TRUE(Select->MainRect().Visible());
    EXPECT_FALSE(Select->NewRealityRect().Visible());
    EXPECT_EQ(Select->SelectedRealityId(), "Prime");
    EXPECT_FALSE(Select->GoEnabled());
    EXPECT_FALSE(Select->GoImage().Visible());
    ASSERT_EQ(Select->Entries().size(), 3U);
    // Entry names count from zero, so the third entry ends in 2.
    EXPECT_EQ(Select->Entries()[2]->Id(), "reality_list.reality_sub_2");
    // The mark and the overlay follow different things: the mark stays on the player's own
    // reality, while the overlay covers the entries that are not selected. They agree here only
    // because opening selects the player's reality.
    EXPECT_TRUE(Select->Entries()[0]->CurrentMark().Visible());
    EXPECT_FALSE(Select->Entries()[1]->CurrentMark().Visible());
    EXPECT_FALSE(Select->Entries()[0]->Overlay().Visible());
    EXPECT_TRUE(Select->Entries()[1]->Overlay().Visible());
    EXPECT_EQ(Select->Entries()[1]->RealityImage().GetData()._imagePath, "UI_Icon_Mirror_Reality");
    EXPECT_EQ(Select->Preview().GetData()._imagePath, "UI_Preview_Prime_Reality");
    EXPECT_EQ(Select->RealityList().GetData()._count, 3);
    ASSERT_EQ(Screens.Triggers.Activated.size(), 1U);
    const auto& open = Screens.Triggers.Activated[0].ScreenOpenTrigger();
    EXPECT_EQ(open.RefSciScreenInfoId, "map");
    ASSERT_NE(open.Context->Data.Find("mapoverlay"), nullptr);
    EXPECT_EQ(open.Context->Data.Find("mapoverlay")->StringData(), "realities");
}

TEST_F(AltRealitiesSelectTest, SwipingToAnotherRealityRecomputesItsCostAndGo)
{
    Open();
    EXPECT_EQ(Select->Cost(), 0);
    // OnInteraction stands for the list reporting the index it snapped to, which is how a finished
    // swipe reaches the controller.
    Select->RealityList().OnInteraction(1);
    EXPECT_EQ(Select->SelectedRealityId(), "Mirror");
    EXPECT_EQ(Select->Cost(), 50) << "B's cost, not A's";
    EXPECT_THAT(Tokens(Select->ProgressText()), ElementsAre("n:30", "n:100"));
    EXPECT_THAT(Tokens(Select->CostText()), ElementsAre("n:30", "n:50"));
    EXPECT_EQ(Select->CostText().GetData()._text, "UI.Label.progress_format");
    // The bar measures the energy against the cost and not the cap: 30 / 50 = 0.6, where the cap
    // of 100 would give 0.3.
    EXPECT_FLOAT_EQ(Select->ProgressFill().GetData()._fillValue, 0.6F);
    EXPECT_TRUE(Select->GoImage().Visible());
    EXPECT_EQ(Select->GoImage().GetData()._color, Engine::Color(0.5F, 0.5F, 0.5F, 1.0F));
    EXPECT_FALSE(Select->GoEnabled()) << "30 of 50 does not pay for the switch";
    EXPECT_TRUE(Select->Entries()[0]->Overlay().Visible());
    EXPECT_FALSE(Select->Entries()[1]->Overlay().Visible());

    // Nothing is selected again here; the inventory change alone must refresh the go button, its
    // tint and the bar.
    Hold(60);
    EXPECT_EQ(Select->Owned(), 60);
    EXPECT_TRUE(Select->GoEnabled());
    EXPECT_EQ(Select->GoImage().GetData()._color, Engine::Color(1.0F, 1.0F, 1.0F, 1.0F));
    // 60 / 50 is 1.2, so the fill has to be clamped to 1.
    EXPECT_FLOAT_EQ(Select->ProgressFill().GetData()._fillValue, 1.0F) << "60 of 50 shows full";

    // Prime costs 0 and the player holds 60, so price cannot be what holds the button off.
    Select->RealityList().OnInteraction(0);
    EXPECT_FALSE(Select->GoEnabled()) << "the player's own reality is never a switch";
}

TEST_F(AltRealitiesSelectTest, AnEnergyChangeWhileClosedIsShownAtTheNextLook)
{
    Open();
    Select->RealityList().OnInteraction(1);
    Select->OnBackClicked();
    Hidden();
    // The overlay is fully closed by now, yet the controller still follows the inventory and keeps
    // Mirror as its selection, hence the cost of 50.
    Hold(55);
    EXPECT_EQ(Select->Owned(), 55);
    EXPECT_EQ(Select->Cost(), 50) << "the cost of the reality selected when it changed";
    Hold(70);
    RuvadiInventoryItemProto other;
    other.MutablePlayerVaultItem().RefViId = "Credits";
    other.MutablePlayerVaultItem().Quantity = 5;
    ASSERT_TRUE(Managers.Apply({Entry(other)}));
    EXPECT_EQ(Select->Owned(), 70) << "other vault items change nothing";
}

TEST_F(AltRealitiesSelectTest, TheSwitchCostIsTheLastRiftEnergyItemOfItsBox)
{
    // The last match wins: 10 then 20 gives 20, neither the first value nor the sum of 30. An item
    // matches when its id contains the currency's name, and a box without a match costs 0.
    struct Case
    {
        const char* Name;
        std::vector<std::pair<std::string, int>> Items;
        int Expected;
    };
    for (const auto& c : {Case{"TwoItems", {{"Currency_RiftEnergy", 10}, {"Currency_RiftEnergy", 20}}, 20},
                          Case{"SubstringCounts", {{"Big_Currency_RiftEnergy_Pack", 15}}, 15},
                          Case{"OtherItemsOnly", {{"Credits", 40}}, 0}, Case{"EmptyBox", {}, 0}})
    {
        Managers.SetTemplates({Envelope("VI_Currency_RiftEnergy",
                                        [](GmtProtos::RuvadiGMTProto& e) { e.MutableVaultItem().MaxCount = 100; }),
                               CostBox("Case", c.Items)});
        // Prime is added first so that it is the opening selection and the case under test sits at
        // index 1. The same controller serves every case, so a cost left over from the previous
        // one would show up here.
        Realities.Available.clear();
        Realities.Add("Prime", "", {});
        Realities.Add("Case", "Case", {});
        Open();
        Select->RealityList().OnInteraction(1);
        EXPECT_EQ(Select->GetRiftEnergyCost(), c.Expected) << c.Name;
    }
}

TEST_F(AltRealitiesSelectTest, ACostOfZeroIsPaidAndShowsAFullBar)
{
    Realities.Add("Free", "Free", {"Wardens", "Umbra"});
    Hold(0);
    Open();
    // SetUp lists three realities, so the one added by the test has index 3.
    Select->RealityList().OnInteraction(3);
    EXPECT_EQ(Select->Cost(), 0);
    // Owned and cost are both 0, so a plain division would be 0 / 0. The bar must come out full
    // instead.
    EXPECT_FLOAT_EQ(Select->ProgressFill().GetData()._fillValue, 1.0F);
    EXPECT_TRUE(Select->GoEnabled());
}

TEST_F(AltRealitiesSelectTest, WithoutTheRiftEnergyTemplateTheCapIsZero)
{
    // SetTemplates replaces the whole set, so the vault item that carries the cap is gone. The
    // held amount comes from the inventory and still reads 30.
    Managers.SetTemplates({CostBox("ToMirror", {{"Currency_RiftEnergy", 20}})});
    Open();
    EXPECT_EQ(Select->Cap(), 0);
    EXPECT_THAT(Tokens(Select->ProgressText()), ElementsAre("n:30", "n:0"));
}

TEST_F(AltRealitiesSelectTest, TheArrowsShowWhereTheListGoesOn)
{
    Open();
    EXPECT_THAT(Arrows(), ElementsAre("right"));
    ASSERT_TRUE(Click(Select->RightButton()));
    EXPECT_EQ(Select->SelectedRealityId(), "Mirror");
    EXPECT_THAT(Arrows(), ElementsAre("left", "right"));
    // The index is back at -1 once the click is handled, so the list's data holds no standing
    // jump.
    EXPECT_EQ(Select->RealityList().GetData()._jumpToIndex, -1) << "the jump is a pulse";
    ASSERT_TRUE(Click(Select->RightButton()));
    EXPECT_THAT(Arrows(), ElementsAre("left"));
    // Echo is the last entry and its right arrow is hidden, but the control still takes the click.
    // The controller itself has to stop at the end of the list.
    ASSERT_TRUE(Click(Select->RightButton()));
    EXPECT_EQ(Select->SelectedRealityId(), "Echo") << "past the end nothing moves";
    ASSERT_TRUE(Click(Select->LeftButton()));
    EXPECT_EQ(Select->SelectedRealityId(), "Mirror");

    // A single reality has no neighbour on either side, so neither arrow shows.
    Realities.Available.resize(1);
    Open();
    EXPECT_THAT(Arrows(), ElementsAre());
}

TEST_F(AltRealitiesSelectTest, AShrunkListDropsItsSurplusEntriesAndASnapPastItIsIgnored)
{
    Open();
    // Selects Echo, the entry that the shrink removes, so reopening cannot keep the old index and
    // must return to Prime.
    Select->RealityList().OnInteraction(2);
    Realities.Available.resize(2);
    Open();
    ASSERT_EQ(Select->Entries().size(), 2U);
    EXPECT_EQ(Select->RealityList().GetData()._count, 2);
    // With two entries, index 2 is the first one past the end; -1 below tests the other bound.
    // Both leave the selection as it was.
    Select->RealityList().OnInteraction(2);
    EXPECT_EQ(Select->SelectedRealityId(), "Prime");
    Select->RealityList().OnInteraction(-1);
    EXPECT_EQ(Select->SelectedRealityIdx(), 0);
}

TEST_F(AltRealitiesSelectTest, AMissingOrUnlistedCurrentRealitySelectsTheFirstListed)
{
    // Two ways to have no usable current reality: no id, and an id that is not in the list. Both
    // fall back to index 0, and the cost of 50 shows that the fallback is a full selection with
    // its price worked out.
    for (const char* current : {"", "Gone"})
    {
        Realities.Current = current;
        Realities.Available.clear();
        Realities.Add("Mirror", "ToMirror", {"Wardens", "Umbra"});
        Realities.Add("Echo", "ToEcho", {"Wardens", "Shades"});
        Open();
        EXPECT_EQ(Select->SelectedRealityId(), "Mirror") << current;
        EXPECT_EQ(Select->Cost(), 50) << current;
    }
    // With an empty list there is nothing to select: the overlay still opens, with go held off and
    // no arrows.
    Realities.Available.clear();
    Open();
    EXPECT_TRUE(Select->IsOpen());
    EXPECT_FALSE(Select->GoEnabled());
    EXPECT_THAT(Arrows(), ElementsAre());
}

TEST_F(AltRealitiesSelectTest, TheFactionsShowTheAllyAndTheEnemyInTheirColours)
{
    Open();
    EXPECT_EQ(Select->Faction1Text().GetData()._text, "Wardens");
    EXPECT_EQ(Select->Faction2Text().GetData()._text, "Umbra");
    EXPECT_EQ(Select->Faction1Image().GetData()._imagePath, "UI_Icon_Wardens_Faction");
    EXPECT_EQ(Select->Faction2Image().GetData()._color, AltRealitiesSelectController::Int2Color(0x993366));
    Select->RealityList().OnInteraction(2);
    EXPECT_EQ(Select->Faction2Text().GetData()._text, "Shades") << "a later faction of a role replaces an earlier";
}

TEST_F(AltRealitiesSelectTest, OfTwoAllyFactionsTheLastListedIsShown)
{
    Templates.push_back(Faction("Guard", FactionRole::PFR_ALLY, 0x445566));
    Managers.SetTemplates(Templates);
    // Guard comes after the enemy, so the sides are filled by each faction's role and not by its
    // position: Wardens takes the ally side, Umbra the enemy side, then Guard replaces Wardens.
    Realities.Add("Crowded", "Free", {"Wardens", "Umbra", "Guard"});
    Open();
    Select->RealityList().OnInteraction(3);
    ASSERT_EQ(Select->SelectedRealityId(), "Crowded");
    EXPECT_EQ(Select->Faction1Text().GetData()._text, "Guard");
    EXPECT_EQ(Select->Faction1Image().GetData()._imagePath, "UI_Icon_Guard_Faction");
    EXPECT_EQ(Select->Faction2Text().GetData()._text, "Umbra");
}

TEST_F(AltRealitiesSelectTest, ARealityMissingASideHidesItButTheSelectionGoesOn)
{
    // No faction template exists for "Nobody", so the enemy side stays unfilled. Its controls must
    // be hidden, or they would go on showing Umbra from the selection before.
    Realities.Add("Lonely", "Free", {"Wardens", "Nobody"});
    Hold(0);
    Open();
    Select->RealityList().OnInteraction(3);
    EXPECT_EQ(Select->SelectedRealityId(), "Lonely");
    EXPECT_TRUE(Select->Faction1Image().Visible());
    EXPECT_FALSE(Select->Faction2Image().Visible()) << "not the previous reality's enemy";
    EXPECT_FALSE(Select->Faction2Text().Visible());
    EXPECT_TRUE(Select->GoEnabled());
    // Hiding a side must not last: Prime has an enemy, so its text comes back.
    Select->RealityList().OnInteraction(0);
    EXPECT_TRUE(Select->Faction2Text().Visible());
}

TEST_F(AltRealitiesSelectTest, Int2ColorReadsTheLowThreeBytes)
{
    // The top byte, 0x7F, is dropped and the alpha is 1 whatever it holds. The rest reads as red,
    // green, blue: 0x33 is 51, and 51 / 255 = 0.2.
    EXPECT_EQ(AltRealitiesSelectController::Int2Color(0x7F3399FF),
              Engine::Color(0x33 / 255.0F, 0x99 / 255.0F, 0xFF / 255.0F, 1.0F));
    EXPECT_EQ(AltRealitiesSelectController::Int2Color(0), Engine::Color(0.0F, 0.0F, 0.0F, 1.0F));
}

TEST_F(AltRealitiesSelectTest, GoSwitchesClosesAndShowsTheBannerWhenAnswered)
{
    Hold(80);
    Open();
    Select->RealityList().OnInteraction(1);
    // One click does two things at once: it sends the switch request and starts the closing,
    // without waiting for the answer. The overlay counts as closed, and the closed event and
    // trigger are checked, only after Hidden().
    ASSERT_TRUE(Click(Select->GoButton()));
    ASSERT_EQ(Realities.Switches.size(), 1U);
    EXPECT_EQ(Realities.Switches[0].Target, "Mirror");
    EXPECT_EQ(Visible(), false);
    Hidden();
    EXPECT_FALSE(Select->IsOpen());
    EXPECT_FALSE(Select->MainRect().Visible());
    EXPECT_EQ(Closed, 1);
    ASSERT_FALSE(Screens.Triggers.Activated.empty());
    ASSERT_EQ(Screens.Triggers.Activated.back().TriggerTypeCase(),
              Protos::Common::TriggerProto::TriggerTypeOneofCase::ScreenCloseTrigger);
    EXPECT_EQ(Screens.Triggers.Activated.back().ScreenCloseTrigger().RefSciScreenInfoId, "map");

    // The answer arrives after the overlay has closed, so the banner must be able to show while
    // the main panel is hidden.
    Realities.Switches[0].OnSuccess();
    EXPECT_TRUE(Select->NewRealityRect().Visible());
    EXPECT_EQ(Select->NewRealityText().GetData()._text, "UI.Alt_Realities.new_reality_txt");
    EXPECT_THAT(Tokens(Select->NewRealityText()), ElementsAre("l:Mirror"));
    // The two tweens are chained: the end of the first starts the second, and only the end of the
    // second hides the banner.
    Select->BannerIn().OnInteraction(); // the in-tween's control reports its end
    EXPECT_TRUE(Select->NewRealityRect().Visible()) << "the out-tween plays first";
    Select->BannerOut().OnInteraction();
    EXPECT_FALSE(Select->NewRealityRect().Visible());
}

TEST_F(AltRealitiesSelectTest, AGoThatIsHeldOffSendsNothing)
{
    Open();
    Select->RealityList().OnInteraction(1); // 30 of 50
    // The button itself accepts the click, so the controller's own check is what keeps the switch
    // from being sent.
    EXPECT_TRUE(Click(Select->GoButton()));
    EXPECT_TRUE(Realities.Switches.empty());
    EXPECT_TRUE(Select->IsOpen());
}

TEST_F(AltRealitiesSelectTest, TheBackKeyClosesUnlessAQueueRuns)
{
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    EXPECT_FALSE(Visible().has_value()) << "closed: nothing to do";
    Open();
    // A running queue makes the overlay ignore the back key, so the animator's bool keeps the true
    // it got on opening.
    Queue.Running = true;
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    EXPECT_EQ(Visible(), true);
    Queue.Running = false;
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send({});
    EXPECT_EQ(Visible(), false);
    Hidden();
    EXPECT_EQ(Closed, 1);
    EXPECT_EQ(Screens.Triggers.Activated.back().TriggerTypeCase(),
              Protos::Common::TriggerProto::TriggerTypeOneofCase::ScreenCloseTrigger);
}

TEST_F(AltRealitiesSelectTest, TheMapOpenedWithTheRealitiesContextReopensIt)
{
    // The event carries only the screen's id. The context is read from the current screen, so
    // Current has to be set before the event is sent.
    Screens.Ui.Current = Screen("map", F::UIScreenHelper::RealitySelectContextualData());
    Core::StaticCh<F::EvtScreenOpened>::Send({"map"});
    EXPECT_TRUE(Select->IsOpen());
    EXPECT_EQ(Opened, 1);
    EXPECT_TRUE(Screens.Triggers.Activated.empty()) << "reopening sends no opened trigger";

    // The same screen without the context means the map no longer wants the overlay, so it closes.
    // The closed trigger belongs to closings the player starts.
    Screens.Ui.Current = Screen("map", {});
    Core::StaticCh<F::EvtScreenOpened>::Send({"map"});
    EXPECT_EQ(Visible(), false);
    Hidden();
    EXPECT_TRUE(Screens.Triggers.Activated.empty()) << "a hide the map asked for sends no close trigger";

    // The right context on another screen is not enough; the id must be the map's as well.
    Screens.Ui.Current = Screen("store", F::UIScreenHelper::RealitySelectContextualData());
    Core::StaticCh<F::EvtScreenOpened>::Send({"store"});
    EXPECT_FALSE(Select->IsOpen());
}

TEST_F(AltRealitiesSelectTest, AnEntryReusedForAnotherRealityKeepsItsLabelHidden)
{
    Realities.Available.clear();
    Realities.Add(AltRealitiesRealitySubController::NonWipReality, "Free", {});
    Realities.Add("Prime", "Free", {});
    Open();
    EXPECT_FALSE(Select->Entries()[0]->WipText().Visible());
    EXPECT_TRUE(Select->Entries()[1]->WipText().Visible());
    // Entries are reused by position, so after the swap entry 0 shows Prime, whose label was
    // visible while it sat in entry 1. The label state stays with the entry: hidden once, it
    // remains hidden.
    std::swap(Realities.Available[0], Realities.Available[1]);
    Open();
    EXPECT_EQ(Select->Entries()[0]->RealityId(), "Prime");
    EXPECT_FALSE(Select->Entries()[0]->WipText().Visible());
}

} // namespace
} // namespace Ruvadi::Activities::AltRealities
