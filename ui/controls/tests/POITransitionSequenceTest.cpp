// The point-of-interest transitions: the door timeline sampled at set times (opening, closing, quick), the curtain
// dropped at once, the punch shaking and settling, a type out of range refused with nothing built, and the finish of
// a Cut with nothing before it, of a step already over and of a Play that comes after the step has started.

#include "ui/controls/tweens/POITransitionSequence.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Drives a transition component through its data, Setup and Play calls and samples transforms,
// colours and the finish count at chosen frames. The constructor places open and closed markers on
// a canvas, and the doors and flash under a container whose scale is also animated. Configure
// sends the data, SetupAndPlay starts the step, and m_scene both advances time and counts finishes
// in Finished. Finished keeps adding up, so a test that plays more than once sets it back to 0
// first. The scene, canvas and container members are each initialised from the ones above them, so
// their order matters.
class POITransition : public testing::Test
{
protected:
    POITransition()
    {
        m_canvas.AddComponent<Engine::Canvas>();
        auto marker = [this](const char* name, float x)
        {
            Engine::Transform& t = m_scene.Object(name, &m_canvas).GetTransform();
            t.LocalPosition = {x, 0.0f, 0.0f};
            return &t;
        };
        m_door._rightOpen = marker("right_open", 400.0f);
        m_door._rightClosed = marker("right_closed", 100.0f);
        m_door._leftOpen = marker("left_open", -400.0f);
        m_door._leftClosed = marker("left_closed", -100.0f);
        m_door._rtDoor = &m_scene.Object("right_door", &m_container).GetTransform();
        m_door._ltDoor = &m_scene.Object("left_door", &m_container).GetTransform();
        m_door._doorContainer = &m_container.GetTransform();
        auto& flash = m_scene.Object("flash", &m_container);
        flash.AddComponent<Engine::RectTransform>();
        m_door._flashImage = &flash.AddComponent<Engine::Image>();
        auto& curtain = m_scene.Object("curtain", &m_canvas);
        curtain.AddComponent<Engine::RectTransform>();
        m_curtain = &curtain.AddComponent<Engine::Image>();
        m_door._curtainImage = m_curtain;
        m_door._shakeTransform = &m_scene.Object("shaken", &m_canvas).GetTransform();
    }

    void Configure(POISequenceAction type, bool open, bool quick)
    {
        // TYPE travels as a 32-bit integer, hence the cast; a float under the same key is refused,
        // as a later test shows.
        ASSERT_TRUE(
            m_door.SetContextualData({{"TYPE", static_cast<std::int32_t>(type)}, {"OPEN", open}, {"QUICK", quick}}));
    }
    // Setup and Play in the same frame, as a controller's SETUP then START; the next frame has no length.
    void SetupAndPlay()
    {
        ASSERT_TRUE(m_door.Setup());
        ASSERT_TRUE(m_door.Play(m_scene.Counter()));
        // Uses up the frame without length, so that the first Frame or Frames call of a test is
        // the first to move the timeline.
        m_scene.Settle();
    }
    [[nodiscard]] float RightX() const { return m_door._rtDoor->LocalPosition.x; }
    [[nodiscard]] float LeftX() const { return m_door._ltDoor->LocalPosition.x; }
    [[nodiscard]] float ContainerScale() const { return m_door._doorContainer->LocalScale.x; }
    [[nodiscard]] float FlashY() const { return m_door._flashImage->Owner().GetTransform().LocalScale.y; }
    [[nodiscard]] bool FlashShown() const { return m_door._flashImage->Owner().ActiveSelf(); }

    Framework::Testing::GroupLog m_log{POITransitionSequence::kLogGroup};
    Testing::SequenceScene m_scene;
    Engine::GameObject& m_canvas = m_scene.Object("canvas");
    Engine::GameObject& m_container = m_scene.Object("doors", &m_canvas);
    Engine::Image* m_curtain = nullptr;
    POITransitionSequence& m_door = m_scene.Object("transition", &m_canvas).AddComponent<POITransitionSequence>();
};

TEST_F(POITransition, OpeningDoorsFollowTheirTimeline)
{
    Configure(POISequenceAction::Open, true, false);
    ASSERT_TRUE(m_door.Setup());
    // Setup alone puts the doors on their closed markers and the container at 1.1, before Play and
    // before a frame has run.
    EXPECT_FLOAT_EQ(RightX(), 100.0f);
    EXPECT_FLOAT_EQ(LeftX(), -100.0f);
    EXPECT_FLOAT_EQ(ContainerScale(), 1.1f);
    EXPECT_TRUE(FlashShown());
    ASSERT_TRUE(m_door.Play(m_scene.Counter()));
    m_scene.Settle();

    struct Sample
    {
        double at;
        // A negative scale means the container is not checked in that sample, as at 0.85 s, when
        // it is still growing between 1.1 and 2.2.
        float right, left, scale;
        bool flash;
    };
    // Unlock to 37 % of the open x by 0.1 s; the flash grows to 5 by 0.25 s, then collapses and goes; the doors
    // slide from 0.25 s to 1.5 s; the container grows from 1.1 to 2.2 between 0.35 s and 1.35 s.
    const Sample samples[] = {
        {0.1, 148.0f, -148.0f, 1.1f, true},
        {0.35, 148.0f + 252.0f * 0.1f / 1.25f, -148.0f - 252.0f * 0.1f / 1.25f, 1.1f, false},
        {0.85, 148.0f + 252.0f * 0.6f / 1.25f, -148.0f - 252.0f * 0.6f / 1.25f, -1.0f, false},
        {1.35, 148.0f + 252.0f * 1.1f / 1.25f, -148.0f - 252.0f * 1.1f / 1.25f, 2.2f, false},
        {1.5, 400.0f, -400.0f, 2.2f, false},
    };
    double now = 0.0;
    for (const Sample& sample : samples)
    {
        // The small margin absorbs the rounding of repeatedly adding 0.05; without it a sum just
        // short of the sample time would run one frame too many.
        while (now < sample.at - 1e-9)
        {
            m_scene.Frame(0.05);
            now += 0.05;
        }
        SCOPED_TRACE(sample.at);
        // The slide is linear from 148 (37 % of 400) over the remaining 252 in 1.25 s: at 0.85 s
        // it has run 0.6 s, which gives 148 + 252 * 0.6 / 1.25 = 268.96.
        EXPECT_NEAR(RightX(), sample.right, 0.5f);
        EXPECT_NEAR(LeftX(), sample.left, 0.5f);
        if (sample.scale > 0.0f)
            EXPECT_NEAR(ContainerScale(), sample.scale, 1e-3f);
        EXPECT_EQ(FlashShown(), sample.flash);
        // The finish comes with the end of the door slide, the longest part of the timeline, and
        // must be counted once.
        EXPECT_EQ(m_scene.Finished, sample.at >= 1.5 ? 1 : 0);
    }
    EXPECT_NEAR(ContainerScale(), 2.2f, 1e-3f);
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(POITransition, TheFlashStretchesBeforeItCollapses)
{
    Configure(POISequenceAction::Open, true, false);
    SetupAndPlay();
    // Four frames reach 0.2 s, short of the peak at 0.25 s, so the height lies between its start
    // and 5. Two more reach 0.3 s, when the collapse to 0.1 is over and the object is hidden.
    m_scene.Frames(4, 0.05);
    EXPECT_GT(FlashY(), 1.5f);
    EXPECT_LT(FlashY(), 5.0f);
    m_scene.Frames(2, 0.05);
    EXPECT_NEAR(FlashY(), 0.1f, 1e-4f);
    EXPECT_FALSE(FlashShown());
}

TEST_F(POITransition, ClosingDoorsPauseBeforeTheFinish)
{
    Configure(POISequenceAction::Open, false, false);
    ASSERT_TRUE(m_door.Setup());
    EXPECT_FLOAT_EQ(RightX(), 400.0f);
    // Closing starts from 2.0, not from the 2.2 at which an opening ends.
    EXPECT_FLOAT_EQ(ContainerScale(), 2.0f);
    EXPECT_FALSE(FlashShown());
    ASSERT_TRUE(m_door.Play(m_scene.Counter()));
    m_scene.Settle();
    // At 0.25 s the doors have not moved yet.
    m_scene.Frames(5, 0.05);
    EXPECT_NEAR(RightX(), 400.0f, 1e-3f);
    // Thirty frames in all make 1.5 s: doors and container are at rest but the finish is held
    // back. It is still missing after 34 frames (1.7 s) and comes with the 35th, at 1.75 s.
    m_scene.Frames(25, 0.05);
    EXPECT_NEAR(RightX(), 100.0f, 1e-3f);
    EXPECT_NEAR(LeftX(), -100.0f, 1e-3f);
    EXPECT_NEAR(ContainerScale(), 1.1f, 1e-3f);
    EXPECT_EQ(m_scene.Finished, 0);
    m_scene.Frames(4, 0.05);
    EXPECT_EQ(m_scene.Finished, 0);
    m_scene.Frame(0.05);
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(POITransition, AQuickOpeningEndsAtAFifth)
{
    Configure(POISequenceAction::Open, true, true);
    SetupAndPlay();
    // Eleven frames make 0.275 s and the twelfth 0.3 s, a fifth of the normal 1.5 s. The end
    // positions are the same as at full speed.
    m_scene.Frames(11, 0.025);
    EXPECT_EQ(m_scene.Finished, 0);
    m_scene.Frame(0.025);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_NEAR(RightX(), 400.0f, 1e-3f);
    EXPECT_NEAR(ContainerScale(), 2.2f, 1e-3f);
}

TEST_F(POITransition, AClosedCurtainIsOpaqueAtOnce)
{
    // The curtain starts fully transparent, so the opaque result can only come from the step.
    Engine::Color clear{0.0f, 0.0f, 0.0f, 0.0f};
    (void)m_curtain->SetColor(clear);
    Configure(POISequenceAction::Curtain, false, false);
    SetupAndPlay();
    m_scene.Frame(0.025);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_FLOAT_EQ(m_curtain->Color().a, 1.0f);
    EXPECT_FLOAT_EQ(m_curtain->Color().r, 0.0f);
}

TEST_F(POITransition, AnOpenedCurtainClearsOverAQuarterSecond)
{
    (void)m_curtain->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    Configure(POISequenceAction::Curtain, true, false);
    SetupAndPlay();
    // 0.0625 is exact in binary, so four frames make exactly 0.25 s. After two the alpha is
    // strictly between 1 and 0.
    m_scene.Frames(2, 0.0625);
    EXPECT_GT(m_curtain->Color().a, 0.0f);
    EXPECT_LT(m_curtain->Color().a, 1.0f);
    m_scene.Frames(2, 0.0625);
    EXPECT_FLOAT_EQ(m_curtain->Color().a, 0.0f);
}

TEST_F(POITransition, APunchShakesAndComesToRest)
{
    Configure(POISequenceAction::Punch, true, false);
    SetupAndPlay();
    m_scene.Frames(2, 0.05);
    const Engine::Vector3 moved = m_door._shakeTransform->LocalPosition;
    // The sum of both offsets is tested, so a shake along either axis is enough and no direction
    // is fixed.
    EXPECT_GT(std::abs(moved.x) + std::abs(moved.y), 0.0f);
    // Six frames make 0.3 s, by which time the finish has been reported and the offset is back at
    // zero within the tolerance.
    m_scene.Frames(4, 0.05);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_NEAR(m_door._shakeTransform->LocalPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(m_door._shakeTransform->LocalPosition.y, 0.0f, 1e-3f);
}

TEST_F(POITransition, FinishesThatHaveNothingToWaitForComeAtPlay)
{
    struct Case
    {
        const char* name;
        POISequenceAction type;
    };
    // A cut on a component that has built nothing, then the empty step of None.
    for (const Case& c : {Case{"cut", POISequenceAction::Cut}, Case{"none", POISequenceAction::None}})
    {
        SCOPED_TRACE(c.name);
        // The cut has to be the first case: once another step has been set up, the component no
        // longer counts as having built nothing.
        m_scene.Finished = 0;
        Configure(c.type, true, false);
        ASSERT_TRUE(m_door.Setup());
        ASSERT_TRUE(m_door.Play(m_scene.Counter()));
        m_scene.Settle();
        m_scene.Frame(0.05);
        EXPECT_EQ(m_scene.Finished, 1);
    }
    // A cut after a finished step, and a play that comes only after the step has run out.
    m_scene.Finished = 0;
    Configure(POISequenceAction::Cut, true, false);
    ASSERT_TRUE(m_door.Setup());
    ASSERT_TRUE(m_door.Play(m_scene.Counter()));
    // No frame runs between Play and this check, so the finish must be reported from inside Play.
    EXPECT_EQ(m_scene.Finished, 1);
}

TEST_F(POITransition, APlayAfterTheStepHasStartedStillReportsTheEnd)
{
    Configure(POISequenceAction::Open, true, false);
    ASSERT_TRUE(m_door.Setup());
    m_scene.Settle();
    // Half a second passes before Play is called, so the step is already running from Setup alone.
    m_scene.Frames(10, 0.05);
    ASSERT_TRUE(m_door.Play(m_scene.Counter()));
    EXPECT_EQ(m_scene.Finished, 0);
    // Twenty more frames bring the total to 30, or 1.5 s since the step began. The end is measured
    // from the start of the step, not from Play, which only attaches the callback.
    m_scene.Frames(20, 0.05);
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_NEAR(RightX(), 400.0f, 1e-3f);
}

TEST_F(POITransition, ATypeOutOfRangeIsRefusedAndNothingIsBuilt)
{
    for (const std::int32_t type : {-1, 5, 99})
    {
        SCOPED_TRACE(type);
        m_scene.Finished = 0;
        // The number itself is accepted here because its type is right; the range is checked in
        // Setup, whose message must name the value.
        ASSERT_TRUE(m_door.SetContextualData({{"TYPE", type}}));
        const SequenceResult setup = m_door.Setup();
        ASSERT_FALSE(setup);
        EXPECT_NE(setup.Error().Message.find(std::to_string(type)), std::string::npos) << setup.Error().Message;
        EXPECT_FALSE(m_door.MainSequence().IsActive());
        // Play still succeeds after a refused Setup and reports the finish at once, so a caller
        // waiting for it is not left hanging.
        ASSERT_TRUE(m_door.Play(m_scene.Counter()));
        EXPECT_EQ(m_scene.Finished, 1);
    }
}

TEST_F(POITransition, AValueOfTheWrongTypeIsRefusedAndChangesNothing)
{
    // OPEN is valid and TYPE is not. _open must stay true, which shows that a map with one bad
    // value is not applied in part.
    EXPECT_FALSE(m_door.SetContextualData({{"OPEN", false}, {"TYPE", 2.0f}}));
    EXPECT_TRUE(m_door._open);
    EXPECT_EQ(m_door._type, POISequenceAction::None);
}

TEST_F(POITransition, StopCompletesWithTheFinishAndResetDiscards)
{
    Configure(POISequenceAction::Open, true, false);
    SetupAndPlay();
    m_scene.Frames(3, 0.05);
    // Stopped at 0.15 s, the step jumps to its end pose and the finish is counted before Stop
    // returns.
    ASSERT_TRUE(m_door.Stop());
    EXPECT_EQ(m_scene.Finished, 1);
    EXPECT_NEAR(RightX(), 400.0f, 1e-3f);

    m_scene.Finished = 0;
    // Configure is not called again: the data from before still holds after a Stop.
    SetupAndPlay();
    m_scene.Frames(3, 0.05);
    ASSERT_TRUE(m_door.Reset());
    EXPECT_FALSE(m_door.MainSequence().IsActive());
    // Forty frames make 2 s, more than the whole 1.5 s step, so a finish that survived the Reset
    // would show up.
    m_scene.Frames(40, 0.05);
    EXPECT_EQ(m_scene.Finished, 0);
}

} // namespace
} // namespace Ruvadi::UI::Controls::Tweens
