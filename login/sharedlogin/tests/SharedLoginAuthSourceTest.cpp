/*
 * Checks how a shared login token becomes credentials and how a login provider answers with and
 * without one. The source tests set or clear a token and device id, ask for credentials through a
 * callback and parse the bytes again to see both values. The provider test goes from a login
 * without a token, through a successful one, to a logout that empties the store's private copy.
 * Tests that check log lines start recording before the calls that may write them.
 */
#include "login/sharedlogin/SharedLoginAuthSource.h"

#include "login/sharedlogin/DeviceIdProvider.h"
#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/SharedLoginAuthProvider.h"
#include "login/sharedlogin/tests/SharedLoginTestParts.h"
#include "platform/tests/RecordingStream.h"
#include "protocol/login/CorvaneSharedLoginToken.msg.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using namespace Testing;
using Credential = std::optional<std::vector<std::uint8_t>>;

class SharedLoginSource : public Debugging::Testing::LogServiceFixture
{
protected:
    // The outer optional tells whether the callback ran, the inner one whether it brought bytes.
    // The callback writes to a local by reference, so the answer has to arrive before
    // GetCredentials returns.
    [[nodiscard]] Credential Credentials(SharedLoginAuthSource& source)
    {
        std::optional<Credential> handed;
        source.GetCredentials([&](Credential bytes) { handed = std::move(bytes); });
        EXPECT_TRUE(handed.has_value());
        return handed.value_or(Credential());
    }
    ImmediateQueue m_queue;
};

TEST_F(SharedLoginSource, HandsTheDecodedTokenBytesAndTheDeviceId)
{
    SharedLoginAuthSource source(m_queue);
    source.SetCredentials(FixtureToken(), "device-7");
    EXPECT_EQ(source.AuthenticationProviderId(), "cvx-shared-login-token");
    EXPECT_EQ(source.AccountName(), "player.one@example.com");
    const auto bytes = Credentials(source);
    ASSERT_TRUE(bytes);
    auto parsed = Auth::Token::CorvaneSharedLoginProto::ParseFrom(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(std::string(parsed->Token.begin(), parsed->Token.end()), "fixture-token");
    EXPECT_EQ(parsed->DeviceId, "device-7");
}

TEST_F(SharedLoginSource, HandsNoBytesWithoutARecordAfterClearingOrForATokenThatIsNotBase64)
{
    const auto log = Record();
    SharedLoginAuthSource source(m_queue);
    EXPECT_EQ(Credentials(source), std::nullopt);
    EXPECT_EQ(source.AccountName(), "");

    // Text that cannot be decoded gives no bytes, just as if no token were set.
    auto broken = FixtureToken();
    broken.RawLoginTokenBase64 = "%%not-base64%%";
    source.SetCredentials(broken, "device-7");
    EXPECT_EQ(Credentials(source), std::nullopt);

    // A good token goes in first, so the empty answer afterwards can only come from clearing, not
    // from the broken token above.
    source.SetCredentials(FixtureToken(), "device-7");
    source.ClearCredentials();
    EXPECT_EQ(Credentials(source), std::nullopt);
    for (const auto& line : log->Lines)
    {
        EXPECT_EQ(line.Message.find("not-base64"), std::string::npos) << line.Message;
        EXPECT_EQ(line.Message.find("player.one"), std::string::npos) << line.Message;
    }
}

TEST_F(SharedLoginSource, ProviderWithoutARecordAnswersUnauthorizedAndItsLogoutDeletesThePrivateCopy)
{
    const auto log = Record();
    auto store = std::make_shared<TableStore>();
    store->Copy = "copy";
    TableRequestService service(store);
    LoginTokenProvider tokens;
    tokens.Initialize(service);
    DeviceIdProvider devices;
    devices.Initialize(service, Ruvadi::Core::SharedLoginBuildEnvironment::Release);
    SharedLoginAuthProvider provider(m_queue);
    provider.Initialize(tokens, devices);

    std::optional<Auth::AuthProviderLoginResult> result;
    provider.LoginWithCachedCredentials()
        .OnSucceeded([&](const Auth::AuthProviderLoginResult& r) { result = r; })
        .Dispose();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Status, Mirrin::AuthEvent::Unauthorized);
    ASSERT_FALSE(log->Lines.empty());
    EXPECT_EQ(log->Lines.back().Message, "Shared login token was null when logging in.");

    // The result still holds Unauthorized from the first login, so Authorized below can only come
    // from this second one.
    provider.SetSharedLoginToken(FixtureToken());
    provider.Login(nullptr).OnSucceeded([&](const Auth::AuthProviderLoginResult& r) { result = r; }).Dispose();
    ASSERT_TRUE(result->AuthSource);
    EXPECT_EQ(result->Status, Mirrin::AuthEvent::Authorized);
    EXPECT_EQ(result->AuthSource->AuthenticationProviderId(), "cvx-shared-login-token");

    provider.Logout();
    EXPECT_FALSE(store->Copy);
}

} // namespace
} // namespace Corvane::Platform::SharedLogin
