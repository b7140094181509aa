// The text and text input elements: their first records, told to the control in the first pass, each operation's
// field and notification, the coalescing of a frame's changes, and the text input's interaction.

#include "ui/framework/elements/TextElement.h"

#include "ui/framework/elements/TextInputElement.h"
#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::GateTutorials;
using Testing::Notified;
using Strings = std::vector<std::string>;

// Each call makes a new list, so two lists with the same key are still different pointers; the
// tests keep the one they pass in and compare against it.
TextReferenceList References(const std::string& key)
{
    return std::make_shared<const std::vector<TextReference>>(
        std::vector<TextReference>{TextReference(TokenTypeEnum::Character, key)});
}

// The title starts with a text and a reference list, so the operation rows below can show that
// both are replaced.
std::shared_ptr<TextElement> MakeTitle(ElementFixture& fixture)
{
    return fixture.Make<TextElement>("txt_title", std::string("store-title"), References("ch_ruvadi"));
}

// The given text is the placeholder; the input text itself starts empty and there are no
// references.
std::shared_ptr<TextInputElement> MakeName(ElementFixture& fixture)
{
    return fixture.Make<TextInputElement>("input_name", std::string("profile-name-hint"));
}

TEST(TextElement, TellsTheControlOfItsFirstValuesInTheFirstPass)
{
    ElementFixture fixture;
    const TextReferenceList references = References("ch_ruvadi");
    auto title = fixture.Make<TextElement>("txt_title", std::string("store-title"), references);
    const auto first = Testing::RunFirstPass(fixture, title);
    // Exactly one deferred notification is expected for the first pass. It is an ASSERT because
    // the next line takes the front of the list.
    ASSERT_EQ(first.Kinds, Strings{"deferred"});
    const TextElementData& seen = first.Notifications.front().Data;
    EXPECT_EQ(seen.ElementId(), "txt_title");
    EXPECT_EQ(seen._text, "store-title");
    // This compares shared pointers, so the record must hold the very list passed in and not an
    // equal copy.
    EXPECT_EQ(seen._references, references);
    EXPECT_TRUE(seen._isActive);
    // The constructor call gives no colour, material or style; these three lines pin the values
    // the element starts with.
    EXPECT_EQ(seen._color, Engine::Color::Clear());
    EXPECT_EQ(seen._materialId, "");
    EXPECT_EQ(seen._style, Engine::FontStyles::Normal);

    // Without a text and references: the empty text and no references.
    auto empty = fixture.Make<TextElement>("txt_empty");
    // Read straight from the element without a pass, since the values are in place once it is
    // made.
    EXPECT_EQ(empty->Data()._text, "");
    EXPECT_EQ(empty->Data()._references, nullptr);
}

TEST(TextElement, EachOperationWritesItsFieldAndTellsTheControlInTheNextPass)
{
    const Engine::Color gold(1.0f, 0.8f, 0.2f, 1.0f);
    // A different key and a different list from the one MakeTitle uses, so references left over
    // from the start would fail the SetText row.
    const TextReferenceList references = References("ch_mirrin");
    using Row = Testing::OperationRow<TextElement>;
    using Data = TextElementData;
    // Some rows capture the locals above by reference. That holds because the table runs inside
    // this call, while the locals still exist.
    Testing::RunOperationTable<TextElement>(
        MakeTitle,
        std::vector<Row>{
            {"SetActive", [](TextElement& e) { e.SetActive(false); }, Notified::Deferred,
             [](TextElement& e, const Data& seen)
             {
                 EXPECT_FALSE(seen._isActive);
                 // The flag in the record and the element's own visibility must change together.
                 EXPECT_FALSE(e.Visible());
             }},
            {"SetText", [&](TextElement& e) { e.SetText("store-sold", references); }, Notified::Deferred,
             [&](TextElement& e, const Data& seen)
             {
                 EXPECT_EQ(seen._text, "store-sold");
                 EXPECT_EQ(seen._references, references);
                 // The text is checked twice: in the record the control was given and in the one
                 // the element keeps.
                 EXPECT_EQ(e.Data()._text, "store-sold");
             }},
            {"SetText without references", [](TextElement& e) { e.SetText("plain", {}); }, Notified::Deferred,
             [](TextElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._text, "plain");
                 // The title was made with references, so the null shows that SetText replaces
                 // them even when it gets none, instead of leaving the old list.
                 EXPECT_EQ(seen._references, nullptr);
             }},
            {"SetColor", [&](TextElement& e) { e.SetColor(gold); }, Notified::Deferred,
             [&](TextElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._color, gold);
             }},
            {"SetStyle", [](TextElement& e) { e.SetStyle(Engine::FontStyles::Bold | Engine::FontStyles::Italic); },
             Notified::Deferred,
             [](TextElement&, const Data& seen)
             {
                 // Two flags joined with | must arrive as one combined style, with neither lost.
                 EXPECT_EQ(seen._style, Engine::FontStyles::Bold | Engine::FontStyles::Italic);
             }},
            {"SetMaterial", [](TextElement& e) { e.SetMaterial("outline_dark"); }, Notified::Deferred,
             [](TextElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._materialId, "outline_dark");
             }},
        });
}

TEST(TextElement, ChangesOfOneFrameReachTheControlOnceWithTheLastValues)
{
    ElementFixture fixture;
    auto title = MakeTitle(fixture);
    auto& probe = fixture.Probe(title);
    // This pass uses up the notification of the first values, and the clear after it leaves the
    // probe empty for the changes below.
    fixture.Pass();
    probe.Clear();

    title->SetText("first", {});
    title->SetColor(Engine::Color::Red());
    title->SetText("last", {});
    // Three changes have been made, but nothing reaches the control before the next pass.
    EXPECT_TRUE(probe.Notifications.empty());
    fixture.Pass();
    ASSERT_EQ(probe.Kinds(), Strings{"deferred"});
    // One notification carries the result of all three calls: the text of the second SetText,
    // last, and the red set between the two texts.
    EXPECT_EQ(probe.Notifications.front().Data._text, "last");
    EXPECT_EQ(probe.Notifications.front().Data._color, Engine::Color::Red());
    // A further pass without changes must add nothing, so the count stays at one; the pending mark
    // is used up by the pass that delivers it.
    fixture.Pass();
    EXPECT_EQ(probe.Notifications.size(), 1U);
}

TEST(TextInputElement, TellsTheControlOfItsFirstValuesInTheFirstPass)
{
    ElementFixture fixture;
    auto input = MakeName(fixture);
    const auto first = Testing::RunFirstPass(fixture, input);
    // As with the text element, the whole list is compared, so a second notification in the first
    // pass would fail here too.
    ASSERT_EQ(first.Kinds, Strings{"deferred"});
    const TextInputElementData& seen = first.Notifications.front().Data;
    EXPECT_EQ(seen._elementId, "input_name");
    EXPECT_EQ(seen._placeholderInputText, "profile-name-hint");
    EXPECT_TRUE(seen._isActive);
    // The constructor argument must end up in the placeholder and must not leak into the input
    // text.
    EXPECT_EQ(seen._inputText, "");
    EXPECT_EQ(seen._references, nullptr);
}

TEST(TextInputElement, EachOperationWritesItsFieldAndTellsTheControlInTheNextPass)
{
    const TextReferenceList references = References("ch_mirrin");
    // Held by a shared pointer because the listener stored in the element and the row's check both
    // use it.
    auto heard = std::make_shared<Strings>();
    using Row = Testing::OperationRow<TextInputElement>;
    using Data = TextInputElementData;
    // Unlike the change listeners of the slider and the tab view, setting this listener is
    // expected to notify the control in the next pass.
    Testing::RunOperationTable<TextInputElement>(
        MakeName,
        std::vector<Row>{
            {"SetActive", [](TextInputElement& e) { e.SetActive(false); }, Notified::Deferred,
             [](TextInputElement& e, const Data& seen)
             {
                 EXPECT_FALSE(seen._isActive);
                 EXPECT_FALSE(e.Visible());
             }},
            {"SetPlaceholderInputText", [](TextInputElement& e) { e.SetPlaceholderInputText("profile-name-new"); },
             Notified::Deferred,
             [](TextInputElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._placeholderInputText, "profile-name-new");
             }},
            {"SetOnInputChangedListener",
             [heard](TextInputElement& e)
             { e.SetOnInputChangedListener([heard](const std::string& text) { heard->push_back(text); }); },
             Notified::Deferred,
             [heard](TextInputElement& e, const Data&)
             {
                 // Emptied first, so the comparison sees just the entry made on the next line.
                 heard->clear();
                 // The listener is tried through a real interaction and not through the record, so
                 // this also shows that the element calls the function it was given.
                 e.OnInteraction("Ruv");
                 EXPECT_EQ(*heard, Strings{"Ruv"});
             }},
            {"SetInputText", [&](TextInputElement& e) { e.SetInputText("Ruvadi", references); }, Notified::Deferred,
             [&](TextInputElement& e, const Data& seen)
             {
                 EXPECT_EQ(seen._inputText, "Ruvadi");
                 EXPECT_EQ(seen._references, references);
                 // GetInputText must agree with the record the control was given.
                 EXPECT_EQ(e.GetInputText(), "Ruvadi");
             }},
        });
}

TEST(TextInputElement, StoresAnEntryThroughTheGateAndTellsTheListenerBetweenTheTriggers)
{
    Testing::RunGateCases<TextInputElement>(
        [](ElementFixture& fixture)
        {
            auto input = MakeName(fixture);
            // Gives the input a known text before the cases run: an entry that the gate drops must
            // leave Ruvadi in place, which an empty start would show less clearly.
            input->SetInputText("Ruvadi", {});
            return input;
        },
        [](TextInputElement& input, std::function<void()> note)
        {
            input.SetOnInputChangedListener(
                [note](const std::string& text)
                {
                    // The listener must get the new entry and not the text stored before it; note
                    // then records the moment of the call for the order check.
                    EXPECT_EQ(text, "Mirrin");
                    note();
                });
        },
        [](TextInputElement& input) { input.OnInteraction("Mirrin"); }, "input_name/-1", "Test_Controller.input_name",
        // The entry is stored only when the gate lets it through; the control shows it already, so it is not told.
        [](TextInputElement& input, bool through) { EXPECT_EQ(input.GetInputText(), through ? "Mirrin" : "Ruvadi"); });
}

// The counterpart of the SetInputText row: a text set by code is told to the control, while one
// that came from the control is stored without a notification.
TEST(TextInputElement, AStoredEntryIsNotToldToTheControl)
{
    ElementFixture fixture;
    auto input = MakeName(fixture);
    auto& probe = fixture.Probe(input);
    // Delivers the first values, which would otherwise be mistaken for a notification caused by
    // the entry.
    fixture.Pass();
    probe.Clear();
    input->OnInteraction("Mirrin");
    // A notification put off by OnInteraction would arrive in this pass, so the probe is read
    // after it.
    fixture.Pass();
    // Checked along with the empty probe, because an entry that was simply lost would leave the
    // probe empty too.
    EXPECT_EQ(input->GetInputText(), "Mirrin");
    EXPECT_TRUE(probe.Notifications.empty());
}

} // namespace
} // namespace Ruvadi::UI::Framework
