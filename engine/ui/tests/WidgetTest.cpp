/*
 * Exercises toggles, sliders and input fields, both by direct calls and by scripted taps, drags
 * and keys. WidgetTest builds a canvas that can be hit, and MakeControlRect puts a control at its
 * centre, where the scripts aim. Play hands a script to the input state and runs frames, with Next
 * giving the number of the first of them. InputFieldTest adds a field wired to its shown text and
 * placeholder, and ContentTypes runs one test body over a table of cases. Listeners record their
 * calls, so the tests check the order and number of notifications as well as the final values.
 */
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputState.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/tests/UiTestScene.h"

#include <limits>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class WidgetTest : public UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        Canvas& canvas = MakeCanvas();
        canvas.Owner().AddComponent<GraphicRaycaster>();
        Root = canvas.GetRectTransform();
        // One frame runs before a test adds its controls, so scripts take their times from Next
        // rather than from fixed frame numbers.
        Frame();
    }
    // A control's rect of 200 x 100 at the screen centre with an image to hit.
    RectTransform& MakeControlRect(const std::string& name)
    {
        RectTransform& rect = MakeRect(name, Root);
        (void)rect.SetSizeDelta({200, 100});
        // Pointer scripts need this image: without a graphic to hit, a tap at the centre would not
        // find the control.
        rect.Owner().AddComponent<Image>();
        return rect;
    }
    void Play(InputScript script, int frames)
    {
        Runtime->Extension<InputState>().Play(std::move(script));
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // Read this while building the script, before Play runs frames; afterwards it names a later
    // frame.
    [[nodiscard]] std::int64_t Next() const { return Runtime->FrameCount() + 1; }

    RectTransform* Root = nullptr;
};

TEST_F(WidgetTest, AToggleGroupKeepsOneOn)
{
    auto& group = Runtime->CreateObject("group").AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i)
    {
        // Appended rather than "t" + text: g++ 12 at -O3 misreads that as an overlapping copy.
        std::string name = "t";
        name += std::to_string(i);
        auto& toggle = MakeControlRect(name).Owner().AddComponent<Toggle>();
        // Joining the group before anything is switched on lets the group see the first change
        // too.
        toggle.SetGroup(&group);
        toggle.OnValueChanged().AddListener([&changes, i](bool on)
                                            { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    toggles[0]->SetIsOn(true);
    toggles[2]->SetIsOn(true);
    EXPECT_EQ(group.ActiveToggles(), std::vector<Toggle*>{toggles[2]});
    // The others go off before the new one reports.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    // While switching off is not allowed, the group refuses to lose its last active toggle, and no
    // notification is sent: the count below is still 3.
    toggles[2]->SetIsOn(false); // the one that is on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    group.SetAllowSwitchOff(true);
    // With switching off allowed the last toggle can go off, and this setter does it without
    // telling the listeners.
    toggles[2]->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(WidgetTest, AToggleShowsItsMarkByAlphaAndFlipsOnClick)
{
    RectTransform& rect = MakeControlRect("toggle");
    auto& toggle = rect.Owner().AddComponent<Toggle>();
    RectTransform& markRect = MakeRect("mark", &rect);
    auto& mark = markRect.Owner().AddComponent<Image>();
    ASSERT_TRUE(mark.SetColor({1, 0, 0, 1}));
    toggle.SetMark(&mark);
    // The mark is hidden as soon as it is set, before any frame runs. Only the drawn alpha
    // changes; the colour set above stays as it was, which the last check confirms.
    EXPECT_FLOAT_EQ(mark.DrawnColor().a, 0);
    Play(InputScript().Tap(Next(), {540, 1170}), 3);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_FLOAT_EQ(mark.DrawnColor().a, 1);
    EXPECT_EQ(mark.Color(), Color(1, 0, 0, 1));
}

TEST_F(WidgetTest, ASliderNotifiesWhenCodeSetsItButNotWithoutNotification)
{
    auto& slider = MakeControlRect("slider").Owner().AddComponent<Slider>();
    std::vector<float> values;
    slider.OnValueChanged().AddListener([&values](float v) { values.push_back(v); });
    ASSERT_TRUE(slider.SetRange(0, 10));
    ASSERT_TRUE(slider.SetValue(4));
    ASSERT_TRUE(slider.SetValueWithoutNotify(6));
    ASSERT_TRUE(slider.SetValue(20)); // clamped
    // The silent 6 is missing, and 20 is reported as the clamped 10, not as the number asked for.
    EXPECT_EQ(values, (std::vector<float>{4, 10}));
    slider.SetWholeNumbers(true);
    ASSERT_TRUE(slider.SetValue(2.5f));
    EXPECT_FLOAT_EQ(slider.Value(), 2); // halves to even
    ASSERT_TRUE(slider.SetValue(3.6f));
    EXPECT_FLOAT_EQ(slider.Value(), 4);
    // The normalised value is the place within the range: 4 of 0 to 10 is 0.4.
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.4f);
}

TEST_F(WidgetTest, ASliderRefusesABackwardsRangeAndReadsZeroOnAnEmptyOne)
{
    auto& slider = MakeControlRect("volume").Owner().AddComponent<Slider>();
    EXPECT_FALSE(slider.SetRange(5, 1));
    EXPECT_FALSE(slider.SetValue(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(LinesContaining("slider on 'volume': Range refused"), 1);
    // A range of no width is accepted, unlike a backwards one, and pulls the value to its only
    // number. The normalised value would be 0 / 0, so it reads 0 instead.
    ASSERT_TRUE(slider.SetRange(3, 3));
    EXPECT_FLOAT_EQ(slider.Value(), 3);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0);
}

TEST_F(WidgetTest, AListenerThatSetsItsSliderAgainDoesNotLoop)
{
    auto& slider = MakeControlRect("slider").Owner().AddComponent<Slider>();
    int calls = 0;
    slider.OnValueChanged().AddListener(
        [&slider, &calls](float v)
        {
            // The inner SetValue stores v / 2 but does not call the listener again. Otherwise each
            // call would halve the value and start another: 0.8, 0.4, 0.2 and so on.
            ++calls;
            (void)slider.SetValue(v / 2);
        });
    ASSERT_TRUE(slider.SetValue(0.8f));
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f);
}

TEST_F(WidgetTest, APressAndADragMoveTheSliderAndDriveItsRects)
{
    RectTransform& rect = MakeControlRect("slider");
    auto& slider = rect.Owner().AddComponent<Slider>();
    RectTransform& fill = MakeRect("fill", &rect);
    RectTransform& handle = MakeRect("handle", &rect);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    // The slider spans x 440 to 640 on screen.
    Play(InputScript().Down(Next(), 0, {490, 1170}), 1);
    // The press alone sets the value, with no movement needed: (490 - 440) / 200 = 0.25. The
    // fill's far edge and the handle follow by their anchors.
    EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.25f);
    // The pointer is still down from the script before, so this move continues the same drag: (600
    // - 440) / 200 = 0.8.
    Play(InputScript().Move(Next(), 0, {600, 1170}).Up(Next() + 1, 0), 2);
    EXPECT_FLOAT_EQ(slider.Value(), 0.8f);
}

class InputFieldTest : public WidgetTest
{
protected:
    // Shown and PlaceholderText point to the parts of the field made last, so they are null until
    // a test calls this.
    InputField& MakeField()
    {
        RectTransform& rect = MakeControlRect("field");
        auto& field = rect.Owner().AddComponent<InputField>();
        RectTransform& textRect = MakeRect("text", &rect);
        Shown = &textRect.Owner().AddComponent<Text>();
        field.SetTextComponent(Shown);
        RectTransform& placeholderRect = MakeRect("placeholder", &rect);
        PlaceholderText = &placeholderRect.Owner().AddComponent<Text>();
        field.SetPlaceholder(PlaceholderText);
        return field;
    }
    Text* Shown = nullptr;
    Text* PlaceholderText = nullptr;
};

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndNeverSplitsASurrogatePair)
{
    InputField& field = MakeField();
    // The limit is in UTF-16 units, while the text is handed over as UTF-8. The emoji below is one
    // code point, two units and four bytes.
    field.SetCharacterLimit(3);
    field.Type(U'a');
    field.Type(U'b');
    field.Type(0x1F600); // two units: does not fit after two
    EXPECT_EQ(field.GetText(), "ab");
    field.SetText("a\xF0\x9F\x98\x80z"); // 1 + 2 + 1 units
    // The four units are cut to three, which drops the z and keeps the pair whole.
    EXPECT_EQ(field.GetText(), "a\xF0\x9F\x98\x80");
    field.SetText("ab\xF0\x9F\x98\x80");
    EXPECT_EQ(field.GetText(), "ab"); // the pair would be cut, so it goes whole
    EXPECT_EQ(field.CaretPosition(), 2u);
}

// One row of the table: the characters typed, ended by a zero, and the UTF-8 text that should
// remain.
struct ContentCase
{
    const char* Name;
    InputField::ContentType Type;
    const char32_t* Typed;
    const char* Expected;
};

class ContentTypes : public InputFieldTest, public testing::WithParamInterface<ContentCase>
{
};

TEST_P(ContentTypes, KeepOnlyWhatTheTypeAllows)
{
    InputField& field = MakeField();
    field.SetContentType(GetParam().Type);
    // Characters go in one at a time, as the rules depend on what the field already holds, such as
    // an earlier point or @.
    for (const char32_t* c = GetParam().Typed; *c != 0; ++c)
        field.Type(*c);
    EXPECT_EQ(field.GetText(), GetParam().Expected);
}

using CT = InputField::ContentType;
// A minus counts only at the start, and just the first decimal point or @ is kept. Names lose
// leading and doubled spaces and digits, and get a capital at the start of each word. The last
// argument names the cases; GoogleTest needs such names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ContentTypes,
                         testing::Values(ContentCase{"Standard", CT::Standard, U"a 1-.", "a 1-."},
                                         ContentCase{"Integer", CT::IntegerNumber, U"-12-a3.", "-123"},
                                         ContentCase{"Decimal", CT::DecimalNumber, U"1.5.2x", "1.52"},
                                         ContentCase{"Alphanumeric", CT::Alphanumeric, U"ab_1 2", "ab12"},
                                         ContentCase{"Name", CT::Name, U" jOHN  smith2", "John Smith"},
                                         ContentCase{"Email", CT::EmailAddress, U"a@b@c.d e", "a@bc.de"},
                                         ContentCase{"Password", CT::Password, U"s3cr et", "s3cr et"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(InputFieldTest, PasswordsAreShownMaskedAndThePlaceholderOnlyWhenEmpty)
{
    InputField& field = MakeField();
    field.SetContentType(CT::Password);
    EXPECT_TRUE(PlaceholderText->Enabled());
    field.SetText("hunter2");
    // One asterisk stands for each of the seven characters. The shown text and the placeholder
    // change at once, without a frame.
    EXPECT_EQ(Shown->GetText(), "*******");
    EXPECT_FALSE(PlaceholderText->Enabled());
}

TEST_F(InputFieldTest, ThePerCharacterCheckMayRefuseOrChange)
{
    InputField& field = MakeField();
    // Returning zero refuses the character, and any other result is inserted in its place. So a
    // becomes A, x is dropped and b passes.
    field.SetCharacterCheck([](const std::u32string&, std::size_t, char32_t c) -> char32_t
                            { return c == U'x' ? 0 : (c == U'a' ? U'A' : c); });
    // A string is walked rather than the literal, whose array would also give its closing zero.
    for (const char32_t c : std::u32string(U"axb"))
        field.Type(c);
    EXPECT_EQ(field.GetText(), "Ab");
}

TEST_F(InputFieldTest, ATapFocusesTypedTextArrivesAndReturnSubmits)
{
    InputField& field = MakeField();
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    std::vector<std::string> submitted;
    field.OnValueChanged().AddListener([&changed](const std::string& t) { changed.push_back(t); });
    field.OnEndEdit().AddListener([&ended](const std::string& t) { ended.push_back(t); });
    field.OnSubmit().AddListener([&submitted](const std::string& t) { submitted.push_back(t); });
    const std::int64_t at = Next();
    // The tap comes first, since typing goes to the focused field. The seven frames reach from the
    // tap to one frame past Return.
    Play(InputScript()
             .Tap(at, {540, 1170})
             .Type(at + 2, "hi!")
             .KeyDown(at + 3, "Backspace")
             .KeyUp(at + 4, "Backspace")
             .KeyDown(at + 5, "Return"),
         7);
    // Three characters typed in one frame still give three notifications, and Backspace gives the
    // fourth. Return adds none; it submits, ends the edit and drops the focus.
    EXPECT_EQ(changed, (std::vector<std::string>{"h", "hi", "hi!", "hi"}));
    EXPECT_EQ(submitted, std::vector<std::string>{"hi"});
    EXPECT_EQ(ended, std::vector<std::string>{"hi"});
    EXPECT_FALSE(field.IsFocused());
}

TEST_F(InputFieldTest, AReadOnlyFieldTakesNoTyping)
{
    InputField& field = MakeField();
    field.SetReadOnly(true);
    // Read-only also holds for characters sent from code, not just for those from the keyboard.
    field.Type(U'a');
    EXPECT_EQ(field.GetText(), "");
}

} // namespace
} // namespace Ruvadi::Engine
