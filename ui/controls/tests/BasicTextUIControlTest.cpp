// The text control: the text on every record (through a rider as a key with its references, else literal), the
// colour with the zero colour applied, the style, and the font material loaded from content.

#include "ui/controls/BasicTextUIControl.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AssetTable.h"
#include "engine/Color.h"
#include "engine/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/text/TextManager.h"
#include "ui/framework/text/TextRider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::TextElementData;
using Framework::TextReference;
using Framework::TextReferenceList;
using Strings = std::vector<std::string>;
using Written = Framework::Testing::WrittenElement<TextElementData>;

TextReferenceList Refs(const Strings& values)
{
    auto list = std::make_shared<std::vector<TextReference>>();
    for (const auto& value : values)
        list->emplace_back(Framework::TokenTypeEnum::String, value);
    return list;
}

TextElementData Record(std::string text, TextReferenceList refs = {}, Engine::Color color = {},
                       Engine::FontStyles style = Engine::FontStyles::Normal)
{
    return TextElementData("txt_title", std::move(text), std::move(refs), color, style);
}

class TextControl : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_texts->AddTable("UI", R"({"ValueTable":[{"Key":"Hello","Value":"Hello {d1}"}]})", error))
            << error;
        m_canvas.AddComponent<Engine::Canvas>();
    }

    // A text control over the element, on a display that the template coloured red; with a rider when asked.
    BasicTextUIControl& Control(bool withRider)
    {
        auto& object = m_scene.Object("title", &m_canvas);
        m_display = &object.AddComponent<Engine::Text>();
        m_display->SetColor(kTemplateRed);
        if (withRider)
            object.AddComponent<Framework::Text::TextRider>();
        auto& control = object.AddComponent<BasicTextUIControl>();
        control.SetId("Store_Controller.txt_title");
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        return control;
    }
    // Runs the frames in which the content system completes its loads.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            m_scene.Runtime().Tick();
    }

    static constexpr Engine::Color kTemplateRed{1.0f, 0.0f, 0.0f, 1.0f};

    // Before any control creates it, so that its warnings are heard too.
    const Core::LogGroup& m_group = Core::LogGroup::Create(BasicTextUIControl::kLogGroup, Core::LogLevel::Trace);
    Framework::Testing::ControlScene m_scene;
    Engine::GameObject& m_canvas = m_scene.Object("canvas");
    std::shared_ptr<Written> m_element = m_scene.Make<Written>("Store_Controller", "txt_title");
    std::shared_ptr<Framework::Text::TextManager> m_texts = std::make_shared<Framework::Text::TextManager>();
    Core::Singleton<Framework::ITextManager>::Restore m_textsSwap =
        Core::Singleton<Framework::ITextManager>::Temp(m_texts);
    Framework::Testing::GroupLog m_log{BasicTextUIControl::kLogGroup};
    Engine::Text* m_display = nullptr;
};

struct TextCase
{
    const char* Name;
    bool WithRider;
    std::vector<TextElementData> Records;
    std::string Shown;
    Engine::Color Color;
    Engine::FontStyles Style;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.Name;
}

class TextRecords : public TextControl, public testing::WithParamInterface<TextCase>
{
};

TEST_P(TextRecords, ShowsTheLastRecordAsThePartsOfItThatChangedSay)
{
    const TextCase& c = GetParam();
    Control(c.WithRider);
    for (const auto& record : c.Records)
        m_element->Write(record);
    EXPECT_EQ(m_display->GetText(), c.Shown);
    EXPECT_EQ(m_display->Color(), c.Color);
    EXPECT_EQ(m_display->FontStyle(), c.Style);
    EXPECT_TRUE(m_log.Lines.empty());
}

constexpr Engine::Color kWhite = Engine::Color::White();
constexpr Engine::Color kClear = Engine::Color::Clear();
constexpr Engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Engine::FontStyles kNormal = Engine::FontStyles::Normal;
constexpr Engine::FontStyles kBold = Engine::FontStyles::Bold;
constexpr Engine::FontStyles kBoldItalic = Engine::FontStyles::Bold | Engine::FontStyles::Italic;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextRecords,
    testing::Values(
        // The element's first record carries no text and the zero colour: the template's colour stays.
        TextCase{"FirstRecordOfZeroColourKeepsTheTemplateColour", false, {}, "", kRed, kNormal},
        TextCase{"LiteralTextWithoutARider", false, {Record("UI.Hello", Refs({"Ann"}))}, "UI.Hello", kRed, kNormal},
        TextCase{"KeyResolvedWithItsReferences", true, {Record("UI.Hello", Refs({"Ann"}))}, "Hello Ann", kRed, kNormal},
        TextCase{"OnlyTheReferencesChangedResolvesAgain",
                 true,
                 {Record("UI.Hello", Refs({"Ann"})), Record("UI.Hello", Refs({"Bob"}))},
                 "Hello Bob",
                 kRed,
                 kNormal},
        // A record without references does not reuse those of the record before: its key, whose token has no
        // value now, is shown as the key itself.
        TextCase{"ReferencesDroppedResolveWithoutThem",
                 true,
                 {Record("UI.Hello", Refs({"Ann"})), Record("UI.Hello")},
                 "UI.Hello",
                 kRed,
                 kNormal},
        // A reused row's empty record after a key with values shows nothing, not the key without its values.
        TextCase{"AnEmptyRecordAfterAKeyShowsNothing",
                 true,
                 {Record("UI.Hello", Refs({"Ann"})), Record("")},
                 "",
                 kRed,
                 kNormal},
        TextCase{"WhiteToTheZeroColourMakesTheTextTransparent",
                 false,
                 {Record("Sale", {}, kWhite), Record("Sale", {}, kClear)},
                 "Sale",
                 kClear,
                 kNormal},
        TextCase{"StyleFollowsTheRecord",
                 false,
                 {Record("Sale", {}, kWhite, kBold), Record("Sale", {}, kWhite, kBoldItalic)},
                 "Sale",
                 kWhite,
                 kBoldItalic}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextControl, AColourTheDisplayWasGivenSinceIsNotPutBackByAnUnchangedRecord)
{
    Control(false);
    m_element->Write(Record("Sale", {}, kWhite));
    m_display->SetColor(kRed);
    m_element->Write(Record("Sold out", {}, kWhite));
    EXPECT_EQ(m_display->GetText(), "Sold out");
    EXPECT_EQ(m_display->Color(), kRed) << "the colour is set only when the record's changes";
}

struct MaterialCase
{
    const char* Name;
    Strings Keys;                     // the material of each record in turn
    bool LoadedBetween;               // whether the loads of each record finish before the next record
    std::optional<std::string> Shown; // the material's name once the loads are done; none: the text's own
    Strings Errors;
};

void PrintTo(const MaterialCase& c, std::ostream* os)
{
    *os << c.Name;
}

class MaterialRecords : public TextControl, public testing::WithParamInterface<MaterialCase>
{
};

TEST_P(MaterialRecords, SetsTheLatestLoadedMaterialAndReportsAFailedLoad)
{
    const MaterialCase& c = GetParam();
    auto& content = m_scene.Runtime().Content();
    content.Register("outline", std::make_shared<Engine::Material>("Outline"));
    content.Register("glow", std::make_shared<Engine::Material>("Glow"));
    content.SetLoadBehaviour("glow", Engine::LoadBehaviour::AfterFrames(3));
    content.Register("broken", std::make_shared<Engine::Material>("Broken"));
    content.SetLoadBehaviour("broken", Engine::LoadBehaviour::Fail("bundle missing"));
    Control(false);
    for (const auto& key : c.Keys)
    {
        TextElementData record = Record("Sale", {}, kWhite);
        record._materialId = key;
        m_element->Write(record);
        if (c.LoadedBetween)
            Frames(5);
    }
    Frames(5);

    const auto& material = m_display->GetMaterial();
    EXPECT_EQ(material != nullptr ? std::optional<std::string>(material->Name()) : std::nullopt, c.Shown);
    EXPECT_EQ(m_log.Lines, c.Errors);
    // Nothing broke: the next record is shown.
    m_element->Write(Record("Sold out", {}, kWhite));
    EXPECT_EQ(m_display->GetText(), "Sold out");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaterialRecords,
    testing::Values(
        MaterialCase{"Loaded", {"outline"}, false, "Outline", {}},
        MaterialCase{"EmptyKeyLoadsNothing", {""}, false, std::nullopt, {}},
        MaterialCase{"FailedLoad", {"broken"}, false, std::nullopt, {"Was unable to load material from path: broken"}},
        MaterialCase{
            "UnknownKey", {"nowhere"}, false, std::nullopt, {"Was unable to load material from path: nowhere"}},
        MaterialCase{"FailureAfterALoadedOneKeepsIt",
                     {"outline", "broken"},
                     true,
                     "Outline",
                     {"Was unable to load material from path: broken"}},
        // The slower, earlier load finishes last and is not set over the later one.
        MaterialCase{"AnEarlierSlowerLoadIsStale", {"glow", "outline"}, false, "Outline", {}},
        // An empty key loads nothing, yet makes a load still on its way stale.
        MaterialCase{"AnEmptyKeyMakesALoadOnItsWayStale", {"glow", ""}, false, std::nullopt, {}},
        // Only the latest key counts: the earlier one's material is not set on its way.
        MaterialCase{"ALaterFailureMakesAnEarlierLoadStale",
                     {"outline", "broken"},
                     false,
                     std::nullopt,
                     {"Was unable to load material from path: broken"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TextControl, AMaterialLoadThatFinishesAfterTheControlWentDoesNothing)
{
    m_scene.Runtime().Content().Register("outline", std::make_shared<Engine::Material>("Outline"));
    auto& control = Control(false);
    TextElementData record = Record("Sale");
    record._materialId = "outline";
    m_element->Write(record);
    m_scene.Runtime().Destroy(control.Owner());
    m_display = nullptr;
    // The completion finds no control (under the address sanitiser, a use of the freed one fails the test).
    Frames(2);
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(TextControl, OverridesWinOverTheRecord)
{
    auto& control = Control(false);
    control.OverrideSetActive(true, false);
    control.OverrideSetEnabled(true, false, false, "");
    m_element->Write(Record("Sale"));
    EXPECT_FALSE(control.Owner().ActiveSelf());
    EXPECT_FALSE(control.Enabled());

    control.OverrideSetActive(false, false);
    control.OverrideSetEnabled(false, false, false, "");
    TextElementData hidden = Record("Sale");
    hidden._isActive = false;
    m_element->Write(Record("Sale"));
    EXPECT_TRUE(control.Owner().ActiveSelf());
    EXPECT_TRUE(control.Enabled());
    m_element->Write(hidden);
    EXPECT_FALSE(control.Owner().ActiveSelf());
}

} // namespace
} // namespace Ruvadi::UI::Controls
