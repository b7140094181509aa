/*
 * Checks the rules that judge whether a screen can be read, using small text dumps built by hand
 * in place of a rendered screen. Helper functions write one JSON line for each graphic; Parse
 * turns the lines into a dump, and Check applies the rules to it for a given screen size. Further
 * tests cover the text-table keys that sharpen the key rule, the exceptions that let nodes off,
 * the refusal of malformed dumps and the check of a finished picture's pixels. Draw order is line
 * order, so a graphic listed later covers those before it.
 */
#include "engine/render/Legibility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Tiny hand-made dumps on a 1080 x 2340 screen: a white backdrop and whatever a case adds.
constexpr const char* kBackdrop =
    R"({"path":"S/Backdrop","kind":"image","rect":[0,0,1080,2340],"color":[255,255,255,255]})";

// Writes a text whose glyphs fill its whole box, so the coordinates passed in are the ones the
// overlap rule compares. Boxes are half open: a text at x 100 with width 400 only touches one that
// starts at 500, while [0, 0, 400, 50] and [399, 49, 300, 50] share the single pixel (399, 49) and
// overlap. The under colour is what contrast is measured against, so a label on a coloured box has
// to name that colour.
std::string Label(const char* path, int x, int y, int w, int h, const char* colour = "20,20,20,255",
                  const char* extra = "", int size = 40, const char* under = "255,255,255,255")
{
    const std::string rect =
        std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
    // Extra is pasted in just before the closing brace, so it must begin with a comma. Nothing is
    // escaped, so paths and extras must already be valid JSON.
    return std::string(R"({"path":")") + path + R"(","kind":"text","rect":[)" + rect + R"(],"color":[)" + colour +
           R"(],"text":"Sign in","fontSize":)" + std::to_string(size) + R"(,"glyphs":[)" + rect +
           R"(],"background":[)" + under + "]" + extra + "}";
}

std::string Box(const char* path, int x, int y, int w, int h, const char* extra = "")
{
    // The fill is an opaque blue, so a box hides what it covers completely, and labels placed on
    // it pass 40,90,200,255 as their background. The edge cases miss by one pixel: x 100 with
    // width 981 ends at 1081 on a screen 1080 wide, and y 2300 with height 41 ends at 2341 of
    // 2340.
    return std::string(R"({"path":")") + path + R"(","kind":"image","rect":[)" + std::to_string(x) + "," +
           std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h) + R"(],"color":[40,90,200,255])" +
           extra + "}";
}

// A white 144 px icon at that alpha, with what the case adds (its sprite, its fade).
std::string Icon(const char* path, const char* alpha, const char* extra)
{
    // The alpha is text because it goes straight into the JSON. At 144 px the icon is taller than
    // the 132 px touch target of a 1080 px screen, so the case that makes it a button does not
    // trip the button rule as well.
    return std::string(R"({"path":")") + path + R"(","kind":"image","rect":[136,460,144,144],"color":[255,255,255,)" +
           alpha + "]" + extra + "}";
}

// A dark text on the white backdrop showing that string, at y 600 or the row's place below it.
std::string Shown(const char* path, const std::string& text, int row = 0)
{
    // Rows are 70 px apart and 60 px high, so several texts can share a dump with a 10 px gap and
    // no overlap: row 0 spans y 600 to 660 and row 8 spans 1160 to 1220. A case that means to hide
    // row 0 needs a box over that first span.
    const std::string rect = "[100," + std::to_string(600 + 70 * row) + ",880,60]";
    return std::string(R"({"path":")") + path + R"(","kind":"text","rect":)" + rect +
           R"(,"color":[20,20,20,255],"text":")" + text + R"(","fontSize":40,"glyphs":)" + rect +
           R"(,"background":[255,255,255,255]})";
}

// A text laid out on lines from y 1200, each {text, width in px}, 60 px apart; lineWidth when given.
std::string Wrapped(const char* path, const std::vector<std::pair<std::string, int>>& lines, int lineWidth)
{
    std::string text;
    std::string shown;
    int y = 1200;
    for (const auto& [line, width] : lines)
    {
        // Lines are joined with nothing between them, which is how a broken word can be told from
        // a normal wrap: "Consuma" and "bles" make "Consumables", while "Open the " brings its own
        // trailing space.
        text += line;
        // The comma goes before every line but the first, since JSON allows none at the end.
        shown += std::string(shown.empty() ? "" : ",") + R"({"text":")" + line + R"(","glyphs":[100,)" +
                 std::to_string(y) + "," + std::to_string(width) + ",50]}";
        y += 60;
    }
    // Takes the last gap off again: two lines leave y at 1320, so the height is 110, that is 60
    // for the first line with its gap and 50 for the second. At least one line is needed, since
    // none would give -10, a height the parser refuses.
    const std::string height = std::to_string(y - 1200 - 10);
    // A lineWidth of 0 leaves the key out, and the widest line then has to stand in for it. The
    // widths are in proportion to the letters: at 30 px each, "Open the consuma" is 480 and
    // "consumables" 330, so the word would have fitted a line of its own.
    // "Supercalifragilisticexpialidocious" comes to 300 + 210 = 510 px against a line of 300, so
    // it has to break and is no problem.
    return std::string(R"({"path":")") + path + R"(","kind":"text","rect":[100,1200,880,)" + height +
           R"(],"color":[20,20,20,255],"text":")" + text + R"(","fontSize":40,"glyphs":[100,1200,880,)" + height +
           R"(],"background":[255,255,255,255])" +
           (lineWidth > 0 ? R"(,"lineWidth":)" + std::to_string(lineWidth) : std::string()) + R"(,"lines":[)" + shown +
           "]}";
}

// The account-deletion modal fading in over a prompt: the prompt's title, the veil at that fade, the modal's panel
// at that alpha and the modal's title over the prompt's.
std::vector<std::string> FadingModal(const char* fade, int veil, int panel)
{
    // The order matters: the prompt's title is drawn first, then the veil over the whole screen,
    // the panel, and the modal's title at a place that crosses the prompt's. The alphas follow the
    // fade, 0.8 x 255 = 204 and 0.98 x 255 = about 250 for the panel. At 204 the prompt still
    // shows through and the titles collide; at 250 it practically does not. An empty fade leaves
    // the key out, and the same alphas then count as the modal's final look.
    return {Label("S/Prompt/Title", 300, 920, 480, 60, "26,26,26,255", "", 52, "250,250,250,255"),
            R"({"path":"M/Veil","kind":"image","rect":[0,0,1080,2340],"color":[0,0,0,)" + std::to_string(veil) + "]" +
                (fade[0] != 0 ? std::string(R"(,"fade":)") + fade : std::string()) + "}",
            R"({"path":"M/Veil/Panel","kind":"image","rect":[72,730,936,904],"color":[30,39,56,)" +
                std::to_string(panel) + "]}",
            Label("M/Veil/Panel/Title", 176, 910, 728, 75, "242,244,248,255", "", 64, "30,39,56,255")};
}

// One screen and what the check should say about it. A case expects either no problem at all or
// exactly one, so its lines must not break a second rule by accident.
struct CheckCase
{
    const char* Name;
    std::vector<std::string> Lines; // after the backdrop
    LegibilityRule Rule;            // of the one problem expected (ignored when Clean)
    std::vector<std::string> Paths; // the nodes it names; empty: the screen passes
};

// gtest finds this by argument-dependent lookup, so it has to stand in the namespace of the type.
// Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.Name;
}

class LegibilityChecks : public testing::TestWithParam<CheckCase>
{
};

TEST_P(LegibilityChecks, NameTheOffendingNodes)
{
    // The backdrop comes first so that it lies under everything a case adds, and each graphic gets
    // a line of its own, as the dump format requires.
    std::string text = std::string(kBackdrop) + "\n";
    for (const std::string& line : GetParam().Lines)
        text += line + "\n";
    const ParsedUiDump parsed = Legibility::Parse(text);
    // A fixture that does not parse must stop here, or a typing mistake in its JSON could pass for
    // a clean screen.
    ASSERT_EQ(parsed.Error, "");
    const LegibilityReport report = Legibility::Check(parsed.Dump, {1080, 2340});
    // For a clean case the rule in the table has no meaning. The whole report must be empty, so
    // the case also guards against false alarms from the other rules.
    if (GetParam().Paths.empty())
    {
        EXPECT_TRUE(report.Passed()) << report.Problems.front().Message;
        return;
    }
    // The message is only built when the count is wrong, so the list is then either empty or holds
    // a second entry, and index 1 is the unexpected problem.
    ASSERT_EQ(report.Problems.size(), 1u) << (report.Problems.empty() ? "" : report.Problems[1].Message);
    const LegibilityProblem& problem = report.Problems[0];
    EXPECT_EQ(problem.Rule, GetParam().Rule) << problem.Message;
    // The paths are compared in order: an overlap names the text drawn first and then the one on
    // top of it.
    EXPECT_EQ(problem.Paths, GetParam().Paths);
    for (const std::string& path : GetParam().Paths)
        EXPECT_NE(problem.Message.find(path), std::string::npos) << problem.Message;
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the message begins with the rule's name and a colon.
    EXPECT_EQ(problem.Message.rfind(std::string(Legibility::RuleName(GetParam().Rule)) + ": ", 0), 0u);
}

// Cases mostly come in pairs around a limit. A button 132 px high passes and one of 131 fails;
// grey 128 on white fails at 20 px and passes at 24; a veil of alpha 160 over the whole screen
// puts what is behind it out of play, while one of alpha 60, or one that ends at y 2000, does not.
// Black at alpha 64 must be judged as blended: over white it becomes a grey of about 191 with a
// contrast near 1.8, though black itself would pass.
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
        CheckCase{"ALowImageThatIsNoButton", {Box("S/Rule", 100, 400, 880, 2)}, LegibilityRule::TouchTarget, {}},
        CheckCase{"AModalFadingInOverAPromptThatStillShowsThrough",
                  FadingModal("0.8", 143, 204),
                  LegibilityRule::Overlap,
                  {"S/Prompt/Title", "M/Veil/Panel/Title"}},
        CheckCase{"AModalFadedInPutsThePromptBehindIt", FadingModal("", 143, 204), LegibilityRule::Overlap, {}},
        CheckCase{"AModalFadingInWhosePanelNoLongerLetsThePromptThrough",
                  FadingModal("0.98", 176, 250),
                  LegibilityRule::Overlap,
                  {}},
        CheckCase{"ATableKeyOfDottedIdentifiers",
                  {Shown("S/Name", "Vault.Credits.Name")},
                  LegibilityRule::TextKey,
                  {"S/Name"}},
        CheckCase{"ASnakeCaseKey", {Shown("S/Title", "store_title")}, LegibilityRule::TextKey, {"S/Title"}},
        CheckCase{"AnUpperCaseKey",
                  {Shown("S/Toast", "LOCS_ID_TOAST_TITLE_TOAST_QUEST_COMPLETED")},
                  LegibilityRule::TextKey,
                  {"S/Toast"}},
        CheckCase{"AKeyAmongWords", {Shown("S/Price", "Price: buy_for")}, LegibilityRule::TextKey, {"S/Price"}},
        CheckCase{"AKeyInBrackets",
                  {Shown("S/Task", "(Task.FixtureQuest.Description)")},
                  LegibilityRule::TextKey,
                  {"S/Task"}},
        CheckCase{"WordsNumbersAndTimesAreNoKeys",
                  {Shown("S/A", "Credits", 0), Shown("S/B", "e.g. 3.5 km, see Settings.", 1),
                   Shown("S/C", "01H:46M:26S", 2), Shown("S/D", "ruvadi.com", 3), Shown("S/E", "v1.2.0", 4),
                   Shown("S/F", "\u0e22\u0e34\u0e19\u0e14\u0e35", 5), Shown("S/G", "100_000 _ __", 6),
                   Shown("S/H", "Kiddo_7", 7), Shown("S/I", "Kiddo_Seven", 8)},
                  LegibilityRule::TextKey,
                  {}},
        CheckCase{"AKeyNobodySeesIsNoProblem",
                  {Shown("S/Name", "Vault.Credits.Name"), Box("S/Cover", 0, 500, 1080, 300)},
                  LegibilityRule::TextKey,
                  {}},
        CheckCase{"AnImageOfAMissingSprite",
                  {Box("S/Icon", 100, 400, 200, 200, R"(,"missing":true)")},
                  LegibilityRule::MissingImage,
                  {"S/Icon"}},
        CheckCase{"AnImageOfASprite",
                  {Box("S/Icon", 100, 400, 200, 200, R"(,"missing":false)")},
                  LegibilityRule::MissingImage,
                  {}},
        CheckCase{"AHiddenImageOfAMissingSprite",
                  {R"({"path":"S/Icon","kind":"image","rect":[100,400,200,200],"color":[255,255,255,0],)"
                   R"("missing":true})"},
                  LegibilityRule::MissingImage,
                  {}},
        CheckCase{"APictureDrawnClear",
                  {Icon("S/Row/Icon", "0", R"(,"sprite":"UI_Icon_VaultItem_Medkit")")},
                  LegibilityRule::ClearPicture,
                  {"S/Row/Icon"}},
        CheckCase{"APictureDrawnInItsColour",
                  {Icon("S/Row/Icon", "255", R"(,"sprite":"UI_Icon_VaultItem_Medkit")")},
                  LegibilityRule::ClearPicture,
                  {}},
        CheckCase{"AClearImageWithoutAPicture", {Icon("S/Row/Catcher", "0", "")}, LegibilityRule::ClearPicture, {}},
        CheckCase{"AClearTapTargetWithAPicture",
                  {Box("S/Row", 100, 400, 880, 200, R"(,"button":true)"),
                   Icon("S/Row/Hit", "0", R"(,"sprite":"ui_fill_white","button":true)")},
                  LegibilityRule::ClearPicture,
                  {}},
        CheckCase{"APictureFadingIn",
                  {Icon("S/Row/Icon", "0", R"(,"fade":0,"sprite":"UI_Icon_VaultItem_Medkit")")},
                  LegibilityRule::ClearPicture,
                  {}},
        CheckCase{
            "AClearPictureUnderAnOpaquePanel",
            {Icon("S/Row/Icon", "0", R"(,"sprite":"UI_Icon_VaultItem_Medkit")"), Box("M/Panel", 0, 300, 1080, 400)},
            LegibilityRule::ClearPicture,
            {}},
        CheckCase{"AWordBrokenThatFitsTheLine",
                  {Wrapped("S/Qty", {{"Consuma", 210}, {"bles", 120}}, 400)},
                  LegibilityRule::BrokenWord,
                  {"S/Qty"}},
        CheckCase{"AWordBrokenThatFitsTheWidestLine",
                  {Wrapped("S/Qty", {{"Open the consuma", 480}, {"bles now", 240}}, 0)},
                  LegibilityRule::BrokenWord,
                  {"S/Qty"}},
        CheckCase{"LinesBrokenAtSpaces",
                  {Wrapped("S/Qty", {{"Open the ", 270}, {"consumables", 330}}, 400)},
                  LegibilityRule::BrokenWord,
                  {}},
        CheckCase{"AWordLongerThanTheLineMustBreak",
                  {Wrapped("S/Qty", {{"Supercalifragilistic", 300}, {"expialidocious", 210}}, 300)},
                  LegibilityRule::BrokenWord,
                  {}},
        CheckCase{"ThaiBreaksBetweenLetters",
                  {Wrapped("S/Qty", {{"\u0e22\u0e34\u0e19\u0e14\u0e35", 200}, {"\u0e15\u0e49\u0e2d\u0e19", 150}}, 600)},
                  LegibilityRule::BrokenWord,
                  {}},
        CheckCase{"AHyphenatedBreak",
                  {Wrapped("S/Qty", {{"Consuma-", 240}, {"bles", 120}}, 400)},
                  LegibilityRule::BrokenWord,
                  {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The target is a fixed share of the width, 132 / 1080, so 1440 gives 176 and 720 gives 88.
TEST(Legibility, TheTouchTargetGrowsWithTheScreensWidth)
{
    EXPECT_EQ(Legibility::MinimumTouchTarget(1080), 132);
    EXPECT_EQ(Legibility::MinimumTouchTarget(1440), 176);
    EXPECT_EQ(Legibility::MinimumTouchTarget(720), 88);
    // One button of 150 px is judged on two screens: it is above 132 and below 176, so only the
    // screen's width changes the verdict.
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
    // The ratio is (lighter + 0.05) / (darker + 0.05), so white on black is 1.05 / 0.05 = 21.
    // Swapping the colours must not change it, and a colour against itself gives 1.
    EXPECT_NEAR(Legibility::ContrastRatio({0, 0, 0, 255}, {255, 255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(Legibility::ContrastRatio({255, 255, 255, 255}, {0, 0, 0, 255}), 21.0, 1e-9);
    EXPECT_NEAR(Legibility::ContrastRatio({118, 118, 118, 255}, {255, 255, 255, 255}), 4.54, 0.01);
    EXPECT_NEAR(Legibility::ContrastRatio({40, 90, 200, 255}, {40, 90, 200, 255}), 1.0, 1e-9);
    // Full red leaves only the red weight of the luminance sum, which makes this a direct check of
    // that coefficient.
    EXPECT_NEAR(Legibility::RelativeLuminance({255, 0, 0, 255}), 0.2126, 1e-9);
}

TEST(Legibility, AnExceptionsRowLetsItsNodesOffItsRuleOnly)
{
    // The logo breaks two rules at once, pale text on white and a text cut short, so the test can
    // tell an exception for one rule from an exception for the node.
    const ParsedUiDump parsed = Legibility::Parse(
        std::string(kBackdrop) + "\n" +
        Label("S/Choice/Google/Logo", 10, 10, 100, 20, "250,250,250,255", R"(,"overflowed":true)", 16) + "\n");
    ASSERT_EQ(parsed.Error, "");
    // The star spans "Choice/Google", slash included, so one row can cover nodes at several
    // depths.
    const LegibilityException rows[] = {{"S/*/Logo", LegibilityRule::Contrast, "the provider's own colours"}};
    const LegibilityReport report = Legibility::Check(parsed.Dump, {1080, 2340}, rows);
    // A problem that is let off is counted, not silently dropped, so a report still shows how much
    // its exceptions hide.
    EXPECT_EQ(report.Exempted, 1u);
    ASSERT_EQ(report.Problems.size(), 1u);
    EXPECT_EQ(report.Problems[0].Rule, LegibilityRule::CutText);
    // Without the row both problems come back, which shows that neither had been missing from the
    // start.
    EXPECT_EQ(Legibility::Check(parsed.Dump, {1080, 2340}).Problems.size(), 2u);
}

// The project's table lets the home showcase's cross-fade underlay, clear between its fades, off the clear-picture
// rule only: another image drawn clear is still named.
TEST(Legibility, TheShowcaseUnderlayIsLetOffTheClearPictureRuleAlone)
{
    const char* underlay = "Root/Canvas/Grid/HomeFlyIn/Showcase/Underlay";
    // Both icons are drawn clear and differ in their path only, so that the path alone can explain
    // why one is let off.
    const ParsedUiDump parsed =
        Legibility::Parse(std::string(kBackdrop) + "\n" + Icon(underlay, "0", R"(,"sprite":"")") + "\n" +
                          Icon("Root/Canvas/Grid/Row/Icon", "0", R"(,"sprite":"")") + "\n");
    ASSERT_EQ(parsed.Error, "");
    // No rows are passed, so the project's own exceptions apply by default; a change to that table
    // can make this test fail.
    const LegibilityReport report = Legibility::Check(parsed.Dump, {1080, 2340});
    EXPECT_EQ(report.Exempted, 1u);
    ASSERT_EQ(report.Problems.size(), 1u);
    EXPECT_EQ(report.Problems[0].Rule, LegibilityRule::ClearPicture);
    EXPECT_EQ(report.Problems[0].Paths, (std::vector<std::string>{"Root/Canvas/Grid/Row/Icon"}));
}

TEST(Legibility, PathPatternsMatchWholePathsWithStarsForAnyRun)
{
    EXPECT_TRUE(Legibility::PathMatches("Login/*/Label", "Login/Choice/Google/Label"));
    EXPECT_TRUE(Legibility::PathMatches("*", ""));
    EXPECT_TRUE(Legibility::PathMatches("Login/Choice", "Login/Choice"));
    EXPECT_FALSE(Legibility::PathMatches("Login/Choice", "Login/Choice/Google"));
    EXPECT_FALSE(Legibility::PathMatches("*/Logo", "Login/Logo/Label"));
    // The stars have to share out the text between them: after the first b the last star takes
    // "xxbx", including a second b, before the final c fits.
    EXPECT_TRUE(Legibility::PathMatches("*a*b*c", "xxaxxbxxbxc"));
}

// A line that must be refused and the exact message expected. The whole text is compared, so a
// reworded parser message has to be changed here too.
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

// Each case changes one thing in an otherwise valid line, so the message can only come from that
// key. Keys are checked for type and for range: a colour of 256, a width of -1, a y of 0.5 and a
// fade of 1.5 are all refused. The last case puts 40 nested arrays under a key the parser does not
// know, which shows that the depth limit of 8 holds for ignored values too.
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
        BadLine{"MissingNotABool",
                R"({"path":"A","kind":"image","rect":[0,0,1,1],"color":[0,0,0,255],"missing":"yes"})",
                "line 3: 'missing' needs true or false"},
        BadLine{"SpriteNotAString", R"({"path":"A","kind":"image","rect":[0,0,1,1],"color":[0,0,0,255],"sprite":true})",
                "line 3: 'sprite' needs a string"},
        BadLine{"DocumentsNotAnArray",
                R"({"path":"A","kind":"image","rect":[0,0,1,1],"color":[0,0,0,255],"documents":"ui/A"})",
                "line 3: 'documents' needs an array of strings"},
        BadLine{"ADocumentNotAString",
                R"({"path":"A","kind":"image","rect":[0,0,1,1],"color":[0,0,0,255],"documents":["ui/A",3]})",
                "line 3: 'documents' needs an array of strings"},
        BadLine{"FadeAboveOne", R"({"path":"A","kind":"image","rect":[0,0,1,1],"color":[0,0,0,255],"fade":1.5})",
                "line 3: 'fade' needs a number from 0 to 1"},
        BadLine{"NegativeLineWidth",
                R"({"path":"A","kind":"text","rect":[0,0,1,1],"color":[0,0,0,255],"text":"a","fontSize":2,)"
                R"("glyphs":[0,0,1,1],"lineWidth":-4})",
                "line 3: 'lineWidth' needs a whole number, 0 or more"},
        BadLine{"LinesNotAnArray",
                R"({"path":"A","kind":"text","rect":[0,0,1,1],"color":[0,0,0,255],"text":"a","fontSize":2,)"
                R"("glyphs":[0,0,1,1],"lines":"a"})",
                "line 3: 'lines' needs an array of {\"text\", \"glyphs\"}"},
        BadLine{"ALineWithoutText",
                R"({"path":"A","kind":"text","rect":[0,0,1,1],"color":[0,0,0,255],"text":"a","fontSize":2,)"
                R"("glyphs":[0,0,1,1],"lines":[{"glyphs":[0,0,1,1]}]})",
                "line 3: 'lines' needs objects with a 'text' string and 'glyphs'"},
        BadLine{"ALineWithABadRect",
                R"({"path":"A","kind":"text","rect":[0,0,1,1],"color":[0,0,0,255],"text":"a","fontSize":2,)"
                R"("glyphs":[0,0,1,1],"lines":[{"text":"a","glyphs":[0,0,-1,1]}]})",
                "line 3: 'lines' needs 'glyphs' of four whole numbers [x, y, w, h], w and h not negative"},
        BadLine{"TooDeep", std::string(R"({"path":"A","x":)") + std::string(40, '[') + std::string(40, ']') + "}",
                "line 3: nests deeper than 8"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Legibility, KeysItDoesNotKnowAreLeftAlone)
{
    // The unknown keys hold a string and a nested array, so the parser has to step over a whole
    // value and not just a word. The numbers 1 to 8 all differ, so a swapped field would show.
    const ParsedUiDump parsed = Legibility::Parse(
        R"({"path":"A","kind":"raw_image","rect":[1,2,3,4],"color":[5,6,7,8],"material":"x","depth":[1,[2]]})");
    ASSERT_EQ(parsed.Error, "");
    ASSERT_EQ(parsed.Dump.Entries.size(), 1u);
    EXPECT_EQ(parsed.Dump.Entries[0].Rect, (UiDumpRect{1, 2, 3, 4}));
    EXPECT_EQ(parsed.Dump.Entries[0].Color, (Color32{5, 6, 7, 8}));
}

// A table as the game's text tables are written.
std::string Table(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string rows;
    // Besides the key and the value, rows carry metadata that the reader has to pass over. Nothing
    // is escaped, so keys and values must not contain quotes or backslashes.
    for (const auto& [key, value] : entries)
        rows += std::string(rows.empty() ? "" : ",") + R"({"Key":")" + key + R"(","Value":")" + value +
                R"(","TextMetaData":{"Context":null,"Gender":0}})";
    return R"({"Created":"12/29/2026 11:00","Edited":"12/29/2026 11:00","ValueTable":[)" + rows + "]}";
}

TEST(Legibility, TheTextTablesTellTheirKeysAndTableNames)
{
    // The tables add what the look of a text cannot tell. "TapToContinue" could be an ordinary
    // word, and only a table that lists it as a key makes it one.
    TextTableKeys tables;
    ASSERT_EQ(
        tables.Add("UI",
                   Table({{"TapToContinue", "Tap to continue"}, {"sample.keys", "Keys"}, {"Settings", "Settings"}})),
        std::nullopt);
    // An empty table still counts for its name: it is what makes "Campaign." a known prefix,
    // although there is no key in it.
    ASSERT_EQ(tables.Add("Campaign", Table({})), std::nullopt);
    // Each text is judged with and without the tables. "Settings" is a key whose value is the same
    // word, so a screen showing it may be quite right and it must not be reported. "Campaign." has
    // the table's name and the dot but nothing after them, so it is taken as plain text.
    const struct
    {
        const char* Text;
        bool Key;        // with the tables
        bool KeyWithout; // by its look alone
    } cases[] = {
        {"TapToContinue", true, false},      // a key of a table
        {"sample.keys", true, false},        // a lower-case key
        {"Campaign.Story.Name", true, true}, // a table's name and a key it lacks
        {"Campaign.", false, false},         // a name and a dot, no key after it
        {"Settings", false, false},          // a key whose own text is that very text
        {"Tap to continue", false, false},   // a table's text
        {"Go: TapToContinue", true, false},  // a key among words
        {"Keys", false, false},              //
        {"UI.Prompt.send_friend_invite_title_txt.success", true, true},
    };
    for (const auto& each : cases)
    {
        // KeyLike returns a reason when the text looks like a key and nothing otherwise, so only
        // its presence is compared here.
        EXPECT_EQ(Legibility::KeyLike(each.Text, &tables).has_value(), each.Key) << each.Text;
        EXPECT_EQ(Legibility::KeyLike(each.Text, nullptr).has_value(), each.KeyWithout) << each.Text;
    }
    const ParsedUiDump parsed = Legibility::Parse(std::string(kBackdrop) + "\n" + Shown("S/Tap", "TapToContinue"));
    ASSERT_EQ(parsed.Error, "");
    // First without the tables: the text passes by its look alone, so the problem found next can
    // only come from the tables.
    EXPECT_TRUE(Legibility::Check(parsed.Dump, {1080, 2340}).Passed());
    // The default exceptions are spelled out because the tables are the argument after them.
    const LegibilityReport report = Legibility::Check(parsed.Dump, {1080, 2340}, Legibility::Exceptions(), &tables);
    ASSERT_EQ(report.Problems.size(), 1u);
    EXPECT_EQ(report.Problems[0].Message,
              "text key: S/Tap: shows a text-table key: \"TapToContinue\" is a key of the text tables");
}

TEST(Legibility, ATableThatIsNoTableIsRefusedAndTheOthersStay)
{
    TextTableKeys tables;
    // One good table goes in first, so that the refused ones have something they could damage.
    ASSERT_EQ(tables.Add("Vault", Table({{"VI_FieldMedkit.Name", "Field medkit"}})), std::nullopt);
    // Three stages of refusal are covered: text that is no JSON, JSON of the wrong shape, and a
    // right shape with an entry whose key is a number.
    EXPECT_EQ(tables.Add("Broken", "{\"ValueTable\":[{\"Key\":1}"), "is not JSON");
    EXPECT_EQ(tables.Add("Broken", "[]"), "has no \"ValueTable\" array");
    EXPECT_EQ(tables.Add("Broken", R"({"ValueTable":[{"Key":1,"Value":"a"}]})"),
              "has an entry without a \"Key\" string and a \"Value\"");
    // A refused table must leave neither its name nor any of its keys behind, or a broken table
    // would still change how texts are judged.
    EXPECT_EQ(tables.Tables(), (std::set<std::string, std::less<>>{"Vault"}));
    EXPECT_EQ(tables.KeyCount(), 1u);
    EXPECT_TRUE(Legibility::KeyLike("VI_FieldMedkit.Name", &tables).has_value());
}

TEST(Legibility, TheTablesOfAContentFolderAreRead)
{
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) /
        ("ruvadi-text-keys-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder / "cinematics");
    const auto write = [](const std::filesystem::path& file, const std::string& text)
    {
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before Load reads the folder.
        std::ofstream(file) << text;
    };
    // A table's name is its file name without "-text.json", so this file gives "Vault" and its key
    // is recognised on screen as "Vault.Credits.Name". The next file lies one folder down, which
    // shows that subfolders are read as well.
    write(folder / "Vault-text.json", Table({{"Credits.Name", "Credits"}}));
    write(folder / "cinematics" / "Intro-text.json", Table({{"intro_line_1", "Hello"}}));
    // Not valid JSON, but without the "-text.json" ending it must be ignored and not refused.
    write(folder / "notes.json", "not a table");
    TextTableKeys tables;
    EXPECT_EQ(tables.Load(folder), std::nullopt);
    EXPECT_EQ(tables.Tables(), (std::set<std::string, std::less<>>{"Intro", "Vault"}));
    EXPECT_TRUE(Legibility::KeyLike("Vault.Credits.Name", &tables).has_value());
    EXPECT_FALSE(Legibility::KeyLike("Hello", &tables).has_value());
    write(folder / "Bad-text.json", "{");
    // A fresh set of keys is used, so the refusal is judged without the tables that were loaded
    // above.
    TextTableKeys again;
    const auto refused = again.Load(folder);
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("Bad-text.json' is not JSON"), std::string::npos) << *refused;
    EXPECT_EQ(TextTableKeys().Load(folder / "nowhere"), "'" + (folder / "nowhere").string() + "' is not a folder");
    std::filesystem::remove_all(folder);
}

// A picture is described by counts of pixels instead of an image file. Magenta and Other together
// must not exceed Width x Height, since they are filled in from opposite ends.
struct PictureCase
{
    const char* Name;
    int Width;
    int Height;
    int Magenta;      // pixels of the missing-image colour, the rest the backdrop's
    int Other;        // pixels of another colour
    std::string Dump; // what the dump shows
    std::vector<LegibilityRule> Rules;
    const char* Said;
};

void PrintTo(const PictureCase& c, std::ostream* out)
{
    *out << c.Name;
}

class PictureChecks : public testing::TestWithParam<PictureCase>
{
};

TEST_P(PictureChecks, SayWhatTheyFound)
{
    const PictureCase& c = GetParam();
    const Color32 back{16, 22, 35, 255};
    std::vector<Color32> pixels(static_cast<std::size_t>(c.Width * c.Height), back);
    // The missing-image colour fills from the front and the other colour from the back, so the two
    // never overwrite each other and the shares come out exactly as the case states them.
    for (int i = 0; i < c.Magenta; ++i)
        pixels[static_cast<std::size_t>(i)] = Legibility::kMissingImageColour;
    for (int i = 0; i < c.Other; ++i)
        pixels[pixels.size() - 1 - static_cast<std::size_t>(i)] = {200, 200, 200, 255};
    const ParsedUiDump parsed = Legibility::Parse(c.Dump);
    ASSERT_EQ(parsed.Error, "");
    LegibilityReport report;
    std::string said;
    // The screen is 4 x 4 in every case, so a case with another picture size tests the size rule.
    // The report is added to and not returned, and the summary text is written even when no
    // problem is found.
    Legibility::CheckPicture(pixels, c.Width, c.Height, parsed.Dump, {4, 4}, "shot.png", report, &said);
    std::vector<LegibilityRule> rules;
    for (const LegibilityProblem& problem : report.Problems)
    {
        rules.push_back(problem.Rule);
        // A picture has no nodes, so the problem names the picture's file where a path would
        // stand.
        EXPECT_EQ(problem.Paths, std::vector<std::string>{"shot.png"});
    }
    // The order counts as well, since the rules are compared as lists.
    EXPECT_EQ(rules, c.Rules) << (report.Problems.empty() ? "" : report.Problems[0].Message);
    EXPECT_EQ(said, c.Said);
}

// What a 4 x 4 screen's dump holds: a title, a backdrop only, a portrait on a backdrop.
std::string Title()
{
    // A text of 2 x 1 px, small enough to lie inside the 4 x 4 screen and enough to count as one
    // text.
    return Label("S/Title", 0, 0, 2, 1);
}
constexpr const char* kBackdropOf4 = R"({"path":"S/Backdrop","kind":"image","rect":[0,0,4,4],"color":[16,22,35,255]})";

// With 2 of 16 pixels in another colour the backdrop covers 14 / 16 = 87.5%, written as 88%, and
// the picture counts as flat. A flat picture is a problem only when the dump has nothing on it:
// one text or one portrait is enough to excuse it, while a backdrop is not. With 8 other pixels
// the share is 50%, so even an empty dump passes. One magenta pixel is already a problem: 1 / 16 =
// 6.25%, leaving 13 / 16 = 81% for the backdrop.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureChecks,
    testing::Values(
        PictureCase{"APlainScreenWithTexts",
                    4,
                    4,
                    0,
                    2,
                    Title(),
                    {},
                    "#101623FF covers 88%, plain with 1 text and 0 graphics on it"},
        PictureCase{"AFlatScreenWithNothingButABackdrop",
                    4,
                    4,
                    0,
                    2,
                    kBackdropOf4,
                    {LegibilityRule::Picture},
                    "#101623FF covers 88%"},
        PictureCase{"AFlatScreenWithAPortraitAndNoText",
                    4,
                    4,
                    0,
                    2,
                    std::string(kBackdropOf4) + "\n" + Box("S/Portrait", 1, 1, 2, 2),
                    {},
                    "#101623FF covers 88%, plain with 0 texts and 1 graphic on it"},
        PictureCase{"AFlatScreenWithNothingDrawn", 4, 4, 0, 0, "", {LegibilityRule::Picture}, "#101623FF covers 100%"},
        PictureCase{"AScreenOfManyColours", 4, 4, 0, 8, "", {}, "#101623FF covers 50%"},
        PictureCase{"OnePixelOfTheMissingColour",
                    4,
                    4,
                    1,
                    2,
                    Title(),
                    {LegibilityRule::MissingImage},
                    "#101623FF covers 81%, the missing-image colour 6.25%, plain with 1 text and 0 graphics on it"},
        PictureCase{"NotTheScreensSize", 4, 2, 0, 4, Title(), {LegibilityRule::Picture}, "#101623FF covers 50%"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Legibility, ThePictureProblemsSayTheShareAndTheSize)
{
    // Five of the eight pixels keep the backdrop's colour, or 62.5%. That is under two thirds, so
    // the picture is not flat and an empty dump adds no third problem.
    std::vector<Color32> pixels(8, Color32{16, 22, 35, 255});
    pixels[0] = Legibility::kMissingImageColour;
    pixels[1] = {200, 200, 200, 255};
    pixels[2] = {200, 200, 200, 255};
    LegibilityReport report;
    Legibility::CheckPicture(pixels, 4, 2, UiDump{}, {4, 4}, "shot.png", report);
    // A wrong size does not end the check: the pixels are still searched, and 1 of 8 gives the
    // 12.50% in the second message.
    ASSERT_EQ(report.Problems.size(), 2u);
    EXPECT_EQ(report.Problems[0].Message, "picture: shot.png is 4x2, not the screen's 4x4");
    EXPECT_EQ(report.Problems[1].Message,
              "missing image: shot.png: 1 pixels (12.50% of the picture) in the missing-image colour #FF00FFFF");
    // The summary counts the problems by rule, so the wrong size appears under pictures and the
    // magenta pixel under missing images. The 0 passed in is the number of graphics it names
    // first.
    EXPECT_EQ(Legibility::Summary(report, 0), "0 graphics, 2 problems (overlaps 0, off-screen 0, cut texts 0, contrast "
                                              "0, small buttons 0, keys 0, missing images 1, clear pictures 0, broken "
                                              "words 0, pictures "
                                              "1), 0 exempted");
}

TEST(Legibility, TheNewRulesSayWhatTheyFound)
{
    // Each line breaks one rule. The boxes are placed so that no two texts overlap and nothing
    // opaque hides an earlier line, which would silence its problem.
    const ParsedUiDump parsed = Legibility::Parse(Shown("S/Name", "Vault.Credits.Name") + "\n" +
                                                  Box("S/Icon", 100, 400, 200, 200, R"(,"missing":true)") + "\n" +
                                                  Wrapped("S/Qty", {{"Consuma", 210}, {"bles", 120}}, 400) + "\n" +
                                                  Icon("S/Row/Icon", "0", R"(,"sprite":"UI_Icon_VaultItem_Medkit")"));
    ASSERT_EQ(parsed.Error, "");
    const LegibilityReport report = Legibility::Check(parsed.Dump, {1080, 2340});
    std::vector<std::string> messages;
    for (const LegibilityProblem& problem : report.Problems)
        messages.push_back(problem.Message);
    // Whole messages are compared. The broken word is put together again from its two lines, and
    // its width is the sum of the parts, 210 + 120 = 330 px, which fits the line of 400.
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "text key: S/Name: shows a text-table key: \"Vault.Credits.Name\" looks like a key (dotted "
                  "identifiers)",
                  "missing image: S/Icon: [100, 400, 200, 200] is drawn from a missing sprite",
                  "broken word: S/Qty: \"Consumables\" is broken in two, \"Consuma\" / \"bles\" (lines 1 and 2), "
                  "though the word (about 330 px) fits the 400 px line",
                  "clear picture: S/Row/Icon: [136, 460, 144, 144] draws its picture \"UI_Icon_VaultItem_Medkit\" at "
                  "alpha 0 while nothing fades it"}));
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
    // Nine pixels make two thirds exactly six, so 6 and 7 sit on the two sides of the limit. An
    // empty picture has share 0 and is not flat, so there must be no division by zero.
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
        // The buttons go into the middle of the backdrop, 3 pixels before and 4 after for a count
        // of 7, so the most common colour is not one unbroken run and has to be counted over the
        // whole picture.
        pixels.insert(pixels.begin() + (each.Back / 2), static_cast<std::size_t>(each.Button), button);
        const auto most = Legibility::MostCommonColour(pixels);
        EXPECT_DOUBLE_EQ(most.Share, each.Share) << each.Back << " " << each.Button;
        // The comparison is strict: exactly two thirds is still allowed.
        EXPECT_EQ(most.Share > Legibility::kMaxFlatShare, each.Flat) << each.Back << " " << each.Button;
        if (!pixels.empty())
        {
            // With no pixels there is no colour to name, so it is checked only when there are
            // some. No other row has equal counts, so the test says nothing about which colour
            // wins a tie.
            EXPECT_EQ(most.Colour, each.Back >= each.Button ? back : button);
        }
    }
}

} // namespace
} // namespace Ruvadi::Engine
