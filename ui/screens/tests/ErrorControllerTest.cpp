// The error screen's controller: the location prompt while location is off on every trigger, closing only the
// prompts it opened, the editor run that hears nothing, and the bad-signal watch, alone and as the frame step.

#include "ui/screens/ErrorController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "platform/mirrin/IDeviceManager.h"
#include "ui/framework/api/EvtApplicationFocus.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/screens/PromptScreenController.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/api/PromptEvents.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;

// Exercises the error controller from outside, by sending the events it listens to and recording
// the prompts it asks to open or close. This fake device manager stands in for the source of
// location fixes, and a flag in the fixture answers whether location is on. The location prompt is
// driven by events, whereas the bad-signal prompt is driven by time without a fix, either handed
// in directly or built up through the stage's frame loop. Prompts are compared by pointer, because
// a close has to name the very prompt that was opened.
class FakeDevices final : public Mirrin::IDeviceManager
{
public:
    std::map<std::int64_t, Mirrin::LocationListener> Listeners;
    std::int64_t Next = 1;

    std::int64_t AddLocationUpdate(Mirrin::LocationListener listener) override
    {
        Listeners.emplace(Next, std::move(listener));
        // Returns the id the listener was stored under and then moves on, so ids start at 1 and
        // are not reused after a removal.
        return Next++;
    }
    void RemoveLocationUpdate(std::int64_t listener) override { Listeners.erase(listener); }
    [[nodiscard]] Mirrin::CompassHeading CurrentHeading() const override { return {}; }
    [[nodiscard]] Mirrin::Location CurrentLocation() const override { return {}; }
    [[nodiscard]] std::string CountryCode() const override { return "US"; }
    [[nodiscard]] std::string LanguageCode() const override { return "en"; }
    [[nodiscard]] std::string Timezone() const override { return "UTC"; }
    void Fix()
    {
        // Works on a copy, so a listener that adds or removes a subscription while it is being
        // called does not invalidate the loop.
        const auto listeners = Listeners;
        for (const auto& [id, listener] : listeners)
            listener(Mirrin::Location{});
    }
};

// The three senders are public and static so that the trigger table, which lies outside the class,
// can refer to them without a fixture object.
class ErrorControllerTest : public testing::Test
{
public:
    static void OpenScreen() { Core::StaticCh<Framework::EvtScreenOpened>::Send(Framework::EvtScreenOpened{"map"}); }
    static void Focus(bool hasFocus)
    {
        Core::StaticCh<Framework::EvtApplicationFocus>::Send(Framework::EvtApplicationFocus{.HasFocus = hasFocus});
    }
    static void CheckPermissions()
    {
        Core::StaticCh<EvtCheckForLocationPermissions>::Send(EvtCheckForLocationPermissions{});
    }

protected:
    ErrorControllerTest()
    {
        m_seen =
            Core::StaticCh<EvtOpenPrompt>::Subscribe([this](const EvtOpenPrompt& evt) { Opened.push_back(evt.Data); });
        // Move adds the second subscription to the same list, so both last as long as that one
        // member.
        m_seen.Move(Core::StaticCh<EvtClosePrompt>::Subscribe([this](const EvtClosePrompt& evt)
                                                              { Closed.push_back(evt.Prompt); }));
    }
    std::unique_ptr<ErrorController> Make(bool onDevice = true)
    {
        // The lambda reads the flag anew on each call, so a test can turn location on or off after
        // the controller has been made.
        return std::make_unique<ErrorController>(onDevice, [this] { return LocationOn; });
    }
    // Frames of 0.1 s (the frame loop's longest).
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Stage.Loop.Frame(0.1F);
    }
    [[nodiscard]] std::size_t BadSignalPromptsOpened() const
    {
        // Counts by type and not by the length of the list, so a location prompt among the opened
        // ones would not be mistaken for a bad-signal prompt.
        return static_cast<std::size_t>(std::count_if(
            Opened.begin(), Opened.end(),
            [](const auto& data) { return dynamic_cast<const BadGPSSignalPrompt*>(data.get()) != nullptr; }));
    }
    static bool IsLocationPrompt(const std::shared_ptr<const GenericPromptData>& data)
    {
        return dynamic_cast<const NeedLocationServicesPrompt*>(data.get()) != nullptr;
    }

    Testing::ScreenStage Stage;
    FakeDevices Devices;
    Core::Singleton<Mirrin::IDeviceManager>::Restore DevicesSwap =
        Core::Singleton<Mirrin::IDeviceManager>::Temp(Devices);
    bool LocationOn = false;
    std::vector<std::shared_ptr<const GenericPromptData>> Opened;
    std::vector<std::shared_ptr<const GenericPromptData>> Closed;

private:
    // The last member, hence the first to be destroyed: the handlers are gone before the vectors
    // they write to.
    Core::ChList m_seen;
};

struct TriggerCase
{
    const char* Name;
    std::function<void()> Trigger;
    // Tells whether this trigger also closes an open location prompt once location is back.
    // Opening a screen does not, while gaining focus and the permission check do.
    bool ClosesWhenOn;
};

class ErrorTriggers : public ErrorControllerTest, public testing::WithParamInterface<TriggerCase>
{
};

TEST_P(ErrorTriggers, LocationOffOpensTheLocationPromptEachTime)
{
    const auto controller = Make();
    GetParam().Trigger();
    // Sent twice with nothing closed in between, to show that a prompt already open does not hold
    // back the next one.
    GetParam().Trigger();
    ASSERT_EQ(Opened.size(), 2U);
    EXPECT_TRUE(IsLocationPrompt(Opened[0]));
    EXPECT_TRUE(IsLocationPrompt(Opened[1]));
    EXPECT_NE(Opened[0], Opened[1]) << "each trigger sends a new prompt";
    EXPECT_FALSE(Opened[1]->ShowClosePromptButton);
    // The controller keeps track of the latest prompt only, so a later close will name the second
    // one.
    EXPECT_EQ(controller->OpenLocationPrompt(), Opened[1]);
    EXPECT_TRUE(Closed.empty());
}

TEST_P(ErrorTriggers, LocationOnClosesOnlyTheLocationPromptOpenedHere)
{
    const auto controller = Make();
    // Opens the prompt with location still off, so that the trigger under test has something to
    // close.
    OpenScreen();
    ASSERT_EQ(Opened.size(), 1U);
    LocationOn = true;
    GetParam().Trigger();
    // With location on, none of the triggers may open another prompt.
    EXPECT_EQ(Opened.size(), 1U);
    if (GetParam().ClosesWhenOn)
    {
        ASSERT_EQ(Closed.size(), 1U);
        EXPECT_EQ(Closed[0], Opened[0]) << "the close names the prompt, never a plain close";
        EXPECT_EQ(controller->OpenLocationPrompt(), nullptr);
        GetParam().Trigger(); // nothing of ours left open: nothing to close
        EXPECT_EQ(Closed.size(), 1U);
    }
    else
    {
        EXPECT_TRUE(Closed.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Triggers, ErrorTriggers,
                         testing::Values(TriggerCase{"ScreenOpened", &ErrorControllerTest::OpenScreen, false},
                                         TriggerCase{"FocusGained", [] { ErrorControllerTest::Focus(true); }, true},
                                         TriggerCase{"PermissionCheck", &ErrorControllerTest::CheckPermissions, true}),
                         [](const testing::TestParamInfo<TriggerCase>& info) { return info.param.Name; });

TEST_F(ErrorControllerTest, LosingFocusDoesNothing)
{
    const auto controller = Make();
    Focus(false);
    LocationOn = true;
    // Losing focus is tried with location off and then on, so neither the opening nor the closing
    // path may react to it.
    Focus(false);
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(Closed.empty());
}

TEST_F(ErrorControllerTest, RegainingFocusLeavesAnotherFeaturesPromptOnScreen)
{
    // A real prompt screen is used here, because whether a close takes effect depends on which
    // prompt is current.
    PromptScreenController prompts;
    const auto controller = Make();
    Focus(true);
    ASSERT_TRUE(prompts.IsOpen());

    // Another feature's prompt replaces the location prompt while the app is away.
    auto other = std::make_shared<GenericPromptData>();
    other->HeaderLiteral = "Leave the team?";
    Core::StaticCh<EvtOpenPrompt>::Send(EvtOpenPrompt{.Data = other, .OnPromptOpened = nullptr});

    LocationOn = true;
    // The controller may still ask for its own prompt to be closed. That prompt is no longer the
    // current one, so the other feature's prompt has to survive.
    Focus(true);
    EXPECT_TRUE(prompts.IsOpen());
    EXPECT_EQ(prompts.Current(), other);

    // With its own prompt on screen, the same trigger closes it.
    LocationOn = false;
    // Sends a new location prompt that takes over from the other one, which sets up the matching
    // case where the close does apply.
    Focus(true);
    ASSERT_TRUE(IsLocationPrompt(prompts.Current()));
    LocationOn = true;
    Focus(true);
    EXPECT_FALSE(prompts.IsOpen());
}

TEST_F(ErrorControllerTest, TheEditorRunHearsNothing)
{
    const auto controller = Make(false);
    // Off the device not even the location listener is registered, so there is nothing to remove
    // later.
    EXPECT_TRUE(Devices.Listeners.empty());
    OpenScreen();
    Focus(true);
    CheckPermissions();
    EXPECT_TRUE(Opened.empty());
}

TEST_F(ErrorControllerTest, DisposingDropsTheLocationListener)
{
    auto controller = Make();
    EXPECT_EQ(Devices.Listeners.size(), 1U);
    controller.reset();
    EXPECT_TRUE(Devices.Listeners.empty());
    // Sent after the controller is gone: its event subscriptions must have ended together with the
    // location listener.
    OpenScreen();
    EXPECT_TRUE(Opened.empty());
}

TEST_F(ErrorControllerTest, TheBadSignalPromptOpensOnceAfterTenSecondsWithoutAFix)
{
    const auto controller = Make();
    EXPECT_FALSE(controller->CheckBadGPSSignal(6.0));
    // The argument is the time passed since the last call, and it adds up: 6.0 and 3.5 make 9.5,
    // still short of ten.
    EXPECT_FALSE(controller->CheckBadGPSSignal(3.5));
    EXPECT_TRUE(Opened.empty());
    // Brings the sum to exactly 10.0, so reaching the limit is enough and it need not be exceeded.
    EXPECT_TRUE(controller->CheckBadGPSSignal(0.5));
    ASSERT_EQ(Opened.size(), 1U);
    EXPECT_NE(dynamic_cast<const BadGPSSignalPrompt*>(Opened[0].get()), nullptr);
    EXPECT_TRUE(controller->ShownBadGPSPrompt());

    // A fix resets the time and closes that prompt by name.
    Devices.Fix();
    EXPECT_EQ(controller->TimeSinceLocationUpdate(), 0.0);
    ASSERT_EQ(Closed.size(), 1U);
    EXPECT_EQ(Closed[0], Opened[0]);

    // Never again in this run.
    EXPECT_TRUE(controller->CheckBadGPSSignal(12.0));
    EXPECT_EQ(Opened.size(), 1U);
}

TEST_F(ErrorControllerTest, AFixBeforeTheWarningClosesNothing)
{
    const auto controller = Make();
    EXPECT_FALSE(controller->CheckBadGPSSignal(9.0));
    Devices.Fix();
    EXPECT_TRUE(Closed.empty());
    // Without the reset the two waits would add up to 18 seconds and this would be true.
    EXPECT_FALSE(controller->CheckBadGPSSignal(9.0));
}

TEST_F(ErrorControllerTest, ItsFrameStepOpensTheBadSignalPromptOnceAndTheNextFixClosesIt)
{
    const auto controller = Make();
    Frames(99);
    Devices.Fix(); // 9.9 s: just in time
    // Another 9.9 seconds counted from the fix. Together that is 198 frames, so a timer that
    // ignored the fix would have opened the prompt by now.
    Frames(99);
    EXPECT_EQ(BadSignalPromptsOpened(), 0U);
    // The hundredth frame since the fix completes the ten seconds.
    Frames(1);
    ASSERT_EQ(BadSignalPromptsOpened(), 1U) << "10 s without a fix";
    Frames(300);
    EXPECT_EQ(BadSignalPromptsOpened(), 1U) << "once, however long the fixes stay away";
    ASSERT_TRUE(Closed.empty());
    Devices.Fix();
    ASSERT_EQ(Closed.size(), 1U);
    EXPECT_EQ(Closed[0], Opened.back()) << "the fix closes the bad-signal prompt by name";
    // Thirty more seconds without a fix, long enough for a second warning if closing the prompt
    // had armed the watch again.
    Frames(300);
    EXPECT_EQ(BadSignalPromptsOpened(), 1U) << "never again in this run";
}

TEST_F(ErrorControllerTest, WithoutADeviceOrOnceDisposedNoFrameStepRuns)
{
    {
        const auto editor = Make(false);
        // Twenty seconds of frames, twice the limit, so a frame step that was running would have
        // shown itself.
        Frames(200);
    }
    auto controller = Make();
    // Disposed while the object still exists, which separates stopping the frame step from
    // destroying the controller; the later reset covers the second.
    controller->Dispose();
    Frames(200);
    EXPECT_EQ(BadSignalPromptsOpened(), 0U);
    controller.reset();
    Frames(200); // a step left behind would reach a controller that has gone
    // Looks at the whole list, so neither a bad-signal prompt nor one of another kind was sent in
    // the entire test.
    EXPECT_TRUE(Opened.empty());
}

} // namespace
} // namespace Ruvadi::UI::Screens
