/*
 * Exercises the value-or-error type through a small port parser whose failures carry different
 * codes, then checks the void form directly. The parser returns either a plain int, which converts
 * to a success, or a Fail with a code and message.
 */
#include "core/Result.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

namespace Ruvadi::Core
{
namespace
{

Result<int> ParsePort(std::string_view text)
{
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checked before the conversion result, since from_chars also reports an error for empty text
    // and the caller would then get InvalidInput instead of Truncated.
    if (text.empty())
        return Result<int>::Fail(ErrorCode::Truncated, "empty port");
    // Three separate failures meet here: "80x" converts to 80 but stops before the x, "70000" fits
    // an int but exceeds 65535, and a number too big for int sets ec.
    if (ec != std::errc{} || ptr != text.data() + text.size() || value <= 0 || value > 65535)
        return Result<int>::Fail(ErrorCode::InvalidInput, "bad port '" + std::string(text) + "'");
    return value;
}

// Value is compared only when Ok is true, and Code only when it is false.
struct PortCase
{
    const char* Name;
    const char* Text;
    bool Ok;
    int Value;
    ErrorCode Code;
};

class ResultOfParse : public testing::TestWithParam<PortCase>
{
};

TEST_P(ResultOfParse, CarriesValueOrReason)
{
    const auto result = ParsePort(GetParam().Text);
    // Has to be an ASSERT: going on after a mismatch would read a value or an error that the
    // result does not hold.
    ASSERT_EQ(result.HasValue(), GetParam().Ok);
    if (GetParam().Ok)
        EXPECT_EQ(*result, GetParam().Value);
    else
    {
        EXPECT_EQ(result.Error().Code, GetParam().Code);
        EXPECT_FALSE(result.Error().Message.empty());
        EXPECT_EQ(result.ValueOr(-1), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultOfParse,
                         testing::Values(PortCase{"Valid", "8080", true, 8080, {}},
                                         PortCase{"Empty", "", false, 0, ErrorCode::Truncated},
                                         PortCase{"Trailing", "80x", false, 0, ErrorCode::InvalidInput},
                                         PortCase{"TooLarge", "70000", false, 0, ErrorCode::InvalidInput}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ResultOfVoid, IsSuccessOrError)
{
    const auto ok = Result<void>::Ok();
    const auto failed = Result<void>::Fail(ErrorCode::Timeout, "waited 3000 ms");
    EXPECT_TRUE(ok);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error().Code, ErrorCode::Timeout);
    // Without a default constructor, a Result<int> has to be built from a value or an error.
    EXPECT_FALSE(std::is_default_constructible_v<Result<int>>);
}

} // namespace
} // namespace Ruvadi::Core
