// The ring match display, built from its document on both phone screens: the zones it draws, the ready count of its
// set-up, the moving rings (the line ring ends a superseded ring, the sprite ring drops it; a tap over the target
// reports the target radius at any width), the feedback text, the points text left off, and the legibility of the
// screen with its feedback shown.

#include "activities/incident/minigame/RingMatchUI.h"

#include "activities/incident/minigame/DrawScalingImage.h"
#include "activities/incident/minigame/DrawScalingRing.h"
#include "activities/incident/minigame/RingMatchDisplay.h"
#include "activities/incident/minigame/RingMatchGameplay.h"
#include "activities/incident/minigame/tests/RingMatchTestKit.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Sprite.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tween/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace Ruvadi::Activities::Incident
{
namespace
{

using namespace Testing;

// Builds the ring match display from its document at a phone screen's size, drives it with events
// and frames, and reads back what it drew and sent. Display() fills the template store, builds the
// display and then creates the game, whose rules configure it. The tests then send ring or
// feedback events on the static channels, step time with Frame() at thirty frames a second, and
// compare radii, texts and the event log. The engine runtime and the template store are reached
// through singleton slots, so both are swapped in for the length of a test.
class RingMatchDisplays : public Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line dereferences Runtime.
        Engine::LayoutScreenTest::SetUp();
        m_runtimeSwap.emplace(Core::Singleton<Engine::Runtime>::Temp(*Runtime));
        m_storeSwap.emplace(Core::Singleton<State::IGmtManager>::Temp(Store));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, and before the base tears down, so that the
        // singleton slot no longer refers to this runtime when it goes.
        m_storeSwap.reset();
        m_runtimeSwap.reset();
        Engine::LayoutScreenTest::TearDown();
    }

    // The display built from its document, then configured by the rules of the template and bands.
    RingMatchUI* Display(const RingMatchDataProto& config = FixtureConfig(),
                         const std::vector<AccuracyRangeProto>& bands = FixtureBands())
    {
        // The templates go into the store before anything is built, so a test has to finish
        // changing its config and bands before it calls Display().
        Store->SetTemplates(FixtureTemplates(config, bands));
        std::string error;
        const auto layout = Engine::LayoutContent::Load(*Runtime, RingMatchDisplay::kDocument, &error);
        // An EXPECT with an early return, since a gtest ASSERT cannot be used in a function that
        // returns a value. Callers therefore check the returned pointer with ASSERT_NE.
        EXPECT_NE(layout, nullptr) << error;
        if (layout == nullptr)
            return nullptr;
        Engine::GameObject& root = RingMatchDisplay::Build(*Runtime, layout.get());
        // The display already exists here: creating the game is what hands it the zones, the
        // assets to load and the ring to use.
        auto made = RingMatchGameplay::Create(config, bands);
        EXPECT_TRUE(made) << (made ? "" : made.Error().Message);
        if (made)
            Game = std::move(*made);
        return root.GetComponent<RingMatchUI>();
    }
    void Register(const std::string& address, std::shared_ptr<Engine::Object> asset)
    {
        Runtime->Content().Register(address, std::move(asset));
    }

    std::shared_ptr<State::Rules::GmtStore> Store = std::make_shared<State::Rules::GmtStore>();
    // Held by the fixture because Display() returns the display alone; the game has to outlive
    // that call for the test to tick it.
    std::unique_ptr<RingMatchGameplay> Game;

private:
    // Optional, because the swap needs a Runtime and so cannot be made before SetUp; resetting it
    // in TearDown fixes the moment it is undone.
    std::optional<Core::Singleton<Engine::Runtime>::Restore> m_runtimeSwap;
    std::optional<Core::Singleton<State::IGmtManager>::Restore> m_storeSwap;
};

// A ring's radius on the screen: the distance from its centre to its first point, through the line camera.
float DrawnRadius(RingMatchUI& ui, const Engine::GameObject& zone)
{
    const auto* line = zone.GetComponent<Engine::LineRenderer>();
    const auto camera = ui.LineRendererCamera();
    // With fewer than two points there is no opposite point to measure to. The result of -1 fails
    // the radius checks, which all expect a positive number.
    if (line == nullptr || camera == nullptr || line->PositionCount() < 2)
        return -1.0f;
    const Engine::Vector3 a = camera->WorldToScreenPoint(line->GetPosition(0));
    // The point halfway through the list lies opposite point 0 on an evenly spaced ring, so the
    // distance between them is the diameter, halved below. With 64 points, these are points 0 and
    // 32.
    const Engine::Vector3 b = camera->WorldToScreenPoint(line->GetPosition(line->PositionCount() / 2));
    return std::hypot(a.x - b.x, a.y - b.y) / 2.0f;
}

TEST_P(RingMatchDisplays, OnlyTheTargetAndTheGoodBandsAreDrawnAndAGoodRangeWiderThanTheTargetIsADisc)
{
    auto bands = FixtureBands();
    bands[1].U3DRefAccuracySprite = "great_zone.png"; // Great: a picture, and still nothing is drawn
    bands[2].ValidRange = 120.0f;                     // Good: wider than the target radius 100
    RingMatchUI* ui = Display(FixtureConfig(), bands);
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->TargetZone(), nullptr);
    ASSERT_NE(ui->NormalZone(), nullptr);
    EXPECT_EQ(ui->AssetsRequiredForLoading(), 0) << "the Great band's picture is not asked for";
    // Radii in the templates are in units of a screen 1125 wide. On a screen 750 wide the scale
    // would be 0.667, and the target radius 100 would be drawn at about 66.7 pixels.
    const float scale = static_cast<float>(GetParam().Width) / 1125.0f;
    EXPECT_NEAR(DrawnRadius(*ui, *ui->TargetZone()), 100.0f * scale, 0.5f);
    // The band would reach inwards past the centre (100 - 120 is below zero), so it becomes a disc
    // out to 100 + 120 = 220. A line at radius 110 with width 220 covers exactly 0 to 220.
    EXPECT_NEAR(DrawnRadius(*ui, *ui->NormalZone()), 110.0f * scale, 0.5f) << "a disc of radius 220";
    EXPECT_NEAR(ui->NormalZone()->GetComponent<Engine::LineRenderer>()->StartWidth, 220.0f * scale, 0.5f);
    EXPECT_FALSE(ui->TargetZone()->ActiveSelf()) << "hidden until the game starts";
    (void)Game->OnTick(0.0f);
    EXPECT_TRUE(ui->TargetZone()->ActiveSelf());
}

TEST_P(RingMatchDisplays, AGoodRangeWithinTheTargetIsABandAroundIt)
{
    RingMatchUI* ui = Display(); // Good: 20 around 100
    ASSERT_NE(ui, nullptr);
    const float scale = static_cast<float>(GetParam().Width) / 1125.0f;
    // Here the inner edge stays positive: the band runs from 80 to 120, so the line keeps the
    // target's radius 100 and is 40 wide.
    EXPECT_NEAR(DrawnRadius(*ui, *ui->NormalZone()), 100.0f * scale, 0.5f);
    EXPECT_NEAR(ui->NormalZone()->GetComponent<Engine::LineRenderer>()->StartWidth, 40.0f * scale, 0.5f);
}

TEST_P(RingMatchDisplays, ASetUpWithoutPicturesIsReadyAtOnce)
{
    // The log has to exist before Display(), because with nothing to load the ready event goes out
    // while the display is being set up.
    EventLog log;
    RingMatchUI* ui = Display();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->IsReady());
    EXPECT_EQ(log.Only("ready").size(), 1U);
}

TEST_P(RingMatchDisplays, ASetUpIsReadyOnlyOnceBothBandEffectsHaveComeAndAFailedOneCounts)
{
    for (const char* effect : {"fx_excellent"})
        Runtime->Content().Register(effect,
                                    [effect](Engine::Runtime& runtime) -> Engine::GameObject&
                                    {
                                        auto& object = runtime.CreateObject(effect);
                                        object.AddComponent<Engine::ParticleSystem>();
                                        return object;
                                    });
    auto bands = FixtureBands();
    bands[0].U3DRefVfxSpawnedOnSuccess = "fx_excellent";
    // Nothing is registered under this name. The failed load must still count as come, or the
    // set-up would wait at one of two and never be ready.
    bands[1].U3DRefVfxSpawnedOnSuccess = "fx_missing"; // fails to load
    EventLog log;
    RingMatchUI* ui = Display(FixtureConfig(), bands);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->AssetsRequiredForLoading(), 2);
    EXPECT_FALSE(ui->IsReady());
    // The effects arrive over frames, not inside Display(), which is why the display is not ready
    // above.
    Frame();
    Frame();
    EXPECT_EQ(ui->AssetsLoaded(), 2);
    EXPECT_TRUE(ui->IsReady());
    EXPECT_TRUE(ui->UsesAccuracyVfx());
    EXPECT_EQ(log.Only("ready").size(), 1U);
}

TEST_P(RingMatchDisplays, TheLineRingEndsASupersededRingAtItsRadiusNow)
{
    EventLog log;
    RingMatchUI* ui = Display();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(dynamic_cast<DrawScalingRing*>(ui->MovingRing()), nullptr) << "no ring sprite: the line ring";
    // Shrinks from 200 to 0 in one second, so after half a second the radius is 200 - 200 * 0.5 =
    // 100.
    const auto ring = Ring(0.0f, 1.0f, 200.0f, 0.0f);
    Core::StaticCh<EvtStartRingMovement>::Send({ring, 12.0f, *FixtureConfig().Origin});
    Frame(); // elapsed 0: radius 200
    for (int i = 0; i < 15; ++i)
        Frame(); // half a second: radius 100
    ASSERT_TRUE(ui->CurrentRingRadius().has_value());
    EXPECT_NEAR(*ui->CurrentRingRadius(), 100.0f, 0.01f);
    // Sent while the first ring is still moving. The line ring must report the old ring before it
    // takes the new one, or that ring would go unscored.
    Core::StaticCh<EvtStartRingMovement>::Send({ring, 12.0f, *FixtureConfig().Origin});
    EXPECT_EQ(log.Only("end"), (std::vector<std::string>{"end 100"})) << "the previous ring is scored";
    EXPECT_TRUE(ui->CurrentRingRadius().has_value()) << "the new ring moves on";
    EXPECT_TRUE(ui->Tap()) << "the tap stays on for the new ring";
}

TEST_P(RingMatchDisplays, TheSpriteRingDropsASupersededRingAndATapOverTheTargetReportsIt)
{
    Register("ring.png", std::make_shared<Engine::Sprite>("ring"));
    auto config = FixtureConfig();
    config.U3DRefMovingRingSprite = "ring.png";
    config.InitialColor = Protos::Common::ColorData::White;
    config.TargetZoneColor = Protos::Common::ColorData::Green;
    EventLog log;
    RingMatchUI* ui = Display(config);
    ASSERT_NE(ui, nullptr);
    // The sprite has to load before the set-up is ready, unlike the line ring, which needs no
    // asset.
    Frame();
    ASSERT_TRUE(ui->IsReady());
    auto* sprite = dynamic_cast<DrawScalingImage*>(ui->MovingRing());
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->UsesDynamicColor());
    const auto ring = Ring(0.0f, 1.0f, 200.0f, 0.0f);
    Core::StaticCh<EvtStartRingMovement>::Send({ring, 12.0f, *config.Origin});
    // No frame runs between the two sends, so the first ring is replaced before it has moved.
    Core::StaticCh<EvtStartRingMovement>::Send({ring, 12.0f, *config.Origin});
    EXPECT_TRUE(log.Only("end").empty()) << "the superseded sprite ring sends no end";
    // Fifteen frames reach half a second here, without the extra first frame at elapsed 0 that the
    // line ring's test runs.
    for (int i = 0; i < 15; ++i)
        Frame();
    ASSERT_TRUE(ui->CurrentRingRadius().has_value());
    EXPECT_FLOAT_EQ(*ui->CurrentRingRadius(), 100.0f);
    EXPECT_TRUE(ui->Tap());
    // The reported radius is in template units, so the expected text is the same on both screens
    // although the drawn sizes differ.
    EXPECT_EQ(log.Only("end"), (std::vector<std::string>{"end 100"})) << "the target radius on this screen too";
    EXPECT_FALSE(ui->Tap()) << "one tap a ring";
}

TEST_P(RingMatchDisplays, AnUntouchedRingReportsItsEndRadius)
{
    EventLog log;
    RingMatchUI* ui = Display();
    ASSERT_NE(ui, nullptr);
    Core::StaticCh<EvtStartRingMovement>::Send({Ring(0.0f, 0.5f, 200.0f, 0.0f), 12.0f, *FixtureConfig().Origin});
    // The ring lasts half a second, or 15 frames. The five frames beyond that also show that its
    // end is sent once and not repeated.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(log.Only("end"), (std::vector<std::string>{"end 0"}));
    EXPECT_FALSE(ui->CurrentRingRadius().has_value());
}

TEST_P(RingMatchDisplays, AFeedbackWithoutPictureShowsTheBandsNameFadingOverOneSecond)
{
    RingMatchUI* ui = Display();
    ASSERT_NE(ui, nullptr);
    auto* text = Engine::LayoutPaths::Find<Engine::Text>(ui->Owner(), "Message/Text");
    ASSERT_NE(text, nullptr);
    // Sent straight to the display, without a ring or a tap, so the feedback is tested apart from
    // the scoring.
    Core::StaticCh<EvtResolveRingMatchSuccessType>::Send({Band(SuccessType::Great, 10, 50), 92.0f});
    EXPECT_EQ(text->GetText(), "Great");
    EXPECT_TRUE(text->Owner().ActiveInHierarchy());
    // Checked before any fade frame is run, while the text is still there to be read.
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "RingMatchFeedback");
    // Thirty frames make one second; the extra one carries the fade past its end, so the alpha is
    // exactly 0.
    for (int i = 0; i < 31; ++i)
        Frame();
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::GroupAlpha(text->Owner()), 0.0f);
}

TEST_P(RingMatchDisplays, ThePointsTextStaysOffUnlessTheDisplayShowsIt)
{
    RingMatchUI* ui = Display();
    ASSERT_NE(ui, nullptr);
    auto* points = Engine::LayoutPaths::Find<Engine::Text>(ui->Owner(), "Scores/Points");
    ASSERT_NE(points, nullptr);
    // The points event alone must not switch the text on; the direct call below is what writes it.
    Core::StaticCh<Activities::Events::EvtCumulativePointsUpdate>::Send({150});
    EXPECT_FALSE(points->Owner().ActiveSelf());
    ui->DisplayPointsScored(150);
    EXPECT_EQ(points->GetText(), "Points: 150");
}

INSTANTIATE_TEST_SUITE_P(Phones, RingMatchDisplays, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Activities::Incident
