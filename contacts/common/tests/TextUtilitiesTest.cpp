#include "contacts/common/CultureCollator.h"
#include "contacts/common/RtlExt.h"
#include "contacts/common/StringExt.h"
#include "contacts/common/TextElements.h"
#include "contacts/common/Utf16.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

struct FilterCase
{
    const char* Name;
    std::string Input;
    std::string Expected;
};

class EmojiFilter : public testing::TestWithParam<FilterCase>
{
};

TEST_P(EmojiFilter, KeepsOnlyTheUnitsThatAreNoEmoji)
{
    EXPECT_EQ(StringExt::FilterOutEmojis(std::string_view(GetParam().Input)), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EmojiFilter,
    testing::Values(
        // man, joiner, woman, joiner, girl: every part goes (the surrogates and the units after the joiners).
        FilterCase{"FamilyOfJoinedEmoji", "A\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7Z",
                   "AZ"},
        FilterCase{"PrecomposedLetterStays", "Ren\xC3\xA9", "Ren\xC3\xA9"},
        // heart U+2764 with variation selector-16: the selector goes, the heart (inside the BMP) stays.
        FilterCase{"VariationSelectorGoes", "\xE2\x9D\xA4\xEF\xB8\x8F", "\xE2\x9D\xA4"},
        FilterCase{"UnitAfterAJoinerGoes",
                   "a\xE2\x80\x8D"
                   "bc",
                   "ac"},
        FilterCase{"ArabicStays", "\xD8\xB9\xD9\x84\xD9\x8A", "\xD8\xB9\xD9\x84\xD9\x8A"}, FilterCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(EmojiFilterOfNone, GivesNone)
{
    EXPECT_FALSE(StringExt::FilterOutEmojis(std::optional<std::string>()).has_value());
    EXPECT_EQ(StringExt::FilterOutEmojis(std::optional<std::string>("x\xF0\x9F\x98\x80")), "x");
}

struct LimitCase
{
    const char* Name;
    std::string Input;
    std::size_t MaxUnits;
    std::string Expected;
};

class EmojiFilterWithinALimit : public testing::TestWithParam<LimitCase>
{
};

TEST_P(EmojiFilterWithinALimit, KeepsTheLongestEmojiFreeStartThatFits)
{
    const std::string cleaned = StringExt::FilterOutEmojis(GetParam().Input, GetParam().MaxUnits);
    EXPECT_EQ(cleaned, GetParam().Expected);
    EXPECT_LE(Utf16::Length(cleaned), GetParam().MaxUnits);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EmojiFilterWithinALimit,
    testing::Values(LimitCase{"SixtyLettersKeepFifty", std::string(60, 'a'), 50, std::string(50, 'a')},
                    LimitCase{"OnlyEmojiLeavesNothing", "\xF0\x9F\x98\x80\xF0\x9F\x8E\x89", 50, ""},
                    // emoji between the letters take no room: the limit counts what is kept.
                    LimitCase{"EmojiTakeNoRoom",
                              "ab\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                              "cd",
                              3, "abc"},
                    // U+00E9 is two UTF-8 bytes and one UTF-16 unit: never half of it.
                    LimitCase{"AccentedLettersAreOneUnitEach", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
                    LimitCase{"ZeroKeepsNothing", "abc", 0, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Utf16Units, RoundTripAndCountSurrogatePairs)
{
    const std::string text = "a\xF0\x9F\x98\x80\xC3\xA9";
    EXPECT_EQ(Utf16::Length(text), 4U);
    EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8(text)), text);
    // A lone surrogate reads as the replacement character.
    EXPECT_EQ(Utf16::ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

struct RtlCase
{
    const char* Name;
    std::string Text;
    bool Rtl;
};

class RightToLeft : public testing::TestWithParam<RtlCase>
{
};

TEST_P(RightToLeft, FindsHebrewArabicAndPresentationForms)
{
    EXPECT_EQ(RtlExt::IsRtl(GetParam().Text), GetParam().Rtl);
    EXPECT_EQ(RtlExt::IsRtl(Utf16::FromUtf8(GetParam().Text)), GetParam().Rtl);
}

INSTANTIATE_TEST_SUITE_P(Texts, RightToLeft,
                         testing::Values(RtlCase{"Latin", "Hello", false}, RtlCase{"Hebrew", "\xD7\xA9\xD7\x9C", true},
                                         RtlCase{"Arabic", "abc \xD8\xB9", true},
                                         RtlCase{"PresentationFormB", "\xEF\xBB\xB3", true},
                                         RtlCase{"PresentationFormA", "\xEF\xAD\x90", true},
                                         RtlCase{"Thai", "\xE0\xB8\x81", false}, RtlCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RtlFix, ShapesArabicIntoPresentationFormsInDisplayOrder)
{
    // "سلام" (seen, lam, alef, meem): initial seen, medial lam, final alef, isolated meem; displayed right to left,
    // so the string comes out reversed: meem first, initial seen last.
    std::string text = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
    RtlExt::RtlFix(text);
    const std::u16string units = Utf16::FromUtf8(text);
    ASSERT_FALSE(units.empty());
    EXPECT_EQ(units.back(), u'\uFEB3'); // seen, initial form
    EXPECT_TRUE(std::all_of(units.begin(), units.end(), [](char16_t u) { return u >= 0xFE70; }));
}

TEST(RtlFix, KeepsLinesAndLeavesLatinLinesAsTheyAre)
{
    std::string text = "first line\n\xD8\xB9\xD9\x84\xD9\x8A\nlast";
    RtlExt::RtlFix(text);
    const auto firstBreak = text.find('\n');
    const auto secondBreak = text.rfind('\n');
    ASSERT_NE(firstBreak, secondBreak);
    EXPECT_EQ(text.substr(0, firstBreak), "first line");
    EXPECT_EQ(text.substr(secondBreak + 1), "last");
}

TEST(RtlFix, WritesTheFinalYehAsAlefMaksuraAndDropsVowelMarks)
{
    // "علي" with a fatha on the ain: ain lam yeh. The yeh ends the word (final form U+FEF2), which becomes the
    // alef maksura's final form U+FEF0; the fatha is not shown.
    std::string text = "\xD8\xB9\xD9\x8E\xD9\x84\xD9\x8A";
    RtlExt::RtlFix(text);
    const std::u16string units = Utf16::FromUtf8(text);
    ASSERT_EQ(units.size(), 3U);
    EXPECT_EQ(units.front(), u'\uFEF0');
    EXPECT_EQ(units.find(u'\u064E'), std::u16string::npos);
    // The Farsi yeh is read as the Arabic one, so it ends the same way.
    std::string farsi = "\xD8\xB9\xD9\x84\xDB\x8C";
    RtlExt::RtlFix(farsi);
    EXPECT_EQ(Utf16::FromUtf8(farsi).front(), u'\uFEF0');
}

struct ShapeCase
{
    const char* Name;
    std::string Text;
    std::u16string Shown; // in display order, left to right
};

class RtlFixLines : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(RtlFixLines, ShapeByTheJoiningRulesAndReadRightToLeft)
{
    std::string text = GetParam().Text;
    RtlExt::RtlFix(text);
    EXPECT_EQ(Utf16::FromUtf8(text), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RtlFixLines,
    testing::Values(
        // Lam and alef make one letter; the lam's place keeps a zero width no-break space.
        ShapeCase{"LamAlefIsolated", "\xD9\x84\xD8\xA7", u"\uFEFB\uFEFF"},
        ShapeCase{"LamAlefAfterBeh", "\xD8\xA8\xD9\x84\xD8\xA7", u"\uFEFC\uFEFF\uFE91"},
        // Numbers and Latin keep their own order inside the right-to-left line; brackets show mirrored.
        ShapeCase{"Digits", "\xD8\xA8 12", u"12 \uFE8F"}, ShapeCase{"Latin", "\xD8\xA8 abc", u"abc \uFE8F"},
        ShapeCase{"Brackets", "(\xD8\xA8)", u"(\uFE8F)"},
        // Unicode's joining types decide: alef maksura joins both sides; noon ghunna too, though it has no initial
        // form, so it stays as it is while the beh after it takes its final form.
        ShapeCase{"AlefMaksuraInitial", "\xD9\x89\xD8\xA8", u"\uFE90\uFBE8"},
        ShapeCase{"NoonGhunnaJoins", "\xDA\xBA\xD8\xA8", u"\uFE90\u06BA"},
        // A zero width joiner joins; an embedding splits the line into levels, and letters join within one only.
        ShapeCase{"ZeroWidthJoiner", "\xD8\xA8\xE2\x80\x8D", u"\u200D\uFE91"},
        ShapeCase{"EmbeddingSplitsTheJoin", "\xD8\xA8\xE2\x80\xAB\xD8\xA8", u"\uFE8F\u202B\uFE8F"},
        // A mark between two letters leaves them joined, and stays after its letter once the line is reversed.
        ShapeCase{"MarkBetweenLetters", "\xD8\xA8\xD8\x95\xD8\xA8", u"\uFE90\uFE91\u0615"},
        ShapeCase{"HebrewPointAfterItsLetter", "\xD7\xA9\xD6\xB8\xD7\x9C", u"\u05DC\u05E9\u05B8"},
        // White space at the end of the line goes to the paragraph's start, the left.
        ShapeCase{"TrailingSpace", "\xD8\xA8 ", u" \uFE8F"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Graphemes, CountWhatAPlayerSeesAsOneLetter)
{
    // e with a combining acute, a flag (two regional indicators), a joined family, then "x".
    const std::string text = "e\xCC\x81\xF0\x9F\x87\xB9\xF0\x9F\x87\xAD"
                             "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7x";
    const auto elements = TextElements::Split(text);
    ASSERT_EQ(elements.size(), 4U);
    EXPECT_EQ(elements[0], "e\xCC\x81");
    EXPECT_EQ(elements[3], "x");
    EXPECT_TRUE(TextElements::Split("").empty());
}

TEST(Collation, RootOrderIsTheSameWhateverTheCulture)
{
    const std::vector<std::string> emails = {"zed@example.com", "Anna@example.com", "bob@example.com"};
    EXPECT_EQ(CultureCollator::Root().Least(emails), "Anna@example.com");
    // Swedish orders "ä" after "z"; the root collation keeps it with "a", whatever the device's culture.
    const std::vector<std::string> names = {"zoe", "\xC3\xA4rt"};
    EXPECT_EQ(CultureCollator::ForCulture(CultureInfo::FromName("sv-SE")).Least(names), "zoe");
    EXPECT_EQ(CultureCollator::Root().Least(names), "\xC3\xA4rt");
    EXPECT_EQ(CultureCollator::Root().Least(std::vector<std::string>{}), "");
}

TEST(Collation, SortKeysOrderAsTheTextsCompare)
{
    const auto collator = CultureCollator::ForCulture(CultureInfo::FromName("en-US"));
    const std::vector<std::string> texts = {"apple", "Apple", "banana", "\xC3\xA9\x63lair", "eclair", "Zebra", ""};
    for (const auto& a : texts)
        for (const auto& b : texts)
        {
            const int compared = collator.Compare(a, b);
            const auto keyA = collator.SortKey(a);
            const auto keyB = collator.SortKey(b);
            EXPECT_EQ(compared < 0, keyA < keyB) << a << " / " << b;
            EXPECT_EQ(compared == 0, keyA == keyB) << a << " / " << b;
        }
    EXPECT_LT(collator.Compare("apple", "Banana"), 0);
}

struct CutCase
{
    const char* Name;
    std::string Text;
    std::size_t MaxUnits;
    std::string Expected;
};

class Utf16Cut : public testing::TestWithParam<CutCase>
{
};

TEST_P(Utf16Cut, NeverEndsInsideASurrogatePair)
{
    const auto& c = GetParam();
    EXPECT_EQ(Utf16::Cut(c.Text, c.MaxUnits), c.Expected);
    const std::u16string units = Utf16::FromUtf8(c.Text);
    EXPECT_EQ(Utf16::ToUtf8(Utf16::Cut(std::u16string_view(units), c.MaxUnits)), c.Expected);
    EXPECT_LE(Utf16::Length(c.Expected), c.MaxUnits);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf16Cut,
    testing::Values(CutCase{"ShorterThanTheLimit", "Anna", 50, "Anna"},
                    CutCase{"AsciiAtTheLimit", "Annabelle", 4, "Anna"},
                    // "A" then U+1F600 (two units): a limit of 2 would split the pair, so only "A" stays.
                    CutCase{"EmojiAcrossTheLimit", "A\U0001F600B", 2, "A"},
                    CutCase{"EmojiInsideTheLimit", "A\U0001F600B", 3, "A\U0001F600"},
                    CutCase{"ThaiCountsOneUnitEach", "\u0E44\u0E17\u0E22", 2, "\u0E44\u0E17"},
                    CutCase{"NothingFitsInZero", "\U0001F600", 0, ""},
                    CutCase{"MalformedUtf8ReadsAsReplacement", "a\xC3", 5, "a\uFFFD"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Internal
