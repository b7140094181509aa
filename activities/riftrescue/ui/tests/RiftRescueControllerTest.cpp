// The heads-up display of "heroics": the shot buttons of the running game and the selected one's marker, the ring
// and its percentage, the health bar's tween from the last fraction shown, the miss banner (none for the losing
// miss), the result texts and the resolve after the banner, the pause panel that holds the game, the back key, and
// the closing of the screen below that empties the list.

#include "activities/riftrescue/ui/RiftRescueController.h"

#include "activities/riftrescue/IRiftRescueProjectileEmitter.h"
#include "activities/riftrescue/RiftRescueGameplayLogic.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "activities/riftrescue/RiftRescueRoadObserver.h"
#include "activities/riftrescue/RiftRescueStabilityManager.h"
#include "activities/riftrescue/ui/RiftRescueShotSubController.h"
#include "activities/riftrescue/ui/tests/RiftRescueScreensTestKit.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "core/constants/UIScreenConst.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/RiftRescueStabilityElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace Ruvadi::Activities::RiftRescue::UI
{
namespace
{

using Map::Screens::Testing::Click;
using State = Ruvadi::UI::Framework::TweenElementData::SequenceState;

// An emitter whose volleys never fly: the screen only lists it.
class ListedEmitter final : public IRiftRescueProjectileEmitter
{
public:
    explicit ListedEmitter(RiftRescueProjectileEmitterData data) : m_data(std::move(data)) {}
    [[nodiscard]] const RiftRescueProjectileEmitterData& EmitterData() const override { return m_data; }
    [[nodiscard]] bool HasActiveVolley() const override { return false; }
    [[nodiscard]] VolleyCompleteEvent& OnVolleyComplete() override { return m_complete; }
    // Shooting does nothing and m_complete is not raised here, so no shot availability comes from
    // a volley. Tests that need a change send EvtRiftRescueShotAvailabilityUpdated themselves.
    void Shoot(const RiftRescueCastTargetingData&) override {}
    void Dispose() override {}

private:
    RiftRescueProjectileEmitterData m_data;
    VolleyCompleteEvent m_complete;
};

// Fills in the config id, the tier and the cost and leaves the rest at its defaults. The id is the
// key the tests later pass to ShotEntry and OnItemClicked.
RiftRescueProjectileEmitterData Shot(const std::string& id, int cost)
{
    RiftRescueProjectileEmitterData shot;
    shot.ShotItem.RefRrscShotConfig = id;
    shot.ShotItem.Tier = 1;
    shot.ShotTier.ChargeCost = cost;
    return shot;
}

// Reads one float from a tween's data. A missing key or a value of another type gives -1, which
// lies outside the 0 to 1 fractions the tests expect, so the comparison fails instead of std::get
// throwing.
float FloatAt(const Ruvadi::UI::Framework::TweenElementData::ContextualData& data, const char* key)
{
    const auto found = data.find(key);
    return found != data.end() && std::holds_alternative<float>(found->second) ? std::get<float>(found->second) : -1.0F;
}

class Heroics : public testing::Test
{
protected:
    // Sets up the values, the shots and the controller, but no game: Logic stays null until
    // Load(), so a test without Load() drives the display by messages and direct calls alone.
    Heroics()
    {
        Values.MissesUntilLoss = 3;
        Shots = {Shot("RRSC_default_shot", 0), Shot("RRSC_Spread", 1)};
        Stage.Inventory.Hold(2);
        Controller = std::make_unique<RiftRescueController>();
        // The callback captures the fixture and reads Logic at each call instead of keeping a
        // pointer. It gives null before Load() and the new game after a second Load().
        Controller->SetGame({.Gameplay = [this] { return Logic.get(); },
                             .Hold =
                                 [this](bool held, bool available)
                             {
                                 // Each call becomes one word, so a test can compare the whole
                                 // sequence: held with shots available is "held+shots", released
                                 // without them is "free".
                                 Holds.push_back(std::string(held ? "held" : "free") + (available ? "+shots" : ""));
                             }});
        // Shown last, when the controller exists and has its callbacks. The back key test relies
        // on this being the current screen.
        Stage.Show(std::string(Core::Constants::UIScreenConst::RiftRescue));
    }
    // The controller goes first, while the game it registers with and the Holds vector its
    // callback writes to are both alive. Left to member order, Holds would be destroyed before the
    // controller, since it is declared after it.
    ~Heroics() override
    {
        Controller.reset();
        Logic.reset();
    }
    // The scene has built the game.
    void Load()
    {
        // Builds the game from the fixture's values and shots with empty Parts. The factory turns
        // each shot's data into a ListedEmitter, so both shots are listed without anything to
        // fire.
        Logic = std::make_unique<RiftRescueGameplayLogic>(
            RiftRescueGameplayLogic::Parts{}, Values, Shots,
            [](const RiftRescueProjectileEmitterData& data) -> std::unique_ptr<IRiftRescueProjectileEmitter>
            { return std::make_unique<ListedEmitter>(data); });
        // Sent after Logic is assigned, because the controller reaches the game through the
        // Gameplay callback. Sent earlier, that callback would return null, or the previous game
        // on a second Load().
        Core::StaticCh<Activities::EvtRiftRescueGameplayLoaded>::Send(Activities::EvtRiftRescueGameplayLoaded{});
    }
    // Returns the key of the text's number token, such as "100". It wants exactly one reference:
    // no list, an empty one or two tokens all give "none", so a surplus token fails a test just as
    // a missing one does.
    static std::string Number(const Ruvadi::UI::Framework::TextElement& text)
    {
        const auto references = text.Data()._references;
        return references != nullptr && references->size() == 1 ? references->front().Key() : std::string("none");
    }
    static State StateOf(const Ruvadi::UI::Framework::TweenElement& tween) { return tween.GetData()._sequenceState; }

    // Declared first and so destroyed last: the controller and the game are gone before the stage
    // is taken down.
    Testing::ScreenStage Stage;
    RiftRescueGameplayValues Values{nullptr};
    std::vector<RiftRescueProjectileEmitterData> Shots;
    std::unique_ptr<RiftRescueGameplayLogic> Logic;
    std::unique_ptr<RiftRescueController> Controller;
    // One entry per call of the Hold callback, oldest first.
    std::vector<std::string> Holds;
};

TEST_F(Heroics, TheLoadedGameListsItsShotsRingsItsStabilityAndSelectsTheDefaultShot)
{
    Load();
    ASSERT_EQ(Controller->Shots().size(), 2U);
    for (std::size_t i = 0; i < Controller->Shots().size(); ++i)
        EXPECT_EQ(Controller->Shots()[i]->Id(), "shot_list.item_" + std::to_string(i));
    auto* plain = Controller->ShotEntry("RRSC_default_shot");
    ASSERT_NE(plain, nullptr);
    // Compared by pointer, so the selection must be the very entry of the list. No click came
    // before: loading alone selects the free shot.
    EXPECT_EQ(Controller->ActiveShot(), plain);
    EXPECT_TRUE(plain->ActiveRect().Visible());
    EXPECT_FALSE(Controller->ShotEntry("RRSC_Spread")->ActiveRect().Visible());
    EXPECT_EQ(Controller->Stability().GetData().MissesUntilLoss, 3);
    EXPECT_FLOAT_EQ(Controller->Stability().GetData().Stability, 1.0F);
    EXPECT_EQ(Number(Controller->StabilityText()), "100");
    EXPECT_FALSE(Controller->ShotsPanel().Visible());
}

TEST_F(Heroics, PickingAShotMovesTheMarkerAndAnUnknownShotLeavesNoneMarked)
{
    Load();
    ASSERT_TRUE(Click(Controller->ShotEntry("RRSC_Spread")->ItemButton()));
    EXPECT_EQ(Controller->ActiveShot(), Controller->ShotEntry("RRSC_Spread"));
    EXPECT_FALSE(Controller->ShotEntry("RRSC_default_shot")->ActiveRect().Visible());

    // Called directly, since no row carries this id and there is nothing to click. The earlier
    // choice is dropped, not kept: the active shot becomes null and the spread shot loses its
    // marker.
    Controller->OnItemClicked("RRSC_Unknown");
    EXPECT_EQ(Controller->ActiveShot(), nullptr);
    EXPECT_FALSE(Controller->ShotEntry("RRSC_Spread")->ActiveRect().Visible());
}

TEST_F(Heroics, TheShotsButtonOpensTheSelectionAndATapOutsideClosesIt)
{
    Load();
    ASSERT_TRUE(Click(Controller->ShotsButton()));
    EXPECT_TRUE(Controller->ShotsPanel().Visible());
    EXPECT_TRUE(Controller->ShotsPanelBackground().Visible());
    EXPECT_FALSE(Controller->ShotsButton().Visible());

    ASSERT_TRUE(Click(Controller->ShotsPanelBackground()));
    // The catcher is gone as soon as it is tapped. The panel's hiding and the button's return are
    // checked after the closing tween has reported its end.
    EXPECT_FALSE(Controller->ShotsPanelBackground().Visible());
    // The test plays no tween time, so it calls the tween's end handler by hand.
    Controller->ShotsPanelTweenOut().OnInteraction(); // the closing tween has played
    EXPECT_FALSE(Controller->ShotsPanel().Visible());
    EXPECT_TRUE(Controller->ShotsButton().Visible());
}

struct PercentCase
{
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* Name;
    float Stability;
    const char* Token;
};

class StabilityPercent : public Heroics, public testing::WithParamInterface<PercentCase>
{
};

// The app's road hears the percentage the text shows, from the text's own listener.
struct HeardPercent final : IRiftRescueRoadObserver
{
    std::vector<std::int32_t> Percents;
    void OnHudStability(std::int32_t percent) override { Percents.push_back(percent); }
};

// The fraction is cut, not rounded: 0.375 gives 37 and 0.6666667 gives 66. Below zero the number
// stops at 0, so -0.1 shows "0" and not "-10". No game is loaded, as SetStability is called
// directly.
TEST_P(StabilityPercent, TheTextTakesTheTruncatedPercentOfWhatIsLeft)
{
    HeardPercent road;
    RiftRescueRoad::SetObserver(&road);
    Controller->SetStability(GetParam().Stability);
    // Cleared before the first check. The observer is a local, and a failing ASSERT returns at
    // once, which would leave the road pointing at a destroyed object.
    RiftRescueRoad::SetObserver(nullptr);
    EXPECT_EQ(Number(Controller->StabilityText()), GetParam().Token);
    // One call of SetStability must bring exactly one report. The size is asserted first because
    // the next line reads element 0.
    ASSERT_EQ(road.Percents.size(), 1U);
    EXPECT_EQ(std::to_string(road.Percents[0]), GetParam().Token);
    EXPECT_EQ(Controller->StabilityText().Data()._text, RiftRescueController::StabilityTextKey);
    // The ring keeps the fraction as given, without the text's lower limit: in the BelowZero case
    // it holds -0.1 while the text reads 0.
    EXPECT_FLOAT_EQ(Controller->Stability().GetData().Stability, GetParam().Stability);
}

INSTANTIATE_TEST_SUITE_P(Cases, StabilityPercent,
                         testing::Values(PercentCase{"ThreeEighths", 0.375F, "37"}, PercentCase{"Full", 1.0F, "100"},
                                         PercentCase{"TwoThirds", 0.6666667F, "66"},
                                         PercentCase{"BelowZero", -0.1F, "0"}, PercentCase{"Empty", 0.0F, "0"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Heroics, EachHitTweensTheHealthFromTheLastFractionAndANewVisitStartsFull)
{
    // The first hit starts from a full bar: 2 of 3 left runs the fill from 1.0 to 0.667. The next
    // hit starts where this one ended, from 0.667 to 0.333.
    Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Send({.Health = 2, .MaxHealth = 3});
    EXPECT_FLOAT_EQ(FloatAt(Controller->HealthTweenData(), "fill_from"), 1.0F);
    EXPECT_FLOAT_EQ(FloatAt(Controller->HealthTweenData(), "fill_to"), 2.0F / 3.0F);
    EXPECT_EQ(StateOf(Controller->MonsterHealthTween()), State::START);

    Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Send({.Health = 1, .MaxHealth = 3});
    EXPECT_FLOAT_EQ(FloatAt(Controller->HealthTweenData(), "fill_from"), 2.0F / 3.0F);
    EXPECT_FLOAT_EQ(FloatAt(Controller->HealthTweenData(), "fill_to"), 1.0F / 3.0F);

    // The last fraction is one third at this point. Opening the screen puts it back to 1.0, so the
    // next game's first hit does not start from the old game's bar.
    Core::StaticCh<Ruvadi::UI::Framework::EvtScreenOpened>::Send({"heroics"});
    EXPECT_FLOAT_EQ(Controller->LastHealth(), 1.0F);
    // A plain 0 / 0 in floats would be NaN, which no comparison accepts. The expected end is 0.
    Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Send({.Health = 0, .MaxHealth = 0});
    EXPECT_FLOAT_EQ(FloatAt(Controller->HealthTweenData(), "fill_from"), 1.0F);
    EXPECT_FLOAT_EQ(FloatAt(Controller->HealthTweenData(), "fill_to"), 0.0F); // no maximum: an empty bar
}

TEST_F(Heroics, AMissShowsItsBannerOnceButTheLosingMissShowsNone)
{
    // Stability above zero means the game goes on, so the banner starts. Its end handler then
    // resets the tween.
    Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Send({.Stability = 0.667F});
    EXPECT_EQ(StateOf(Controller->MissTextTween()), State::START);
    Controller->MissTextTween().OnInteraction();
    EXPECT_EQ(StateOf(Controller->MissTextTween()), State::RESET);

    // Puts the tween into a known state that is neither START nor RESET. Finding it still in SETUP
    // after the miss at stability 0 proves that the losing miss did not touch it.
    Controller->MissTextTween().Setup();
    Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Send({.Stability = 0.0F});
    EXPECT_EQ(StateOf(Controller->MissTextTween()), State::SETUP);
}

struct ResultCase
{
    const char* Name;
    int Stars; // -1: quit from the pause panel
    const char* Key;
};

class Results : public Heroics, public testing::WithParamInterface<ResultCase>
{
};

TEST_P(Results, TheBannerShowsTheResultAndAsksForTheResolveOnceItHasPlayed)
{
    Load();
    // A negative score stands for the quit path: pause, then quit, with no completion message sent
    // by the test. The other cases send the score, where 0 expects the failure text and 1 to 3 the
    // success text.
    if (GetParam().Stars < 0)
    {
        ASSERT_TRUE(Click(Controller->PauseButton()));
        ASSERT_TRUE(Click(Controller->QuitButton()));
        EXPECT_FALSE(Controller->PausePanel().Visible());
    }
    else
    {
        Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Send({.ResultScore = GetParam().Stars});
    }
    EXPECT_TRUE(Controller->ResultText().Visible());
    EXPECT_EQ(Controller->ResultText().Data()._text, GetParam().Key);
    EXPECT_EQ(Controller->ShotEntry("RRSC_default_shot"), nullptr); // the ids are forgotten at once
    // The result is already on show but the resolve has not been asked for. It comes with the end
    // of the banner's tween, played by hand below.
    EXPECT_EQ(Stage.Events.Resolves, 0);

    Controller->ResultTextTween().OnInteraction();
    EXPECT_EQ(Stage.Events.Resolves, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Results,
                         testing::Values(ResultCase{"NoStars", 0, RiftRescueController::FailureTextKey},
                                         ResultCase{"OneStar", 1, RiftRescueController::SuccessTextKey},
                                         ResultCase{"TwoStars", 2, RiftRescueController::SuccessTextKey},
                                         ResultCase{"ThreeStars", 3, RiftRescueController::SuccessTextKey},
                                         ResultCase{"QuitFromThePausePanel", -1, RiftRescueController::FailureTextKey}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Heroics, TheBackKeyTogglesThePausePanelOnlyOnHeroicsAndThePauseHoldsTheGame)
{
    Load();
    Core::StaticCh<Activities::EvtRiftRescueShotAvailabilityUpdated>::Send({.Available = true});
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_TRUE(Controller->PausePanel().Visible());
    // A volley ending under the panel makes shots available again in the game: the panel holds them back.
    Core::StaticCh<Activities::EvtRiftRescueShotAvailabilityUpdated>::Send({.Available = true});
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_FALSE(Controller->PausePanel().Visible());
    // The first availability message, sent before the pause, adds no entry. The back key gives the
    // first "held+shots", the message under the panel repeats it, and the second back key gives
    // "free+shots".
    EXPECT_THAT(Holds, testing::ElementsAre("held+shots", "held+shots", "free+shots"));

    Stage.Show("map");
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_FALSE(Controller->PausePanel().Visible());
    // With the map on show the back key neither opens the panel nor calls Hold, so the count stays
    // at three.
    EXPECT_EQ(Holds.size(), 3U);
}

TEST_F(Heroics, AWonGamesBannerStaysAndItsResolveIsAskedOnceWhateverComesAfter)
{
    Load();
    Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Send({.ResultScore = 2});
    ASSERT_TRUE(Controller->GameOver());

    // The back key, the pause button, quit and a late second end of the game: none reaches the banner.
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_FALSE(Controller->PausePanel().Visible());
    (void)Click(Controller->PauseButton());
    EXPECT_FALSE(Controller->PausePanel().Visible());
    // Called directly because the pause panel is closed. Quitting a running game shows the failure
    // text, so the success text checked below proves that this call and the late score of 0 were
    // both ignored.
    Controller->OnQuitClicked();
    Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Send({.ResultScore = 0});
    EXPECT_EQ(Controller->ResultText().Data()._text, RiftRescueController::SuccessTextKey);

    Controller->ResultTextTween().OnInteraction();
    EXPECT_EQ(Stage.Events.Resolves, 1);

    // Loading a game clears the game over state. Without that the back key would stay dead in the
    // next game.
    Load(); // the next game may be paused again
    EXPECT_FALSE(Controller->GameOver());
    Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Send(Boot::Services::EvtSystemBackPressed{});
    EXPECT_TRUE(Controller->PausePanel().Visible());
}

TEST_F(Heroics, AGameThatEndsUnderThePausePanelClosesItAndStaysHeld)
{
    Load();
    ASSERT_TRUE(Click(Controller->PauseButton()));
    Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Send({.ResultScore = 0});
    EXPECT_FALSE(Controller->PausePanel().Visible());
    EXPECT_FALSE(Controller->PauseScreenVisible());
    // Stops the test on an empty list, where back() would be undefined behaviour.
    ASSERT_FALSE(Holds.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "held" and "held+shots" both pass, and shot availability is left open.
    EXPECT_EQ(Holds.back().rfind("held", 0), 0U);
    EXPECT_EQ(Controller->ResultText().Data()._text, RiftRescueController::FailureTextKey);
}

TEST_F(Heroics, TheAvailabilityLightsTheSelectedShotsMarker)
{
    Load();
    // The default shot is selected by loading, yet its marker also needs shots to be available:
    // false hides it and true brings it back without another click.
    Core::StaticCh<Activities::EvtRiftRescueShotAvailabilityUpdated>::Send({.Available = false});
    EXPECT_FALSE(Controller->ShotEntry("RRSC_default_shot")->ActiveRect().Visible());
    Core::StaticCh<Activities::EvtRiftRescueShotAvailabilityUpdated>::Send({.Available = true});
    EXPECT_TRUE(Controller->ShotEntry("RRSC_default_shot")->ActiveRect().Visible());
}

TEST_F(Heroics, ClosingAScreenUnderHeroicsEmptiesTheListAndStopsFollowingTheStability)
{
    Load();
    // The closed screen is the map, while heroics is the one on show.
    Core::StaticCh<Ruvadi::UI::Framework::EvtScreenClosed>::Send({"map"});
    EXPECT_TRUE(Controller->Shots().empty());
    EXPECT_EQ(Controller->ActiveShot(), nullptr);
    // The game is still alive here, so a registration left behind would be found and removed, and
    // the call would return true.
    EXPECT_FALSE(Logic->StabilityManager().Unregister(*Controller)); // already unregistered
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue::UI
