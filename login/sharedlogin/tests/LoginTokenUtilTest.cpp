/*
 * Tests which shared login token is accepted and which of several is taken. Both tables use one
 * consumer with fixed lists of allowed apps and providers, and tokens that are valid unless a case
 * changes them. The time is passed in as an argument, so no runtime or clock is needed.
 */
#include "login/sharedlogin/LoginTokenUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

// The moment all cases are judged at; expiry times are given relative to it.
constexpr std::int64_t kNow = 1'800'000'000'000;

// Allows two apps, so that a selection case can tell its tokens apart by app while both remain
// valid.
TokenConsumerSettings Consumer(bool enabled = true)
{
    TokenConsumerSettings consumer;
    consumer.Enabled = enabled;
    consumer.AllowOriginatingAppKey = {"fixture-other-app", "second-app"};
    consumer.AllowOriginatingAuthProviderId = {"google", "guest_login_token"};
    return consumer;
}

// Valid by default, with an expiry one second after kNow. The creation time comes first and has no
// default because the selection cases turn on it.
SharedLoginToken Token(std::int64_t created, std::string app = "fixture-other-app", std::string provider = "google",
                       std::int64_t expires = kNow + 1000)
{
    SharedLoginToken token;
    token.RawLoginTokenBase64 = "dG9rZW4=";
    token.AuthProviderId = std::move(provider);
    token.CreatedByAppKey = std::move(app);
    token.ExpirationTimeMs = expires;
    token.CreationTimeMs = created;
    return token;
}

struct ValidityCase
{
    const char* Name;
    std::optional<SharedLoginToken> Token;
    bool Enabled;
    // False passes a null consumer, which must refuse the token and not crash.
    bool HasConsumer;
    bool Valid;
};

class TokenValidity : public testing::TestWithParam<ValidityCase>
{
};

TEST_P(TokenValidity, NeedsAnUnexpiredTokenOfAnAllowedAppAndProvider)
{
    const auto& row = GetParam();
    const auto consumer = Consumer(row.Enabled);
    EXPECT_EQ(LoginTokenUtil::TokenIsValid(row.Token, row.HasConsumer ? &consumer : nullptr, kNow), row.Valid);
}

// The expiry is inclusive: a token that ends at kNow is still valid, one that ended at kNow - 1 is
// not. Keys are compared exactly, so "Google" does not match "google".
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenValidity,
    testing::Values(ValidityCase{"Valid", Token(5), true, true, true},
                    ValidityCase{"ExpiresExactlyNow", Token(5, "fixture-other-app", "google", kNow), true, true, true},
                    ValidityCase{"ExpiredAMillisecondAgo", Token(5, "fixture-other-app", "google", kNow - 1), true,
                                 true, false},
                    ValidityCase{"NoToken", std::nullopt, true, true, false},
                    ValidityCase{"NoConsumerEntry", Token(5), true, false, false},
                    ValidityCase{"DisabledConsumer", Token(5), false, true, false},
                    ValidityCase{"AppNotAllowed", Token(5, "stranger-app"), true, true, false},
                    ValidityCase{"ProviderNotAllowed", Token(5, "fixture-other-app", "facebook"), true, true, false},
                    ValidityCase{"ProviderInAnotherCase", Token(5, "fixture-other-app", "Google"), true, true, false},
                    ValidityCase{"AppKeyInAnotherCase", Token(5, "Fixture-Other-App"), true, true, false},
                    ValidityCase{"MissingMembers", SharedLoginToken{}, true, true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct SelectCase
{
    const char* Name;
    std::vector<std::optional<SharedLoginToken>> Tokens;
    // Empty when no token may be chosen. Null entries count towards the index.
    std::optional<std::size_t> Picked; // index into Tokens
};

class TokenSelection : public testing::TestWithParam<SelectCase>
{
};

TEST_P(TokenSelection, TakesTheNewestValidTokenAndTheEarlierProviderOnATie)
{
    const auto& row = GetParam();
    const auto consumer = Consumer();
    const auto picked = LoginTokenUtil::SelectLoginToken(row.Tokens, &consumer, kNow);
    if (!row.Picked)
    {
        EXPECT_EQ(picked, std::nullopt);
    }
    else
    {
        // Compares all members, so tokens with the same creation time are told apart by their app
        // key.
        EXPECT_EQ(picked, row.Tokens[*row.Picked]);
    }
}

// Of creation times 10, 30 and 20 the second wins, index 1. A later but refused token does not
// hide an older valid one: 99 from "stranger-app" loses to 10. Creation times must be above 0, so
// of 0, null and 1 the last is taken, index 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenSelection,
    testing::Values(
        SelectCase{"None", {}, std::nullopt}, SelectCase{"OnlyNulls", {std::nullopt, std::nullopt}, std::nullopt},
        SelectCase{"NewestWins", {Token(10), Token(30, "second-app"), Token(20)}, 1},
        SelectCase{"EqualTimesGoToTheEarlierProvider", {Token(30), Token(30, "second-app")}, 0},
        SelectCase{"NewestButNotAllowedIsIgnored", {Token(10), Token(99, "stranger-app")}, 0},
        SelectCase{"NewestButExpiredIsIgnored", {Token(10), Token(99, "fixture-other-app", "google", kNow - 1)}, 0},
        SelectCase{"CreationTimeZeroIsNeverChosen", {Token(0)}, std::nullopt},
        SelectCase{"NegativeCreationTimeIsNeverChosen", {Token(-5), std::nullopt}, std::nullopt},
        SelectCase{"ZeroBeforeAPositiveOne", {Token(0), std::nullopt, Token(1)}, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::SharedLogin
