/*
 * Checks the made-up tokens used as test fixtures: unsigned JWTs and Facebook access tokens that
 * carry their expiry. Each kind is made and read back, and then near misses are read, which must
 * give an empty optional instead of a partly read value.
 */
#include "engine/FixtureTokens.h"

#include "engine/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Engine
{
namespace
{

TEST(FixtureTokens, AnUnsignedJwtGivesBackItsPayload)
{
    const std::string payload = R"({"email":"a@example.com","exp":1700000000,"bytes":"\u00e9?>"})";
    const std::string token = FixtureTokens::MakeUnsignedJwt(payload);
    EXPECT_EQ(token.find_first_of("+/="), std::string::npos) << "base64url without padding";
    // The last part, the signature, is empty, which leaves the token ending in its second dot.
    EXPECT_EQ(token.back(), '.');
    EXPECT_EQ(FixtureTokens::JwtPayload(token), payload);
}

struct RefusedJwtCase
{
    const char* Name;
    std::string Token;
};
class RefusedJwt : public testing::TestWithParam<RefusedJwtCase>
{
};

TEST_P(RefusedJwt, GivesNoPayload)
{
    EXPECT_EQ(FixtureTokens::JwtPayload(GetParam().Token), std::nullopt);
}

// A valid token whose payload part is "e30". The cases below cut its header off and spoil one
// thing after it, so the header cannot be the reason for the refusal.
const std::string kGood = FixtureTokens::MakeUnsignedJwt("{}");
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedJwt,
    testing::Values(RefusedJwtCase{"Empty", ""}, RefusedJwtCase{"NoDots", "abc"},
                    RefusedJwtCase{"OneDot", kGood.substr(0, kGood.find('.') + 1)},
                    RefusedJwtCase{"Signed", kGood + "c2ln"},
                    RefusedJwtCase{"OtherHeader",
                                   Base64Encode(R"({"alg":"HS256"})", Base64Alphabet::UrlSafe, Base64Padding::Absent) +
                                       ".e30."},
                    RefusedJwtCase{"PayloadNotBase64Url", kGood.substr(0, kGood.find('.') + 1) + "e3+0."},
                    RefusedJwtCase{"PaddedPayload", kGood.substr(0, kGood.find('.') + 1) + "e30=."},
                    RefusedJwtCase{"ImpossibleLength", kGood.substr(0, kGood.find('.') + 1) + "e30xx."}),
    [](const auto& info) { return std::string(info.param.Name); });

struct FacebookCase
{
    const char* Name;
    std::string Token;
    // Empty when the token must be refused.
    std::optional<std::int64_t> Expiry;
};
class FacebookExpiry : public testing::TestWithParam<FacebookCase>
{
};

TEST_P(FacebookExpiry, ReadsOnlyTheFakesTokens)
{
    EXPECT_EQ(FixtureTokens::FacebookAccessTokenExpiry(GetParam().Token), GetParam().Expiry);
}

// The number must fill the rest of the token, and a minus sign is allowed. The twenty nines exceed
// the 64-bit maximum of 9223372036854775807 and are refused, not clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FacebookExpiry,
    testing::Values(FacebookCase{"Made", FixtureTokens::MakeFacebookAccessToken(3, 1700000000), 1700000000},
                    FacebookCase{"Negative", FixtureTokens::MakeFacebookAccessToken(1, -5), -5},
                    FacebookCase{"OtherPrefix", "fb-token-1-exp-5", std::nullopt},
                    FacebookCase{"NoSerial", "fake-fb-token--exp-5", std::nullopt},
                    FacebookCase{"NoExpiry", "fake-fb-token-1-exp-", std::nullopt},
                    FacebookCase{"TrailingText", "fake-fb-token-1-exp-5x", std::nullopt},
                    FacebookCase{"Overflow", "fake-fb-token-1-exp-99999999999999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Engine
