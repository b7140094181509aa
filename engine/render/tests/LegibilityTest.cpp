#include "engine/render/Legibility.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Tiny hand-made dumps on a 1080 x 2340 screen: a white backdrop and whatever a case adds.
constexpr const char* kBackdrop =
    R"({"path":"S/Backdrop","kind":"image","rect":[0,0,1080,2340],"color":[255,255,255,255]})";

std::string Label(const char* path, int x, int y, int w, int h, const char* colour = "20,20,20,255",
                  const char* extra = "", int size = 40, const char* under = "255,255,255,255")
{
    const std::string rect =
        std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
    return std::string(R"({"path":")") + path + R"(","kind":"text","rect":[)" + rect + R"(],"color":[)" + colour +
           R"(],"text":"Sign in","fontSize":)" + std::to_string(size) + R"(,"glyphs":[)" + rect +
           R"(],"background":[)" + under + "]" + extra + "}";
}

std::string Box(const char* path, int x, int y, int w, int h, const char* extra = "")
{
    return std::string(R"({"path":")") + path + R"(","kind":"image","rect":[)" + std::to_string(x) + "," +
           std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + R"(],"color":[40,90,200,255])" +
           extra + "}";
}

struct CheckCase
{
    const char* Name;
    std::vector<std::string> Lines; // after the backdrop
    LegibilityRule Rule;            // of the one problem expected (ignored when Clean)
    std::vector<std::string> Paths; // the nodes it names; empty: the screen passes
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.Name;
}

class LegibilityChecks : public testing::TestWithParam<CheckCase>
{
};

TEST_P(LegibilityChecks, NameTheOffendingNodes)
{
    std::string text = std::string(kBackdrop) + "\n";
    for (const std::string& line : GetParam().Lines)
        text += line + "\n";
    const ParsedUiDump parsed = Legibility::Parse(text);
    ASSERT_EQ(parsed.Error, "");
    const LegibilityReport report = Legibility::Check(parsed.Dump, {1080, 2340});
    if (GetParam().Paths.empty())
    {
        EXPECT_TRUE(report.Passed()) << report.Problems.front().Message;
        return;
    }
    ASSERT_EQ(report.Problems.size(), 1u) << (report.Problems.empty() ? "" : report.Problems[1].Message);
    const LegibilityProblem& problem = report.Problems[0];
    EXPECT_EQ(problem.Rule, GetParam().Rule) << problem.Message;
    EXPECT_EQ(problem.Paths, GetParam().Paths);
    for (const std::string& path : GetParam().Paths)
        EXPECT_NE(problem.Message.find(path), std::string::npos) << problem.Message;
    EXPECT_EQ(problem.Message.rfind(std::string(Legibility::RuleName(GetParam().Rule)) + ": ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LegibilityChecks,
    testing::Values(
        CheckCase{"ACleanScreen",
                  {Box("S/Google", 100, 400, 880, 132, R"(,"button":true)"),
                   Label("S/Google/Label", 140, 440, 600, 50, "255,255,255,255", "", 40, "40,90,200,255"),
                   Label("S/Title", 100, 200, 880, 60), Label("S/Small", 100, 300, 400, 20, "20,20,20,255", "", 16)},
                  LegibilityRule::Overlap,
                  {}},
        CheckCase{"TextsThatTouchDoNotOverlap",
                  {Label("S/A", 100, 200, 400, 50), Label("S/B", 100, 250, 400, 50), Label("S/C", 500, 200, 100, 50)},
                  LegibilityRule::Overlap,
                  {}},
        CheckCase{"OverlappingTexts",
                  {Label("S/Privacy", 0, 0, 400, 50), Label("S/Google", 399, 49, 300, 50)},
                  LegibilityRule::Overlap,
                  {"S/Privacy", "S/Google"}},
        CheckCase{"AnInvisibleTextOverlapsNothing",
                  {Label("S/A", 0, 0, 400, 50), Label("S/Hidden", 0, 0, 400, 50, "0,0,0,0")},
                  LegibilityRule::Overlap,
                  {}},
        CheckCase{"ATextUnderAnOpaquePanelDrawnLaterOverlapsNothing",
                  {Label("S/Title", 100, 200, 400, 50), Box("P/Panel", 50, 150, 900, 400),
                   Label("P/Panel/Title", 100, 210, 600, 60, "255,255,255,255", "", 40, "40,90,200,255")},
                  LegibilityRule::Overlap,
                  {}},
        CheckCase{"APanelThatLeavesPartOfTheGlyphsShowingHidesNone",
                  {Label("S/Title", 100, 200, 400, 50), Box("P/Panel", 150, 150, 900, 400),
                   Label("P/Panel/Title", 160, 210, 600, 60, "255,255,255,255", "", 40, "40,90,200,255")},
                  LegibilityRule::Overlap,
                  {"S/Title", "P/Panel/Title"}},
        CheckCase{"AModalVeilPutsTheScreenBehindIt",
                  {Label("S/Title", 100, 200, 400, 50),
                   R"({"path":"P/Veil","kind":"image","rect":[0,0,1080,2340],"color":[0,0,0,160]})",
                   Box("P/Panel", 150, 150, 900, 400),
                   Label("P/Panel/Title", 160, 210, 600, 60, "255,255,255,255", "", 40, "40,90,200,255")},
                  LegibilityRule::Overlap,
                  {}},
        CheckCase{"AVeilThatDoesNotCoverTheScreenIsNoModal",
                  {Label("S/Title", 100, 200, 400, 50),
                   R"({"path":"P/Veil","kind":"image","rect":[0,0,1080,2000],"color":[0,0,0,160]})",
                   Label("P/Title", 100, 210, 600, 60, "255,255,255,255", "", 40, "60,60,60,255")},
                  LegibilityRule::Overlap,
                  {"S/Title", "P/Title"}},
        CheckCase{"AFaintVeilIsNoModal",
                  {Label("S/Title", 100, 200, 400, 50),
                   R"({"path":"P/Veil","kind":"image","rect":[0,0,1080,2340],"color":[0,0,0,60]})",
                   Label("P/Title", 100, 210, 600, 60, "255,255,255,255", "", 40, "60,60,60,255")},
                  LegibilityRule::Overlap,
                  {"S/Title", "P/Title"}},
        CheckCase{"OffTheRight", {Box("S/Wide", 100, 100, 981, 50)}, LegibilityRule::OffScreen, {"S/Wide"}},
        CheckCase{"AboveTheTop", {Label("S/High", 10, -1, 100, 50)}, LegibilityRule::OffScreen, {"S/High"}},
        CheckCase{"BelowTheBottom", {Box("S/Low", 0, 2300, 100, 41)}, LegibilityRule::OffScreen, {"S/Low"}},
        CheckCase{"ATransparentImageOffScreenIsNotSeen",
                  {R"({"path":"S/Catcher","kind":"image","rect":[-50,0,2000,2340],"color":[0,0,0,0]})"},
                  LegibilityRule::OffScreen,
                  {}},
        CheckCase{"ACutText",
                  {Label("S/Terms", 100, 100, 400, 50, "20,20,20,255", R"(,"overflowed":true)")},
                  LegibilityRule::CutText,
                  {"S/Terms"}},
        CheckCase{"GreyOnWhite", // 3.95:1, too low for small text
                  {Label("S/Hint", 100, 100, 400, 20, "128,128,128,255", "", 20)},
                  LegibilityRule::Contrast,
                  {"S/Hint"}},
        CheckCase{"GreyOnWhiteIsEnoughFromTwentyFourPixels",
                  {Label("S/Heading", 100, 100, 400, 30, "128,128,128,255", "", 24)},
                  LegibilityRule::Contrast,
                  {}},
        CheckCase{"LightGreyIsTooLowEvenLarge", // 2.85:1
                  {Label("S/Heading", 100, 100, 400, 60, "150,150,150,255", "", 48)},
                  LegibilityRule::Contrast,
                  {"S/Heading"}},
        CheckCase{"BlackFadedToAQuarterIsTooLow",
                  {Label("S/Faded", 100, 100, 400, 60, "0,0,0,64", "", 48)},
                  LegibilityRule::Contrast,
                  {"S/Faded"}},
        CheckCase{"ASmallButton",
                  {Box("S/Apple", 100, 400, 880, 131, R"(,"button":true)")},
                  LegibilityRule::TouchTarget,
                  {"S/Apple"}},
        CheckCase{"ALowImageThatIsNoButton", {Box("S/Rule", 100, 400, 880, 2)}, LegibilityRule::TouchTarget, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Legibility, TheTouchTargetGrowsWithTheScreensWidth)
{
    EXPECT_EQ(Legibility::MinimumTouchTarget(1080), 132);
    EXPECT_EQ(Legibility::MinimumTouchTarget(1440), 176);
    EXPECT_EQ(Legibility::MinimumTouchTarget(720), 88);
    const ParsedUiDump parsed = Legibility::Parse(Box("S/Ok", 0, 0, 400, 150, R"(,"button":true)"));
    ASSERT_EQ(parsed.Error, "");
    EXPECT_TRUE(Legibility::Check(parsed.Dump, {1080, 2340}).Passed());
    const LegibilityReport wide = Legibility::Check(parsed.Dump, {1440, 2560});
    ASSERT_EQ(wide.Problems.size(), 1u);
    EXPECT_EQ(wide.Problems[0].Message, "small button: S/Ok: 150 px high, below the 176 px of a touch target at "
                                        "1440 px wide");
}

TEST(Legibility, TheContrastRatioIsTheWebGuidelinesOne)
{
    EXPECT_NEAR(Legibility::ContrastRatio({0, 0, 0, 255}, {255, 255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(Legibility::ContrastRatio({255, 255, 255, 255}, {0, 0, 0, 255}), 21.0, 1e-9);
    EXPECT_NEAR(Legibility::ContrastRatio({118, 118, 118, 255}, {255, 255, 255, 255}), 4.54, 0.01);
    EXPECT_NEAR(Legibility::ContrastRatio({40, 90, 200, 255}, {40, 90, 200, 255}), 1.0, 1e-9);
    EXPECT_NEAR(Legibility::RelativeLuminance({255, 0, 0, 255}), 0.2126, 1e-9);
}

TEST(Legibility, AnExceptionsRowLetsItsNodesOffItsRuleOnly)
{
    const ParsedUiDump parsed = Legibility::Parse(
        std::string(kBackdrop) + "\n" +
        Label("S/Choice/Google/Logo", 10, 10, 100, 20, "250,250,250,255", R"(,"overflowed":true)", 16) + "\n");
    ASSERT_EQ(parsed.Error, "");
    const LegibilityException rows[] = {{"S/*/Logo", LegibilityRule::Contrast, "the provider's own colours"}};
    const LegibilityReport report = Legibility::Check(parsed.Dump, {1080, 2340}, rows);
    EXPECT_EQ(report.Exempted, 1u);
    ASSERT_EQ(report.Problems.size(), 1u);
    EXPECT_EQ(report.Problems[0].Rule, LegibilityRule::CutText);
    EXPECT_EQ(Legibility::Check(parsed.Dump, {1080, 2340}).Problems.size(), 2u);
}

TEST(Legibility, PathPatternsMatchWholePathsWithStarsForAnyRun)
{
    EXPECT_TRUE(Legibility::PathMatches("Login/*/Label", "Login/Choice/Google/Label"));
    EXPECT_TRUE(Legibility::PathMatches("*", ""));
    EXPECT_TRUE(Legibility::PathMatches("Login/Choice", "Login/Choice"));
    EXPECT_FALSE(Legibility::PathMatches("Login/Choice", "Login/Choice/Google"));
    EXPECT_FALSE(Legibility::PathMatches("*/Logo", "Login/Logo/Label"));
    EXPECT_TRUE(Legibility::PathMatches("*a*b*c", "xxaxxbxxbxc"));
}

struct BadLine
{
    const char* Name;
    std::string Text;
    const char* Error;
};

void PrintTo(const BadLine& c, std::ostream* out)
{
    *out << c.Name;
}

class BadDumps : public testing::TestWithParam<BadLine>
{
};

TEST_P(BadDumps, AreRefusedNamingTheLineAndKey)
{
    const ParsedUiDump parsed = Legibility::Parse(std::string(kBackdrop) + "\n\n" + GetParam().Text);
    EXPECT_EQ(parsed.Error, GetParam().Error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDumps,
    testing::Values(
        BadLine{"Truncated", R"({"path":"S/A","kind":"image","rect":[0,0,1)", "line 3: is not JSON (cut short?)"},
        BadLine{"NotAnObject", "[1, 2]", "line 3: is not a JSON object"},
        BadLine{"NoPath", R"({"kind":"image","rect":[0,0,1,1],"color":[0,0,0,255]})", "line 3: has no 'path'"},
        BadLine{"PathNotAString", R"({"path":7,"kind":"image","rect":[0,0,1,1],"color":[0,0,0,255]})",
                "line 3: 'path' needs a string"},
        BadLine{"UnknownKind", R"({"path":"A","kind":"mesh","rect":[0,0,1,1],"color":[0,0,0,255]})",
                "line 3: 'kind' needs \"text\", \"image\", \"raw_image\" or \"graphic\""},
        BadLine{"ShortRect", R"({"path":"A","kind":"image","rect":[0,0,1],"color":[0,0,0,255]})",
                "line 3: 'rect' needs four whole numbers [x, y, w, h], w and h not negative"},
        BadLine{"NegativeWidth", R"({"path":"A","kind":"image","rect":[0,0,-1,1],"color":[0,0,0,255]})",
                "line 3: 'rect' needs four whole numbers [x, y, w, h], w and h not negative"},
        BadLine{"FractionalRect", R"({"path":"A","kind":"image","rect":[0,0.5,1,1],"color":[0,0,0,255]})",
                "line 3: 'rect' needs four whole numbers [x, y, w, h], w and h not negative"},
        BadLine{"ColourAbove255", R"({"path":"A","kind":"image","rect":[0,0,1,1],"color":[0,0,256,255]})",
                "line 3: 'color' needs four whole numbers from 0 to 255 [r, g, b, a]"},
        BadLine{"ColourAString", R"({"path":"A","kind":"image","rect":[0,0,1,1],"color":"red"})",
                "line 3: 'color' needs four whole numbers from 0 to 255 [r, g, b, a]"},
        BadLine{"TextWithoutSize",
                R"({"path":"A","kind":"text","rect":[0,0,1,1],"color":[0,0,0,255],"text":"a","glyphs":[0,0,1,1]})",
                "line 3: has no 'fontSize'"},
        BadLine{"NegativeSize",
                R"({"path":"A","kind":"text","rect":[0,0,1,1],"color":[0,0,0,255],"text":"a","fontSize":-2,)"
                R"("glyphs":[0,0,1,1]})",
                "line 3: 'fontSize' needs a number, 0 or more"},
        BadLine{"ButtonNotABool", R"({"path":"A","kind":"image","rect":[0,0,1,1],"color":[0,0,0,255],"button":1})",
                "line 3: 'button' needs true or false"},
        BadLine{"TooDeep", std::string(R"({"path":"A","x":)") + std::string(40, '[') + std::string(40, ']') + "}",
                "line 3: nests deeper than 8"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Legibility, KeysItDoesNotKnowAreLeftAlone)
{
    const ParsedUiDump parsed = Legibility::Parse(
        R"({"path":"A","kind":"raw_image","rect":[1,2,3,4],"color":[5,6,7,8],"material":"x","depth":[1,[2]]})");
    ASSERT_EQ(parsed.Error, "");
    ASSERT_EQ(parsed.Dump.Entries.size(), 1u);
    EXPECT_EQ(parsed.Dump.Entries[0].Rect, (UiDumpRect{1, 2, 3, 4}));
    EXPECT_EQ(parsed.Dump.Entries[0].Color, (Color32{5, 6, 7, 8}));
}

} // namespace
} // namespace Ruvadi::Engine

namespace Ruvadi::Engine
{
namespace
{

TEST(Legibility, APictureIsFlatWhenOneColourCoversMoreThanTwoThirdsOfIt)
{
    const Color32 back{16, 22, 35, 255};
    const Color32 button{42, 98, 212, 255};
    const struct
    {
        int Back;
        int Button;
        double Share;
        bool Flat;
    } cases[] = {
        {0, 0, 0.0, false},     // no pixels
        {9, 0, 1.0, true},      // one colour
        {7, 2, 7.0 / 9, true},  // a few buttons on a wide backdrop
        {6, 3, 6.0 / 9, false}, // exactly two thirds: a third left to others
        {2, 7, 7.0 / 9, true},  // the most common colour need not be the backdrop
    };
    for (const auto& each : cases)
    {
        std::vector<Color32> pixels(static_cast<std::size_t>(each.Back), back);
        pixels.insert(pixels.begin() + (each.Back / 2), static_cast<std::size_t>(each.Button), button);
        const auto most = Legibility::MostCommonColour(pixels);
        EXPECT_DOUBLE_EQ(most.Share, each.Share) << each.Back << " " << each.Button;
        EXPECT_EQ(most.Share > Legibility::kMaxFlatShare, each.Flat) << each.Back << " " << each.Button;
        if (!pixels.empty())
        {
            EXPECT_EQ(most.Colour, each.Back >= each.Button ? back : button);
        }
    }
}

} // namespace
} // namespace Ruvadi::Engine
