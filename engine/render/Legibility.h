#pragma once
// The legibility check of a screen from its dump (UiDump): no two visible texts' glyphs overlap (a text whose
// glyphs an opaque image drawn after it covers whole is not visible, and a modal's veil over the whole screen puts
// the texts before it behind the modal once it has faded in; while it fades in, a text before it that still shows
// through is held against the texts drawn over it), every visible graphic lies inside the screen, no text is cut at
// its rectangle without an ellipsis, every text stands out from what lies under it (a contrast ratio of at least
// 4.5:1, 3:1 from 24 px, by the relative luminance of the web content accessibility guidelines), every tap control's
// target is at least a 48 dp touch target high (132 px at 1080 px wide, in proportion to the width), no text shows a
// text-table key (dotted identifiers, snake_case, or a key or table name of the loaded tables), no image is drawn
// from a missing sprite, no image that is no tap target draws its sprite at alpha 0 while nothing fades it (its
// picture is lost), and no line breaks inside a word that would fit on a line. With the screenshot, the picture
// is of the screen's size, has no pixel of the missing-image colour, and is not flat with no text on it. A problem
// names the offending nodes; a row of the exceptions table (a node path pattern, the rule, the reason) lets a node
// off one rule. Any thread.
//
//     auto dump = Legibility::Parse(text);                   // dump.Error says what is wrong with the input
//     auto report = Legibility::Check(dump.Dump, {1080, 2340});
//     Legibility::CheckPicture(pixels, width, height, dump.Dump, {1080, 2340}, report, &said);

#include "engine/render/TextTableKeys.h"
#include "engine/render/UiDump.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

enum class LegibilityRule
{
    Overlap,      // two texts' glyphs overlap
    OffScreen,    // a graphic reaches outside the screen
    CutText,      // a text was truncated without an ellipsis
    Contrast,     // a text too close to what lies under it
    TouchTarget,  // a tap control's target lower than a touch target
    TextKey,      // a text that is a text-table key, or looks like one
    MissingImage, // an image drawn from a missing sprite, or the missing-image colour in the picture
    ClearPicture, // an image that has a picture to show and draws it fully clear while nothing fades it
    BrokenWord,   // a line broken inside a word that would fit on a line
    Picture,      // the screenshot is not of the screen's size, or is flat with nothing to read on it
};

struct LegibilityException
{
    std::string_view PathPattern; // a node path; '*' stands for any characters ('/' included)
    LegibilityRule Rule = LegibilityRule::Overlap;
    std::string_view Why;
};

struct LegibilityProblem
{
    LegibilityRule Rule = LegibilityRule::Overlap;
    std::vector<std::string> Paths; // the offending nodes
    std::string Message;            // one line: "overlap: A and B: ..."
};

struct LegibilityReport
{
    std::vector<LegibilityProblem> Problems;
    std::size_t Exempted = 0; // problems the exceptions table let off
    [[nodiscard]] bool Passed() const { return Problems.empty(); }
    [[nodiscard]] std::size_t Count(LegibilityRule rule) const;
};

// The colour that covers most of a picture and its share of the pixels (0 for no pixels).
struct PictureColour
{
    Color32 Colour;
    double Share = 0.0;
};

struct ParsedUiDump
{
    UiDump Dump;
    std::string Error; // empty when every line was read
};

struct ScreenSize
{
    int Width = 1080;
    int Height = 2340;
};

class Legibility
{
public:
    // Reads JSON lines as UiDump writes them (blank lines skipped, keys it does not know left alone); the first bad
    // line ("line 3: 'rect' needs four whole numbers") is the error.
    [[nodiscard]] static ParsedUiDump Parse(std::string_view text);

    // The checks, with the project's exceptions table unless another is given; with the text tables, a text that is
    // one of their keys, or starts with a table's name and a dot, is a key too.
    [[nodiscard]] static LegibilityReport Check(const UiDump& dump, ScreenSize screen);
    [[nodiscard]] static LegibilityReport Check(const UiDump& dump, ScreenSize screen,
                                                std::span<const LegibilityException> exceptions,
                                                const TextTableKeys* tables = nullptr);
    // The checks of the screenshot of the dump's frame, added to the report: a picture not of the screen's size; any
    // pixel of the missing-image colour (its share of the picture); nearly flat (one colour over more than two
    // thirds) with no visible text in the dump. What it found goes to said: "#101623FF covers 62%".
    static void CheckPicture(std::span<const Color32> pixels, int width, int height, const UiDump& dump,
                             ScreenSize screen, std::string_view name, LegibilityReport& report,
                             std::string* said = nullptr,
                             std::span<const LegibilityException> exceptions = Exceptions());

    // Why a visible text is or looks like a text-table key, or nothing: "dotted identifiers", "snake_case", or what
    // the tables say.
    [[nodiscard]] static std::optional<std::string> KeyLike(std::string_view text, const TextTableKeys* tables);
    // The colour the engine draws a missing sprite in.
    static constexpr Color32 kMissingImageColour{255, 0, 255, 255};
    // A text drawn before others still shows through what was drawn over it while its contrast against its own
    // background, both seen through the same layers, is at least this.
    static constexpr double kShowsThroughContrast = 1.2;
    // Where a fixed colour or size of a screen's own design must hold against a rule.
    [[nodiscard]] static std::span<const LegibilityException> Exceptions();

    // A screen's picture is more than a flat colour when its most common colour leaves a third of it to others.
    static constexpr double kMaxFlatShare = 2.0 / 3.0;
    [[nodiscard]] static PictureColour MostCommonColour(std::span<const Color32> pixels);

    // "N graphics, M problems (overlaps a, off-screen b, cut texts c, contrast d, small buttons e, keys k, missing
    // images i, clear pictures q, broken words w, pictures p), E exempted".
    [[nodiscard]] static std::string Summary(const LegibilityReport& report, std::size_t graphics);
    [[nodiscard]] static double RelativeLuminance(Color32 colour);
    [[nodiscard]] static double ContrastRatio(Color32 a, Color32 b);
    // The lowest ratio a text of that pixel size may have.
    [[nodiscard]] static double MinimumContrast(float fontSize);
    // The lowest height of a tap control's target on a screen of that width.
    [[nodiscard]] static int MinimumTouchTarget(int screenWidth);
    [[nodiscard]] static bool PathMatches(std::string_view pattern, std::string_view path);
    [[nodiscard]] static std::string_view RuleName(LegibilityRule rule);
};

} // namespace Ruvadi::Engine
