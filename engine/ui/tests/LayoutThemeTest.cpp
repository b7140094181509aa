/*
 * Checks that a theme file is read into named colours, text styles and spacings, and that layout
 * documents can use those names. The first part parses theme text against an in-memory file source
 * and looks at the values or the error. The second part keeps one good theme for each test and
 * passes it to the document parser, where a field written as "@name" takes its value from the
 * theme. The last test does the same through real files in a scratch folder, with the theme, its
 * colour table and nested layouts loaded together.
 */
#include "engine/ui/LayoutTheme.h"

#include "engine/ObjectTemplate.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "engine/ui/tests/UiTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

// The second entry is a list on purpose: it exists in the table but is not a colour, which one of
// the refused themes relies on.
constexpr const char* kTable = R"({"HighlightYellow": "#FFE24AFF", "BriefcaseTierColor": ["#CBCBCBFF"]})";

// Covers the three ways to give a colour: six digits, eight digits with alpha, and a reference
// into the colour table. The "body" style sets only a font size, so its other fields can be
// checked as not given.
constexpr const char* kTheme = R"({
  "colorTable": "color_config.json",
  "colors": {"primary": "#2A62D4", "scrim": "#000000B3", "link": "table:HighlightYellow"},
  "textStyles": {"title": {"fontSize": 64, "style": ["Bold"], "lineSpacing": 1.1}, "body": {"fontSize": 44}},
  "spacings": {"margin": 72, "buttonHeight": 168}})";

// Stands in for reading from disk. The returned function owns the map, so it stays valid after the
// argument is gone.
LayoutTheme::FileSource Files(std::map<std::string, std::string> files)
{
    return [files = std::move(files)](std::string_view key, std::string& error) -> std::optional<std::string>
    {
        // A std::map with std::string keys and the default comparison cannot be searched with a
        // string_view, so a string is made from it.
        const auto found = files.find(std::string(key));
        if (found == files.end())
        {
            // This reason reappears in brackets in the theme's own error, which the TableMissing
            // case expects.
            error = "no such file";
            return std::nullopt;
        }
        return found->second;
    };
}

// Follows each kind of entry from text to value, including one colour that has to be fetched
// through the file source.
TEST(LayoutTheme, ReadsColoursStylesAndSpacingsAndTakesTheColourTablesColours)
{
    const auto read = LayoutTheme::Parse(kTheme, "theme.json", Files({{"color_config.json", kTable}}));
    ASSERT_NE(read.Theme, nullptr) << read.Error;
    const LayoutTheme& theme = *read.Theme;
    ASSERT_NE(theme.FindColor("primary"), nullptr);
    // Each pair of hex digits is divided by 255, so 2A becomes 42 / 255. Six digits leave alpha at
    // 1.
    EXPECT_EQ(*theme.FindColor("primary"), Color(0x2A / 255.0f, 0x62 / 255.0f, 0xD4 / 255.0f, 1.0f));
    EXPECT_FLOAT_EQ(theme.FindColor("scrim")->a, 0xB3 / 255.0f);
    ASSERT_NE(theme.FindColor("link"), nullptr);
    EXPECT_EQ(*theme.FindColor("link"), Color(1.0f, 0xE2 / 255.0f, 0x4A / 255.0f, 1.0f));
    const auto* title = theme.FindTextStyle("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->FontSize, 64.0f);
    EXPECT_EQ(title->Styles, FontStyles::Bold);
    EXPECT_EQ(title->LineSpacing, 1.1f);
    // A style that does not mention a field leaves it without a value, which is different from
    // naming an empty list.
    EXPECT_FALSE(theme.FindTextStyle("body")->Styles.has_value());
    EXPECT_EQ(*theme.FindSpacing("buttonHeight"), 168.0f);
    EXPECT_EQ(theme.FindColor("missing"), nullptr);
    // Colours and spacings have separate names: "primary" exists, but only as a colour.
    EXPECT_EQ(theme.FindSpacing("primary"), nullptr);
}

struct BadTheme
{
    const char* Name;
    // An owning string and not a pointer, because the text of the TooLarge case is built when the
    // program runs.
    std::string Text;
    std::string Error; // a part of the error
};

class LayoutThemeRefuses : public testing::TestWithParam<BadTheme>
{
};

// A refused theme gives no theme object at all, and its error must lead to the file and the entry
// at fault.
TEST_P(LayoutThemeRefuses, NamingTheFileAndTheEntry)
{
    const auto read = LayoutTheme::Parse(GetParam().Text, "theme.json", Files({{"color_config.json", kTable}}));
    EXPECT_EQ(read.Theme, nullptr);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(read.Error.rfind("theme theme.json: ", 0), 0u) << read.Error;
    EXPECT_NE(read.Error.find(GetParam().Error), std::string::npos) << read.Error;
}

// Each text breaks one rule, and the expected part of the error tells that rule from the others.
// TableNotNamed leaves out colorTable although the file source has the table, so the table must be
// named to be used. TooLarge is one byte over the limit and consists of spaces; it is not JSON
// either, so the size has to be checked before parsing for this error to appear.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutThemeRefuses,
    testing::Values(
        BadTheme{"NotJson", "{", "not JSON"},
        BadTheme{"UnknownSection", R"({"fonts": {}})", "field 'fonts' is unknown"},
        BadTheme{"BadColour", R"({"colors": {"primary": "#12345"}})", "colors.primary: expected a colour"},
        BadTheme{"ColourNotText", R"({"colors": {"primary": 7}})", "colors.primary: expected a colour"},
        BadTheme{"TableNotNamed", R"({"colors": {"link": "table:HighlightYellow"}})", "no colorTable is named"},
        BadTheme{"TableMissing", R"({"colorTable": "none.json", "colors": {"link": "table:HighlightYellow"}})",
                 "the colour table none.json cannot be read (no such file)"},
        BadTheme{"TableLacksTheColour", R"({"colorTable": "color_config.json", "colors": {"x": "table:Nope"}})",
                 "colors.x: the colour table has no Nope"},
        BadTheme{"TableEntryNoColour",
                 R"({"colorTable": "color_config.json", "colors": {"x": "table:BriefcaseTierColor"}})",
                 "is not a colour"},
        BadTheme{"NameWithSlash", R"({"spacings": {"a/b": 1}})", "a name is 1 to 64 letters"},
        BadTheme{"EmptyName", R"({"spacings": {"": 1}})", "a name is 1 to 64 letters"},
        BadTheme{"SpacingNotNumber", R"({"spacings": {"gap": "40"}})", "spacings.gap: expected a finite number"},
        BadTheme{"FontSizeZero", R"({"textStyles": {"body": {"fontSize": 0}}})", "fontSize: expected a positive"},
        BadTheme{"StyleUnknown", R"({"textStyles": {"body": {"style": ["Shiny"]}}})", "style: expected a list"},
        BadTheme{"StyleFieldUnknown", R"({"textStyles": {"body": {"colour": "#FFFFFF"}}})",
                 "field 'colour' is unknown"},
        BadTheme{"NestedTooDeeply", R"({"textStyles": {"a": {"style": [[["Bold"]]]}}})", "nested deeper than"},
        BadTheme{"TooLarge", std::string(LayoutTheme::kMaxThemeBytes + 1, ' '), "larger than"}),
    [](const testing::TestParamInfo<BadTheme>& info) { return std::string(info.param.Name); });

class ThemedLayout : public UiTestScene
{
protected:
    // The base scene is set up first. If the theme fails to parse, the fatal assertion here keeps
    // GoogleTest from running the test body, so tests can use Theme without a null check.
    void SetUp() override
    {
        UiTestScene::SetUp();
        const auto read = LayoutTheme::Parse(kTheme, "theme.json", Files({{"color_config.json", kTable}}));
        ASSERT_NE(read.Theme, nullptr) << read.Error;
        Theme = read.Theme;
    }

    // Keeps the theme alive for the whole test, while the document parser gets only a plain
    // pointer to it.
    std::shared_ptr<const LayoutTheme> Theme;
};

// The title takes its whole style from the theme. The body uses the same style but gives its own
// font size and style list, which must win field by field.
TEST_F(ThemedLayout, TakesColoursSpacingsAndTextStylesByNameWithTheTextsOwnFieldsWinning)
{
    // The kind of field decides where a name is looked up: "@link" is a colour, while "@margin"
    // and "@buttonHeight" are spacings. Names and plain numbers can be mixed in one padding list.
    const auto read = LayoutDocument::Parse(R"({"name": "Screen", "components": [
        {"type": "Image", "color": "@scrim"},
        {"type": "VerticalLayoutGroup", "padding": ["@margin", "@margin", 10, "@margin"], "spacing": "@margin"}],
      "children": [
        {"name": "Title", "components": [{"type": "Text", "textStyle": "title", "color": "@link"}]},
        {"name": "Body", "components": [{"type": "Text", "textStyle": "title", "fontSize": 30, "style": []},
                                        {"type": "LayoutElement", "minHeight": "@buttonHeight"}]}]})",
                                            "Screen.layout.json", {}, Theme.get());
    ASSERT_NE(read.Document, nullptr) << read.Error;
    GameObject& screen = read.Document->Build(*Runtime);
    EXPECT_EQ(screen.GetComponent<Image>()->Color(), *Theme->FindColor("scrim"));
    const auto* column = screen.GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(column->Padding().Left, 72.0f);
    // The third number of the padding list is the top one; it is the only plain 10, so a mix-up in
    // the order would show here as 72.
    EXPECT_EQ(column->Padding().Top, 10.0f);
    EXPECT_EQ(column->Spacing(), 72.0f);
    const auto* title = LayoutPaths::Find<Text>(screen, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->FontSize(), 64.0f);
    EXPECT_EQ(title->FontStyle(), FontStyles::Bold);
    EXPECT_FLOAT_EQ(title->LineSpacing(), 1.1f);
    EXPECT_EQ(title->Color(), *Theme->FindColor("link"));
    const auto* body = LayoutPaths::Find<Text>(screen, "Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->FontSize(), 30.0f);
    // An empty list counts as given and clears the Bold of the style. Had the field been left out,
    // Bold would have stayed.
    EXPECT_EQ(body->FontStyle(), FontStyles::Normal);
    // The body does not set its line spacing, so the style's value remains even though other
    // fields were replaced.
    EXPECT_FLOAT_EQ(body->LineSpacing(), 1.1f);
    EXPECT_EQ(LayoutPaths::Find<LayoutElement>(screen, "Body")->MinHeight(), 168.0f);
}

// The cases cover names missing altogether, names that exist but in the wrong section, such as the
// spacing "margin" used as a colour, and a textStyle on a component that has no such field.
TEST_F(ThemedLayout, RefusesANameTheThemeDoesNotHaveOrADocumentWithoutATheme)
{
    const struct
    {
        const char* Text;
        bool WithTheme;
        const char* Error;
    } cases[] = {
        {R"({"name": "S", "components": [{"type": "Image", "color": "@nope"}]})", true,
         "S: Image.color: the theme has no colour 'nope'"},
        {R"({"name": "S", "components": [{"type": "Image", "color": "@margin"}]})", true,
         "the theme has no colour 'margin'"},
        {R"({"name": "S", "components": [{"type": "LayoutElement", "minHeight": "@primary"}]})", true,
         "LayoutElement.minHeight: the theme has no spacing 'primary'"},
        {R"({"name": "S", "components": [{"type": "VerticalLayoutGroup", "padding": [1, 2, "@gap", 4]}]})", true,
         "the theme has no spacing 'gap'"},
        {R"({"name": "S", "components": [{"type": "Text", "textStyle": "huge"}]})", true,
         "Text.textStyle: the theme has no text style 'huge'"},
        {R"({"name": "S", "components": [{"type": "Image", "textStyle": "title"}]})", true,
         "Image: field 'textStyle' is unknown"},
        {R"({"name": "S", "components": [{"type": "Image", "color": "@primary"}]})", false,
         "names a theme entry, and this folder has no theme"},
        {R"({"name": "S", "components": [{"type": "Text", "textStyle": "title"}]})", false,
         "Text.textStyle: this folder has no theme"},
    };
    for (const auto& each : cases)
    {
        // A null pointer means there is no theme. The names used in those two cases exist in the
        // fixture's theme, so the refusal comes from its absence and not from the name.
        const auto read = LayoutDocument::Parse(each.Text, "S.layout.json", {}, each.WithTheme ? Theme.get() : nullptr);
        EXPECT_EQ(read.Document, nullptr) << each.Text;
        EXPECT_NE(read.Error.find(each.Error), std::string::npos) << read.Error;
    }
}

// The card names a theme colour and pulls in a second layout that uses a theme text style, so one
// load shows that the theme reaches nested documents too.
TEST_F(ThemedLayout, AFolderLoadsItsDocumentsNowWithItsThemeAndAThemeThatDoesNotReadFailsThem)
{
    Testing::ScratchFolder folder("layout-theme-");
    std::filesystem::create_directories(folder.Path() / "ui");
    Testing::WriteFile(folder.Path() / "theme.json", kTheme);
    Testing::WriteFile(folder.Path() / "color_config.json", kTable);
    Testing::WriteFile(folder.Path() / "ui" / "Card.layout.json",
                       R"({"name": "Card", "components": [{"type": "Image", "color": "@primary"}],
                           "children": [{"name": "Row", "template": "ui/Row.layout"}]})");
    Testing::WriteFile(folder.Path() / "ui" / "Row.layout.json",
                       R"({"name": "Row", "components": [{"type": "Text", "textStyle": "body"}]})");

    std::string error;
    // The key is relative to the folder and leaves out the ".json" that the file on disk has.
    const auto card = LayoutContent::Load(folder.Path(), "ui/Card.layout", &error);
    ASSERT_NE(card, nullptr) << error;
    EXPECT_TRUE(error.empty()) << error;
    GameObject& built = card->Instantiate(*Runtime);
    // The folder's theme was written from the same text as the fixture's, so their colours can be
    // compared directly.
    EXPECT_EQ(built.GetComponent<Image>()->Color(), *Theme->FindColor("primary"));
    ASSERT_NE(LayoutPaths::Find<Text>(built, "Row"), nullptr);
    EXPECT_EQ(LayoutPaths::Find<Text>(built, "Row")->FontSize(), 44.0f);

    EXPECT_EQ(LayoutContent::Load(folder.Path(), "ui/None.layout", &error), nullptr);
    EXPECT_NE(error.find("layout ui/None.layout: no layout document at that key"), std::string::npos) << error;
    // A key that leads out of the folder gives no layout; only the null result is checked here,
    // not the wording of the error.
    EXPECT_EQ(LayoutContent::Load(folder.Path(), "../x.layout.json", &error), nullptr);

    // The card's own files are unchanged and loaded well a moment ago, so the next failure comes
    // from the theme alone. It also shows that loading reads the theme again instead of keeping
    // the earlier one.
    Testing::WriteFile(folder.Path() / "theme.json", R"({"colors": {"primary": "blue"}})");
    EXPECT_EQ(LayoutContent::Load(folder.Path(), "ui/Card.layout", &error), nullptr);
    EXPECT_NE(error.find("theme theme.json: colors.primary: expected a colour"), std::string::npos) << error;

    // The run's own folder.
    EXPECT_EQ(LayoutContent::Load(*Runtime, "ui/Card.layout", &error), nullptr);
    // Compares the whole text, so nothing of the earlier failures may be left in the string that
    // all these loads share.
    EXPECT_EQ(error, "layout ui/Card.layout: this run has no content folder");
}

} // namespace
} // namespace Ruvadi::Engine
