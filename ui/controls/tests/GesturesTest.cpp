// The gesture components: direction events from multi-finger drag deltas with their repeat interval, the drag
// announcement once per moving touch, and the avatar model turned by its selecting finger.

#include "core/StaticCh.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FingerSelectable.h"
#include "engine/ui/FingerTapSource.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/AvatarEditorGestures.h"
#include "ui/controls/DraggingBehavior.h"
#include "ui/controls/EvtOnDragAnywhere.h"
#include "ui/controls/GestureControlCommandCenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Strings = std::vector<std::string>;

// A runtime on a manual clock whose frames last 0.04 s, with the gesture library in place and its first frame (of no
// length) run.
class GestureScene : public testing::Test
{
protected:
    static constexpr double kFrame = 0.04;

    GestureScene()
    {
        (void)m_runtime.Extension<Engine::GestureSystem>();
        m_runtime.Tick();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Wait(kFrame);
    }
    // One frame of that length.
    void Wait(double seconds)
    {
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }
    void Play(Engine::InputScript script, int frames)
    {
        m_runtime.Extension<Engine::InputState>().Play(std::move(script));
        Frames(frames);
    }
    [[nodiscard]] std::int64_t Next() const { return m_runtime.FrameCount() + 1; }

    // A direction pad: the multi-finger drag first, so that the command centre finds it when created.
    GestureControlCommandCenter& Pad(float threshold)
    {
        auto& pad = m_runtime.CreateObject("pad");
        pad.AddComponent<Engine::MultiFingerDrag>().SetIgnoreStartedOverGui(false);
        auto& center = pad.AddComponent<GestureControlCommandCenter>();
        center.SetDragThreshold(threshold);
        center.Up().AddListener([this] { Events.emplace_back("Up"); });
        center.Left().AddListener([this] { Events.emplace_back("Left"); });
        center.Right().AddListener([this] { Events.emplace_back("Right"); });
        center.Down().AddListener([this] { Events.emplace_back("Down"); });
        return center;
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    Strings Events;
};

using DirectionEvents = GestureScene;

TEST_F(DirectionEvents, TheXAxisIsTestedFirstAndASmallDeltaRaisesNothing)
{
    struct Case
    {
        Engine::Vector2 Delta;
        const char* Raised; // empty: none
    };
    const Case cases[] = {
        {{-30, 50}, "Left"}, {{30, -50}, "Right"},
        {{5, 21}, "Up"},     {{-20, -21}, "Down"}, // a delta equal to the threshold does not pass it
        {{20, 20}, ""},      {{0, 0}, ""},
    };
    auto& center = Pad(20.0f);
    for (const Case& c : cases)
    {
        Frames(4); // 0.16 s: past the interval
        Events.clear();
        center.OnDelta(c.Delta);
        EXPECT_EQ(Events, c.Raised[0] == '\0' ? Strings{} : Strings{c.Raised})
            << "delta " << c.Delta.x << ", " << c.Delta.y;
    }
}

TEST_F(DirectionEvents, TwoDeltasWithinTheIntervalRaiseOneEventAndASmallOneRestartsIt)
{
    auto& center = Pad(20.0f);
    Wait(0.2);
    center.OnDelta({40, 0});
    Wait(0.1);
    center.OnDelta({40, 0});
    EXPECT_EQ(Events, (Strings{"Right"}));

    Wait(0.1); // 0.2 s after the handled one: a small delta is handled, raises nothing and restarts the interval
    center.OnDelta({1, 1});
    Wait(0.1);
    center.OnDelta({0, -40});
    EXPECT_EQ(Events, (Strings{"Right"})) << "0.1 s after the small delta";
    Wait(0.1);
    center.OnDelta({0, -40});
    EXPECT_EQ(Events, (Strings{"Right", "Down"}));
}

TEST_F(DirectionEvents, ADragOfTheFingersRaisesDirectionsOnlyWhileEnabled)
{
    auto& center = Pad(20.0f);
    Frames(4);
    // 300 pixels to the left in 10 moves of 0.04 s: the down frame's zero delta starts the interval, so the fourth
    // and the eighth move raise.
    Play(Engine::InputScript().Drag(Next(), 0, {800, 1000}, {500, 1000}, 10), 13);
    EXPECT_EQ(Events, (Strings{"Left", "Left"}));

    Events.clear();
    center.SetEnabled(false);
    Play(Engine::InputScript().Drag(Next(), 0, {500, 1000}, {500, 1300}, 10), 13);
    EXPECT_EQ(Events, Strings{});
    center.SetEnabled(true);
    Play(Engine::InputScript().Drag(Next(), 0, {500, 1000}, {500, 1300}, 10), 13);
    EXPECT_EQ(Events, (Strings{"Up", "Up"})) << "screen y grows upwards";
}

class DragAnywhere : public GestureScene
{
protected:
    DragAnywhere() { m_runtime.CreateObject("screen").AddComponent<DraggingBehavior>(); }

    int Sent = 0;
    Core::ChList m_subscription =
        Core::StaticCh<EvtOnDragAnywhere>::Subscribe([this](const EvtOnDragAnywhere&) { ++Sent; });
};

TEST_F(DragAnywhere, ATouchThatMovesSendsOnceHoweverLongItLasts)
{
    Frames(1);
    Play(Engine::InputScript().Hold(Next(), 0, {300, 300}, 10), 12);
    EXPECT_EQ(Sent, 0) << "a touch that stands still";

    Play(Engine::InputScript().Drag(Next(), 0, {300, 300}, {300, 900}, 20), 23);
    EXPECT_EQ(Sent, 1);

    Play(
        Engine::InputScript().Drag(Next(), 0, {300, 300}, {900, 300}, 3).Drag(Next() + 5, 0, {100, 100}, {100, 200}, 3),
        12);
    EXPECT_EQ(Sent, 3) << "each new touch arms it again";
}

TEST_F(DragAnywhere, ASecondFingerDoesNotReArmAndADestroyedOneHearsNothing)
{
    Frames(1);
    // Finger 1 goes down while finger 0 holds still; it moves, but the first finger of the list is finger 0.
    Play(Engine::InputScript().Hold(Next(), 0, {300, 300}, 10).Drag(Next() + 1, 1, {600, 600}, {600, 900}, 5), 12);
    EXPECT_EQ(Sent, 0);

    m_runtime.Destroy(*m_runtime.Find("screen"));
    Frames(1);
    Play(Engine::InputScript().Drag(Next(), 0, {300, 300}, {300, 900}, 5), 8);
    EXPECT_EQ(Sent, 0);
}

class ModelTurning : public GestureScene
{
protected:
    // A screen canvas with the selectable's rect around the screen centre (540, 1170), and a model beside it.
    AvatarEditorGestures& Stage(bool recenter)
    {
        auto& canvas = m_runtime.CreateObject("canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        auto& stage = m_runtime.CreateObject("stage");
        stage.GetTransform().SetParent(&canvas.GetTransform());
        (void)stage.AddComponent<Engine::RectTransform>().SetSizeDelta({400, 400});
        stage.AddComponent<Engine::FingerSelectable>();
        stage.SetActive(false);
        auto& turner = stage.AddComponent<AvatarEditorGestures>();
        turner.SetAvatarRoot(m_model.GetTransform());
        turner.SetSensitivityMultiplier(0.5f);
        turner.SetRecenterOnTouch(recenter);
        return turner;
    }
    [[nodiscard]] float Yaw() const { return m_model.GetTransform().LocalRotation.EulerAngles().y; }

    Engine::GameObject& m_model = m_runtime.CreateObject("model");
};

TEST_F(ModelTurning, TheSelectingFingerTurnsTheModelAboutItsUpAxis)
{
    auto& turner = Stage(false);
    turner.Owner().SetActive(true);
    Frames(1);
    // 100 pixels to the left over 4 frames, starting on the stage: +50 degrees at a sensitivity of 0.5.
    Play(Engine::InputScript().Drag(Next(), 0, {540, 1170}, {440, 1170}, 4), 6);
    EXPECT_NEAR(Yaw(), 50.0f, 1e-3f);

    // A finger that went down off the stage turns nothing.
    Play(Engine::InputScript().Drag(Next(), 0, {100, 100}, {400, 100}, 4), 6);
    EXPECT_NEAR(Yaw(), 50.0f, 1e-3f);
}

TEST_F(ModelTurning, EnablingRecentresOnlyWhenTold)
{
    for (const bool recenter : {false, true})
    {
        m_model.GetTransform().LocalRotation = Engine::Quaternion::Euler({0, 30, 0});
        auto& turner = Stage(recenter);
        turner.Owner().SetActive(true);
        EXPECT_NEAR(Yaw(), recenter ? 0.0f : 30.0f, 1e-3f) << "recentre " << recenter;
        m_runtime.Destroy(turner.Owner());
        Frames(1);
    }
}

} // namespace
} // namespace Ruvadi::UI::Controls
