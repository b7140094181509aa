/*
 * Checks how a login token becomes record text and is read back, and how LoginTokenProvider passes
 * tokens through a request service. Full() supplies the token that the round trip and the store
 * test share. The parse table feeds partial and broken texts to TryParseLoginToken and looks
 * through the recorded log for warnings and for leaked pieces of the token. The last test keeps
 * hold of the mock service's Store, so it can look at what the provider left there without going
 * through the provider.
 */
#include "login/sharedlogin/SharedLoginToken.h"

#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/MockNativeRequestService.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using Debugging::LogLevel;

class SharedLoginTokenRecord : public Debugging::Testing::LogServiceFixture
{
};

SharedLoginToken Full()
{
    SharedLoginToken token;
    token.AccountName = "player.one@example.com";
    token.RawLoginTokenBase64 = "c2VjcmV0LWJ5dGVz";
    token.AuthProviderId = "google";
    token.CreatedByAppKey = "fixture-other-app";
    // This is 9007199254740995, an odd number above 2^53, where a double holds only even integers.
    // A reader that went through double would return 9007199254740996 and fail the comparison.
    token.ExpirationTimeMs = (std::int64_t{1} << 53) + 3;
    token.CreationTimeMs = std::numeric_limits<std::int64_t>::max();
    return token;
}

TEST_F(SharedLoginTokenRecord, WritesTheSixMembersInOrderAndReadsThemBackBeyondTwoToThe53)
{
    // The text is compared as a whole, so member order, the absence of spaces and every digit of
    // both times count.
    const std::string text = NativeUtil::JsonPayload::Write(Full());
    EXPECT_EQ(text, R"({"AccountName":"player.one@example.com","RawLoginTokenBase64":"c2VjcmV0LWJ5dGVz",)"
                    R"("AuthProviderId":"google","CreatedByAppKey":"fixture-other-app",)"
                    R"("ExpirationTimeMs":9007199254740995,"CreationTimeMs":9223372036854775807})");
    EXPECT_EQ(LoginTokenProvider::TryParseLoginToken(text), Full());
}

struct ParseCase
{
    const char* Name;
    const char* Text;
    bool Parses;
    bool Warns;
};

class TokenText : public SharedLoginTokenRecord, public testing::WithParamInterface<ParseCase>
{
};

TEST_P(TokenText, ReadsAsNoTokenWhenItIsNotARecordAndNeverLogsTheText)
{
    // Recording has to start before the parse, or its log lines would be missed.
    const auto log = Record();
    const auto& row = GetParam();
    const auto token = LoginTokenProvider::TryParseLoginToken(row.Text);
    EXPECT_EQ(token.has_value(), row.Parses);
    std::size_t warnings = 0;
    for (const auto& line : log.get()->Lines)
    {
        // Lines of every level are searched, not just warnings, since a debug line could give the
        // token away too.
        EXPECT_EQ(line.Message.find("player.one@example.com"), std::string::npos) << line.Message;
        EXPECT_EQ(line.Message.find("c2VjcmV0"), std::string::npos) << line.Message;
        if (line.Level == LogLevel::Warning)
            ++warnings;
    }
    EXPECT_EQ(warnings, row.Warns ? 1u : 0u);
}

// In CutShort and WrongType a valid account name comes before the fault, and the result must still
// be no token, not a half-filled one. Missing or unknown members are no fault and give no warning.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenText,
    testing::Values(
        ParseCase{"Empty", "", false, false}, ParseCase{"NotJson", R"(player.one@example.com c2VjcmV0)", false, true},
        ParseCase{"CutShort", R"({"AccountName":"player.one@example.com","RawLoginTokenBase64":"c2VjcmV0)", false,
                  true},
        ParseCase{"WrongType", R"({"AccountName":"player.one@example.com","ExpirationTimeMs":"soon"})", false, true},
        ParseCase{"FractionalTime", R"({"RawLoginTokenBase64":"c2VjcmV0","CreationTimeMs":1.5})", false, true},
        ParseCase{"NotAnObject", R"(["c2VjcmV0"])", false, true},
        ParseCase{"MissingMembersKeepDefaults", R"({"AccountName":"player.one@example.com"})", true, false},
        ParseCase{"UnknownMembersIgnored", R"({"RawLoginTokenBase64":"c2VjcmV0","Extra":[1,2]})", true, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SharedLoginTokenRecord, ProviderWritesAndReadsThroughTheStore)
{
    auto store = std::make_shared<MockNativeRequestService::Store>();
    MockNativeRequestService service(store);
    LoginTokenProvider provider;
    provider.Initialize(service);

    // The outer optional tells whether the callback ran, the inner one whether there was a token.
    // The value is checked right after Dispose, so the callback must have run by then.
    std::optional<std::optional<SharedLoginToken>> read;
    provider.GetExternalLoginTokenCopy()
        .OnSucceeded([&](const std::optional<SharedLoginToken>& t) { read = t; })
        .Dispose();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, std::nullopt);

    provider.SaveExternalLoginToken(Full());
    provider.SetSharedLoginToken(Full());
    provider.GetExternalLoginTokenCopy()
        .OnSucceeded([&](const std::optional<SharedLoginToken>& t) { read = t; })
        .Dispose();
    EXPECT_EQ(read, std::optional<std::optional<SharedLoginToken>>(Full()));
    // The stored token names google as its provider, yet this mock is expected to return it for a
    // different id.
    provider.GetSharedLoginToken("any.provider")
        .OnSucceeded([&](const std::optional<SharedLoginToken>& t) { read = t; })
        .Dispose();
    EXPECT_EQ(read, std::optional<std::optional<SharedLoginToken>>(Full()));

    provider.DeleteExternalLoginTokenCopy();
    provider.DeleteSharedLoginToken();
    EXPECT_EQ(store->StoredExternalToken, "");
    EXPECT_EQ(store->StoredToken, "");
}

} // namespace
} // namespace Corvane::Platform::SharedLogin
