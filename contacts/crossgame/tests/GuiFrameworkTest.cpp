/*
 * Drives a bare screen through opening, closing, the back key and input blocking, and checks the
 * order of its events and the number of blocks in force. MakeScreen hangs a screen with optional
 * fades under the scene's canvas. Where a screen answers the back key or blocks input,
 * InitializeFrom has to run first, as it connects the screen to the input service in the registry.
 * Time moves only when a test runs frames, so fades advance by steps the test can count. Blocks
 * are handles with a shared counter behind them, and the later tests check that this counter
 * returns to zero however a request ends.
 */
#include "contacts/crossgame/GuiController.h"
#include "contacts/crossgame/SocialException.h"
#include "contacts/crossgame/tests/GuiFrameworkTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/promises/Promise.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::GameObject;

// Adds nothing to the base class, so what the tests see is the behaviour of GuiController itself.
class TestScreen final : public GuiController
{
};

// Listen and Mark write into the same Events list, so a test can compare events and states in the
// order they occurred.
class Framework : public Testing::GuiFrameworkScene
{
protected:
    // A screen under the canvas with a fade in and out of the given seconds (none: no transition of that type).
    TestScreen& MakeScreen(std::optional<float> in = 0.25f, std::optional<float> out = 0.25f,
                           const std::string& name = "Screen")
    {
        GameObject& object = MakeRect(name, Root).Owner();
        auto& group = object.AddComponent<Ruvadi::Engine::CanvasGroup>();
        auto& screen = object.AddComponent<TestScreen>();
        // Makes one fade for each direction that has a duration. Both act on the same canvas
        // group, the one on the screen's own object.
        for (const auto& [seconds, type] :
             {std::pair{in, GuiTransitionType::IN}, std::pair{out, GuiTransitionType::OUT}})
        {
            if (!seconds)
                continue;
            auto& fade = object.AddComponent<AlphaTransition>();
            fade.SetType(type);
            fade.SetTargetCanvasGroup(&group);
            fade.SetDuration(*seconds);
        }
        return screen;
    }
    // Has to be called before Open, or the first OnOpen is missed. The callbacks hold the
    // fixture's this pointer and write to its Events.
    void Listen(TestScreen& screen)
    {
        screen.OnOpen().AddListener([this] { Events.push_back("OnOpen"); });
        screen.OnOpenComplete().AddListener([this] { Events.push_back("OnOpenComplete"); });
        screen.OnClose().AddListener([this] { Events.push_back("OnClose"); });
        screen.OnCloseComplete().AddListener([this] { Events.push_back("OnCloseComplete"); });
    }
    // The "=" sets a state apart from an event of a similar name: "OnOpenComplete" is an event,
    // "=OpenComplete" the state found after a step.
    void Mark(const TestScreen& screen) { Events.push_back(std::string("=") + ToString(screen.CurrentState())); }

    std::vector<std::string> Events;
};

struct StateCase
{
    const char* Name;
    std::optional<float> In;
    std::optional<float> Out;
    // A word other than "open" or "close" runs one frame, so a misspelt step would pass as a
    // frame.
    std::vector<std::string> Script; // "open", "close", "frame"
    std::vector<std::string> Expected;
};

class FrameworkStates : public Framework, public testing::WithParamInterface<StateCase>
{
};

// Each script step is followed by one mark, and events fired during the step stand before it. In
// the row that closes while opening, the first close fires OnOpenComplete and OnClose within the
// call and the second close fires nothing. The out fade then ends in the third frame after the
// first close.
TEST_P(FrameworkStates, FollowTheStateTable)
{
    const auto& c = GetParam();
    auto& screen = MakeScreen(c.In, c.Out);
    Listen(screen);
    for (const auto& step : c.Script)
    {
        if (step == "open")
            screen.Open();
        else if (step == "close")
            screen.Close();
        else
            Step();
        Mark(screen);
    }
    EXPECT_EQ(Events, c.Expected);
}

// Frames are 0.1 s; a fade of 0.25 s completes in the third frame after its play began. The listeners are added
// once: a completed close empties the events, so nothing is heard after it.
INSTANTIATE_TEST_SUITE_P(
    Table, FrameworkStates,
    testing::Values(
        StateCase{"ACompletedCloseStaysAtCloseComplete",
                  0.25f,
                  0.25f,
                  {"open", "frame", "frame", "frame", "close", "frame", "frame", "frame", "frame"},
                  {"OnOpen", "=Opening", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete", "OnClose",
                   "=Closing", "=Closing", "=Closing", "OnCloseComplete", "=CloseComplete", "=CloseComplete"}},
        StateCase{"OpenTwiceWhileOpeningPlaysTheInTransitionsOnce",
                  0.25f,
                  0.25f,
                  {"open", "frame", "open", "frame", "frame"},
                  {"OnOpen", "=Opening", "=Opening", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete"}},
        StateCase{"OpenOnAnOpenScreenPlaysThemAgain",
                  0.25f,
                  0.25f,
                  {"open", "frame", "frame", "frame", "open", "frame", "frame", "frame"},
                  {"OnOpen", "=Opening", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete", "OnOpen",
                   "=Opening", "=Opening", "=Opening", "OnOpenComplete", "=OpenComplete"}},
        StateCase{"WithoutTransitionsOpenAndCloseCompleteInTheCall",
                  std::nullopt,
                  std::nullopt,
                  {"open", "close"},
                  {"OnOpen", "OnOpenComplete", "=OpenComplete", "OnClose", "OnCloseComplete", "=CloseComplete"}},
        StateCase{"ACloseWhileOpeningFinishesTheOpeningFirst",
                  0.25f,
                  0.25f,
                  {"open", "frame", "close", "close", "frame", "frame", "frame"},
                  {"OnOpen", "=Opening", "=Opening", "OnOpenComplete", "OnClose", "=Closing", "=Closing", "=Closing",
                   "=Closing", "OnCloseComplete", "=CloseComplete"}}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.Name; });

// Without fades both Open and Close complete inside the call, so no frames are needed. A completed
// close takes away the back-key registration as well as the listeners.
TEST_F(Framework, AClosedScreenHasNoSubscribersAndNoBackKeyRegistration)
{
    auto& screen = MakeScreen(std::nullopt, std::nullopt);
    // Set before InitializeFrom, which registers the screen for the back key using this response.
    screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
    screen.InitializeFrom(Locator);
    EXPECT_TRUE(screen.HasBackButtonRegistration());
    EXPECT_EQ(Input().BackButtonListenerCount(), 1u);
    Listen(screen);
    screen.Open();
    screen.Close();
    EXPECT_EQ(screen.CurrentState(), TransitionState::CloseComplete);
    EXPECT_FALSE(screen.HasBackButtonRegistration());
    EXPECT_EQ(Input().BackButtonListenerCount(), 0u);
    // Drops what the first opening recorded, so an event heard from here on could only come from
    // the second Open.
    Events.clear();
    screen.Open();
    EXPECT_TRUE(Events.empty());
}

// Each false adds a block and each true takes one away, and the blocker object exists while the
// count is above zero. After two blocks one release leaves 1, so the input stays blocked until the
// second.
TEST_F(Framework, TheBlockerCountsTwoBlocksAndWarnsOnAThirdRelease)
{
    Input().EnableInputEvents(false);
    Input().EnableInputEvents(false);
    Input().EnableInputEvents(true);
    EXPECT_EQ(Blocker(), 1);
    EXPECT_NE(Input().GetInputBlockingManager()->Instance(), nullptr);
    Input().EnableInputEvents(true);
    EXPECT_EQ(Blocker(), 0);
    Step(); // the blocker object goes at the end of the frame
    EXPECT_EQ(Input().GetInputBlockingManager()->Instance(), nullptr);
    EXPECT_EQ(PlatformLines("Trying to dismiss blocker when it doesn't exist."), 0);
    // One release too many logs the warning and leaves the count at 0. Were it to fall to -1, the
    // next block would bring it to 0 and block nothing.
    Input().EnableInputEvents(true);
    EXPECT_EQ(PlatformLines("Trying to dismiss blocker when it doesn't exist."), 1);
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(Framework, TheSpinnerAndBlockingArgumentsChangeNothingOfTheCount)
{
    // Every pairing of the two extra arguments blocks and releases exactly as the one-argument form does.
    const std::pair<bool, bool> pairings[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& [showSpinner, isBlocking] : pairings)
    {
        Input().EnableInputEvents(false, showSpinner, isBlocking);
        EXPECT_EQ(Blocker(), 1) << showSpinner << isBlocking;
        // The second block uses the opposite arguments, so each round mixes both values of each
        // flag. The counts still run 1, 2, 0, and the later check for the warning shows that no
        // release went astray.
        Input().EnableInputEvents(false, !showSpinner, !isBlocking);
        EXPECT_EQ(Blocker(), 2) << showSpinner << isBlocking;
        Input().EnableInputEvents(true, showSpinner, isBlocking);
        Input().EnableInputEvents(true, !showSpinner, !isBlocking);
        EXPECT_EQ(Blocker(), 0) << showSpinner << isBlocking;
    }
    EXPECT_EQ(PlatformLines("Trying to dismiss blocker when it doesn't exist."), 0);
}

// The last listener is the one registered last: above is initialized after below, so it alone gets
// the key.
TEST_F(Framework, TheBackKeyIsIgnoredWhileBlockedAndOnlyTheLastListenerHearsIt)
{
    auto& below = MakeScreen(std::nullopt, std::nullopt, "Below");
    auto& above = MakeScreen(std::nullopt, std::nullopt, "Above");
    below.InitializeFrom(Locator);
    int belowHeard = 0;
    int aboveHeard = 0;
    below.SetBackButtonResponse(BackButtonResponse::Action, [&] { ++belowHeard; });
    above.InitializeFrom(Locator);
    above.SetBackButtonResponse(BackButtonResponse::Action, [&] { ++aboveHeard; });

    // The block was raised through above but holds for the whole input, so below does not hear the
    // key either.
    auto block = above.BlockInput();
    PressBack();
    EXPECT_EQ(aboveHeard, 0);
    EXPECT_EQ(belowHeard, 0);
    // The key pressed while blocked is not kept for later: above counts one press after the
    // release, not two.
    block->Lower();
    PressBack();
    EXPECT_EQ(aboveHeard, 1);
    EXPECT_EQ(belowHeard, 0);
}

// A response of None still takes a place in the listener order. The key therefore stops at above,
// and below stays open although its own response is Close.
TEST_F(Framework, ABackResponseOfNoneSwallowsTheKeyForTheScreensBelow)
{
    auto& below = MakeScreen(std::nullopt, std::nullopt, "Below");
    below.SetTemplateBackButtonResponse(BackButtonResponse::Close);
    below.InitializeFrom(Locator);
    below.Open();
    auto& above = MakeScreen(std::nullopt, std::nullopt, "Above");
    above.InitializeFrom(Locator); // the template's None
    above.Open();
    PressBack();
    EXPECT_EQ(below.CurrentState(), TransitionState::OpenComplete);
    EXPECT_EQ(above.CurrentState(), TransitionState::OpenComplete);
    // This screen has no out fade, so the close completes in the call and the registration is gone
    // before the next key press.
    above.Close(); // its registration goes: the key reaches the screen below
    PressBack();
    EXPECT_EQ(below.CurrentState(), TransitionState::CloseComplete);
}

// A screen can be initialized without an input service. It then has no back-key registration, but
// BlockInput still returns a handle that can be lowered, so callers need no separate path.
TEST_F(Framework, InitializeFromARegistryWithoutAnInputServiceRegistersNothing)
{
    ServiceLocator empty{std::string(kCrossGameSocialLogChannel)};
    auto& screen = MakeScreen();
    screen.SetTemplateBackButtonResponse(BackButtonResponse::Close);
    screen.InitializeFrom(empty);
    EXPECT_FALSE(screen.HasBackButtonRegistration());
    EXPECT_EQ(screen.GetInputEventService(), nullptr);
    // Its blocks block nothing and count nothing.
    auto block = screen.BlockInput();
    EXPECT_EQ(screen.BlockerCount(), 0);
    EXPECT_EQ(Blocker(), 0);
    block->Lower();
}

// A screen's request: the input is blocked while it runs; the reply's continuation checks the screen's liveness.
enum class Outcome
{
    // the reply arrives while the screen is alive
    Success,
    Refusal,          // the service answers with a result other than SUCCESS
    TransportFailure, // the call never reached the service
    ScreenGoneFirst,  // the screen is destroyed before the reply
    NoReplyAndGone,   // no reply ever comes and the screen is destroyed
};

struct BlockCase
{
    const char* Name;
    Outcome What;
    // The sum of the values drawn; each reply carries 1, so it also counts how often drawing ran.
    int ExpectedDrawn;
    int ExpectedErrors;
};

class FrameworkBlocks : public Framework, public testing::WithParamInterface<BlockCase>
{
};

// Raises one block, attaches the reply's continuations and then ends the request in the row's way.
// In every row the counter has to be back at 0, while drawing and error handling run only if the
// screen still exists.
TEST_P(FrameworkBlocks, EveryPathThatBlockedInputUnblocksIt)
{
    const auto& c = GetParam();
    auto& screen = MakeScreen();
    screen.InitializeFrom(Locator);
    screen.Open();
    // Create ties this future to the promise: the test completes the promise, and the
    // continuations on the future run.
    Promises::Future<int> reply;
    auto promise = Promises::Promise<int>::Create(reply);
    int drawn = 0;
    int errors = 0;
    auto block = screen.BlockInput();
    // Lowering is deliberately outside WhileAlive: it has to happen on success and on failure,
    // even if the screen is gone. The two continuations that touch the screen are guarded. The
    // lambda copies the block handle, so the handle lives as long as the continuation does.
    reply.OnCompleted([block] { block->Lower(); })
        .OnSucceeded(WhileAlive(screen, [&drawn](TestScreen&, int value) { drawn += value; }))
        .OnFailed(WhileAlive(screen, [&errors](TestScreen&, const Promises::ExceptionPtr&) { ++errors; }))
        .Dispose();
    EXPECT_EQ(Blocker(), 1);
    EXPECT_EQ(screen.RaisedInputBlocks(), 1);

    switch (c.What)
    {
    case Outcome::Success:
        promise.CompleteSucceeded(1);
        break;
    case Outcome::Refusal:
        promise.CompleteFailed(Promises::MakeException<SocialException>("Failed to get friend details with result: 3"));
        break;
    case Outcome::TransportFailure:
        promise.CompleteFailed(Promises::MakeException<std::runtime_error>("the connection was lost"));
        break;
    case Outcome::ScreenGoneFirst:
        // The frame after Destroy lets the destruction take effect before the reply arrives, so
        // the guarded continuation finds no screen.
        Runtime->Destroy(screen.Owner());
        Step();
        promise.CompleteSucceeded(1);
        break;
    case Outcome::NoReplyAndGone:
        // No reply will run the lowering continuation here, so the block can only go with the
        // screen.
        Runtime->Destroy(screen.Owner());
        Step();
        break;
    }
    Step();
    EXPECT_EQ(Blocker(), 0);
    EXPECT_EQ(drawn, c.ExpectedDrawn);
    EXPECT_EQ(errors, c.ExpectedErrors);
    // The test still holds its own handle at this point, so the block was lowered by the reply or
    // the destruction and not by losing its last holder.
    EXPECT_TRUE(block->IsLowered());
    // Lowering a second time must not change the count, and the value 1 must not be drawn.
    if (c.What == Outcome::NoReplyAndGone)
        promise.CompleteSucceeded(1); // a reply after all: it finds the block lowered and the screen gone
    EXPECT_EQ(Blocker(), 0);
    EXPECT_EQ(drawn, c.ExpectedDrawn);
}

// A refusal and a transport failure look the same to the screen: nothing drawn and one error. With
// the screen gone both counts stay 0, even where the reply itself succeeds.
INSTANTIATE_TEST_SUITE_P(Table, FrameworkBlocks,
                         testing::Values(BlockCase{"Success", Outcome::Success, 1, 0},
                                         BlockCase{"Refusal", Outcome::Refusal, 0, 1},
                                         BlockCase{"TransportFailure", Outcome::TransportFailure, 0, 1},
                                         BlockCase{"ScreenGoneFirst", Outcome::ScreenGoneFirst, 0, 0},
                                         BlockCase{"NoReplyAndGone", Outcome::NoReplyAndGone, 0, 0}),
                         [](const testing::TestParamInfo<BlockCase>& info) { return info.param.Name; });

// A handle gives back its own block at most once. Two calls on the first take the count from 2 to
// 1, not to 0, so the second request stays covered.
TEST_F(Framework, TwoBlocksOfOneScreenAreLoweredOnceEachAndDestructionLowersTheRest)
{
    auto& screen = MakeScreen();
    screen.InitializeFrom(Locator);
    auto first = screen.BlockInput();
    auto second = screen.BlockInput();
    EXPECT_EQ(Blocker(), 2);
    first->Lower();
    first->Lower();
    EXPECT_EQ(Blocker(), 1);
    EXPECT_EQ(screen.RaisedInputBlocks(), 1);
    // Destroying the screen lowers the blocks it still has raised. Lowering the second handle
    // afterwards does nothing, as the absent warning at the end shows.
    Runtime->Destroy(screen.Owner());
    Step();
    EXPECT_EQ(Blocker(), 0);
    EXPECT_TRUE(second->IsLowered());
    second->Lower();
    EXPECT_EQ(PlatformLines("Trying to dismiss blocker when it doesn't exist."), 0);
}

// Covers a request that is dropped without an answer: the block goes when the last copy of its
// handle does.
TEST_F(Framework, ABlockThatNobodyHoldsAnyMoreLowersItself)
{
    auto& screen = MakeScreen();
    screen.InitializeFrom(Locator);
    {
        Promises::Future<int> reply;
        auto promise = Promises::Promise<int>::Create(reply);
        auto block = screen.BlockInput();
        reply.OnCompleted([block] { block->Lower(); });
        // Gives up the test's copy, which leaves the one inside the continuation. The count of 1
        // on the next line shows that one holder is enough to keep the block.
        block.reset();
        EXPECT_EQ(Blocker(), 1);
        // The request is given up: its continuation (the block's last holder) goes without running.
        reply.DisposeAndUnsubscribe();
    }
    EXPECT_EQ(Blocker(), 0);
    EXPECT_EQ(screen.RaisedInputBlocks(), 0);
}

// WhileAlive wraps a function so that it gets the live component first and the caller's arguments
// after it. The wrapper may outlive the component: called after the destruction it does nothing,
// so "two" is not recorded.
TEST_F(Framework, WhileAliveRunsWithTheArgumentsUntilTheComponentIsDestroyed)
{
    auto& screen = MakeScreen();
    std::vector<std::string> heard;
    auto continuation = WhileAlive(screen, [&heard](TestScreen& live, const std::string& text)
                                   { heard.push_back(live.Owner().Name() + ":" + text); });
    continuation(std::string("one"));
    Runtime->Destroy(screen.Owner());
    // Runs the frame in which the destruction takes effect, before the wrapper is called again.
    Step();
    continuation(std::string("two"));
    EXPECT_EQ(heard, std::vector<std::string>{"Screen:one"});
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
