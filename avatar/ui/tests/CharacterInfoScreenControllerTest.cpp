/*
 * Exercises the character info screen by sending it the events that other screens, the inventory
 * and the model loader send, then reading its elements, its published roster updates and the
 * stage's records. The two static helpers are tested bare; most other tests open the screen
 * through OpenOn, which sends the opening, the roster list and the chosen hero in that order. From
 * there the hero changes through EvtCurrentCharacter or the arrows, and an arrow step locks both
 * arrows until the models are ready or a timeout passes. The countdown, the camera and the
 * inventory refresh belong to the open screen, so several tests close or cover it and check that
 * they stop.
 */
#include "avatar/ui/CharacterInfoScreenController.h"

#include "avatar/ui/CharacterScreenEvents.h"
#include "avatar/ui/tests/CharacterInfoTestKit.h"
#include "core/StaticCh.h"
#include "engine/tween/Animator.h"
#include "map/api/CameraEvents.h"
#include "state/api/EvtInventoryReceived.h"
#include "state/api/EvtInventoryUpdated.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/EvtRosterListUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI
{
namespace
{

namespace F = Ruvadi::UI::Framework;
using Testing::InfoStage;
using Controller = CharacterInfoScreenController;

TEST(CharacterInfoScreen, RigTypesGiveTheirTagAndOthersMedium)
{
    // Values 0 to 6 each have their own tag, with 2 being Medium itself. Values past the range or
    // below it must fall back to Medium and not index a table.
    const std::pair<int, const char*> cases[] = {{0, "Child"},   {1, "Large"},  {2, "Medium"}, {3, "Monster"},
                                                 {4, "Small"},   {5, "Tall"},   {6, "Tiny"},   {7, "Medium"},
                                                 {-1, "Medium"}, {99, "Medium"}};
    for (const auto& [rig, tag] : cases)
        EXPECT_EQ(Controller::AnimationRigTypeToTag(rig), tag) << rig;
}

TEST(CharacterInfoScreen, NeighboursWrapAroundTheRosterOrder)
{
    struct Case
    {
        std::vector<std::string> Keys;
        int Index;
        std::string Left;
        std::string Right;
    };
    // With three keys, index 0 has index 2 on its left, so "A" gets "C" and "B". A single key is
    // its own neighbour on both sides.
    const std::vector<Case> cases = {
        {{"A", "B", "C"}, 1, "A", "C"}, {{"A", "B", "C"}, 0, "C", "B"},
        {{"A", "B", "C"}, 2, "B", "A"}, {{"A", "B", "C"}, -1, "C", "A"}, // not in the list: the last and the first
        {{"A"}, 0, "A", "A"},           {{}, -1, "", ""},                // an empty list has no neighbours
    };
    for (const auto& c : cases)
    {
        const auto [left, right] = Controller::Neighbours(c.Keys, c.Index);
        EXPECT_EQ(left, c.Left) << c.Index;
        EXPECT_EQ(right, c.Right) << c.Index;
    }
}

// Listening is declared after Updates, so it is built later and destroyed earlier. The vector that
// the callback writes to exists for as long as the subscription object does.
class InfoScreen : public testing::Test
{
protected:
    InfoStage Stage;
    std::vector<EvtRosterScreenCharacterUpdated> Updates;
    Core::ChList Listening = Core::StaticCh<EvtRosterScreenCharacterUpdated>::Subscribe(
        [this](const EvtRosterScreenCharacterUpdated& evt) { Updates.push_back(evt); });

    // All three heroes start owned with a requirement of 10, which is where the "/10" in the shard
    // texts comes from.
    InfoScreen()
    {
        for (const char* hero : {"Vexa", "Orrin", "Tamsin"})
            Stage.OwnedHero(hero).ShardRequirement = 10;
    }

    // What the roster screen does when the player taps a hero.
    void OpenOn(const std::string& hero, std::vector<std::string> list = {"Vexa", "Orrin", "Tamsin"})
    {
        Core::StaticCh<F::EvtScreenOpened>::Send(F::EvtScreenOpened{"charinfo"});
        Core::StaticCh<Ruvadi::UI::Screens::EvtRosterListUpdate>::Send(
            Ruvadi::UI::Screens::EvtRosterListUpdate(std::move(list)));
        // The hero comes last, because its index and neighbours are worked out from the list sent
        // just before.
        Core::StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter(hero));
    }
    // Calls the handler registered for an animation notification directly, so a test can finish an
    // animation without playing it.
    static void Notify(Controller& controller, const std::string& id)
    {
        const auto dictionary = controller.ScreenAnimator().GetData().notificationDictionary;
        dictionary->at(id)(F::AnimatorUIControlNotification(id, {}, {}));
    }
};

TEST_F(InfoScreen, OpeningFromTheRosterShowsTheHeroWithItsNeighbours)
{
    Stage.Roster.Heroes["Orrin"].Level = 7;
    Stage.Inventory.SetShards("Orrin", 5);
    Controller controller;
    OpenOn("Orrin");

    EXPECT_EQ(controller.SelectedCharacterKey(), "Orrin");
    EXPECT_EQ(controller.RosterListIndex(), 1);
    // An assertion, because back() on an empty vector is undefined. Only the last update is read,
    // so opening may publish more than one.
    ASSERT_FALSE(Updates.empty());
    EXPECT_EQ(Updates.back().LeftCharacterKey, "Vexa");
    EXPECT_EQ(Updates.back().ActiveCharacterKey, "Orrin");
    EXPECT_EQ(Updates.back().RightCharacterKey, "Tamsin");
    EXPECT_EQ(controller.Text("chinfo_txt_level").Data()._text, "7");
    EXPECT_EQ(controller.Text("chinfo_text_xp").Data()._text, "5/10");
    EXPECT_FLOAT_EQ(controller.Image("chinfo_xp_bar_fill").Data()._fillValue, 0.5F);
    EXPECT_TRUE(controller.Rect("chinfo_rect_level_bg").Visible());
    EXPECT_FALSE(controller.Rect("chinfo_rect_locked").Visible());
}

TEST_F(InfoScreen, TheShardCountFollowsAnInventoryThatArrivesOrChangesAfterTheScreenOpened)
{
    Controller controller;
    OpenOn("Orrin");
    EXPECT_EQ(controller.Text("chinfo_text_xp").Data()._text, "0/10");

    // The screen is already open and showing 0, so only the event that follows can bring the 5
    // into view.
    Stage.Inventory.SetShards("Orrin", 5);
    Core::StaticCh<State::EvtInventoryReceived>::Send({});
    EXPECT_EQ(controller.Text("chinfo_text_xp").Data()._text, "5/10");
    EXPECT_FLOAT_EQ(controller.Image("chinfo_xp_bar_fill").Data()._fillValue, 0.5F);

    // Orrin's record is the first in the vault, so this changes his count in place without adding
    // a second record.
    Stage.Inventory.Vault.front().Quantity = 8;
    Core::StaticCh<State::EvtInventoryUpdated>::Send({});
    EXPECT_EQ(controller.Text("chinfo_text_xp").Data()._text, "8/10");

    // Under another screen an update no longer touches it.
    Stage.ShowScreen("roster");
    // The count changes again while another screen is showing. The text has to stay at 8, the last
    // value drawn while this screen was current.
    Stage.Inventory.Vault.front().Quantity = 9;
    Core::StaticCh<State::EvtInventoryUpdated>::Send({});
    EXPECT_EQ(controller.Text("chinfo_text_xp").Data()._text, "8/10");
}

TEST_F(InfoScreen, ARequirementOf0FillsTheBarAndALockedHeroShowsTheMapCallToAction)
{
    // Here a requirement of 0 gives a full bar, unlike the shard bar of a CharacterSubController
    // entry, which stays empty in that case.
    Stage.Roster.Heroes["Vexa"].ShardRequirement = 0;
    Stage.Inventory.SetShards("Vexa", 3);
    Stage.Inventory.SetShards("Tamsin", 4);
    // Tamsin keeps the 4 shards in the vault, so the 0 shown for her comes from the lock. The
    // requirement of 10 is still shown, where a locked CharacterSubController entry shows 0 for
    // both.
    std::erase(Stage.Roster.Unlocked, std::string("Tamsin"));
    Controller controller;

    OpenOn("Vexa");
    EXPECT_EQ(controller.Text("chinfo_text_xp").Data()._text, "3/0");
    EXPECT_FLOAT_EQ(controller.Image("chinfo_xp_bar_fill").Data()._fillValue, 1.0F);

    Core::StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter("Tamsin"));
    EXPECT_FALSE(controller.Unlocked());
    EXPECT_EQ(controller.Text("chinfo_text_xp").Data()._text, "0/10");
    EXPECT_EQ(controller.Text("chinfo_txt_level").Data()._text, "0");
    EXPECT_TRUE(controller.Rect("chinfo_rect_locked").Visible());
    EXPECT_FALSE(controller.Rect("chinfo_rect_level_bg").Visible());
    EXPECT_EQ(controller.Text("chinfo_txt_locked").Data()._text,
              "UI.CharacterInfo.Char_Info_Controller.chinfo_txt_locked_cta_map");
    // Runs the click handler straight from the button's data. For a locked hero it pushes the map
    // screen.
    controller.Button("chinfo_btn_locked_cta").Data()._actionClick();
    ASSERT_EQ(Stage.Ui.Pushed.size(), 1U);
    EXPECT_EQ(Stage.Ui.Pushed.back()->ScreenId(), "map");
}

TEST_F(InfoScreen, SteppingLocksTheArrowsUntilTheModelsAreReady)
{
    Controller controller;
    OpenOn("Vexa");
    controller.Button("chinfo_btn_left").Data()._actionClick();
    // The left step from the first hero wraps to the last.
    EXPECT_EQ(controller.SelectedCharacterKey(), "Tamsin");
    EXPECT_EQ(controller.RosterListIndex(), 2);
    EXPECT_TRUE(controller.ArrowsLocked());
    EXPECT_FALSE(controller.Button("chinfo_btn_left").Data()._isInteractable);
    EXPECT_TRUE(controller.Button("chinfo_btn_left").Data()._isActive); // disabled, not hidden

    // Stands for the model loader's report. It is what releases the arrows in normal use, and both
    // become interactable again.
    Core::StaticCh<EvtCharacterInfoAllModelsLoaded>::Send(EvtCharacterInfoAllModelsLoaded());
    EXPECT_FALSE(controller.ArrowsLocked());
    EXPECT_TRUE(controller.Button("chinfo_btn_right").Data()._isInteractable);

    // From index 2 the right step wraps to index 0, the reverse of the step before.
    controller.Button("chinfo_btn_right").Data()._actionClick();
    EXPECT_EQ(controller.SelectedCharacterKey(), "Vexa");
}

TEST_F(InfoScreen, ArrowsComeBackAfterTenSecondsWhenAModelNeverGetsReady)
{
    Controller controller;
    OpenOn("Vexa");
    // Steps right from the first hero. No models-loaded event is sent here, so the timeout is the
    // only thing that can release the arrows.
    controller.OnNextClicked(false);
    // Frames of a tenth of a second: 9.9 s locked, then the tenth second gives the arrows back.
    for (int i = 0; i < 99; ++i)
        Stage.Loop.Frame(0.1F);
    EXPECT_TRUE(controller.ArrowsLocked());
    // 0.1F is not exactly a tenth, so a hundred frames may add up to slightly less than ten
    // seconds. The second extra frame removes that doubt.
    Stage.Loop.Frame(0.1F);
    Stage.Loop.Frame(0.1F);
    EXPECT_FALSE(controller.ArrowsLocked());
    EXPECT_TRUE(controller.Button("chinfo_btn_left").Data()._isInteractable);
}

TEST_F(InfoScreen, AnEmptyRosterListStepsNowhere)
{
    Controller controller;
    OpenOn("Vexa", {});
    // With no neighbour to go to, a step must return before it locks the arrows. Otherwise they
    // would wait for models that no step asked for.
    controller.OnNextClicked(true);
    controller.OnNextClicked(false);
    EXPECT_FALSE(controller.ArrowsLocked());
    EXPECT_EQ(controller.SelectedCharacterKey(), "Vexa");
}

TEST_F(InfoScreen, AHeroOutsideTheListHasTheLastAndFirstAsNeighbours)
{
    Controller controller;
    OpenOn("Vexa", {"Orrin", "Tamsin"});
    EXPECT_EQ(controller.RosterListIndex(), -1);
    EXPECT_EQ(controller.ShownNeighbours(), (std::pair<std::string, std::string>{"Tamsin", "Orrin"}));
    // The argument true steps left. From outside the list that leads to its last hero.
    controller.OnNextClicked(true);
    EXPECT_EQ(controller.SelectedCharacterKey(), "Tamsin");
}

TEST_F(InfoScreen, ABusyHeroCompletesWithinASecondAndClosingStopsTheCountdown)
{
    const auto now = Stage.Clock->NowMs;
    auto& vexa = Stage.Roster.Heroes["Vexa"].Availability;
    vexa.Start = now - 5000;
    // Half a second is 0 whole seconds, so the first frame already completes the countdown without
    // the clock being moved.
    vexa.Expiry = now + 500;
    vexa.MutableAwayMission();
    auto& orrin = Stage.Roster.Heroes["Orrin"].Availability;
    orrin.Expiry = now + 60'000;
    orrin.MutableUpgradeCrafting();
    Controller controller;

    OpenOn("Vexa");
    EXPECT_TRUE(controller.CountdownRunning());
    Stage.Loop.Frame(1.0F / 30);
    EXPECT_FALSE(controller.CountdownRunning());
    // The text key ends in the name of the availability reason, here AwayMission.
    EXPECT_EQ(controller.Text("chinfo_txt_availability_complete").Data()._text, "UI.Availability_Complete_AwayMission");

    // The new hero's own expiry has to start a countdown again after the previous one has
    // finished.
    Core::StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter("Orrin"));
    EXPECT_TRUE(controller.CountdownRunning());
    Stage.Loop.Frame(1.0F / 30);
    EXPECT_TRUE(controller.CountdownRunning());
    // Orrin still has 60 seconds to go, so only the close can have stopped the countdown.
    Core::StaticCh<F::EvtScreenClosed>::Send(F::EvtScreenClosed{"charinfo"});
    EXPECT_FALSE(controller.CountdownRunning());
}

TEST_F(InfoScreen, TheCameraIsLoadedOnceAndReleasedOnCloseEvenUnderAPopup)
{
    // Lets content loads finish inside the call that starts them, so the camera exists as soon as
    // OpenOn returns.
    Stage.Content.Immediate = true;
    Controller controller;
    OpenOn("Vexa");
    ASSERT_EQ(Stage.Cameras.Loaded.size(), 1U);
    EXPECT_TRUE(controller.CameraHeld());

    // The popup is still open when the close arrives. Releasing the camera must not depend on the
    // popup being hidden first.
    controller.ShowPopup();
    Core::StaticCh<F::EvtScreenClosed>::Send(F::EvtScreenClosed{"charinfo"});
    EXPECT_EQ(Stage.Cameras.Live(), 0);
    EXPECT_FALSE(controller.CameraHeld());

    OpenOn("Vexa");
    OpenOn("Vexa"); // an opening without a close between keeps one camera
    EXPECT_EQ(Stage.Cameras.Live(), 1);
}

TEST_F(InfoScreen, ACameraLoadThatEndsAfterTheCloseMakesNoCamera)
{
    Controller controller;
    OpenOn("Vexa");
    Core::StaticCh<F::EvtScreenClosed>::Send(F::EvtScreenClosed{"charinfo"});
    // Immediate is not set here, so the load stays pending until this call. By then the screen is
    // closed, and a camera made now would have nothing left to release it.
    Stage.Content.CompleteAll();
    EXPECT_TRUE(Stage.Cameras.Loaded.empty());
}

TEST_F(InfoScreen, TrainingRowsAreMadeReusedAndTrimmed)
{
    // The number before the colon is the tier, so "1:VexaJacket" gives 1 and "VexaCap", which has
    // none, gives 0.
    Stage.Training.Nodes["Vexa"] = {{"Node1", "1:VexaJacket"}, {"Node2", ""}, {"Node3", "VexaCap"}};
    Stage.Training.Nodes["Orrin"] = {{"NodeA", "OrrinBoots"}};
    Controller controller;
    OpenOn("Vexa");
    // The node without a collectable gets no row; the one awarding on tier 1 gets its row at that tier.
    EXPECT_EQ(controller.AvatarItemRowCount(), 2U);
    EXPECT_EQ(Stage.Parts.Tiers, (std::vector<int>{1, 0}));
    EXPECT_EQ(Stage.Parts.Made, 2);

    // Orrin has one item. The first of the two rows is pointed at his node, the other is dropped,
    // and Made stays at 2 because nothing new is built.
    Core::StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter("Orrin"));
    EXPECT_EQ(controller.AvatarItemRowCount(), 1U);
    EXPECT_EQ(Stage.Parts.Made, 2);
    EXPECT_EQ(Stage.Parts.Retargets.back(), "Orrin/NodeA");

    Core::StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter("Tamsin"));
    EXPECT_EQ(controller.AvatarItemRowCount(), 0U);
}

TEST_F(InfoScreen, PopupPagesAndLeavingTheScreen)
{
    Controller controller;
    OpenOn("Vexa");
    // The faction button opens the popup on its faction page and disables the back button for as
    // long as the popup is up.
    controller.Button("chinfo_btn_faction").Data()._actionClick();
    EXPECT_TRUE(controller.Rect("chinfo_rect_popup").Visible());
    EXPECT_TRUE(controller.Rect("chinfo_rect_faction_explain").Visible());
    EXPECT_FALSE(controller.Button("chinfo_btn_back").Data()._isInteractable);
    // The page goes away, and the back button returns, only when the hide animation reports its
    // end.
    Notify(controller, "chinfo-popup-hidden");
    EXPECT_FALSE(controller.Rect("chinfo_rect_faction_explain").Visible());
    EXPECT_TRUE(controller.Button("chinfo_btn_back").Data()._isInteractable);

    controller.Button("chinfo_btn_back").Data()._actionClick();
    EXPECT_TRUE(Stage.Ui.Pops.empty()); // the view's hide animation comes first
    Notify(controller, "chinfo-hide");
    EXPECT_EQ(Stage.Ui.Pops.size(), 1U);
}

TEST_F(InfoScreen, TheCentreModelsRigPointsTheLookAt)
{
    std::vector<Map::EvtCameraLookAtUpdate> lookAts;
    const auto listening = Core::StaticCh<Map::EvtCameraLookAtUpdate>::Subscribe(
        [&](const Map::EvtCameraLookAtUpdate& evt) { lookAts.push_back(evt); });
    Controller controller;
    // Sent without OpenOn, since the look-at depends on which screen is current and not on a
    // chosen hero. The rig's tag goes into Follow, while Target stays empty.
    Core::StaticCh<EvtCharacterModelLoaded>::Send(EvtCharacterModelLoaded{Animation::AnimationRigType::Tall});
    ASSERT_EQ(lookAts.size(), 1U);
    EXPECT_EQ(lookAts[0].Tag, "CharacterInfoLookAt");
    EXPECT_EQ(lookAts[0].Follow, "Tall");
    EXPECT_EQ(lookAts[0].Target, "");
    Stage.ShowScreen("map"); // on another screen the event is not this screen's
    Core::StaticCh<EvtCharacterModelLoaded>::Send(EvtCharacterModelLoaded{Animation::AnimationRigType::Tiny});
    EXPECT_EQ(lookAts.size(), 1U);
}

} // namespace
} // namespace Ruvadi::Avatar::UI
