#include "contacts/common/RtlExt.h"

#include "engine/ui/Utf.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <unicode/normalizer2.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <utility>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

constexpr char32_t kFarsiYeh = 0x06CC;
constexpr char32_t kArabicYeh = 0x064A;
constexpr char32_t kAlefMaksura = 0x0649;
constexpr char32_t kYehFinal = 0xFEF2;
constexpr char32_t kAlefMaksuraFinal = 0xFEF0;
// Where a lam and an alef become one ligature, the lam's place keeps this (ZERO WIDTH NO-BREAK SPACE), so the line
// keeps its length.
constexpr char32_t kLigatureFiller = 0xFEFF;

// Every line is laid out with a right-to-left base direction.
constexpr UBiDiLevel kParagraphLevel = 1;

constexpr bool IsRtlUnit(char32_t unit)
{
    return (unit >= 0x0590 && unit <= 0x06FF) || (unit >= 0xFB50 && unit <= 0xFDFF) ||
           (unit >= 0xFE70 && unit <= 0xFEFF);
}

// The vowel marks (tashkeel) that the shaped text does not show.
constexpr bool IsTashkeel(char32_t c)
{
    return (c >= 0x064B && c <= 0x065F) || c == 0x0670;
}

constexpr bool IsOdd(UBiDiLevel level)
{
    return (level & 1) != 0;
}

// The characters that the bidi algorithm removes before it resolves levels (rule X9): boundary neutrals and the
// embedding and override controls.
bool IsRemovedByX9(char32_t c)
{
    switch (u_charDirection(static_cast<UChar32>(c)))
    {
    case U_BOUNDARY_NEUTRAL:
    case U_LEFT_TO_RIGHT_EMBEDDING:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_LEFT_TO_RIGHT_OVERRIDE:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_POP_DIRECTIONAL_FORMAT:
        return true;
    default:
        return false;
    }
}

// The characters that rule L1 sets back to the paragraph's level where they end the line or come before a segment
// or paragraph separator: white space, isolate controls and what rule X9 removed.
bool EndsALineQuietly(char32_t c)
{
    switch (u_charDirection(static_cast<UChar32>(c)))
    {
    case U_WHITE_SPACE_NEUTRAL:
    case U_LEFT_TO_RIGHT_ISOLATE:
    case U_RIGHT_TO_LEFT_ISOLATE:
    case U_FIRST_STRONG_ISOLATE:
    case U_POP_DIRECTIONAL_ISOLATE:
        return true;
    default:
        return IsRemovedByX9(c);
    }
}

bool IsSeparator(char32_t c)
{
    const UCharDirection direction = u_charDirection(static_cast<UChar32>(c));
    return direction == U_SEGMENT_SEPARATOR || direction == U_BLOCK_SEPARATOR;
}

// The embedding level of each character of the line, by ICU's bidi algorithm with a right-to-left paragraph; none
// when ICU fails. Rule X9 leaves the levels of the characters it removes open: each takes the level of the
// character before it (the paragraph's at the start), so none splits a run or joins two.
std::optional<std::vector<UBiDiLevel>> EmbeddingLevels(const std::u32string& line)
{
    icu::UnicodeString units;
    for (const char32_t c : line)
        units.append(static_cast<UChar32>(c));
    // ICU does not resolve the levels of a paragraph that holds one direction only, which it lays out the same
    // either way; the joining of letters needs them. An empty left-to-right and an empty right-to-left isolate after
    // the line give it both directions, and change nothing of how it resolves: from outside an isolate reads as one
    // neutral, and neutrals at the paragraph's end resolve alike with or without more of them.
    const std::int32_t lineUnits = units.length();
    units.append(u"\u2066\u2069\u2067\u2069", 4);
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), &ubidi_close);
    if (bidi == nullptr)
        return std::nullopt;
    ubidi_setPara(bidi.get(), units.getBuffer(), units.length(), kParagraphLevel, nullptr, &status);
    const UBiDiLevel* unitLevels = ubidi_getLevels(bidi.get(), &status);
    if (U_FAILURE(status) || unitLevels == nullptr)
        return std::nullopt;
    std::vector<UBiDiLevel> levels(line.size());
    std::int32_t unit = 0;
    for (std::size_t i = 0; i < line.size() && unit < lineUnits; ++i)
    {
        levels[i] = IsRemovedByX9(line[i]) ? (i == 0 ? kParagraphLevel : levels[i - 1]) : unitLevels[unit];
        unit += U16_LENGTH(line[i]);
    }
    // Rule L1 again, for the removed characters just given levels.
    bool quiet = true; // at the end of the line, or before a separator
    for (std::size_t i = line.size(); i-- > 0;)
    {
        if (IsSeparator(line[i]))
        {
            levels[i] = kParagraphLevel;
            quiet = true;
        }
        else if (quiet && EndsALineQuietly(line[i]))
            levels[i] = kParagraphLevel;
        else
            quiet = false;
    }
    return levels;
}

// The sides on which a letter joins, as bits: right (the character before it in a right-to-left run) and left.
constexpr unsigned kJoinsRight = 1;
constexpr unsigned kJoinsLeft = 2;

// How a character joins its neighbours, from Unicode's Joining_Type (ICU's data). Enclosing marks join nothing, and
// the controls that the bidi algorithm removes are passed over as if they were not there.
struct Joining
{
    unsigned Sides = 0;       // the sides it may join
    bool Shapes = false;      // takes the form of how it is joined: dual, right and left joining letters
    bool Transparent = false; // between two letters, joins neither and breaks nothing: marks, format characters
    bool PassedOver = false;  // a control removed by rule X9 that is neither a mark nor a format character
};

Joining JoiningOf(char32_t c)
{
    const auto type = static_cast<UJoiningType>(u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_JOINING_TYPE));
    const auto category = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c)));
    switch (type)
    {
    case U_JT_DUAL_JOINING:
        return {.Sides = kJoinsRight | kJoinsLeft, .Shapes = true};
    case U_JT_RIGHT_JOINING:
        return {.Sides = kJoinsRight, .Shapes = true};
    case U_JT_LEFT_JOINING:
        return {.Sides = kJoinsLeft, .Shapes = true};
    case U_JT_JOIN_CAUSING:
        return {.Sides = kJoinsRight | kJoinsLeft};
    case U_JT_TRANSPARENT:
        if (category == U_ENCLOSING_MARK)
            return {};
        return {.Transparent = true};
    default:
        break;
    }
    if (category != U_UNASSIGNED && category != U_NON_SPACING_MARK && category != U_FORMAT_CHAR && IsRemovedByX9(c))
        return {.PassedOver = true};
    return {};
}

// The sides on which each character of the line is joined, by the cursive joining rules (the Unicode Standard,
// section 9.2, R1 to R7): two neighbours join when each joins toward the other, transparent characters between them
// are skipped, and both are at one embedding level (a character removed by rule X9 matches any). In a left-to-right
// run the sides swap, as the run is read the other way.
std::vector<unsigned> JoinedSides(const std::u32string& line, const std::vector<Joining>& joinings,
                                  const std::vector<UBiDiLevel>& levels)
{
    // The level of a character removed by rule X9; it counts as right to left.
    constexpr int kAnyLevel = -1;
    std::vector<unsigned> sides(line.size());
    for (std::size_t i = 0; i < line.size(); ++i)
        sides[i] = joinings[i].Sides;
    const auto rightToLeft = [](int level)
    {
        return level == kAnyLevel || (level & 1) != 0;
    };
    const auto before = [&](int level)
    {
        return rightToLeft(level) ? kJoinsRight : kJoinsLeft;
    };
    const auto after = [&](int level)
    {
        return rightToLeft(level) ? kJoinsLeft : kJoinsRight;
    };

    std::optional<std::size_t> last; // the last letter looked at, not transparent
    int lastLevel = kAnyLevel;
    bool joinsNext = false; // whether it reaches toward the next letter
    for (std::size_t i = 0; i < line.size(); ++i)
    {
        const Joining& joining = joinings[i];
        if (joining.PassedOver)
            continue;
        const int level = IsRemovedByX9(line[i]) ? kAnyLevel : levels[i];
        bool broken = false;
        if (joinsNext && lastLevel != level && lastLevel != kAnyLevel && level != kAnyLevel)
        {
            broken = true;
            joinsNext = false;
        }
        if (!joining.Transparent)
        {
            if (!joinsNext)
            {
                if (joining.Shapes)
                    sides[i] &= ~before(level);
            }
            else if ((sides[i] & before(level)) == 0)
                broken = true;
        }
        if (broken && last && joinings[*last].Shapes)
            sides[*last] &= ~after(lastLevel);
        if (!joining.Transparent)
        {
            last = i;
            lastLevel = level;
            joinsNext = (sides[i] & after(level)) != 0;
        }
    }
    if (joinsNext && last && joinings[*last].Shapes)
        sides[*last] &= ~after(lastLevel);
    return sides;
}

// The presentation forms of a letter: isolated, final (joined on the right), initial (on the left), medial (both),
// the letter itself where Unicode has no such form.
struct PresentationForms
{
    char32_t Letter = 0;
    std::array<char32_t, 4> Forms{};
};

// ICU's decompositions of the Arabic presentation forms blocks, read once: each form whose compatibility
// decomposition is one letter marked <isolated>, <final>, <initial> or <medial>.
const std::vector<PresentationForms>& FormsTable()
{
    static const std::vector<PresentationForms> table = []
    {
        std::vector<PresentationForms> forms;
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
        if (U_FAILURE(status) || nfkc == nullptr)
            return forms;
        for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}})
        {
            for (char32_t c = first; c <= last; ++c)
            {
                std::size_t shape = 0;
                switch (u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_DECOMPOSITION_TYPE))
                {
                case U_DT_ISOLATED:
                    shape = 0;
                    break;
                case U_DT_FINAL:
                    shape = kJoinsRight;
                    break;
                case U_DT_INITIAL:
                    shape = kJoinsLeft;
                    break;
                case U_DT_MEDIAL:
                    shape = kJoinsRight | kJoinsLeft;
                    break;
                default:
                    continue;
                }
                icu::UnicodeString letter;
                if (!nfkc->getRawDecomposition(static_cast<UChar32>(c), letter) || letter.countChar32() != 1)
                    continue;
                const auto base = static_cast<char32_t>(letter.char32At(0));
                auto at = std::find_if(forms.begin(), forms.end(), [&](const auto& row) { return row.Letter == base; });
                if (at == forms.end())
                    at =
                        forms.insert(forms.end(), PresentationForms{.Letter = base, .Forms = {base, base, base, base}});
                at->Forms[shape] = c;
            }
        }
        std::sort(forms.begin(), forms.end(), [](const auto& a, const auto& b) { return a.Letter < b.Letter; });
        return forms;
    }();
    return table;
}

char32_t FormOf(char32_t letter, unsigned sides)
{
    const auto& table = FormsTable();
    const auto at = std::lower_bound(table.begin(), table.end(), letter,
                                     [](const PresentationForms& row, char32_t c) { return row.Letter < c; });
    return at != table.end() && at->Letter == letter ? at->Forms[sides & (kJoinsRight | kJoinsLeft)] : letter;
}

// The ligatures that Arabic writing requires: a lam joined to an alef after it (both already in their presentation
// forms) becomes one letter, isolated after an initial lam, final after a medial one.
struct LamAlef
{
    char32_t Lam;
    char32_t Alef;
    char32_t Ligature;
};

constexpr LamAlef kLamAlefs[] = {
    {0xFEDF, 0xFE82, 0xFEF5}, {0xFEDF, 0xFE84, 0xFEF7}, {0xFEDF, 0xFE88, 0xFEF9}, {0xFEDF, 0xFE8E, 0xFEFB},
    {0xFEE0, 0xFE82, 0xFEF6}, {0xFEE0, 0xFE84, 0xFEF8}, {0xFEE0, 0xFE88, 0xFEFA}, {0xFEE0, 0xFE8E, 0xFEFC},
};

// Rule L3: in a right-to-left run, the marks after a letter are put before it, so that they follow it again once
// the run is reversed.
void KeepMarksAfterTheirLetters(const std::u32string& line, const std::vector<UBiDiLevel>& levels, std::u32string& text)
{
    const auto isMark = [&](std::size_t i)
    {
        return u_charDirection(static_cast<UChar32>(line[i])) == U_DIR_NON_SPACING_MARK;
    };
    for (std::size_t end = line.size(); end-- > 0;)
    {
        if (!IsOdd(levels[end]) || !isMark(end))
            continue;
        std::size_t start = end;
        while (start > 0 && levels[start - 1] == levels[end] && (isMark(start - 1) || IsRemovedByX9(line[start - 1])))
            --start;
        // The letter the marks belong to, unless they open their run.
        if (start > 0 && levels[start - 1] == levels[end])
            --start;
        std::reverse(text.begin() + static_cast<std::ptrdiff_t>(start),
                     text.begin() + static_cast<std::ptrdiff_t>(end) + 1);
        end = start;
    }
}

// One line in logical order to its shaped letters in display order, for a renderer that lays text out left to
// right. A line without a right-to-left character stays as it is.
std::u32string ShapeLine(std::u32string line)
{
    if (std::none_of(line.begin(), line.end(), IsRtlUnit))
        return line;
    std::erase_if(line, IsTashkeel);
    // ICU counts the units of a text in 32 bits.
    if (line.empty() || line.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2 - 4))
        return line;
    const auto levels = EmbeddingLevels(line);
    if (!levels)
        return line;

    // The letters in their presentation forms, the lam-alef ligatures, and the mirrored glyphs of right-to-left runs
    // ("(" shows as ")").
    std::vector<Joining> joinings(line.size());
    std::transform(line.begin(), line.end(), joinings.begin(), JoiningOf);
    const std::vector<unsigned> sides = JoinedSides(line, joinings, *levels);
    std::u32string text = line;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (joinings[i].Shapes)
            text[i] = FormOf(line[i], sides[i]);
    }
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
    {
        if (!IsOdd((*levels)[i]) || (*levels)[i] != (*levels)[i + 1])
            continue;
        const auto* ligature =
            std::find_if(std::begin(kLamAlefs), std::end(kLamAlefs),
                         [&](const LamAlef& pair) { return pair.Lam == text[i] && pair.Alef == text[i + 1]; });
        if (ligature != std::end(kLamAlefs))
        {
            text[i] = kLigatureFiller;
            text[i + 1] = ligature->Ligature;
        }
    }
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (IsOdd((*levels)[i]))
            text[i] = static_cast<char32_t>(u_charMirror(static_cast<UChar32>(text[i])));
    }

    // Rules L3 and L2: the marks kept after their letters, then each run reversed from the highest level down.
    KeepMarksAfterTheirLetters(line, *levels, text);
    std::vector<std::int32_t> visualToLogical(text.size());
    ubidi_reorderVisual(levels->data(), static_cast<std::int32_t>(levels->size()), visualToLogical.data());
    std::u32string shown(text.size(), U'\0');
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i] = text[static_cast<std::size_t>(visualToLogical[i])];
    return shown;
}

} // namespace

bool RtlExt::IsRtl(std::string_view text)
{
    // Every code unit of these ranges is a code point of the Basic Multilingual Plane, so code points tell the same.
    const std::u32string codePoints = Ruvadi::Engine::DecodeUtf8(text);
    return std::any_of(codePoints.begin(), codePoints.end(), IsRtlUnit);
}

bool RtlExt::IsRtl(std::u16string_view units)
{
    return std::any_of(units.begin(), units.end(), [](char16_t unit) { return IsRtlUnit(unit); });
}

std::string& RtlExt::RtlFix(std::string& builder)
{
    std::u32string text = Ruvadi::Engine::DecodeUtf8(builder);
    std::replace(text.begin(), text.end(), kFarsiYeh, kArabicYeh);
    std::u32string fixed;
    fixed.reserve(text.size());
    std::size_t begin = 0;
    while (true)
    {
        const std::size_t end = text.find(U'\n', begin);
        fixed += ShapeLine(text.substr(begin, end == std::u32string::npos ? std::u32string::npos : end - begin));
        if (end == std::u32string::npos)
            break;
        fixed += U'\n';
        begin = end + 1;
    }
    std::replace(fixed.begin(), fixed.end(), kArabicYeh, kAlefMaksura);
    std::replace(fixed.begin(), fixed.end(), kYehFinal, kAlefMaksuraFinal);
    builder = Ruvadi::Engine::EncodeUtf8(fixed);
    return builder;
}

} // namespace Corvane::Platform::AddressBookImport::Internal
