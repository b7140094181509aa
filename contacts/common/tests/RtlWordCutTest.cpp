/*
 * Checks how right-to-left text is split into words and how its last words are kept when it is too
 * long. A line counter of eight code points a line takes the place of real text layout, so each
 * cut can be worked out by hand.
 */
#include "contacts/common/RtlWordCut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

const std::string kAli = "\xD8\xB9\xD9\x84\xD9\x8A";  // an Arabic word
const std::string kOmar = "\xD8\xB9\xD9\x85\xD8\xB1"; // another

struct WordsCase
{
    const char* Name;
    std::string Text;
    std::vector<std::string> Words;
};

class RtlWords : public testing::TestWithParam<WordsCase>
{
};

TEST_P(RtlWords, JoinEveryRunOfLeftToRightWords)
{
    EXPECT_EQ(RtlWordCut::Words(GetParam().Text), GetParam().Words);
}

// With two spaces the split yields an empty word before "x". It joins the left-to-right run, which
// becomes " x". An empty text gives one empty word, not an empty list.
INSTANTIATE_TEST_SUITE_P(Texts, RtlWords,
                         testing::Values(WordsCase{"AllRightToLeft", kAli + " " + kOmar, {kAli, kOmar}},
                                         WordsCase{
                                             "ARunBetween", kAli + " New York " + kOmar, {kAli, "New York", kOmar}},
                                         WordsCase{"ARunAtTheEnd", kOmar + " 12 km", {kOmar, "12 km"}},
                                         WordsCase{"DoubleSpaceKeepsAnEmptyWordInTheRun", kAli + "  x", {kAli, " x"}},
                                         WordsCase{"Empty", "", {""}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RtlWordCut, KeepsTheLastWordsThatFitAfterTheSuffix)
{
    // A line holds 8 code points here (each Arabic letter is one, of two UTF-8 bytes).
    const auto lines = [](const std::string& candidate)
    {
        std::size_t points = 0;
        for (const char byte : candidate)
            points += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
        // Rounds up to whole lines: 8 points make one line, 9 make two.
        return (points + 7) / 8;
    };
    const std::string text = kAli + " " + kOmar + " " + kAli + " " + kOmar;
    // The suffix and one word take 2 + 3 = 5 points. A second word with its space makes 9, which
    // is over one line.
    EXPECT_EQ(RtlWordCut::KeepLastWordsThatFit(text, "..", 1, lines), std::string("..") + kOmar);
    // Three words take 13 points and fit two lines; all four would take 17, a third line.
    EXPECT_EQ(RtlWordCut::KeepLastWordsThatFit(text, "..", 2, lines),
              std::string("..") + kOmar + " " + kAli + " " + kOmar);
    // The whole text fits here, and the suffix is still put in front.
    EXPECT_EQ(RtlWordCut::KeepLastWordsThatFit(kAli + " " + kOmar, "..", 2, lines),
              std::string("..") + kAli + " " + kOmar);
    // The text is a single run, so it is kept or dropped whole. With the suffix it takes 21
    // points, and just the suffix remains.
    EXPECT_EQ(RtlWordCut::KeepLastWordsThatFit("left to right words", "..", 1, lines), "..");
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Internal
