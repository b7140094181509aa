/*
 * Checks how Format fills numbered placeholders, how ToText renders single arguments and how
 * ExceptionText describes a held exception. Placeholders that are malformed or point past the
 * arguments stay in the output as written, so a bad format string gives odd text instead of an
 * error.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Ruvadi::Core
{
namespace
{

enum class Colour
{
    Red = 3,
};

struct FormatCase
{
    const char* Name;
    const char* Format;
    const char* Expected;
};

class CompositeFormat : public testing::TestWithParam<FormatCase>
{
};

TEST_P(CompositeFormat, FillsPlaceholdersAndKeepsMalformedOnes)
{
    EXPECT_EQ(Format(GetParam().Format, "a", 42), GetParam().Expected);
}

// The arguments are a and 42. In {{{0}}} the outer doubled braces stand for single ones, which
// leaves {a}; in {1,5:x} the width and the format are accepted but dropped, giving plain 42.
INSTANTIATE_TEST_SUITE_P(Cases, CompositeFormat,
                         testing::Values(FormatCase{"InOrder", "{0}-{1}", "a-42"},
                                         FormatCase{"Reordered", "{1}{0}{1}", "42a42"},
                                         FormatCase{"EscapedBraces", "{{{0}}}", "{a}"},
                                         FormatCase{"AlignmentIgnored", "{1,5:x}", "42"},
                                         FormatCase{"IndexOutOfRange", "{2}!", "{2}!"},
                                         FormatCase{"NotANumber", "{x}", "{x}"}, FormatCase{"Unclosed", "ab{0", "ab{0"},
                                         FormatCase{"LoneClose", "a}b", "a}b"}, FormatCase{"Empty", "{}", "{}"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ToText, GivesReadableTextForEachKindOfArgument)
{
    EXPECT_EQ(ToText(true), "True");
    // The text is the short form, not the digits of the float widened to double.
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(-7), "-7");
    // Enums print their number, not the member name.
    EXPECT_EQ(ToText(Colour::Red), "3");
    EXPECT_EQ(ToText(std::string_view("x")), "x");
    EXPECT_EQ(ToText(std::runtime_error("disk full")), "std::runtime_error: disk full");
}

TEST(ExceptionText, NamesTheDynamicTypeAndTheMessage)
{
    const std::exception_ptr error = std::make_exception_ptr(std::out_of_range("slot 4"));
    EXPECT_EQ(ExceptionText(error), "std::out_of_range: slot 4");
    // An int is not derived from std::exception, so there is no message to take.
    EXPECT_EQ(ExceptionText(std::make_exception_ptr(17)), "unknown exception");
}

} // namespace
} // namespace Ruvadi::Core
