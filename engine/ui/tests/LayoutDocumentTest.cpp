/*
 * Tests the reading of JSON layout documents and the object trees built from them. Text goes
 * through Parse, which gives either a document or an error, and a document is then built directly
 * or as a template into a Runtime. The first part feeds the reader short texts it must refuse or
 * accept. The later parts build trees and check settings, links between nodes, pictures that load
 * over the following frames, content folders and component types added from outside. Sprites are
 * registered before a tree is built and read after two frames, because loads do not complete
 * during the build.
 */
#include "engine/ui/LayoutDocument.h"

#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/ObjectCloner.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutOrigin.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/UIShadow.h"
#include "engine/ui/UIShine.h"
#include "engine/ui/tests/UiTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

using Templates = std::map<std::string, std::string>;

// Turns a map into the lookup function the parser asks for templates. The map is captured by
// reference, so it has to outlive the function. An unknown key fills in the error, and that text
// comes back inside the parser's own message.
LayoutDocument::TemplateSource SourceOf(const Templates& templates)
{
    return [&templates](std::string_view key, std::string& error) -> std::optional<std::string>
    {
        // The map's default comparison takes std::string keys, so the view is copied into one for
        // the lookup.
        const auto found = templates.find(std::string(key));
        if (found == templates.end())
        {
            error = "no such key";
            return std::nullopt;
        }
        return found->second;
    };
}

// A chain of nodes `levels` deep, each the only child of the one before.
std::string Chain(int levels)
{
    std::string text;
    // Opens all levels first and closes them in the second loop. Chain(2) gives N0 with the one
    // child N1, whose own child list is empty, so the depth equals the argument.
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "N)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text;
}

// A root with that many leaf children.
std::string Wide(int children)
{
    std::string text = R"({"name": "Root", "children": [)";
    // The first child takes no comma before it. The root is a node too, so Wide(n) makes n + 1
    // nodes.
    for (int i = 0; i < children; ++i)
        text += std::string(i == 0 ? "" : ",") + R"({"name": "C)" + std::to_string(i) + R"("})";
    return text + "]}";
}

// Ten templates, each using the next.
Templates TemplateLadder()
{
    Templates ladder;
    // T0 uses T1 and so on up to T9, which uses T10, the plain end of the ladder. Starting at T0
    // therefore opens eleven templates inside each other, more than the eight the reader allows.
    for (int i = 0; i < 10; ++i)
        ladder[std::string("T") + std::to_string(i)] = std::string(R"({"name": "L)") + std::to_string(i) +
                                                       R"(", "children": [{"name": "Next", "template": "T)" +
                                                       std::to_string(i + 1) + R"("}]})";
    ladder["T10"] = R"({"name": "End"})";
    return ladder;
}

// One text the reader must refuse, with the templates it can reach and a piece of the message it
// must give.
struct BadCase
{
    const char* Name;
    std::string Text;
    // Templates by key; empty when the text needs none or when the lookup itself is meant to fail.
    Templates Used;
    std::string Error; // a part of the error
};

class LayoutReaderRefuses : public testing::TestWithParam<BadCase>
{
};

// A refusal gives a null document and a message that starts with the word layout. The expected
// piece mostly names the node's path and the field, so an edit to the reader's messages has to
// keep both.
TEST_P(LayoutReaderRefuses, NamingTheFileTheNodeAndTheField)
{
    const BadCase& bad = GetParam();
    const auto read = LayoutDocument::Parse(bad.Text, "Screen.layout.json", SourceOf(bad.Used));
    EXPECT_EQ(read.Document, nullptr);
    // Searching backwards from position 0 can match just at the start, so this tests the prefix
    // without scanning the whole text.
    EXPECT_EQ(read.Error.rfind("layout ", 0), 0u) << read.Error;
    EXPECT_NE(read.Error.find(bad.Error), std::string::npos) << read.Error;
}

// The bounds are tested one step past their limit: a chain one level too deep, and a root with
// 4096 children, which makes 4097 nodes. The 200 brackets are refused for their nesting, before
// the text is judged for not being an object. A document counts as using itself by its full name
// and also by its name without the ending. An error inside a template names the template's key but
// still gives the node's path through the outer tree, as in A/Row.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutReaderRefuses,
    testing::Values(
        BadCase{"NotJson", "{\"name\": ", {}, "layout Screen.layout.json: not JSON"},
        BadCase{"NotAnObject", "[]", {}, "layout Screen.layout.json: not an object"},
        BadCase{"MissingName", R"({"children": []})", {}, "Screen.layout.json: (root): name: missing"},
        BadCase{"UnknownNodeField", R"({"name": "A", "colour": 1})", {}, "A: field 'colour' is unknown"},
        BadCase{"UnknownComponent",
                R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Sprite"}]}]})",
                {},
                "Screen.layout.json: A/B: component 'Sprite' is unknown"},
        BadCase{"UnknownComponentField",
                R"({"name": "A", "components": [{"type": "Image", "colour": "#FFFFFF"}]})",
                {},
                "A: Image: field 'colour' is unknown"},
        BadCase{
            "WrongTypeOfNumber",
            R"({"name": "A", "children": [{"name": "Label", "components": [{"type": "Text", "fontSize": "big"}]}]})",
            {},
            "A/Label: Text.fontSize: expected a finite number"},
        BadCase{"WrongTypeOfFlag", R"({"name": "A", "active": "yes"})", {}, "A: active: expected true or false"},
        BadCase{"SliderRangeTheWrongWayRound",
                R"({"name": "A", "components": [{"type": "Slider", "range": [5, 1]}]})",
                {},
                "A: Slider.range: expected [min, max] with the minimum not above the maximum"},
        BadCase{"ScrollbarOfAScrollRectOnANodeWithoutOne",
                R"({"name": "A", "components": [{"type": "ScrollRect", "verticalScrollbar": "."}]})",
                {},
                "ScrollRect.verticalScrollbar: the node at '.' has no Scrollbar"},
        BadCase{"UnknownEffectMode",
                R"({"name": "A", "components": [{"type": "UIEffect", "effectMode": "Sepia"}]})",
                {},
                "A: UIEffect.effectMode: expected one of None, Grayscale"},
        BadCase{"ColourMultiplierOfZero",
                R"({"name": "A", "components": [{"type": "Button", "colorMultiplier": 0}]})",
                {},
                "A: Button.colorMultiplier: expected a finite number above zero"},
        BadCase{"ShortColour",
                R"({"name": "A", "components": [{"type": "Image", "color": "#FFF"}]})",
                {},
                "A: Image.color: expected a colour"},
        BadCase{"ColourNotHex",
                R"({"name": "A", "components": [{"type": "Image", "color": "#GG0000"}]})",
                {},
                "A: Image.color: expected a colour"},
        BadCase{"UnknownEnumValue",
                R"({"name": "A", "components": [{"type": "Text", "alignment": "Middle"}]})",
                {},
                "A: Text.alignment: expected one of UpperLeft"},
        BadCase{"VectorOfThree",
                R"({"name": "A", "components": [{"type": "RectTransform", "sizeDelta": [1, 2, 3]}]})",
                {},
                "A: RectTransform.sizeDelta: expected [x, y]"},
        BadCase{"IntegerTooLarge",
                R"({"name": "A", "components": [{"type": "Canvas", "sortingOrder": 99999999999}]})",
                {},
                "A: Canvas.sortingOrder: expected a whole number"},
        BadCase{"ComponentTwice",
                R"({"name": "A", "components": [{"type": "Canvas"}, {"type": "Canvas"}]})",
                {},
                "A: Canvas: given twice"},
        BadCase{"TwoGraphics",
                R"({"name": "A", "components": [{"type": "Image"}, {"type": "Text"}]})",
                {},
                "A: Text: a node shows at most one graphic"},
        BadCase{"SiblingsOfOneName",
                R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}]})",
                {},
                "A/B: name: another child of A has it"},
        BadCase{"SlashInName", R"({"name": "A/B"})", {}, "name: expected a text of 1 to 4096 bytes"},
        BadCase{"TooDeep", Chain(LayoutDocument::kMaxDepth + 1), {}, "nested deeper than 32 nodes"},
        BadCase{"BracketsTooDeep",
                std::string(200, '[') + std::string(200, ']'),
                {},
                "Screen.layout.json: nested deeper than 70 brackets"},
        BadCase{"NameTooLong",
                R"({"name": ")" + std::string(5000, 'n') + R"("})",
                {},
                "name: expected a text of 1 to 4096 bytes"},
        BadCase{"TextTooLong",
                R"({"name": "A", "components": [{"type": "Text", "text": ")" + std::string(5000, 't') + R"("}]})",
                {},
                "A: Text.text: longer than 4096 bytes"},
        BadCase{"TooManyNodes", Wide(static_cast<int>(LayoutDocument::kMaxNodes)), {}, "more than 4096 nodes"},
        BadCase{"TemplateCycle",
                R"({"name": "A", "children": [{"template": "Row"}]})",
                {{"Row", R"({"name": "Row", "children": [{"template": "Cell"}]})"},
                 {"Cell", R"({"name": "Cell", "children": [{"template": "Row"}]})"}},
                "layout Cell: A/Row/Cell/(template Row): template 'Row' refers back to itself (Screen.layout.json -> "
                "Row -> Cell -> Row)"},
        BadCase{"TemplateOfItself",
                R"({"name": "A", "children": [{"template": "Screen.layout.json"}]})",
                {},
                "template 'Screen.layout.json' refers back to itself"},
        BadCase{"TemplateOfItselfByItsShortKey",
                R"({"name": "A", "children": [{"template": "Screen.layout"}]})",
                {},
                "template 'Screen.layout' refers back to itself"},
        BadCase{"TemplatesTooDeep", R"({"name": "A", "children": [{"template": "T0"}]})", TemplateLadder(),
                "nests templates deeper than 8"},
        BadCase{"MissingTemplateKey",
                R"({"name": "A", "children": [{"name": "B", "template": "ui/None.layout"}]})",
                {},
                "A/B: template 'ui/None.layout' cannot be read (no such key)"},
        BadCase{"DamagedTemplate",
                R"({"name": "A", "children": [{"template": "Row"}]})",
                {{"Row", R"({"name": "Row", "components": [{"type": "Image", "sprite": 3}]})"}},
                "layout Row: A/Row: Image.sprite: expected a text"},
        BadCase{"TemplateWithChildren",
                R"({"name": "A", "children": [{"template": "Row", "children": []}]})",
                {{"Row", R"({"name": "Row"})"}},
                "a template node takes only name, active and template"},
        BadCase{"LinkToNoNode",
                R"({"name": "A", "components": [{"type": "Button", "targetGraphic": "Nope"}]})",
                {},
                "A: Button.targetGraphic: no node at 'Nope'"},
        BadCase{"LinkToTheWrongKind",
                R"({"name": "A", "components": [{"type": "InputField", "textComponent": "Box"}],
                    "children": [{"name": "Box", "components": [{"type": "Image"}]}]})",
                {},
                "A: InputField.textComponent: the node at 'Box' has no Text"},
        BadCase{"DropdownCaptionImageOnAText",
                R"({"name": "A", "components": [{"type": "Dropdown", "captionImage": "Caption"}],
                    "children": [{"name": "Caption", "components": [{"type": "Text"}]}]})",
                {},
                "A: Dropdown.captionImage: the node at 'Caption' has no Image"},
        BadCase{"DropdownRowOfNoHeight",
                R"({"name": "A", "components": [{"type": "Dropdown", "itemHeight": 0}]})",
                {},
                "A: Dropdown.itemHeight: expected a finite number above zero"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One text the reader must accept, and how many nodes it must hold.
struct GoodCase
{
    const char* Name;
    std::string Text;
    Templates Used;
    // Counts the root and the nodes that come from templates, once for each use.
    std::size_t Nodes;
};

class LayoutReaderReads : public testing::TestWithParam<GoodCase>
{
};

// On failure the reader's message is printed, as it tells which rule refused the text.
TEST_P(LayoutReaderReads, EveryNodeOfTheDocumentAndItsTemplates)
{
    const GoodCase& good = GetParam();
    const auto read = LayoutDocument::Parse(good.Text, "Screen.layout.json", SourceOf(good.Used));
    ASSERT_NE(read.Document, nullptr) << read.Error;
    EXPECT_EQ(read.Document->NodeCount(), good.Nodes);
}

// These sit exactly on the bounds: 4095 children and their root make 4096 nodes. A template used
// twice adds its nodes twice, 1 + 2 * 2 = 5, since the using node turns into the template's root
// and is not counted beside it. A link may point at a node inside a template, so links have to be
// resolved once the templates are in place.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutReaderReads,
    testing::Values(
        GoodCase{"OneNode", R"({"name": "A"})", {}, 1},
        GoodCase{"AtTheDepthBound", Chain(LayoutDocument::kMaxDepth), {}, LayoutDocument::kMaxDepth},
        GoodCase{
            "AtTheNodeBound", Wide(static_cast<int>(LayoutDocument::kMaxNodes) - 1), {}, LayoutDocument::kMaxNodes},
        GoodCase{"OpaqueColourAndOnePadding",
                 R"({"name": "A", "components": [{"type": "Image", "color": "#10ab20"},
                     {"type": "VerticalLayoutGroup", "padding": 12}]})",
                 {},
                 1},
        GoodCase{"ATemplateUsedTwice",
                 R"({"name": "A", "children": [{"name": "R1", "template": "Row"}, {"name": "R2", "template": "Row"}]})",
                 {{"Row", R"({"name": "Row", "children": [{"name": "Label"}]})"}},
                 5},
        GoodCase{"LinksIntoATemplate",
                 R"({"name": "A", "components": [{"type": "Button", "targetGraphic": "Row/Label"}],
                     "children": [{"template": "Row"}]})",
                 {{"Row", R"({"name": "Row", "children": [{"name": "Label", "components": [{"type": "Text"}]}]})"}},
                 3},
        GoodCase{"ADropdownWithItsCaptions",
                 R"({"name": "A", "components": [{"type": "Image"},
                     {"type": "Dropdown", "targetGraphic": ".", "interactable": false, "captionText": "Caption",
                      "captionImage": "Icon", "itemHeight": 96}],
                     "children": [{"name": "Caption", "components": [{"type": "Text"}]},
                                  {"name": "Icon", "components": [{"type": "Image"}]}]})",
                 {},
                 3}),
    [](const auto& info) { return std::string(info.param.Name); });

// One login screen that several tests below build. Link paths start below the document's root,
// whichever node holds them: the Google button names its own image as Choice/Google. Some fields
// are left unset and one node is inactive on purpose of the checks, so changing this text means
// going through the tests that build it.
constexpr const char* kScreen = R"({
  "name": "Login",
  "components": [
    {"type": "Canvas", "sortingOrder": 10},
    {"type": "CanvasScaler", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 2340],
     "matchWidthOrHeight": 0.5},
    {"type": "GraphicRaycaster"}
  ],
  "children": [
    {"name": "Choice",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [40, 60], "offsetMax": [-40, -80]},
       {"type": "Image", "color": "#102030FF"},
       {"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 24, "childAlignment": "UpperCenter",
        "childForceExpandHeight": false},
       {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false},
       {"type": "ToggleGroup", "allowSwitchOff": true}
     ],
     "children": [
       {"name": "Google",
        "components": [
          {"type": "Image", "color": "#FFFFFFFF"},
          {"type": "LayoutElement", "minHeight": 132, "preferredHeight": 144},
          {"type": "Button", "targetGraphic": "Choice/Google", "interactable": false}
        ],
        "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "Sign in with Google", "fontSize": 48, "style": ["Bold", "Italic"],
             "color": "#202124FF", "alignment": "MiddleCenter", "wrapping": "Overflow", "overflow": "Ellipsis",
             "richText": false, "lineSpacing": 1.25}
          ]}
        ]},
       {"name": "Remember", "components": [
          {"type": "Toggle", "graphic": "Choice/Remember/Mark", "group": "Choice", "isOn": true}],
        "children": [{"name": "Mark", "components": [{"type": "Image"}]}]},
       {"name": "Email", "active": false, "components": [
          {"type": "InputField", "textComponent": "Choice/Email/Shown", "placeholder": "Choice/Email/Hint",
           "contentType": "EmailAddress", "characterLimit": 64, "text": "a@b.c"}],
        "children": [{"name": "Shown", "components": [{"type": "Text"}]},
                     {"name": "Hint", "components": [{"type": "Text", "text": "E-mail"}]}]},
       {"name": "List", "components": [
          {"type": "ScrollRect", "content": "Choice/List/View/Rows", "viewport": "Choice/List/View",
           "horizontal": false, "movementType": "Clamped"}],
        "children": [{"name": "View", "children": [{"name": "Rows"}]}]}
     ]}
  ]
})";

// Runs documents in a test scene with a live Runtime, so that built trees can also go through
// frames, loads and destruction.
class LayoutBuild : public UiTestScene
{
protected:
    // Parses under a fixed name, which is why expected log lines speak of Login.layout.json
    // whatever the text holds. The check does not stop the test, because the ASSERT macros cannot
    // be used in a function that returns a value. No template source is passed, so texts given
    // here contain no templates.
    GameObject& Built(const std::string& text)
    {
        const auto read = LayoutDocument::Parse(text, "Login.layout.json");
        EXPECT_NE(read.Document, nullptr) << read.Error;
        Document = read.Document;
        return LayoutDocument::AsTemplate(Document)->Instantiate(*Runtime);
    }

    // The document of the latest Built call; another call in the same test replaces it.
    std::shared_ptr<const LayoutDocument> Document;
};

// Compares each component of the sample screen with the values in its text. Besides the values,
// this pins down how short notations are read: padding as four numbers in the order of RectOffset,
// colours as hex digits, and a list of styles as combined flags.
TEST_F(LayoutBuild, GivesEveryNodeItsComponentsWithTheirSettings)
{
    GameObject& root = Built(kScreen);
    EXPECT_EQ(root.Name(), "Login");
    auto* canvas = root.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), 10);
    auto* scaler = root.GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->ScaleMode(), ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), Vector2(1080, 2340));
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 0.5f);

    // Paths leave out the root's own name, so this is Choice and not Login/Choice.
    auto* choice = LayoutPaths::Find<RectTransform>(root, "Choice");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(choice->OffsetMin(), Vector2(40, 60));
    EXPECT_EQ(choice->OffsetMax(), Vector2(-40, -80));
    const Color panel = LayoutPaths::Find<Image>(root, "Choice")->Color();
    // Each pair of hex digits is divided by 255: 0x10 is 16, about 0.063. The small tolerance
    // allows for the float division.
    EXPECT_NEAR(panel.r, 0x10 / 255.0f, 1e-6);
    EXPECT_NEAR(panel.b, 0x30 / 255.0f, 1e-6);
    auto* column = LayoutPaths::Find<VerticalLayoutGroup>(root, "Choice");
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->Padding(), (RectOffset{1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(column->Spacing(), 24);
    EXPECT_EQ(column->ChildAlignment(), TextAnchor::UpperCenter);
    EXPECT_FALSE(column->ChildForceExpandHeight());
    EXPECT_TRUE(column->ChildForceExpandWidth()) << "an unset field keeps the component's default";
    auto* group = LayoutPaths::Find<CanvasGroup>(root, "Choice");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->BlocksRaycasts());

    auto* button = LayoutPaths::Find<Button>(root, "Choice/Google");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->TargetGraphic(), LayoutPaths::Find<Image>(root, "Choice/Google"));
    EXPECT_FALSE(button->Interactable());
    auto* element = LayoutPaths::Find<LayoutElement>(root, "Choice/Google");
    ASSERT_NE(element, nullptr);
    EXPECT_FLOAT_EQ(element->MinHeight(), 132);
    EXPECT_FLOAT_EQ(element->PreferredHeight(), 144);
    // The text sets the minimum height but no minimum width, and -1 is what an unset size reads
    // as.
    EXPECT_FLOAT_EQ(element->MinWidth(), -1);

    auto* label = LayoutPaths::Find<Text>(root, "Choice/Google/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Sign in with Google");
    EXPECT_FLOAT_EQ(label->FontSize(), 48);
    // The two names in the text's style list end up as one value with both flags.
    EXPECT_EQ(label->FontStyle(), FontStyles::Bold | FontStyles::Italic);
    EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label->Wrapping(), TextWrap::Overflow);
    EXPECT_EQ(label->Overflow(), TextOverflow::Ellipsis);
    EXPECT_FALSE(label->RichText());
    EXPECT_FLOAT_EQ(label->LineSpacing(), 1.25f);
    EXPECT_NEAR(label->Color().g, 0x21 / 255.0f, 1e-6);
    EXPECT_EQ(RectTransform::Of(label->Owner())->SizeDelta(), Vector2(0, 0));
}

// Links are compared by pointer with what a path lookup finds, so a link to a node of the right
// type in the wrong place would fail.
TEST_F(LayoutBuild, LinksControlsToTheNodesTheyNameAndKeepsInactiveNodesInactive)
{
    GameObject& root = Built(kScreen);
    auto* toggle = LayoutPaths::Find<Toggle>(root, "Choice/Remember");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->Mark(), LayoutPaths::Find<Image>(root, "Choice/Remember/Mark"));
    EXPECT_TRUE(toggle->IsOn());
    // The group sits on the parent, together with other components, and the toggle names it by the
    // parent's path.
    EXPECT_EQ(toggle->Group(), LayoutPaths::Find<ToggleGroup>(root, "Choice"));
    EXPECT_TRUE(toggle->Group()->AllowSwitchOff());

    // The Email node is inactive, and the lookup still has to find it and what lies below it.
    auto* field = LayoutPaths::Find<InputField>(root, "Choice/Email");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->TextComponent(), LayoutPaths::Find<Text>(root, "Choice/Email/Shown"));
    EXPECT_EQ(field->Placeholder(), LayoutPaths::Find<Text>(root, "Choice/Email/Hint"));
    EXPECT_EQ(field->GetContentType(), InputField::ContentType::EmailAddress);
    EXPECT_EQ(field->CharacterLimit(), 64);
    EXPECT_EQ(field->GetText(), "a@b.c");
    EXPECT_FALSE(field->Owner().ActiveSelf());
    // Being inactive belongs to the Email node alone; the child keeps its own flag and would show
    // as soon as its parent is switched on.
    EXPECT_TRUE(LayoutPaths::FindObject(root, "Choice/Email/Shown")->ActiveSelf());

    auto* scroll = LayoutPaths::Find<ScrollRect>(root, "Choice/List");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->Content(), LayoutPaths::Find<RectTransform>(root, "Choice/List/View/Rows"));
    EXPECT_EQ(scroll->Viewport(), LayoutPaths::Find<RectTransform>(root, "Choice/List/View"));
    EXPECT_FALSE(scroll->Horizontal());
    EXPECT_EQ(scroll->Movement(), ScrollRect::MovementType::Clamped);
}

// The dropdown stands on the root here. Its target graphic is written as a dot in the text, and
// the check finds the same image with the empty path.
TEST_F(LayoutBuild, ADropdownShowsItsChosenOptionInTheLinkedCaption)
{
    GameObject& root = Built(R"({"name": "Day", "components": [{"type": "Image"},
        {"type": "Dropdown", "targetGraphic": ".", "captionText": "Caption", "captionImage": "Icon", "itemHeight": 96}],
        "children": [{"name": "Caption", "components": [{"type": "Text"}]},
                     {"name": "Icon", "components": [{"type": "Image"}]}]})");
    // An empty path means the root itself.
    auto* dropdown = LayoutPaths::Find<Dropdown>(root, "");
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->CaptionText(), LayoutPaths::Find<Text>(root, "Caption"));
    EXPECT_EQ(dropdown->CaptionImage(), LayoutPaths::Find<Image>(root, "Icon"));
    EXPECT_EQ(dropdown->TargetGraphic(), LayoutPaths::Find<Image>(root, ""));
    EXPECT_FLOAT_EQ(dropdown->ItemHeight(), 96.0f);
    dropdown->AddOptions(std::vector<std::string>{"1", "2"});
    // Values count from 0, so 1 picks the second option and the linked caption must read "2". The
    // caption follows the call directly, without a frame in between.
    dropdown->SetValue(1);
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "2");
}

// The slider's text gives 3.4 in a range from 0 to 10 with whole numbers. That becomes 3, which is
// 3 / 10 = 0.3 of the way, and from right to left the handle stands at 1 - 0.3 = 0.7. A value
// applied before its range or its rounding rule would end elsewhere.
TEST_F(LayoutBuild, ASliderAndAScrollbarDriveTheirLinkedRectsFromTheirValues)
{
    GameObject& root = Built(R"({"name": "Volume", "children": [
        {"name": "Music", "components": [
           {"type": "RectTransform", "sizeDelta": [400, 40]},
           {"type": "Slider", "direction": "RightToLeft", "range": [0, 10], "wholeNumbers": true, "value": 3.4,
            "fillRect": "Music/FillArea/Fill", "handleRect": "Music/HandleArea/Handle", "interactable": false}],
         "children": [{"name": "FillArea", "children": [{"name": "Fill", "components": [{"type": "Image"}]}]},
                      {"name": "HandleArea", "children": [{"name": "Handle", "components": [{"type": "Image"}]}]}]},
        {"name": "Bar", "components": [
           {"type": "Image"},
           {"type": "Scrollbar", "direction": "BottomToTop", "size": 0.25, "numberOfSteps": 5, "value": 0.5,
            "handleRect": "Bar/Handle", "targetGraphic": "Bar/Handle"}],
         "children": [{"name": "Handle", "components": [{"type": "Image"}]}]},
        {"name": "List", "components": [
           {"type": "ScrollRect", "content": "List/Rows", "verticalScrollbar": "List/Side", "horizontal": false}],
         "children": [{"name": "Rows"},
                      {"name": "Side", "components": [{"type": "Scrollbar", "direction": "BottomToTop"}]}]}]})");
    auto* slider = LayoutPaths::Find<Slider>(root, "Music");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetDirection(), SlideDirection::RightToLeft);
    EXPECT_FLOAT_EQ(slider->MinValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->MaxValue(), 10.0f);
    EXPECT_TRUE(slider->WholeNumbers());
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f) << "the value is applied after the range and the whole-number rule";
    EXPECT_FALSE(slider->Interactable());
    EXPECT_EQ(slider->FillRect(), LayoutPaths::Find<RectTransform>(root, "Music/FillArea/Fill"));
    auto* handle = LayoutPaths::Find<RectTransform>(root, "Music/HandleArea/Handle");
    ASSERT_EQ(slider->HandleRect(), handle);
    // Right to left: the handle stands at 30 % from the right edge.
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.7f);
    // Both anchors have the same x, so the handle sits at a point along the slider and does not
    // stretch with it.
    EXPECT_FLOAT_EQ(handle->AnchorMax().x, 0.7f);

    // The bar's handle serves twice, as the rect that moves and as the graphic that shows the
    // button states, and both links must lead to the same node.
    auto* bar = LayoutPaths::Find<Scrollbar>(root, "Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDirection(), SlideDirection::BottomToTop);
    EXPECT_FLOAT_EQ(bar->Size(), 0.25f);
    EXPECT_EQ(bar->NumberOfSteps(), 5);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_EQ(bar->HandleRect(), LayoutPaths::Find<RectTransform>(root, "Bar/Handle"));
    EXPECT_EQ(bar->TargetGraphic(), LayoutPaths::Find<Image>(root, "Bar/Handle"));
    // The link goes from the scroll rect to a scrollbar on a child node, so that child has to
    // exist by the time links are set.
    EXPECT_EQ(LayoutPaths::Find<ScrollRect>(root, "List")->VerticalScrollbar(),
              LayoutPaths::Find<Scrollbar>(root, "List/Side"));
}

// Covers both ways of showing a state. The Tint button multiplies its image's colour, the Swap
// button exchanges the sprite. The sprites are registered before the build so that their keys can
// be loaded; ui/missing is left unregistered on purpose of the warning check.
TEST_F(LayoutBuild, ASelectableShowsItsStatesWithItsColourBlockOrItsSprites)
{
    auto texture = std::make_shared<Texture2D>(8, 8);
    Runtime->Content().Register("ui/plain", std::make_shared<Sprite>("plain", texture, Rect(0, 0, 8, 8)));
    Runtime->Content().Register("ui/grey", std::make_shared<Sprite>("grey", texture, Rect(0, 0, 8, 8)));
    GameObject& root = Built(R"({"name": "S", "children": [
        {"name": "Tint", "components": [{"type": "Image"},
           {"type": "Button", "targetGraphic": "Tint", "normalColor": "#FF0000FF", "pressedColor": "#00FF00",
            "disabledColor": "#0000FF80", "colorMultiplier": 2, "fadeDuration": 0.25}]},
        {"name": "Swap", "components": [{"type": "Image", "sprite": "ui/plain"},
           {"type": "Button", "transition": "SpriteSwap", "targetGraphic": "Swap", "disabledSprite": "ui/grey",
            "pressedSprite": "ui/missing"}]}]})");
    auto* tint = LayoutPaths::Find<Button>(root, "Tint");
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->Colors().NormalColor, Color(1, 0, 0, 1));
    // Written with six digits in the text, which means full alpha.
    EXPECT_EQ(tint->Colors().PressedColor, Color(0, 1, 0, 1));
    EXPECT_NEAR(tint->Colors().DisabledColor.a, 0x80 / 255.0f, 1e-6);
    EXPECT_EQ(tint->Colors().HighlightedColor, ColorBlock{}.HighlightedColor) << "an unset colour keeps its default";
    EXPECT_FLOAT_EQ(tint->Colors().ColorMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(tint->Colors().FadeDuration, 0.25f);
    // Read without a frame in between, so the disabled tint has to be in place at once in spite of
    // the fade time of 0.25. Blue is 1 * 2 = 2, which shows that the tint is not cut off at 1.
    tint->SetInteractable(false);
    EXPECT_NEAR(LayoutPaths::Find<Image>(root, "Tint")->Tint().b, 2.0f, 1e-6)
        << "the disabled colour times the multiplier";

    // Gives the sprite loads time to complete; before this the swap sprites cannot be relied on.
    Frame();
    Frame();
    auto* swap = LayoutPaths::Find<Button>(root, "Swap");
    auto* image = LayoutPaths::Find<Image>(root, "Swap");
    ASSERT_NE(swap->SpriteStates().DisabledSprite, nullptr);
    EXPECT_EQ(swap->SpriteStates().DisabledSprite->Name(), "grey");
    // A state sprite that does not load stays null and is reported once, with the node's path from
    // the root and the field's name. The other states of the button still work.
    EXPECT_EQ(swap->SpriteStates().PressedSprite, nullptr);
    EXPECT_EQ(LinesContaining("S/Swap: pressedSprite 'ui/missing' is no sprite or texture that loads"), 1);
    // Disabling swaps the loaded grey sprite into the image directly.
    swap->SetInteractable(false);
    EXPECT_EQ(image->GetSprite()->Name(), "grey");
    // Back to normal: the image's own sprite, loaded after the button was linked to it.
    swap->SetInteractable(true);
    ASSERT_NE(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetSprite()->Name(), "plain");
}

// Four effects sit beside one image on the same node, so they also have to be accepted together,
// unlike two graphics.
TEST_F(LayoutBuild, GivesTheUiEffectsTheirSettings)
{
    GameObject& root = Built(R"({"name": "Badge", "components": [{"type": "Image"},
        {"type": "UIEffect", "effectMode": "Grayscale", "effectFactor": 0.75},
        {"type": "UIShadow", "effectColor": "#00000080", "effectDistance": [4, -4], "useGraphicAlpha": false},
        {"type": "UIGradient", "color1": "#FF0000", "color2": "#00FF00", "color3": "#0000FF", "color4": "#FFFF00"},
        {"type": "UIShine", "duration": 2}]})");
    auto* effect = root.GetComponent<UIEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->EffectMode(), EffectMode::Grayscale);
    EXPECT_FLOAT_EQ(effect->EffectFactor(), 0.75f);
    auto* shadow = root.GetComponent<UIShadow>();
    ASSERT_NE(shadow, nullptr);
    // The last two digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.5.
    EXPECT_NEAR(shadow->EffectColor().a, 0x80 / 255.0f, 1e-6);
    EXPECT_EQ(shadow->EffectDistance(), Vector2(4, -4));
    EXPECT_FALSE(shadow->UseGraphicAlpha());
    auto* gradient = root.GetComponent<UIGradient>();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->Color1(), Color(1, 0, 0, 1));
    EXPECT_EQ(gradient->Color4(), Color(1, 1, 0, 1));
    ASSERT_NE(root.GetComponent<UIShine>(), nullptr);
    EXPECT_FLOAT_EQ(root.GetComponent<UIShine>()->DurationSeconds(), 2.0f);
}

// A failed lookup returns null and writes its reason both to the caller's string and to the log.
// Two reasons are told apart: no node at the path, and a node without the wanted component.
TEST_F(LayoutBuild, FindsNodesByPathAndNamesTheScreenAndThePathItMisses)
{
    GameObject& root = Built(kScreen);
    EXPECT_EQ(LayoutPaths::FindObject(root, ""), &root);
    EXPECT_NE(LayoutPaths::Find<Text>(root, "Choice/Google/Label"), nullptr);

    std::string error;
    EXPECT_EQ(LayoutPaths::Find<Text>(root, "Choice/Apple/Label", &error), nullptr);
    EXPECT_EQ(error, "screen 'Login': no node at 'Choice/Apple/Label'");
    // The log holds the same text as the error string, once.
    EXPECT_EQ(LinesContaining(error), 1);
    // This node exists but carries a Text, so the second kind of message is expected.
    EXPECT_EQ(LayoutPaths::Find<Button>(root, "Choice/Google/Label", &error), nullptr);
    EXPECT_EQ(error, "screen 'Login': the node at 'Choice/Google/Label' has no Button");
}

// An image whose sprite is named in the text starts disabled and is enabled when the sprite
// arrives. One whose key does not load stays disabled, as does a text whose font is not
// registered, and each of them logs one line.
TEST_F(LayoutBuild, ShowsASpriteThatLoadsAndWarnsOnceOfAKeyThatDoesNot)
{
    auto texture = std::make_shared<Texture2D>(8, 8);
    Runtime->Content().Register("ui/button", std::make_shared<Sprite>("button", texture, Rect(0, 0, 8, 8)));
    GameObject& root = Built(R"({"name": "S", "children": [
        {"name": "Good", "components": [{"type": "Image", "sprite": "ui/button", "imageType": "Sliced"}]},
        {"name": "Bad", "components": [{"type": "Image", "sprite": "ui/missing"}]},
        {"name": "Label", "components": [{"type": "Text", "text": "x", "font": "No Such Face"}]}]})");
    auto* good = LayoutPaths::Find<Image>(root, "Good");
    auto* bad = LayoutPaths::Find<Image>(root, "Bad");
    ASSERT_NE(good, nullptr);
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(good->Enabled()) << "nothing is drawn before the sprite is there";
    // Two frames let the load finish and its result reach the image.
    Frame();
    Frame();
    EXPECT_TRUE(good->Enabled());
    ASSERT_NE(good->GetSprite(), nullptr);
    EXPECT_EQ(good->GetSprite()->Name(), "button");
    // The image type is kept although the image was disabled while the sprite was on its way.
    EXPECT_EQ(good->GetType(), Image::Type::Sliced);
    EXPECT_FALSE(bad->Enabled());
    EXPECT_EQ(bad->GetSprite(), nullptr);
    EXPECT_EQ(LinesContaining("layout Login.layout.json: S/Bad: sprite 'ui/missing' does not load"), 1);
    EXPECT_FALSE(LayoutPaths::Find<Text>(root, "Label")->Enabled());
    EXPECT_EQ(LinesContaining("S/Label: font 'No Such Face' is not registered"), 1);

    Runtime->Destroy(root);
    // The release is counted after a frame has passed since the root was destroyed.
    Frame();
    EXPECT_EQ(Runtime->Content().CountsOf("ui/button").Released, 1) << "the tree gives its loads up with its root";
}

// Follows one load through three trees: the original, a copy made before the sprite arrived and
// one made afterwards. The load is given back once, when the last of the three is gone, so
// destroying the original must not take the picture from its copies.
TEST_F(LayoutBuild, ACopyOfABuiltTreeShowsItsPicturesAndKeepsTheirLoadsUntilTheLastCopyGoes)
{
    auto texture = std::make_shared<Texture2D>(8, 8);
    Runtime->Content().Register("ui/button", std::make_shared<Sprite>("button", texture, Rect(0, 0, 8, 8)));
    GameObject& root = Built(R"({"name": "Row", "children": [
        {"name": "Icon", "components": [{"type": "Image", "sprite": "ui/button"}]}]})");
    // Copied before the sprite has loaded: the copy's image gets it with the original's.
    GameObject& early = ObjectCloner::Clone(*Runtime, root, nullptr);
    Frame();
    Frame();
    // The early copy was made from an image without a sprite, so it shows the picture just because
    // the result is passed on to it as well.
    for (GameObject* tree : {&root, &early})
    {
        auto* icon = LayoutPaths::Find<Image>(*tree, "Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->Enabled());
        ASSERT_NE(icon->GetSprite(), nullptr);
        EXPECT_EQ(icon->GetSprite()->Name(), "button");
    }
    GameObject& late = ObjectCloner::Clone(*Runtime, root, nullptr);
    EXPECT_TRUE(LayoutPaths::Find<Image>(late, "Icon")->Enabled()) << "a copy of a shown picture shows it at once";

    Runtime->Destroy(root);
    Runtime->Destroy(early);
    Frame();
    // Two of three trees are gone here; a release at this point would leave the late copy with a
    // sprite that has been given up.
    EXPECT_EQ(Runtime->Content().CountsOf("ui/button").Released, 0) << "a copy still shows the picture";
    Runtime->Destroy(late);
    Frame();
    // Exactly one release for three trees, so the copies share the original's load and do not add
    // their own.
    EXPECT_EQ(Runtime->Content().CountsOf("ui/button").Released, 1);
}

// A graphic awaits its picture from its build until the load completes, and a copy made meanwhile awaits it too;
// one whose key does not load awaits nothing once the load has failed, and a graphic no document built never does.
TEST_F(LayoutBuild, AGraphicAwaitsItsPictureUntilTheLoadCompletes)
{
    // Registered under the key that Icon uses; Bad names a key with nothing behind it.
    auto texture = std::make_shared<Texture2D>(8, 8);
    Runtime->Content().Register("ui/button", std::make_shared<Sprite>("button", texture, Rect(0, 0, 8, 8)));
    GameObject& root = Built(R"({"name": "Row", "children": [
        {"name": "Icon", "components": [{"type": "Image", "sprite": "ui/button"}]},
        {"name": "Bad", "components": [{"type": "Image", "sprite": "ui/missing"}]}]})");
    GameObject& copy = ObjectCloner::Clone(*Runtime, root, nullptr);
    // Dereferences the lookup directly, so it may be used just with paths that lead to an image.
    const auto awaits = [](GameObject& tree, const char* path)
    { return LayoutDocument::AwaitsPicture(*LayoutPaths::Find<Image>(tree, path)); };
    EXPECT_TRUE(awaits(root, "Icon"));
    EXPECT_TRUE(awaits(copy, "Icon"));
    // Right after the build nobody knows yet that this key fails, so it counts as awaited like the
    // good one.
    EXPECT_TRUE(awaits(root, "Bad"));
    Frame();
    Frame();
    for (GameObject* tree : {&root, &copy})
    {
        EXPECT_FALSE(awaits(*tree, "Icon"));
        EXPECT_FALSE(awaits(*tree, "Bad"));
    }
    // Being disabled is not enough to count as waiting. This image was switched off by hand and
    // has no load behind it.
    auto& loose = Runtime->CreateObject("Loose").AddComponent<Image>();
    loose.SetEnabled(false);
    EXPECT_FALSE(LayoutDocument::AwaitsPicture(loose));
}

// Writes four documents to a folder, registers the folder and loads them through the content keys.
// Login uses one row document under both spellings of its key, and the other two must fail, each
// with its own reason.
TEST_F(LayoutBuild, AContentFolderServesLayoutsAsTemplatesAtTheirShortKeys)
{
    Testing::ScratchFolder folder("layouts-");
    std::filesystem::create_directories(folder.Path() / "ui");
    Testing::WriteFile(folder.Path() / "ui" / "Login.layout.json",
                       R"({"name": "Login", "children": [{"name": "Google", "template": "ui/Row.layout"},
                                                         {"name": "Apple", "template": "ui/Row.layout.json"}]})");
    Testing::WriteFile(folder.Path() / "ui" / "Row.layout.json",
                       R"({"name": "Row", "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    Testing::WriteFile(folder.Path() / "ui" / "Bad.layout.json",
                       R"({"name": "Bad", "components": [{"type": "Glow"}]})");
    // The path leads out of the ui folder and has no document behind it, so the template cannot be
    // read.
    Testing::WriteFile(folder.Path() / "ui" / "Loop.layout.json",
                       R"({"name": "Loop", "children": [{"template": "../x"}]})");
    // With this option a file is served under its full name and also without the last extension,
    // so Login.layout.json answers to ui/Login.layout too.
    const auto keys = LayoutContent::RegisterFolder(Runtime->Content(), folder.Path(), nullptr,
                                                    ContentFolder::Keys::AlsoWithoutExtension);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "ui/Login.layout"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "ui/Login.layout.json"), keys.end());

    auto login = Runtime->Content().LoadAsync<ObjectTemplate>("ui/Login.layout");
    auto bad = Runtime->Content().LoadAsync<ObjectTemplate>("ui/Bad.layout");
    auto outside = Runtime->Content().LoadAsync<ObjectTemplate>("ui/Loop.layout");
    // Loads finish over the next frames, so their status is looked at after two of them.
    Frame();
    Frame();
    ASSERT_EQ(login.Status(), AsyncOperationStatus::Succeeded) << login.Error();
    GameObject& screen = login.Result()->Instantiate(*Runtime);
    // The using node's name wins over the template root's name Row, which is why the two rows are
    // reached as Google and Apple.
    EXPECT_NE(LayoutPaths::Find<Text>(screen, "Google/Label"), nullptr);
    EXPECT_NE(LayoutPaths::Find<Text>(screen, "Apple/Label"), nullptr);
    EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
    // The document was asked for by its short key, yet the message names the full one, which leads
    // to the file.
    EXPECT_EQ(bad.Error(), "layout ui/Bad.layout.json: Bad: component 'Glow' is unknown");
    EXPECT_EQ(outside.Status(), AsyncOperationStatus::Failed);
    // The failure shows on the load that was started for this document; it does not disturb the
    // good one.
    EXPECT_NE(outside.Error().find("template '../x' cannot be read"), std::string::npos) << outside.Error();
}

// Every tree the loader builds carries its document's key on its root, whichever way the document was reached and
// whatever the screen later names the root; a copy of the tree keeps it. A document's own nodes carry nothing, and
// neither does a document built without the loader.
TEST_F(LayoutBuild, TheLoaderMarksTheRootOfEveryTreeWithItsDocumentsKey)
{
    // The documents lie two folders deep, so the key checked below has to keep the whole path
    // below the content folder.
    Testing::ScratchFolder folder("layout-origin-");
    std::filesystem::create_directories(folder.Path() / "ui" / "map");
    Testing::WriteFile(folder.Path() / "ui" / "map" / "Rooms.layout.json",
                       R"({"name": "Rooms", "children": [{"name": "Row", "template": "ui/map/Row.layout"}]})");
    Testing::WriteFile(folder.Path() / "ui" / "map" / "Row.layout.json",
                       R"({"name": "Row", "children": [{"name": "Label", "components": [{"type": "Text"}]}]})");
    (void)LayoutContent::RegisterFolder(Runtime->Content(), folder.Path(), nullptr,
                                        ContentFolder::Keys::AlsoWithoutExtension);
    auto registered = Runtime->Content().LoadAsync<ObjectTemplate>("ui/map/Rooms.layout");
    Frame();
    Frame();
    ASSERT_EQ(registered.Status(), AsyncOperationStatus::Succeeded) << registered.Error();
    std::string error;
    // The second way to the same document: read directly from the folder, without the content keys
    // and without waiting for frames.
    const auto loaded = LayoutContent::Load(folder.Path(), "ui/map/Rooms.layout.json", &error);
    ASSERT_NE(loaded, nullptr) << error;

    GameObject& attacking = registered.Result()->Instantiate(*Runtime);
    GameObject& defending = loaded->Instantiate(*Runtime);
    // Renaming the roots shows that the mark does not depend on the object's name.
    attacking.SetName("AttackingRooms");
    defending.SetName("DefendingRooms");
    GameObject& copy = ObjectCloner::Clone(*Runtime, attacking, nullptr);
    for (GameObject* tree : {&attacking, &defending, &copy})
    {
        const auto* origin = tree->GetComponent<LayoutOrigin>();
        ASSERT_NE(origin, nullptr) << tree->Name();
        // The same key is expected from both ways of loading and from the copy, without .layout or
        // .layout.json at the end.
        EXPECT_EQ(origin->Key(), "ui/map/Rooms") << tree->Name();
        EXPECT_EQ(tree->GetComponents<LayoutOrigin>().size(), 1u) << "one mark on the root";
        const GameObject* label = LayoutPaths::FindObject(*tree, "Row/Label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<LayoutOrigin>(), nullptr) << "nothing on the document's other nodes";
        // Starts at the label and collects the marks on the way up. The row inside Rooms came in
        // as a template and carries no mark of its own, so just the panel's key appears.
        EXPECT_EQ(LayoutOrigin::Along(*label), (std::vector<std::string_view>{"ui/map/Rooms"}));
    }

    // A row document built under a panel: the panel's key first, then the row's.
    const auto row = LayoutContent::Load(folder.Path(), "ui/map/Row.layout", &error);
    ASSERT_NE(row, nullptr) << error;
    // Instantiated as a tree of its own below the panel, so this row's root is marked, unlike the
    // row that was part of the Rooms document.
    GameObject& added = row->Instantiate(*Runtime, &attacking.GetTransform());
    const GameObject* addedLabel = LayoutPaths::FindObject(added, "Label");
    ASSERT_NE(addedLabel, nullptr);
    // The outermost document comes first, although the walk starts at the innermost node.
    EXPECT_EQ(LayoutOrigin::Along(*addedLabel), (std::vector<std::string_view>{"ui/map/Rooms", "ui/map/Row"}));

    EXPECT_EQ(Built(R"({"name": "Plain"})").GetComponent<LayoutOrigin>(), nullptr)
        << "a document built without the loader has no key to give";
}

// Just an ending at the very end is removed, the long form as well as the short one. A folder that
// happens to be called layout.json stays in the key, and a key without an ending comes back
// unchanged.
TEST(LayoutContentKeys, ADocumentsKeyIsItsContentKeyWithoutTheFileEnding)
{
    EXPECT_EQ(LayoutContent::DocumentKey("ui/Login.layout.json"), "ui/Login");
    EXPECT_EQ(LayoutContent::DocumentKey("ui/Login.layout"), "ui/Login");
    EXPECT_EQ(LayoutContent::DocumentKey("ui/Login"), "ui/Login");
    EXPECT_EQ(LayoutContent::DocumentKey("ui/layout.json/Login.layout"), "ui/layout.json/Login");
}

// A list's row template: each instance is handed to the view's binder, which finds the row's element nodes by name
// at any depth (the first depth first); a missing document names its key.
TEST(LayoutRows, ABoundTemplateHandsEachInstanceToItsBinder)
{
    // Runs without the scene fixture and makes its own Runtime, since the content path has to be
    // set in the AppInfo before the Runtime is created.
    Testing::ScratchFolder folder("layout-rows-");
    std::filesystem::create_directories(folder.Path() / "ui");
    Testing::WriteFile(folder.Path() / "ui" / "Row.layout.json",
                       R"({"name": "Row", "children": [{"name": "Panel", "children": [{"name": "Label"}]},
                                                       {"name": "Label"}]})");
    AppInfo app;
    app.ContentPath = folder.Path().string();
    Runtime runtime(std::make_shared<ManualClock>(), app, DeviceInfo{});
    std::vector<std::string> bound;
    std::string error;
    // The binder is called during each Instantiate and appends to a local list by reference, so
    // the list has to outlive the template's use.
    const auto row = LayoutContent::Bound(
        runtime, "ui/Row.layout", [&](GameObject& made) { bound.push_back(made.Name()); }, &error);
    ASSERT_NE(row, nullptr) << error;
    GameObject& first = row->Instantiate(runtime);
    (void)row->Instantiate(runtime);
    // Two instances make two calls. The binder already sees the finished name of each row.
    EXPECT_EQ(bound, (std::vector<std::string>{"Row", "Row"}));
    const GameObject* label = LayoutContent::FindNamed(first, "Label");
    ASSERT_NE(label, nullptr);
    // Depth first means that the search goes all the way into Panel before it looks at the next
    // child, so the nested label wins over the one directly below the root.
    EXPECT_EQ(label->GetTransform().Parent()->Owner().Name(), "Panel");
    EXPECT_EQ(LayoutContent::FindNamed(first, "Row"), nullptr) << "the root is not below itself";
    EXPECT_EQ(LayoutContent::FindNamed(first, "Missing"), nullptr);
    // Without a document there is no template to return, and the empty binder is not needed; the
    // message must contain the key that was asked for.
    EXPECT_EQ(LayoutContent::Bound(runtime, "ui/Missing.layout", {}, &error), nullptr);
    EXPECT_NE(error.find("ui/Missing.layout"), std::string::npos) << error;
}

} // namespace
} // namespace Ruvadi::Engine

namespace Ruvadi::Engine
{
namespace
{

// A component of a library above the engine: what it knew when it woke, and each wake.
class Dial final : public Component
{
public:
    // The defaults differ from the values the test documents set, so an applied field can be told
    // from one left alone.
    float Turn = 1.0f;
    int Notches = 0;
    bool Loud = false;
    std::string Label;
    std::vector<std::string> Wakes; // "turn notches children" at each OnEnable

protected:
    // Notes what is in place at the moment of waking. A field or a child that came later would be
    // absent from the recorded text even if it is there when the test looks.
    void OnEnable() override
    {
        Wakes.push_back(std::to_string(Turn) + " " + std::to_string(Notches) + " " +
                        std::to_string(Owner().GetTransform().Children().size()));
    }
};

// Added once for the process (documents keep pointing at added types).
void AddDial()
{
    // The static makes the registration run on the first call in the process and keeps its result.
    // A second attempt with the same name would return false and fail the check below.
    static const bool added = []
    {
        using Kind = LayoutDocument::ComponentType::Kind;
        using Value = LayoutDocument::ComponentType::Value;
        // A description holds the type's name, a function that makes the component, and its
        // fields. Each field has a name, a kind and a setter, and the setter reads the member of
        // Value that matches its kind.
        return LayoutDocument::AddComponentType({"TestDial",
                                                 [] { return std::make_shared<Dial>(); },
                                                 {{"turn", Kind::Float,
                                                   [](Component& c, const Value& v)
                                                   {
                                                       // The setter gets the base type. The cast to a
                                                       // reference would throw if it were handed a
                                                       // component of another type.
                                                       dynamic_cast<Dial&>(c).Turn = v.Float;
                                                   }},
                                                  {"notches", Kind::Int,
                                                   [](Component& c, const Value& v)
                                                   {
                                                       dynamic_cast<Dial&>(c).Notches = v.Int;
                                                   }},
                                                  {"loud", Kind::Bool,
                                                   [](Component& c, const Value& v)
                                                   {
                                                       dynamic_cast<Dial&>(c).Loud = v.Bool;
                                                   }},
                                                  {"label", Kind::Text,
                                                   [](Component& c, const Value& v)
                                                   {
                                                       dynamic_cast<Dial&>(c).Label = v.Text;
                                                   }}}});
    }();
    // Later calls see the stored result of the first one, so a failed registration shows in each
    // test that uses it.
    ASSERT_TRUE(added);
}

// Makes TestDial known before each test body, so the tests pass in any order and also one at a
// time.
class AddedTypes : public UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        AddDial();
    }
};

// A component wakes once, after its fields are set and the children of its node are attached. Code
// in OnEnable may therefore look for child nodes.
TEST_F(AddedTypes, WakeWithTheirFieldsAndTheirChildrenInPlace)
{
    const auto read = LayoutDocument::Parse(R"({"name": "Panel", "components": [
        {"type": "TestDial", "turn": 2.5, "notches": 7, "loud": true, "label": "volume"}],
      "children": [{"name": "A"}, {"name": "B"},
        {"name": "Off", "active": false, "components": [{"type": "TestDial"}]}]})",
                                            "Panel.layout.json");
    ASSERT_NE(read.Document, nullptr) << read.Error;
    // Builds straight from the document, without the template wrapper that the other fixture uses.
    GameObject& root = read.Document->Build(*Runtime);
    auto* dial = root.GetComponent<Dial>();
    ASSERT_NE(dial, nullptr);
    // The text reads turn, notches, children. Three children are counted because the inactive one
    // is attached as well, and a list of one entry also means there was a single wake.
    EXPECT_EQ(dial->Wakes, std::vector<std::string>{std::to_string(2.5f) + " 7 3"});
    EXPECT_TRUE(dial->Loud);
    EXPECT_EQ(dial->Label, "volume");
    auto* off = LayoutPaths::Find<Dial>(root, "Off");
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->Wakes.empty()) << "an inactive node's component waits";
    EXPECT_FLOAT_EQ(off->Turn, 1.0f) << "an unset field keeps the default";
    // Switching the node on gives the component its first and only wake here.
    off->Owner().SetActive(true);
    EXPECT_EQ(off->Wakes.size(), 1u);
}

// Added types go through the same checks as the built-in ones: unknown fields, values of the wrong
// kind and repeated components are refused.
TEST_F(AddedTypes, AreReadWithTheReadersChecks)
{
    struct Case
    {
        const char* Component;
        const char* Error;
    };
    // The entries for wrong values end after the colon, so they pin down the type and field but
    // not the wording that follows. The entry for a repeated type holds two objects with a comma,
    // because the text is put into the component list as it stands.
    for (const Case& c : {Case{R"({"type": "TestDial", "pitch": 1})", "TestDial: field 'pitch' is unknown"},
                          Case{R"({"type": "TestDial", "notches": 1.5})", "TestDial.notches: "},
                          Case{R"({"type": "TestDial", "turn": "@nope"})", "TestDial.turn: "},
                          Case{R"({"type": "TestDial"}, {"type": "TestDial"})", "TestDial: given twice"},
                          Case{R"({"type": "TestDials"})", "component 'TestDials' is unknown"}})
    {
        // Names the case in a failure message, since all of them share the checks below.
        SCOPED_TRACE(c.Component);
        const auto read = LayoutDocument::Parse(std::string(R"({"name": "P", "components": [)") + c.Component + "]}",
                                                "P.layout.json");
        EXPECT_EQ(read.Document, nullptr);
        EXPECT_NE(read.Error.find(c.Error), std::string::npos) << read.Error;
    }
}

// Each refused description below has one thing wrong with it and is otherwise complete, so each
// line stands for a rule of its own.
TEST_F(AddedTypes, RefuseKnownNamesAndBrokenDescriptions)
{
    using Kind = LayoutDocument::ComponentType::Kind;
    const auto make = []
    {
        return std::make_shared<Dial>();
    };
    // Does nothing. These descriptions are meant to be refused, so it is not expected to run.
    const auto apply = [](Component&, const LayoutDocument::ComponentType::Value&) {
    };
    EXPECT_TRUE(LayoutDocument::KnowsComponentType("TestDial"));
    EXPECT_TRUE(LayoutDocument::KnowsComponentType("Image"));
    EXPECT_FALSE(LayoutDocument::KnowsComponentType("TestKnob"));
    // The name is taken by the type that SetUp added, and in the next line by a built-in one.
    EXPECT_FALSE(LayoutDocument::AddComponentType({"TestDial", make, {}}));
    EXPECT_FALSE(LayoutDocument::AddComponentType({"Image", make, {}}));
    EXPECT_FALSE(LayoutDocument::AddComponentType({"", make, {}}));
    // There is no function to make the component with.
    EXPECT_FALSE(LayoutDocument::AddComponentType({"TestKnob", {}, {}}));
    // Two fields of one name could not be told apart in a document.
    EXPECT_FALSE(
        LayoutDocument::AddComponentType({"TestKnob", make, {{"a", Kind::Int, apply}, {"a", Kind::Int, apply}}}));
    // A document uses "type" to name the component itself, so no field may have that name.
    EXPECT_FALSE(LayoutDocument::AddComponentType({"TestKnob", make, {{"type", Kind::Int, apply}}}));
    // The field has no setter, so its value could not be applied.
    EXPECT_FALSE(LayoutDocument::AddComponentType({"TestKnob", make, {{"a", Kind::Int, {}}}}));
    EXPECT_FALSE(LayoutDocument::KnowsComponentType("TestKnob")) << "nothing refused was added";
}

} // namespace
} // namespace Ruvadi::Engine
