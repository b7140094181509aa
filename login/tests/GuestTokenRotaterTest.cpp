/*
 * Exercises GuestTokenRotater from cached token to cached replacement, with the RPC answers
 * scripted by the fixture. A test caches a base64 secret, scripts a reply or a fault for the
 * rotate action, pumps frames until the rotation completes, then reads the result, the cache and
 * the request bodies. The token may change only when the reply reports success; a refusal still
 * resolves to a value with its own status, while a failed RPC fails the future itself. The server,
 * log and cache are shared between fixture and rotater, so a test can script them after set-up and
 * inspect them afterwards.
 */
#include "login/providers/GuestTokenRotater.h"

#include "login/auth/CoreUtil.h"
#include "login/providers/GuestTokenCache.h"
#include "login/tests/FutureOutcome.h"
#include "login/tests/ScriptedRpcServer.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "platform/tests/RecordingStream.h"
#include "protocol/platform/GameAuthenticationActions.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Auth
{
namespace
{

using Internal::Protos::RotateGuestLoginSecretTokenRequestProto;
using Internal::Protos::RotateGuestLoginSecretTokenResponseProto;
using ResponseStatus = RotateGuestLoginSecretTokenResponseProto::Types::Status;

constexpr std::int32_t kRotateAction = 250011;
// The secrets are raw bytes, so the length is given explicitly instead of being left to a
// terminator. They differ in content and in length, so an old secret can't pass for a new one.
const std::string kOldSecret("\x01\x02\x03", 3);
const std::string kNewSecret("\x09\x08\x07\x06", 4);

class GuestTokenRotaterTest : public Mirrin::Testing::PluginFixture
{
protected:
    // The order matters: Start() yields the RPC manager that the rotater takes by reference, so
    // the rotater is built last.
    void SetUp() override
    {
        PluginFixture::SetUp();
        // At the most verbose level no line is filtered out before it reaches m_log, which
        // AuthLogged searches.
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Debugging::LogService::RegisterLogStream(m_log);
        m_rpc = &Start().RpcManager();
        // The handler is given the address of m_server, so a reply that a test scripts after
        // set-up is the one sent.
        Fake.SetRpcHandler(kRotateAction, &Testing::ScriptedRpcServer::Answer, &m_server);
        m_rotater = std::make_unique<GuestTokenRotater>(*m_rpc, m_cache, "api-key", "device-7");
    }

    void TearDown() override
    {
        // The log streams belong to a static service, so they are cleared here to keep this test's
        // stream from receiving the next test's lines.
        Debugging::LogService::ClearLogStreams();
        PluginFixture::TearDown();
    }

    // Whether a line of the login's own log contains the text.
    [[nodiscard]] bool AuthLogged(std::string_view text) const
    {
        return std::any_of(m_log->Lines.begin(), m_log->Lines.end(),
                           [&](const auto& line) { return line.Message.find(text) != std::string::npos; });
    }

    // Takes a plain number rather than the enum, so that a test can send a status the enum has no
    // name for, such as 9.
    void Answer(std::int32_t status, std::string newSecret = {})
    {
        RotateGuestLoginSecretTokenResponseProto response;
        response.Status = static_cast<ResponseStatus>(status);
        response.NewSecret = std::move(newSecret);
        m_server.Reply = response.ToByteArray();
    }

    // Stores the base64 text of the bytes, the form in which the cache holds a secret; the request
    // carries the raw bytes again.
    void CacheSecret(const std::string& secret)
    {
        m_cache->SetToken(CoreUtil::Base64Encode(std::vector<std::uint8_t>(secret.begin(), secret.end()))).Dispose();
    }

    // Depends on the cache answering within the call, because the callback writes to a local that
    // is returned at once. The result is empty if there is no token.
    std::optional<std::string> Cached()
    {
        std::optional<std::string> token;
        m_cache->TryGetToken().OnSucceeded([&](const std::optional<std::string>& value) { token = value; }).Dispose();
        return token;
    }

    // Ticks at most ten frames and stops early on completion. A rotation that never ends comes
    // back with Completed false instead of hanging the test.
    std::shared_ptr<Testing::Outcome<GuestTokenRotationResult>> Rotate()
    {
        auto rotation = Testing::Watch(m_rotater->RotateToken());
        for (int frame = 0; frame < 10 && !rotation->Completed; ++frame)
        {
            Frame();
        }
        return rotation;
    }

    std::shared_ptr<Debugging::Testing::RecordingStream> m_log =
        std::make_shared<Debugging::Testing::RecordingStream>();
    // Borrowed from the fixture's platform, and null until SetUp has run.
    Mirrin::Rpc::IRpcManager* m_rpc = nullptr;
    Testing::ScriptedRpcServer m_server;
    std::shared_ptr<GuestTokenCacheRuntimeOnly> m_cache = std::make_shared<GuestTokenCacheRuntimeOnly>();
    std::unique_ptr<GuestTokenRotater> m_rotater;
};

// A missing token is an ordinary result with its own status, not a failed future, and the rotation
// ends before any request is sent.
TEST_F(GuestTokenRotaterTest, WithoutACachedTokenNothingIsSent)
{
    const auto rotation = Rotate();
    ASSERT_TRUE(rotation->Value);
    EXPECT_EQ(rotation->Value->Status, GuestTokenRotationStatus::MissingSavedToken);
    EXPECT_EQ(rotation->Value->ErrorMessage,
              "Could not find token in local cache!  This would indicate that guest login has not succeeded yet.");
    EXPECT_TRUE(m_server.Bodies.empty());
}

TEST_F(GuestTokenRotaterTest, ASuccessSendsTheCurrentSecretAndCachesTheNewOne)
{
    CacheSecret(kOldSecret);
    Answer(1, kNewSecret);
    const auto rotation = Rotate();
    ASSERT_TRUE(rotation->Value) << rotation->Failure;
    EXPECT_EQ(rotation->Value->Status, GuestTokenRotationStatus::Succeeded);
    EXPECT_FALSE(rotation->Value->ErrorMessage);
    // The reply carries raw bytes, so the rotater has to encode them before caching.
    EXPECT_EQ(Cached(), CoreUtil::Base64Encode(std::vector<std::uint8_t>(kNewSecret.begin(), kNewSecret.end())));

    ASSERT_EQ(m_server.Bodies.size(), 1u);
    const auto request = RotateGuestLoginSecretTokenRequestProto::ParseFrom(std::string_view(m_server.Bodies[0]));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Secret, kOldSecret);
    EXPECT_EQ(request->ApiKey, "api-key");
    EXPECT_EQ(request->DeviceId, "device-7");
}

// Status is the number put in the reply, StatusText the ending expected in the error message, and
// Unexpected whether the log must mention an unexpected value.
struct RefusalCase
{
    const char* Name;
    std::int32_t Status;
    GuestTokenRotationStatus Expected;
    const char* StatusText;
    bool Unexpected;
};

class GuestTokenRotaterRefusals : public GuestTokenRotaterTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(GuestTokenRotaterRefusals, MapTheStatusAndKeepTheToken)
{
    CacheSecret(kOldSecret);
    // The refusal carries a new secret as well, so an unchanged cache shows that the status
    // decides, not the presence of a secret.
    Answer(GetParam().Status, kNewSecret);
    const auto rotation = Rotate();
    ASSERT_TRUE(rotation->Value) << rotation->Failure;
    EXPECT_EQ(rotation->Value->Status, GetParam().Expected);
    EXPECT_EQ(rotation->Value->ErrorMessage,
              std::string("Failure during attempt to rotate guest account token. Status: ") + GetParam().StatusText);
    EXPECT_EQ(Cached(), CoreUtil::Base64Encode(std::vector<std::uint8_t>(kOldSecret.begin(), kOldSecret.end())));
    EXPECT_EQ(AuthLogged("Received unexpected value for RotateGuestLoginSecretTokenResponseProto.Types.Status"),
              GetParam().Unexpected);
}

// Statuses 2 to 4 map to results of their own. Both 0 and 9 become UnknownError and are logged as
// unexpected, but 0 is printed by its name, UNSET, and 9, having none, as its number.
INSTANTIATE_TEST_SUITE_P(
    Statuses, GuestTokenRotaterRefusals,
    testing::Values(RefusalCase{"UnknownError", 2, GuestTokenRotationStatus::UnknownError, "UNKNOWN_ERROR", false},
                    RefusalCase{"Unauthorized", 3, GuestTokenRotationStatus::Unauthorized, "UNAUTHORIZED", false},
                    RefusalCase{"InvalidAuthToken", 4, GuestTokenRotationStatus::InvalidAuthToken, "INVALID_AUTH_TOKEN",
                                false},
                    RefusalCase{"Unset", 0, GuestTokenRotationStatus::UnknownError, "UNSET", true},
                    RefusalCase{"Unnamed", 9, GuestTokenRotationStatus::UnknownError, "9", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(GuestTokenRotaterTest, AFailedActionFailsTheRotationAndKeepsTheToken)
{
    CacheSecret(kOldSecret);
    // The fault replaces the scripted answer for the same action, so no status ever arrives and
    // the future fails without a value.
    Fake.SetRpcFault(kRotateAction, static_cast<std::int32_t>(Mirrin::Rpc::RpcStatus::ServerError), 0, 0);
    const auto rotation = Rotate();
    ASSERT_TRUE(rotation->Completed);
    EXPECT_FALSE(rotation->Value);
    EXPECT_NE(rotation->Failure.find("RPC failed."), std::string::npos) << rotation->Failure;
    EXPECT_EQ(Cached(), CoreUtil::Base64Encode(std::vector<std::uint8_t>(kOldSecret.begin(), kOldSecret.end())));
}

} // namespace
} // namespace Corvane::Platform::Auth
