/*
 * Takes GuiController through opening and closing with real alpha and slide transitions and checks
 * its events, states, back key handling and clean-up. MakeScreen builds a screen from optional
 * fade durations, Listen routes the four events into one log, and Run replays a script and logs
 * the state after each step, so a table case compares a single ordered list. Listeners have to be
 * attached again after a completed close. The other tests sample alpha or position frame by frame,
 * play a scripted back key against an InputEventService, or open and destroy screens that cannot
 * finish a play normally.
 */
#include "login/gui/GuiController.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "login/gui/AlphaTransition.h"
#include "login/gui/InputEventService.h"
#include "login/gui/RelativeSlideTransition.h"
#include "login/gui/SlideTransition.h"
#include "login/gui/tests/ScreenTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
namespace
{

using Ruvadi::Engine::CanvasGroup;
using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::Vector2;

// Adds nothing, so what the tests see is the behaviour of the base class itself.
class TestScreen final : public GuiController
{
};

// A screen with one fade in and one fade out (each optional), its events heard into one log.
class ScreenFixture : public Testing::ScreenTestScene
{
protected:
    struct Fades
    {
        std::optional<float> In;  // duration of the IN fade; none: no IN transition
        std::optional<float> Out; // duration of the OUT fade
        // Seconds before a fade starts, used for both fades. The delay counts scaled game time,
        // while the duration counts unscaled time.
        float Delay = 0.0f;
    };

    TestScreen& MakeScreen(const Fades& fades)
    {
        GameObject& object = MakeRect("Screen").Owner();
        m_group = &object.AddComponent<CanvasGroup>();
        // The controller first: it finds the transitions added after it.
        auto& screen = object.AddComponent<TestScreen>();
        // An empty duration adds no component at all. That differs from a duration of 0, which
        // adds a transition that completes as soon as it starts.
        const auto add = [&](std::optional<float> duration, GuiTransitionType type, float from, float to)
        {
            if (!duration)
                return;
            auto& fade = object.AddComponent<AlphaTransition>();
            fade.SetType(type);
            fade.SetTargetCanvasGroup(m_group);
            fade.SetDuration(*duration);
            fade.SetStartDelay(fades.Delay);
            fade.SetStartAlpha(from);
            fade.SetEndAlpha(to);
        };
        // The IN fade is added first because the disable-in step and the inactive screen test take
        // the front AlphaTransition as the IN fade. With no IN duration the front one would be the
        // OUT fade.
        add(fades.In, GuiTransitionType::IN, 0.0f, 1.0f);
        add(fades.Out, GuiTransitionType::OUT, 1.0f, 0.0f);
        m_screen = &screen;
        return screen;
    }
    // Hears the four events again (a completed close empties them).
    void Listen()
    {
        // Cleared first so that repeated calls do not log one event twice.
        m_screen->OnOpen().RemoveAllListeners();
        m_screen->OnOpenComplete().RemoveAllListeners();
        m_screen->OnClose().RemoveAllListeners();
        m_screen->OnCloseComplete().RemoveAllListeners();
        m_screen->OnOpen().AddListener([this] { Events.push_back("OnOpen"); });
        m_screen->OnOpenComplete().AddListener([this] { Events.push_back("OnOpenComplete"); });
        m_screen->OnClose().AddListener([this] { Events.push_back("OnClose"); });
        m_screen->OnCloseComplete().AddListener([this] { Events.push_back("OnCloseComplete"); });
    }
    // Runs a script of "open", "close", "frame" and "disable-in" (the IN fade's component) and logs the state
    // after each step.
    void Run(const std::vector<std::string>& script)
    {
        for (const auto& step : script)
        {
            if (step == "open" || step == "close")
            {
                // Attached before the call because a play can complete inside it. An Open that
                // interrupts a closing still loses these listeners, since the closing's clean-up
                // runs within that same Open.
                Listen();
                step == "open" ? m_screen->Open() : m_screen->Close();
            }
            else if (step == "frame")
                Step();
            else if (step == "disable-in")
                m_screen->Owner().GetComponents<AlphaTransition>().front()->SetEnabled(false);
            // Logged after each step, even when no event came, so the expected list also fixes the
            // frame in which an event arrives.
            Events.push_back(std::string("=") + ToString(m_screen->CurrentState()));
        }
    }

    std::vector<std::string> Events;
    CanvasGroup* m_group = nullptr;
    TestScreen* m_screen = nullptr;
};

// One row of the state table: the fade set-up as in Fades, the script for Run and the whole log it
// must produce.
struct StateCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* Name;
    std::optional<float> In;
    std::optional<float> Out;
    float Delay;
    std::vector<std::string> Script;
    std::vector<std::string> Expected; // events, and "=State" after each step
};

class GuiControllerStates : public ScreenFixture, public testing::WithParamInterface<StateCase>
{
};

TEST_P(GuiControllerStates, FollowTheStateTable)
{
    const auto& c = GetParam();
    MakeScreen({c.In, c.Out, c.Delay});
    // With a delay of 0.15 s and a duration of 0, two frames of 0.1 s reach 0.2 s, so the play
    // starts and ends in the second frame. A Close during an opening logs OnOpenComplete before
    // OnClose, because the opening is completed and not dropped; a second Close adds no event.
    // Disabling the transition that is playing completes the opening in the same step, without
    // another frame.
    Run(c.Script);
    EXPECT_EQ(Events, c.Expected);
}

// Frames are 0.1 s; a fade of 0.25 s completes in the third frame after its play began.
INSTANTIATE_TEST_SUITE_P(
    Table, GuiControllerStates,
    testing::Values(
        StateCase{"OpenPlaysInAndCompletesInTheThirdFrame",
                  0.25f,
                  0.25f,
                  0.0f,
                  {"open", "frame", "frame", "frame"},
                  {"OnOpen", "=Opening", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete"}},
        StateCase{"OpenTwiceWhileOpeningDoesNothingTheSecondTime",
                  0.25f,
                  0.25f,
                  0.0f,
                  {"open", "frame", "open", "frame", "frame"},
                  {"OnOpen", "=Opening", "=Opening", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete"}},
        StateCase{"OpenAfterOpenCompletePlaysAgain",
                  0.25f,
                  0.25f,
                  0.0f,
                  {"open", "frame", "frame", "frame", "open", "frame", "frame", "frame"},
                  {"OnOpen", "=Opening", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete", "OnOpen",
                   "=Opening", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete"}},
        StateCase{"CloseWhileOpeningFinishesTheOpeningFirstAndReadsClosing",
                  0.25f,
                  0.25f,
                  0.0f,
                  {"open", "frame", "close", "close", "frame", "frame", "frame"},
                  {"OnOpen", "=Opening", "=Opening", "OnOpenComplete", "OnClose", "=Closing", "=Closing", "=Closing",
                   "=Closing", "OnCloseComplete", "=None"}},
        StateCase{"OpenWhileClosingFinishesTheClosingWithItsCleanup",
                  0.25f,
                  0.25f,
                  0.0f,
                  {"open", "frame", "frame", "frame", "close", "frame", "open", "frame", "frame", "frame"},
                  // The close's clean-up empties the events, so the new opening is not heard.
                  {"OnOpen", "=Opening", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete", "OnClose",
                   "=Closing", "=Closing", "OnCloseComplete", "=Opening", "=Opening", "=Opening", "=OpenComplete"}},
        StateCase{"WithoutTransitionsOpenAndCloseCompleteInsideTheCall",
                  std::nullopt,
                  std::nullopt,
                  0.0f,
                  {"open", "close"},
                  {"OnOpen", "OnOpenComplete", "=OpenComplete", "OnClose", "OnCloseComplete", "=None"}},
        StateCase{"DurationZeroCompletesInsideTheCall",
                  0.0f,
                  0.0f,
                  0.0f,
                  {"open", "close"},
                  {"OnOpen", "OnOpenComplete", "=OpenComplete", "OnClose", "OnCloseComplete", "=None"}},
        StateCase{"DurationZeroAfterADelayCompletesInTheFrameTheDelayEnds",
                  0.0f,
                  0.0f,
                  0.15f,
                  {"open", "frame", "frame"},
                  {"OnOpen", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete"}},
        StateCase{"OnlyOutTransitionsOpenAtOnce",
                  std::nullopt,
                  0.25f,
                  0.0f,
                  {"open", "close", "frame", "frame", "frame"},
                  {"OnOpen", "OnOpenComplete", "=OpenComplete", "OnClose", "=Closing", "=Closing", "=Closing",
                   "OnCloseComplete", "=None"}},
        StateCase{"DisablingThePlayingTransitionCompletesItAtOnce",
                  1.0f,
                  0.25f,
                  0.0f,
                  {"open", "frame", "disable-in"},
                  {"OnOpen", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete"}},
        StateCase{"ADisabledTransitionTakesNoPart",
                  1.0f,
                  0.25f,
                  0.0f,
                  {"disable-in", "open"},
                  {"=None", "OnOpen", "OnOpenComplete", "=OpenComplete"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ScreenFixture, AFadeMovesAlongItsCurveAndEndsOnTheEndValue)
{
    MakeScreen({1.0f, std::nullopt, 0.0f});
    (void)m_group->SetAlpha(0.4f);
    m_screen->Open();
    // The first sample is taken before any frame has passed and already reads 0, not the 0.4 set
    // above. Sample i therefore belongs to i frames, or 0.1 x i seconds.
    std::vector<float> alphas{m_group->Alpha()};
    for (int i = 0; i < 11; ++i)
    {
        Step();
        alphas.push_back(m_group->Alpha());
    }
    ASSERT_EQ(alphas.size(), 12u);
    // The fade starts from its own start alpha, not the group's, and follows the straight line by unscaled time.
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(alphas[static_cast<std::size_t>(i)], 0.1f * static_cast<float>(i), 1e-4f) << i;
    // Compared exactly, unlike the samples before it: the finishing frame has to land on the end
    // value itself, whatever rounding the summed frame times carry.
    EXPECT_EQ(alphas[10], 1.0f);
    EXPECT_EQ(m_screen->CurrentState(), TransitionState::OpenComplete);
}

TEST_F(ScreenFixture, TheDelayFollowsGameTimeAndTheFadeUnscaledTime)
{
    // Five frames of 0.05 s bring the delay to 0.25 s and six to 0.30 s. As 0.28 lies well between
    // them, rounding cannot move the frame in which it ends.
    MakeScreen({0.2f, std::nullopt, 0.28f});
    (void)m_group->SetAlpha(0.7f);
    ASSERT_TRUE(Runtime->SetTimeScale(0.5f));
    Step(); // the new scale counts from the next frame
    m_screen->Open();
    // Game time runs at 0.05 s a frame, so the 0.28 s delay ends in the sixth frame; the alpha stays meanwhile.
    for (int i = 0; i < 5; ++i)
    {
        Step();
        EXPECT_FLOAT_EQ(m_group->Alpha(), 0.7f) << i;
    }
    Step();
    // The frame that ends the delay only puts the start alpha in place. The fade's own time begins
    // to count in the next frame, so 0.2 s takes two more.
    EXPECT_FLOAT_EQ(m_group->Alpha(), 0.0f);
    // Then 0.1 s of real time a frame: half way, then the end.
    Step();
    EXPECT_NEAR(m_group->Alpha(), 0.5f, 1e-4f);
    Step();
    EXPECT_FLOAT_EQ(m_group->Alpha(), 1.0f);
    EXPECT_EQ(m_screen->CurrentState(), TransitionState::OpenComplete);
}

TEST_F(ScreenFixture, ASlideEasesInAndOutFromItsStartToItsEnd)
{
    GameObject& object = MakeRect("Screen").Owner();
    auto& screen = object.AddComponent<TestScreen>();
    auto& slide = object.AddComponent<SlideTransition>();
    // Start and end positions are left at the component's defaults, which the checks below show to
    // be (720, 0) and (0, 0).
    slide.SetTargetTransform(Ruvadi::Engine::RectTransform::Of(object));
    slide.SetDuration(1.0f);
    screen.Open();
    const auto* rect = Ruvadi::Engine::RectTransform::Of(object);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(720.0f, 0.0f));
    for (int i = 1; i < 10; ++i)
    {
        Step();
        // The expected curve 3t^2 - 2t^3 is flat at both ends. At t = 0.1 it gives 0.028, so x is
        // 720 x 0.972 = 699.84 where a straight line would give 648; at t = 0.5 both give 360.
        const float t = 0.1f * static_cast<float>(i);
        EXPECT_NEAR(rect->AnchoredPosition().x, 720.0f * (1.0f - (3.0f * t * t - 2.0f * t * t * t)), 0.05f) << i;
    }
    Step();
    // The end position is matched exactly, so the last frame may not stop at a point close to it
    // on the curve.
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0.0f, 0.0f));
}

// One canvas set-up and the start position it must lead to.
struct RelativeCase
{
    const char* Name;
    // Without a scaler there is no reference resolution to compare with, and the configured
    // positions are used as they are.
    bool WithScaler;
    Vector2 Expected; // where the 0.5 s slide from (720, 100) starts
};

class RelativeSlide : public ScreenFixture, public testing::WithParamInterface<RelativeCase>
{
};

TEST_P(RelativeSlide, ScalesFromTheConfiguredPositionsOnEveryRun)
{
    // At a scale factor of 1 the canvas measures 1080 x 1920 units. Against the 720 x 1280
    // reference that is 1.5 both ways, so the start (720, 100) becomes (1080, 150) and the end
    // (-720, 0) becomes (-1080, 0).
    ASSERT_TRUE(Runtime->SetScreen({1080, 1920, 420.0f}));
    auto& canvas = MakeCanvas();
    if (GetParam().WithScaler)
        (void)canvas.Owner().AddComponent<Ruvadi::Engine::CanvasScaler>().SetReferenceResolution({720.0f, 1280.0f});
    (void)canvas.SetScaleFactor(1.0f);
    GameObject& object = MakeRect("Screen", &canvas.Owner()).Owner();
    auto& screen = object.AddComponent<TestScreen>();
    auto& slide = object.AddComponent<RelativeSlideTransition>();
    slide.SetTargetTransform(Ruvadi::Engine::RectTransform::Of(object));
    slide.SetStartPosition({720.0f, 100.0f});
    slide.SetEndPosition({-720.0f, 0.0f});
    slide.SetDuration(0.5f);
    const auto* rect = Ruvadi::Engine::RectTransform::Of(object);
    // The second run guards against scaling twice. If the scaled start were written back to the
    // component, this run would begin at (1620, 225) instead of (1080, 150).
    for (int run = 0; run < 2; ++run)
    {
        screen.Open();
        EXPECT_NEAR(rect->AnchoredPosition().x, GetParam().Expected.x, 1e-3f) << run;
        EXPECT_NEAR(rect->AnchoredPosition().y, GetParam().Expected.y, 1e-3f) << run;
        // The slide of 0.5 s needs five frames of 0.1 s; the sixth leaves room for rounding in the
        // summed time.
        Step(6);
        EXPECT_EQ(screen.CurrentState(), TransitionState::OpenComplete);
        // The end x takes the same factor as the start: -1080 with the scaler and -720 without it.
        // The end y is 0 and stays 0 at any factor.
        EXPECT_NEAR(rect->AnchoredPosition().x, -720.0f * GetParam().Expected.x / 720.0f, 1e-3f) << run;
        EXPECT_NEAR(rect->AnchoredPosition().y, 0.0f, 1e-3f) << run;
    }
    // The configured start is unchanged after two runs; scaling applies only to the position
    // written to the rect.
    EXPECT_EQ(slide.StartPosition(), Vector2(720.0f, 100.0f));
}

INSTANTIATE_TEST_SUITE_P(Canvases, RelativeSlide,
                         testing::Values(
                             // The canvas shows 1080 / 1 units across a 720-unit reference, 1920 over 1280 up.
                             RelativeCase{"ScaledByTheCanvasOverTheReference", true, {1080.0f, 150.0f}},
                             RelativeCase{"WithoutAScalerUnchanged", false, {720.0f, 100.0f}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Adds an InputEventService on an object of its own. A test hands it to the screen through
// Initialize, or passes null to see the screen do without it.
class BackKeyScreen : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        m_service = &Runtime->CreateObject("Service").AddComponent<InputEventService>();
    }
    // Presses and releases the back key; true when the screen began closing.
    void PressBack()
    {
        // The script takes absolute frame numbers, so the press is set for the next frame from
        // now. The second step covers the release, which is the moment the service tells its
        // listener.
        Runtime->Extension<Ruvadi::Engine::InputState>().Play(
            Ruvadi::Engine::InputScript().KeyPress(Runtime->FrameCount() + 1, Ruvadi::Engine::InputState::kBackKey));
        Step(2);
    }

    InputEventService* m_service = nullptr;
};

TEST_F(BackKeyScreen, ACloseResponseClosesTheScreenAndACompletedCloseLeavesNoRegistration)
{
    // With no transitions, Open and Close complete inside the call, so no frames have to pass
    // between the steps below.
    auto& screen = MakeScreen({std::nullopt, std::nullopt, 0.0f});
    screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
    screen.Initialize(m_service);
    screen.Open();
    EXPECT_EQ(m_service->BackButtonListenerCount(), 1u);
    // Attached only after Open, so the log holds nothing but the events of the closing.
    Listen();
    PressBack();
    // Both events come from the one key press: with no OUT transition the close is complete as
    // soon as it has begun.
    EXPECT_EQ(Events, (std::vector<std::string>{"OnClose", "OnCloseComplete"}));
    // The completed close also gives up the back key registration. Otherwise the closed screen
    // would go on taking the key from whatever is registered below it.
    EXPECT_FALSE(screen.HasBackButtonRegistration());
    EXPECT_EQ(m_service->BackButtonListenerCount(), 0u);
    // Opening again registers nothing until the owner asks.
    screen.Open();
    EXPECT_EQ(m_service->BackButtonListenerCount(), 0u);
}

TEST_F(BackKeyScreen, AnActionResponseOnTheTemplateIsTheDoNothingListenerUntilTheOwnerGivesOne)
{
    auto& screen = MakeScreen({std::nullopt, std::nullopt, 0.0f});
    screen.SetTemplateBackButtonResponse(BackButtonResponse::Action);
    screen.Initialize(m_service);
    screen.Open();
    int actions = 0;
    // No callback has been given yet, so this press is taken by the screen's listener and nothing
    // happens; the screen stays open.
    PressBack();
    EXPECT_EQ(screen.CurrentState(), TransitionState::OpenComplete);
    // Replaces the listener registered for the template instead of stacking a second one on top,
    // which is why the count stays at 1.
    screen.SetBackButtonResponse(BackButtonResponse::Action, [&] { ++actions; });
    EXPECT_EQ(m_service->BackButtonListenerCount(), 1u);
    PressBack();
    EXPECT_EQ(actions, 1);
    // An Action response runs the owner's callback and does not close the screen by itself.
    EXPECT_EQ(screen.CurrentState(), TransitionState::OpenComplete);
}

TEST_F(BackKeyScreen, InitializeWithoutAServiceDoesNothingAndALaterResponseIsReportedNotFatal)
{
    auto& screen = MakeScreen({std::nullopt, std::nullopt, 0.0f});
    screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
    // A null service is accepted and leaves the screen without a registration, even though the
    // template asks for Close.
    screen.Initialize(nullptr);
    EXPECT_FALSE(screen.HasBackButtonRegistration());
    // Asking for a response without a service writes one log line and returns; the screen stays
    // usable but unregistered.
    screen.SetBackButtonResponse(BackButtonResponse::Close);
    EXPECT_FALSE(screen.HasBackButtonRegistration());
    EXPECT_EQ(PlatformLines("SetBackButtonResponse needs the input event service"), 1);
}

TEST_F(ScreenFixture, AnInactiveScreenCannotAnimateSoItsPlaysEndInsideTheCall)
{
    auto& screen = MakeScreen({1.0f, 1.0f, 0.0f});
    // Made inactive before Open, so the fade of 1 s has no frames to run in. The opening must
    // complete within the call, and the test never steps.
    screen.Owner().SetActive(false);
    Listen();
    screen.Open();
    EXPECT_EQ(Events, (std::vector<std::string>{"OnOpen", "OnOpenComplete"}));
    EXPECT_EQ(screen.CurrentState(), TransitionState::OpenComplete);
    // The fade itself must have ended too, not only the controller's state.
    EXPECT_FALSE(screen.Owner().GetComponents<AlphaTransition>().front()->IsPlaying());
}

TEST_F(ScreenFixture, DestroyingTheScreenCompletesItsPlaysAndEmptiesItsEvents)
{
    auto& screen = MakeScreen({1.0f, 1.0f, 0.0f});
    screen.Open();
    Step();
    int heard = 0;
    // Added in the middle of the fade, so a completion told to listeners at any later point would
    // be counted.
    screen.OnOpenComplete().AddListener([&] { ++heard; });
    // The screen reference must not be used after this; the checks below read only the local
    // counter and the log.
    Runtime->Destroy(screen.Owner());
    // Twelve frames are 1.2 s, longer than the fade of 1 s, so a play that outlived the screen
    // would have ended by now.
    Step(12);
    // The fade's pending play was completed on destruction; the controller, already cleaned up, told no one.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(LinesContaining("failed"), 0);
}

} // namespace
} // namespace Corvane::Platform::GuiFrameworkCommon
