// How the button shows its element's records: a table of changes to a bound button's element, each with what the
// button shows afterwards.

#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShadow.h"
#include "ui/controls/tests/ButtonTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Controls
{
namespace
{

using Parts = Testing::ButtonParts<BasicButtonUIControl>;
using Written = Framework::Testing::WrittenElement<Framework::ButtonElementData>;

// Opaque blue differs from the cleared colour in every channel, so a button that took over the
// zero record could not pass for one that kept its own colour.
const Engine::Color kBlue{0.2f, 0.4f, 0.8f, 1.0f};

// One row of the table. Change runs against a button that is bound and already shows btn_ok, the
// test then runs one element pass, and Shown looks at the result. Shown therefore sees the state
// before a newly started load can finish.
struct RenderCase
{
    const char* Name = "";
    // Puts a TextRider beside the label's text. With a rider the record's text is treated as a
    // key, so such a row has to check CurrentKey rather than the label's string.
    bool Rider = false;
    // Changes the element (and the control) once the first record is shown and its image loaded.
    std::function<void(Framework::ButtonElement&, Parts&, Testing::ButtonScene&)> Change{};
    // What the button shows right after the change reached it (before any load completes).
    std::function<void(const Parts&, const Testing::ButtonScene&)> Shown{};
};

// GoogleTest finds this by argument lookup and prints the row's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const RenderCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Turns a null sprite into "none", so comparing names before any sprite is set gives a readable
// failure instead of a null dereference.
std::string SpriteName(const Engine::Image& image)
{
    return image.GetSprite() != nullptr ? image.GetSprite()->Name() : std::string("none");
}

// GoogleTest builds a new fixture for each row, so a row starts with its own scene, content and
// empty log, and overrides set in one row do not reach the next.
class ButtonRender : public testing::TestWithParam<RenderCase>
{
protected:
    // Settles the loads the change started.
    void Settle()
    {
        // One frame is not enough. Frame ticks the runtime before it runs the element pass, so a
        // load started by a change delivered in frame one can complete at the tick of frame two at
        // the earliest.
        for (int frame = 0; frame < 3; ++frame)
            m_buttons.Frame();
    }

    // Holds the temporary singletons for the runtime, scene manager, triggers and popups, so
    // elements and controls must be used while it is alive.
    Testing::ButtonScene m_buttons;
};

// Brings the button to a known state, applies the row's change and checks it after a single pass.
// The order matters: the baseline has to be fully loaded first, or a hidden image could come from
// the first load instead of from the change.
TEST_P(ButtonRender, ShowsTheChangedRecord)
{
    const RenderCase& c = GetParam();
    // The element has to exist before Register, because that is when the control looks it up.
    // Controller id and element id joined by a dot give the id the button is made with.
    auto element = m_buttons.Element("Store_Controller", "btn_buy");
    Parts parts = m_buttons.Button<BasicButtonUIControl>("Store_Controller.btn_buy", true, c.Rider);
    ASSERT_TRUE(parts.Control->Register(false));
    Settle();
    // Asserted rather than expected: rows that compare against btn_ok or against an enabled image
    // mean nothing if the first record was not shown.
    ASSERT_EQ(SpriteName(*parts.Image), "btn_ok");
    ASSERT_TRUE(parts.Image->Enabled());

    // An ASSERT that fails inside Change only returns from that lambda. The pass and Shown still
    // run, so one broken setup can report several failures.
    c.Change(*element, parts, m_buttons);
    // A pass and not a frame: it delivers the deferred notification but does not tick the runtime,
    // so no load completes and the image of the other-path row is still hidden when Shown looks.
    m_buttons.Pass();
    c.Shown(parts, m_buttons);
    // Checked for every row: none of these changes may write a line to either button log group.
    EXPECT_TRUE(m_buttons.Log.empty());
}

// Looks on the button's own object, which also carries the target image. The kit adds no such
// component there, so the result can be null until the control has put one on, and callers assert
// that first.
Engine::UIEffect* Effect(const Parts& parts)
{
    return parts.Object->GetComponent<Engine::UIEffect>();
}

// The rows cover colour, image, effects, text, interactability and overrides. Where a row needs an
// earlier state, its Change runs a pass of its own and leaves the last change for the test's pass.
// For example, blue is delivered and asserted first, and only then is the colour cleared, so the
// clearing is the step under test.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonRender,
    testing::Values(
        RenderCase{.Name = "TheZeroColourKeepsTheColourTheButtonHas",
                   .Change =
                       [](Framework::ButtonElement& element, Parts& parts, Testing::ButtonScene& buttons)
                   {
                       // Blue needs its own pass before ClearColor. Without it the image would
                       // still have its earlier colour when the zero colour arrives, and there
                       // would be no blue to keep.
                       element.SetColor(kBlue);
                       buttons.Pass();
                       ASSERT_EQ(parts.Image->Color(), kBlue);
                       element.ClearColor();
                   },
                   .Shown =
                       [](const Parts& parts, const Testing::ButtonScene&)
                   {
                       EXPECT_EQ(parts.Image->Color(), kBlue);
                       // Shows that the zero colour did reach the control's record. The blue on
                       // the image is then kept by the control and is not the sign of a change
                       // that never arrived.
                       EXPECT_EQ(parts.Control->Data()._color, Engine::Color::Clear());
                   }},
        RenderCase{.Name = "TheSameImagePathStartsNoLoad",
                   .Change = [](Framework::ButtonElement& element, Parts&, Testing::ButtonScene&) { element.SetText("Sell", {}); },
                   .Shown =
                       [](const Parts& parts, const Testing::ButtonScene&)
                   {
                       // The text change delivers a whole record that names btn_ok again. A new
                       // path hides the image while it loads, so an image still enabled straight
                       // after the pass means that no load was started.
                       EXPECT_TRUE(parts.Image->Enabled());
                       EXPECT_EQ(SpriteName(*parts.Image), "btn_ok");
                   }},
        RenderCase{.Name = "AnotherImagePathHidesTheImageWhileItLoads",
                   .Change = [](Framework::ButtonElement& element, Parts&, Testing::ButtonScene&) { element.SetImage("btn_cancel"); },
                   .Shown = [](const Parts& parts, const Testing::ButtonScene&)
                   { EXPECT_FALSE(parts.Image->Enabled()); }},
        RenderCase{.Name = "GrayscaleOnPutsTheGrayscaleEffectOnTheTargetImage",
                   .Change = [](Framework::ButtonElement& element, Parts&, Testing::ButtonScene&) { element.EnableGrayscale(true); },
                   .Shown =
                       [](const Parts& parts, const Testing::ButtonScene&)
                   {
                       // A fatal check, because the next two lines dereference the pointer.
                       ASSERT_NE(Effect(parts), nullptr);
                       EXPECT_TRUE(Effect(parts)->Enabled());
                       EXPECT_EQ(Effect(parts)->EffectMode(), Engine::EffectMode::Grayscale);
                   }},
        RenderCase{.Name = "GrayscaleOffAgainLeavesTheEffectWithoutMode",
                   .Change =
                       [](Framework::ButtonElement& element, Parts& parts, Testing::ButtonScene& buttons)
                   {
                       element.EnableGrayscale(true);
                       // Delivers the switch-on separately, so the component exists and is enabled
                       // before it is turned off. Otherwise the row could end without an effect
                       // ever having been added.
                       buttons.Pass();
                       ASSERT_TRUE(parts.Object->GetComponent<Engine::UIEffect>()->Enabled());
                       element.EnableGrayscale(false);
                   },
                   .Shown =
                       [](const Parts& parts, const Testing::ButtonScene&)
                   {
                       // The effect component stays on the object after switching off. It is
                       // disabled and its mode set back to None, so a later look at the object
                       // still finds it.
                       ASSERT_NE(Effect(parts), nullptr);
                       EXPECT_FALSE(Effect(parts)->Enabled());
                       EXPECT_EQ(Effect(parts)->EffectMode(), Engine::EffectMode::None);
                   }},
        RenderCase{.Name = "ShadowOnAddsAndEnablesTheShadow",
                   .Change = [](Framework::ButtonElement& element, Parts&, Testing::ButtonScene&) { element.EnableShadow(true); },
                   .Shown =
                       [](const Parts& parts, const Testing::ButtonScene&)
                   {
                       // The kit puts no shadow on the button, so finding one here means that the
                       // control added it.
                       const auto* shadow = parts.Object->GetComponent<Engine::UIShadow>();
                       ASSERT_NE(shadow, nullptr);
                       EXPECT_TRUE(shadow->Enabled());
                   }},
        RenderCase{.Name = "TextWithoutARiderIsShownAsItIs",
                   .Change = [](Framework::ButtonElement& element, Parts&, Testing::ButtonScene&) { element.SetText("Sell", {}); },
                   .Shown = [](const Parts& parts, const Testing::ButtonScene&)
                   { EXPECT_EQ(parts.Label->GetText(), "Sell"); }},
        RenderCase{.Name = "TextWithARiderIsItsKey",
                   .Rider = true,
                   .Change = [](Framework::ButtonElement& element, Parts&, Testing::ButtonScene&) { element.SetText("UI.Sell", {}); },
                   .Shown = [](const Parts& parts, const Testing::ButtonScene&)
                   { EXPECT_EQ(parts.Rider->CurrentKey(), "UI.Sell"); }},
        RenderCase{.Name = "InteractableFollowsTheRecord",
                   .Change = [](Framework::ButtonElement& element, Parts&, Testing::ButtonScene&) { element.SetInteractable(false); },
                   .Shown = [](const Parts& parts, const Testing::ButtonScene&)
                   { EXPECT_FALSE(parts.Control->Interactable()); }},
        RenderCase{.Name = "TheEnabledOverrideWinsOverTheRecord",
                   .Change =
                       [](Framework::ButtonElement& element, Parts& parts, Testing::ButtonScene& buttons)
                   {
                       // The first argument turns the override on and the second is the value it
                       // forces. Here that is false, against a record that says true.
                       parts.Control->OverrideSetEnabled(true, false, false, "");
                       element.SetEnabled(true);
                       (void)buttons;
                   },
                   .Shown = [](const Parts& parts, const Testing::ButtonScene&)
                   { EXPECT_FALSE(parts.Control->Enabled()); }},
        RenderCase{.Name = "ALiftedEnabledOverrideGoesBackToTheRecord",
                   .Change =
                       [](Framework::ButtonElement& element, Parts& parts, Testing::ButtonScene& buttons)
                   {
                       // Override and record are set to opposite values, so each check can tell
                       // which of them is in force: true while the override holds, false once it
                       // is lifted.
                       parts.Control->OverrideSetEnabled(true, true, false, "");
                       element.SetEnabled(false);
                       buttons.Pass();
                       ASSERT_TRUE(parts.Control->Enabled());
                       // The value argument is still true although the override is turned off.
                       // Enabled must come out false, which shows that the value is ignored then
                       // and the record's false counts.
                       parts.Control->OverrideSetEnabled(false, true, false, "");
                   },
                   .Shown = [](const Parts& parts, const Testing::ButtonScene&)
                   { EXPECT_FALSE(parts.Control->Enabled()); }},
        RenderCase{.Name = "TheActiveOverrideWinsOverTheRecord",
                   .Change =
                       [](Framework::ButtonElement& element, Parts& parts, Testing::ButtonScene& buttons)
                   {
                       // Same pair as for enabled: override on, forced value false. The result is
                       // read from the game object's own active flag, not from the control.
                       parts.Control->OverrideSetActive(true, false);
                       element.SetActive(true);
                       (void)buttons;
                   },
                   .Shown = [](const Parts& parts, const Testing::ButtonScene&)
                   { EXPECT_FALSE(parts.Object->ActiveSelf()); }}),
    [](const testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.Name); });

// Tests that need loads to finish or several records in a row, which the table cannot express
// because it looks before any load completes.
class ButtonImages : public testing::Test
{
protected:
    void Settle()
    {
        // Runs past the pass that delivers a change and the later tick that completes its load.
        for (int frame = 0; frame < 3; ++frame)
            m_buttons.Frame();
    }
    Testing::ButtonScene m_buttons;
};

// Follows one load from the written record to its completion: the image is hidden first, then
// shows the new sprite, and the record's action gets the path.
TEST_F(ButtonImages, AnotherImageIsShownOnceLoadedAndTheRecordsCompletionActionIsTold)
{
    // A Written element takes a complete record through Write, which lets the test set the
    // completion action directly.
    auto element = m_buttons.Scene().Make<Written>("Store_Controller", "btn_buy");
    Parts parts = m_buttons.Button<BasicButtonUIControl>("Store_Controller.btn_buy");
    ASSERT_TRUE(parts.Control->Register(false));
    std::vector<std::string> told;
    Framework::ButtonElementData record;
    record._imagePath = "btn_cancel";
    record._loadCompleteAction = [&](const std::string& path)
    {
        told.push_back(path);
    };
    element->Write(record);
    // No pass runs in between: Write reaches the bound button at once, while the element setters
    // in the table above wait for a pass.
    EXPECT_FALSE(parts.Image->Enabled());
    Settle();
    EXPECT_EQ(SpriteName(*parts.Image), "btn_cancel");
    EXPECT_TRUE(parts.Image->Enabled());
    // Comparing the whole list also checks that the action was called once, since Settle runs
    // three frames and a repeated call would add a second entry.
    EXPECT_EQ(told, std::vector<std::string>{"btn_cancel"});
}

// Both atlases hold a sprite named "ok", so a name check could not tell them apart. The test
// compares sprite pointers instead.
TEST_F(ButtonImages, AChangedAtlasPathLoadsTheSpriteOfTheNewAtlas)
{
    auto element = m_buttons.Element("Store_Controller", "btn_buy");
    Parts parts = m_buttons.Button<BasicButtonUIControl>("Store_Controller.btn_buy");
    ASSERT_TRUE(parts.Control->Register(false));
    element->SetImageFromAtlas("ok", "atlas_a");
    Settle();
    ASSERT_EQ(parts.Image->GetSprite(), m_buttons.AtlasSprite("atlas_a"));
    // Only the atlas changes. A control that compared image names alone would see "ok" twice and
    // keep the old sprite.
    element->SetImageFromAtlas("ok", "atlas_b");
    Settle();
    EXPECT_EQ(parts.Image->GetSprite(), m_buttons.AtlasSprite("atlas_b"));
    // Guards the check above: if both atlases gave the same sprite object, it would pass without
    // any reload.
    EXPECT_NE(m_buttons.AtlasSprite("atlas_a"), m_buttons.AtlasSprite("atlas_b"));
}

// The first image is settled before the failing one is requested, so the single expected line
// belongs to btn_missing, a name the kit does not register as content.
TEST_F(ButtonImages, AFailedImageLoadIsLoggedInTheButtonsGroup)
{
    auto element = m_buttons.Element("Store_Controller", "btn_buy");
    Parts parts = m_buttons.Button<BasicButtonUIControl>("Store_Controller.btn_buy");
    ASSERT_TRUE(parts.Control->Register(false));
    Settle();
    element->SetImage("btn_missing");
    Settle();
    // An exact comparison, so a load that is tried again and logged twice would fail here as well.
    EXPECT_EQ(m_buttons.Log, Testing::Strings{"Could not load ui image btn_missing."});
}

// The exception must not escape into the frame loop. It becomes one log line made of the element
// id and the exception's text, and the binding goes on working.
TEST_F(ButtonImages, AThrowingCompletionActionIsLoggedAndTheButtonStaysBound)
{
    auto element = m_buttons.Scene().Make<Written>("Store_Controller", "btn_buy");
    Parts parts = m_buttons.Button<BasicButtonUIControl>("Store_Controller.btn_buy");
    ASSERT_TRUE(parts.Control->Register(false));
    Framework::ButtonElementData record;
    record._imagePath = "btn_cancel";
    record._loadCompleteAction = [](const std::string&)
    {
        throw std::runtime_error("no shelf");
    };
    element->Write(record);
    Settle();
    EXPECT_EQ(m_buttons.Log,
              Testing::Strings{"Load complete action for element with id Store_Controller.btn_buy failed: no shelf"});
    EXPECT_TRUE(parts.Control->IsRegistered());
    // The record keeps its image path, so this write changes only the text. The label following at
    // once shows that the data callback is still attached, which IsRegistered alone would not
    // prove.
    record._text = "Sell";
    element->Write(record);
    EXPECT_EQ(parts.Label->GetText(), "Sell");
}

} // namespace
} // namespace Ruvadi::UI::Controls
