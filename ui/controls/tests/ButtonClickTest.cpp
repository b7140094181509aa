// The button's clicks: one per frame unless allowed, none while the scene manager is busy (and such a click does not
// count for the frame), the error while unbound, a failing action, and the disabled-with-message popup that a later
// enabling takes away again. Then the press-and-hold button: progress, decay, resumption and the click of a hold.

#include "engine/ui/PointerEventData.h"
#include "ui/controls/tests/ButtonTestKit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::ButtonStateEnum;
using Testing::Strings;

// Presses buttons in a scene without real input and checks what comes of it: element actions,
// popups, log lines and the progress of a hold. The first fixture binds a basic button to an
// element whose action counts clicks; the second binds a hold button with finger actions and a
// fill image, and moves time in steps of 0.1 s. Presses made with no Frame call between them fall
// in the same frame, so the tests step a frame wherever the limit of one click per frame must not
// interfere.
class ButtonClicks : public testing::Test
{
protected:
    Testing::ButtonParts<BasicButtonUIControl> Bound()
    {
        m_element = m_buttons.Element("Sample_Controller", "OkButton", [this] { ++m_clicks; });
        auto parts = m_buttons.Button<BasicButtonUIControl>("Sample_Controller.OkButton");
        // EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(parts.Control->Register(false));
        m_buttons.Frame();
        // Drops what binding logged, so that a test compares only the lines of its own clicks.
        m_buttons.Log.clear();
        return parts;
    }

    Testing::ButtonScene m_buttons;
    std::shared_ptr<Framework::ButtonElement> m_element;
    int m_clicks = 0;
};

TEST_F(ButtonClicks, TwoClicksInOneFrameGiveOneInteractionUnlessSameFramePressesAreAllowed)
{
    struct Case
    {
        bool Allow;
        int Expected;
    };
    // With the limit, two presses count 1 and the press of the next frame makes it 2; without it
    // they count 2 and then 3.
    for (const Case c : {Case{false, 1}, Case{true, 2}})
    {
        m_clicks = 0;
        auto parts = Bound();
        parts.Control->SetAllowSameFramePresses(c.Allow);
        parts.Control->Press();
        parts.Control->Press();
        EXPECT_EQ(m_clicks, c.Expected) << "allowed " << c.Allow;
        m_buttons.Frame();
        parts.Control->Press();
        EXPECT_EQ(m_clicks, c.Expected + 1) << "allowed " << c.Allow;
    }
}

TEST_F(ButtonClicks, TheFirstClickOfTheRunPassesAtFrameZero)
{
    // Binds by hand because Bound() runs a frame, and this test needs the count still at zero.
    m_element = m_buttons.Element("Sample_Controller", "OkButton", [this] { ++m_clicks; });
    auto parts = m_buttons.Button<BasicButtonUIControl>("Sample_Controller.OkButton");
    ASSERT_TRUE(parts.Control->Register(false));
    // Guards the point of the test: if the frame of the last click started out as 0, the first
    // click here would pass for a repeat.
    ASSERT_EQ(m_buttons.Scene().Runtime().FrameCount(), 0);
    parts.Control->OnButtonPress();
    parts.Control->OnButtonPress();
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonClicks, AClickWhileTheSceneManagerIsBusyIsDroppedAndDoesNotCountForTheFrame)
{
    auto parts = Bound();
    m_buttons.Scenes->Busy = true;
    parts.Control->Press();
    EXPECT_EQ(m_clicks, 0);
    m_buttons.Scenes->Busy = false;
    parts.Control->Press(); // the same frame
    // Had the dropped click been noted for this frame, this press would have been refused as the
    // second one and the count would be 0.
    EXPECT_EQ(m_clicks, 1);
    EXPECT_TRUE(m_buttons.Log.empty());
}

TEST_F(ButtonClicks, AnUnboundButtonLogsTheActionItCouldNotInvoke)
{
    auto parts = m_buttons.Button<BasicButtonUIControl>("Sample_Controller.Missing");
    // Registration succeeds even though no such element exists; the missing element only shows
    // when the button is pressed.
    ASSERT_TRUE(parts.Control->Register(false));
    m_buttons.Log.clear();
    parts.Control->Press();
    EXPECT_EQ(m_buttons.Log,
              Strings{"Element with id Sample_Controller.Missing is null. Could not invoke button action."});
}

TEST_F(ButtonClicks, AThrowingClickActionIsLoggedAndTheButtonStaysBound)
{
    auto parts = Bound();
    m_element->SetButtonEventOnClick([] { throw std::runtime_error("shop closed"); });
    m_buttons.Pass();
    parts.Control->Press();
    EXPECT_EQ(m_buttons.Log, Strings{"Click for element with id Sample_Controller.OkButton failed: shop closed"});
    EXPECT_TRUE(parts.Control->IsRegistered());
    m_element->SetButtonEventOnClick([this] { ++m_clicks; });
    // Besides following the change of action, the new frame keeps the next press clear of the one
    // that threw, so the limit per frame cannot refuse it.
    m_buttons.Frame();
    parts.Control->Press();
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ButtonClicks, DisabledWithAMessageEachClickShowsItAndEnablingAgainReachesTheElement)
{
    auto parts = Bound();
    parts.Control->OverrideSetEnabled(true, false, true, "Finish the tutorial first");
    // Enabled and grey, so that the click can say why it does nothing.
    EXPECT_TRUE(parts.Control->Enabled());
    ASSERT_NE(parts.Object->GetComponent<Engine::UIEffect>(), nullptr);
    EXPECT_EQ(parts.Object->GetComponent<Engine::UIEffect>()->EffectMode(), Engine::EffectMode::Grayscale);
    parts.Control->Press();
    // Without a new frame the second press could be refused as a repeat and its message would be
    // missing.
    m_buttons.Frame();
    parts.Control->Press();
    EXPECT_EQ(m_buttons.Popups->Messages, (Strings{"Finish the tutorial first", "Finish the tutorial first"}));
    EXPECT_EQ(m_clicks, 0);

    parts.Control->OverrideSetEnabled(false, true, false, "");
    m_buttons.Frame();
    parts.Control->Press();
    EXPECT_EQ(m_clicks, 1);
    // Still the two from before: the click that reached the element showed no popup.
    EXPECT_EQ(m_buttons.Popups->Messages.size(), 2U);
    EXPECT_EQ(parts.Object->GetComponent<Engine::UIEffect>()->EffectMode(), Engine::EffectMode::None);
}

TEST_F(ButtonClicks, ReleasedOnDisableTheButtonCleansUpAndStaysUnboundWhenEnabled)
{
    auto parts = Bound();
    parts.Control->SetReleaseOnDisable(true);
    parts.Control->SetEnabled(false);
    EXPECT_FALSE(parts.Control->IsRegistered());
    // The listener is gone as soon as SetEnabled returns, with no frame between.
    EXPECT_EQ(m_element->ListenerCount(), 0U);
    parts.Control->SetEnabled(true);
    // Enabling does not bind the button again, so the press that follows leaves the count at 0.
    EXPECT_FALSE(parts.Control->IsRegistered());
    parts.Control->Press();
    EXPECT_EQ(m_clicks, 0);
}

class PressAndHold : public testing::Test
{
protected:
    // A hold button on a record that is not interactable, with a fill image, at 0.1 s a frame.
    void SetUp() override
    {
        m_element = m_buttons.Element("Sample_Controller", "HoldButton", [this] { ++m_clicks; });
        // A hold must click all the same; the test of the one-second press relies on this.
        m_element->SetInteractable(false);
        m_element->SetButtonEventOnFingerDown([this] { m_fingers.emplace_back("down"); });
        m_element->SetButtonEventOnFingerUp([this] { m_fingers.emplace_back("up"); });
        m_parts = m_buttons.Button<PressAndHoldButtonUIControl>("Sample_Controller.HoldButton");
        auto& fill = m_buttons.Scene().Object("fill", m_parts.Object);
        m_fill = &fill.AddComponent<Engine::Image>();
        m_parts.Control->SetHoldFillImage(m_fill);
        ASSERT_TRUE(m_parts.Control->Register(false));
        m_buttons.Frame();
        m_buttons.Frame();
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            m_buttons.Frame(0.1);
    }
    PressAndHoldButtonUIControl& Hold() { return *m_parts.Control; }

    Testing::ButtonScene m_buttons;
    std::shared_ptr<Framework::ButtonElement> m_element;
    Testing::ButtonParts<PressAndHoldButtonUIControl> m_parts;
    Engine::Image* m_fill = nullptr;
    Engine::PointerEventData m_pointer;
    int m_clicks = 0;
    Strings m_fingers;
};

TEST_F(PressAndHold, APressOfSixTenthsThenReleaseLosesItsProgressOverOnePointTwoSeconds)
{
    Hold().OnPointerDown(m_pointer);
    EXPECT_EQ(Hold().ButtonState(), ButtonStateEnum::Pressed);
    Frames(6);
    EXPECT_NEAR(Hold().InteractionDone(), 0.6f, 1e-5f);
    EXPECT_NEAR(m_fill->FillAmount(), 0.6f, 1e-5f);
    Hold().OnPointerUp(m_pointer);
    // Progress is lost at half the rate it is gained: 0.6 s after the release 0.6 has fallen to
    // 0.3, and after 1.2 s to about 0.
    Frames(6);
    EXPECT_NEAR(Hold().InteractionDone(), 0.3f, 1e-5f);
    Frames(6);
    EXPECT_NEAR(Hold().InteractionDone(), 0.0f, 1e-5f);
    // Twelve steps of decay can leave a rounding remainder, hence the tolerance above. One more
    // frame must end at exactly 0, not below it.
    Frames(1);
    EXPECT_EQ(Hold().InteractionDone(), 0.0f);
    EXPECT_EQ(m_clicks, 0);
    EXPECT_EQ(m_fingers, (Strings{"down", "up"}));
}

TEST_F(PressAndHold, ANewPressResumesFromWhatIsLeft)
{
    Hold().OnPointerDown(m_pointer);
    Frames(6);
    Hold().OnPointerUp(m_pointer);
    Frames(6); // 0.3 s of progress left
    Hold().OnPointerDown(m_pointer);
    Frames(6); // 0.9 s
    EXPECT_EQ(m_clicks, 0);
    Frames(2); // past 1 s, where a fresh press would stand at 0.8 s
    EXPECT_EQ(m_clicks, 1);
    // The click uses the progress up and empties the fill, so a later press starts from nothing.
    EXPECT_EQ(Hold().InteractionDone(), 0.0f);
    EXPECT_EQ(m_fill->FillAmount(), 0.0f);
}

TEST_F(PressAndHold, AOneSecondPressOnANonInteractableButtonGivesExactlyOneClick)
{
    Hold().OnPointerDown(m_pointer);
    Frames(9);
    EXPECT_EQ(m_clicks, 0);
    // Two frames, to 1.1 s, because ten added steps of 0.1 s may fall just short of 1 s in
    // floating point.
    Frames(2);
    EXPECT_EQ(m_clicks, 1);
    // The button counts as released once the hold has clicked, although the finger is still down.
    EXPECT_EQ(Hold().ButtonState(), ButtonStateEnum::NotPressed);
    // Held on and lifted over the button: the engine gives no click to a button that is not interactable.
    Frames(15);
    Hold().OnPointerUp(m_pointer);
    Hold().OnPointerClick(m_pointer);
    Frames(1);
    EXPECT_EQ(m_clicks, 1);
    // The one "up" comes from the lift, not from the completed hold.
    EXPECT_EQ(m_fingers, (Strings{"down", "up"}));
}

TEST_F(PressAndHold, DisabledWithAMessageTheFingersShowItUntilEnabledAgain)
{
    Hold().OverrideSetEnabled(true, false, false, "Not yet");
    Hold().OnPointerDown(m_pointer);
    Hold().OnPointerUp(m_pointer);
    // Finger down and finger up each show the message, and neither reaches the element's actions.
    EXPECT_EQ(m_buttons.Popups->Messages, (Strings{"Not yet", "Not yet"}));
    EXPECT_TRUE(m_fingers.empty());
    Hold().OverrideSetEnabled(false, true, false, "");
    Hold().OnPointerDown(m_pointer);
    Frames(11);
    // The hold has clicked after 1.1 s but the finger was not lifted, so no "up" is noted.
    EXPECT_EQ(m_fingers, Strings{"down"});
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(m_buttons.Popups->Messages.size(), 2U);
}

TEST_F(PressAndHold, FingersOnAnUnboundButtonLogTheActionTheyCouldNotInvoke)
{
    auto parts = m_buttons.Button<PressAndHoldButtonUIControl>("Sample_Controller.Missing");
    ASSERT_TRUE(parts.Control->Register(false));
    m_buttons.Log.clear();
    // Down and up follow with no frame between, so no hold can complete and add a line about the
    // click action.
    parts.Control->OnPointerDown(m_pointer);
    parts.Control->OnPointerUp(m_pointer);
    EXPECT_EQ(m_buttons.Log,
              (Strings{"Element with id Sample_Controller.Missing is null. Could not invoke finger down action.",
                       "Element with id Sample_Controller.Missing is null. Could not invoke finger up action."}));
}

} // namespace
} // namespace Ruvadi::UI::Controls
