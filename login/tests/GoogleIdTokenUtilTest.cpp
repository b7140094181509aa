/*
 * Feeds hand-made tokens to GoogleIdTokenUtil and checks the expiry it reads, the line it logs and
 * its verdict on validity. Part and TokenWithPayload build the dotted base64url text, so a row can
 * state its payload as plain JSON. Unreadable tokens yield the minimum date and readable ones
 * yield exp less five minutes, held within the date range. The remaining tests check the validity
 * limit against a fixed clock and the clamping of Unix seconds.
 */
#include "login/providers/GoogleIdTokenUtil.h"

#include "login/auth/CoreUtil.h"
#include "login/device/FakeAuthGoogleSignInApi.h"
#include "login/tests/GuestLoginFakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Corvane::Platform::Auth
{
namespace
{

using DateTime = GoogleIdTokenUtil::DateTime;

// base64url of the text, without padding.
std::string Part(const std::string& text)
{
    // The encoder gives standard base64, so padding and two characters have to change: "a" encodes
    // to "YQ==" and leaves here as "YQ", while '+' becomes '-' and '/' becomes '_'.
    std::string encoded = CoreUtil::Base64Encode(std::vector<std::uint8_t>(text.begin(), text.end()));
    std::erase(encoded, '=');
    for (char& c : encoded)
    {
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    }
    return encoded;
}

std::string TokenWithPayload(const std::string& payload)
{
    // The closing dot leaves an empty third part, so the token has three parts but no signature.
    return Part(R"({"alg":"none"})") + "." + Part(payload) + ".";
}

DateTime At(std::int64_t unixSeconds)
{
    return DateTime(std::chrono::seconds(unixSeconds));
}

struct ExpiryCase
{
    const char* Name;
    std::string Token;
    DateTime Expected;
    const char* Logged; // the error line, or null for a readable token
};

class GoogleIdTokenExpiry : public Testing::GuestLoginFixture, public testing::WithParamInterface<ExpiryCase>
{
};

// A readable token is recognised by its own log line, which is expected once even when the date
// was clamped.
TEST_P(GoogleIdTokenExpiry, ReadsExpLessTheMarginOrTheMinimumDate)
{
    const auto& param = GetParam();
    EXPECT_EQ(GoogleIdTokenUtil::GetExpirationTime(param.Token), param.Expected);
    if (param.Logged != nullptr)
    {
        EXPECT_EQ(Count(param.Logged), 1);
    }
    else
    {
        EXPECT_EQ(Count("Expiration time of input id token was"), 1);
    }
}

// The minimum date doubles as the answer for a token that cannot be read, so such a token counts
// as long expired.
const DateTime kMin = GoogleIdTokenUtil::MinDateTime;
const DateTime kMax = GoogleIdTokenUtil::MaxDateTime;
// Logged for more than a wrong number of parts: a payload that is not base64url, not JSON, not an
// object or not UTF-8 gives the same line.
constexpr const char* kWrongLength = "Unable to parse Google JWT for expiration time - wrong length.";

// The margin is 300 seconds: 1700000600 gives 1700000300, and 1000 gives 700. A value beyond the
// range becomes exactly kMax or kMin, while 253402300799 still fits and gives 253402300499. A
// payload of five characters cannot be decoded, since the one left over after a group of four
// holds only 6 bits. Exp must be a JSON integer, so quoted digits and a fraction are both refused.
// The TooLong token exceeds the limit by the two characters in front.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoogleIdTokenExpiry,
    testing::Values(
        ExpiryCase{"Readable", TokenWithPayload(R"({"exp":1700000600})"), At(1700000300), nullptr},
        ExpiryCase{"OnlyTwoParts", Part(R"({"alg":"none"})") + "." + Part(R"({"exp":1000})"), At(700), nullptr},
        ExpiryCase{"NoDot", "abcdef", kMin, kWrongLength}, ExpiryCase{"Empty", "", kMin, kWrongLength},
        ExpiryCase{"EmptyPayload", "a..", kMin, kWrongLength},
        ExpiryCase{"PayloadNotBase64Url", "a.$$$$.b", kMin, kWrongLength},
        ExpiryCase{"PayloadLengthOneModFour", "a.abcde.b", kMin, kWrongLength},
        ExpiryCase{"PayloadNotJson", TokenWithPayload("not json"), kMin, kWrongLength},
        ExpiryCase{"PayloadNotAnObject", TokenWithPayload("[1,2]"), kMin, kWrongLength},
        ExpiryCase{"PayloadNotUtf8", TokenWithPayload("{\"exp\":1,\"n\":\"\xff\"}"), kMin, kWrongLength},
        ExpiryCase{"NoExp", TokenWithPayload(R"({"iat":1})"), kMin, "JWT Missing expiration time"},
        ExpiryCase{"ExpText", TokenWithPayload(R"({"exp":"1700000000"})"), kMin, "Expiration time was not an integer."},
        ExpiryCase{"ExpFraction", TokenWithPayload(R"({"exp":1700000000.5})"), kMin,
                   "Expiration time was not an integer."},
        ExpiryCase{"ExpHugeSaturatesAtTheFarFuture", TokenWithPayload(R"({"exp":9223372036854775807})"), kMax, nullptr},
        ExpiryCase{"ExpBeyondSigned64Bits", TokenWithPayload(R"({"exp":18446744073709551615})"), kMax, nullptr},
        ExpiryCase{"ExpNegativeHugeSaturatesExpired", TokenWithPayload(R"({"exp":-9223372036854775808})"), kMin,
                   nullptr},
        ExpiryCase{"ExpJustInsideTheRange", TokenWithPayload(R"({"exp":253402300799})"), At(253402300499), nullptr},
        ExpiryCase{"TooLong", "a." + std::string(GoogleIdTokenUtil::kMaxIdTokenLength, 'A'), kMin, kWrongLength}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GoogleIdTokenUtil, TokenIsValidOnlyWhileMoreThanFiveMinutesFromExpiry)
{
    constexpr std::int64_t kNow = 1'700'000'000;
    struct Row
    {
        std::int64_t ExpFromNowSeconds;
        bool Valid;
    };
    // The limit itself is outside: 301 seconds left is valid, 300 is not.
    for (const Row row :
         {Row{6 * 60, true}, Row{5 * 60 + 1, true}, Row{5 * 60, false}, Row{4 * 60, false}, Row{-60, false}})
    {
        const auto token =
            FakeAuthGoogleSignInApi::MakeUnsignedIdToken("someone@example.org", kNow + row.ExpFromNowSeconds);
        // The clock argument is in milliseconds while the token's exp is in seconds, hence the
        // factor of 1000.
        EXPECT_EQ(GoogleIdTokenUtil::IsTokenValid(token, kNow * 1000), row.Valid) << row.ExpFromNowSeconds;
    }
    // Unreadable tokens are invalid even with the clock at the epoch.
    EXPECT_FALSE(GoogleIdTokenUtil::IsTokenValid("", 0));
    EXPECT_FALSE(GoogleIdTokenUtil::IsTokenValid("no-dots-here", 0));
}

TEST(GoogleIdTokenUtil, FromUnixSecondsHoldsTheDateTimeRange)
{
    // The 64-bit extremes lie far outside the date range and must be clamped rather than wrap
    // around.
    EXPECT_EQ(GoogleIdTokenUtil::FromUnixSeconds(std::numeric_limits<std::int64_t>::max()), kMax);
    EXPECT_EQ(GoogleIdTokenUtil::FromUnixSeconds(std::numeric_limits<std::int64_t>::min()), kMin);
    EXPECT_EQ(GoogleIdTokenUtil::FromUnixSeconds(0), GoogleIdTokenUtil::EPOCH_TIME);
}

} // namespace
} // namespace Corvane::Platform::Auth
