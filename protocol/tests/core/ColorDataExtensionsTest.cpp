/*
 * Checks how ConvertToColor maps ColorData to ColorRgba: a table of named colours runs through one
 * parameterised test, and two plain tests cover the zero value and numbers without a mapping.
 */
#include "protocol/core/ColorDataExtensions.h"

#include "protocol/core/Common.msg.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protos::Common
{
namespace
{

struct ColorCase
{
    // Becomes the test name's suffix through the lambda below, so it must be unique and hold only
    // letters, digits and underscores.
    const char* Name;
    ColorData Color;
    ColorRgba Expected;
};

class NamedColor : public testing::TestWithParam<ColorCase>
{
};

TEST_P(NamedColor, ConvertsToItsRgba)
{
    const auto color = ConvertToColor(GetParam().Color);
    // Ends the test on failure, so the next line never dereferences a result that holds no value.
    ASSERT_TRUE(color.HasValue());
    EXPECT_EQ(*color, GetParam().Expected);
}

// Yellow's green and blue are 235 and 4 out of 255, about 0.92 and 0.016, not 1 and 0.
INSTANTIATE_TEST_SUITE_P(Cases, NamedColor,
                         testing::Values(ColorCase{"White", ColorData::White, {1, 1, 1, 1}},
                                         ColorCase{"ClearIsTransparent", ColorData::Clear, {0, 0, 0, 0}},
                                         ColorCase{"Gray", ColorData::Gray, {0.5F, 0.5F, 0.5F, 1}},
                                         ColorCase{"GreyIsGray", ColorData::Grey, {0.5F, 0.5F, 0.5F, 1}},
                                         ColorCase{"Magenta", ColorData::Magenta, {1, 0, 1, 1}},
                                         ColorCase{"Black", ColorData::Black, {0, 0, 0, 1}},
                                         ColorCase{"YellowIsNotPure",
                                                   ColorData::Yellow,
                                                   {1, static_cast<float>(235.0 / 255.0),
                                                    static_cast<float>(4.0 / 255.0), 1}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ConvertToColor, UnsetColorOfAFadingSpriteIsWhite)
{
    // ColorData{} is the enum's zero value, which is what a field that was never set holds.
    EXPECT_EQ(*ConvertToColor(ColorData{}), (ColorRgba{1, 1, 1, 1}));
}

TEST(ConvertToColor, FailsForNumbersOutsideTheNamedColours)
{
    // The last entry is the smallest 32-bit int; written as -2147483648 it would have a wider type
    // than the others, and the list's element type could not be deduced.
    for (const int number : {11, -1, 1000, -2147483647 - 1})
    {
        // Adds the number to a failure's output, since all four share one test body.
        SCOPED_TRACE(number);
        const auto color = ConvertToColor(static_cast<ColorData>(number));
        ASSERT_FALSE(color.HasValue());
        EXPECT_EQ(color.Message(), "Invalid color mapping");
    }
}

} // namespace
} // namespace Ruvadi::Protos::Common
