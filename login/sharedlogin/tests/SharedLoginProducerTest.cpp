/*
 * Drives SharedLoginProviderManager as a producer of shared tokens: an app entry and an account
 * service reply go in, and the tests look at what lands in the store's Own slot. Start hands the
 * manager a settings download and an account service callback that both answer with completed
 * futures, the latter noting each device id in m_calls. Create then asks for a token and turns the
 * promise into a plain Outcome. Tests therefore fill m_reply, call Start, and only then call
 * Create, because Create needs m_manager to be set.
 */
#include "login/auth/CoreUtil.h"
#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/SharedLoginProviderManager.h"
#include "login/sharedlogin/tests/SharedLoginTestParts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using namespace Testing;
using Response = SharedLoginProviderManager::CreateTokenResponse;

class SharedLoginProducer : public testing::Test
{
protected:
    // With withApp false, m_settings stays without an entry and the other two arguments have no
    // effect. The entry is added before Initialize, so the download finds it whenever the manager
    // asks for it.
    void Start(bool enabled, std::vector<std::string> allowed, bool withApp = true)
    {
        if (withApp)
        {
            auto& app = m_settings.AppSettings.emplace_back();
            app.AppKey = "valorgrid";
            app.TokenProducerSettings.Mutable().Enabled = enabled;
            app.TokenProducerSettings.Mutable().AllowAuthProviderId = std::move(allowed);
        }
        auto& object = m_runtime.Runtime->CreateObject("SharedLoginProvider");
        m_manager = &object.AddComponent<SharedLoginProviderManager>();
        SharedLoginParts parts;
        parts.NativeRequestService = std::make_unique<TableRequestService>(m_store);
        parts.SettingsDownload = [this](Ruvadi::Core::SharedLoginBuildEnvironment)
        {
            return Promises::PromiseUtil::GetSucceededFuture(m_settings);
        };
        m_manager->Initialize(
            [this](const std::string& deviceId)
            {
                // Noted before the reply is given, so an empty m_calls proves that the account
                // service was not asked.
                m_calls.push_back(deviceId);
                return Promises::PromiseUtil::GetSucceededFuture(m_reply);
            },
            "valorgrid", Ruvadi::Core::SharedLoginBuildEnvironment::Release, std::move(parts));
    }

    struct Outcome
    {
        // Three outcomes: true when a token was made, false when the request was refused, and
        // empty when the promise failed, in which case Failure has the text.
        std::optional<bool> Made;
        std::string Failure;
    };
    // The callbacks write to a local by reference, so the promise has to settle before this
    // returns. That holds because the futures supplied in Start are already completed.
    Outcome Create(const std::string& provider)
    {
        Outcome outcome;
        m_manager->CreateSharedLoginToken(provider)
            .OnSucceeded([&](bool made) { outcome.Made = made; })
            .OnFailed([&](const Promises::ExceptionPtr& e) { outcome.Failure = e->what(); })
            .Dispose();
        return outcome;
    }

    RuntimeFixture m_runtime;
    std::shared_ptr<TableStore> m_store = std::make_shared<TableStore>();
    SharedLoginSettingsMessage m_settings;
    Response m_reply;
    std::vector<std::string> m_calls;
    SharedLoginProviderManager* m_manager = nullptr;
};

TEST_F(SharedLoginProducer, PublishesTheAccountServicesTokenForAnAllowedProvider)
{
    m_reply.Status = Response::Types::Status::SUCCESS;
    const std::string bytes = "fixture-token-bytes";
    m_reply.SharedLoginToken.assign(bytes.begin(), bytes.end());
    m_reply.TokenMetaData.Mutable().Email = "player.one@example.com";
    // 2^53 + 1 = 9007199254740993 is the first whole number a double cannot hold. Passing it
    // through a double on the way to the store would give 9007199254740992 and fail the check
    // below.
    m_reply.TokenMetaData.Mutable().ExpirationTimestampMs = (std::int64_t{1} << 53) + 1;
    Start(true, {"guest_login_token", "cvx-shared-login-token"});
    const auto outcome = Create("cvx-shared-login-token");
    EXPECT_EQ(outcome.Made, true);
    EXPECT_EQ(m_calls, std::vector<std::string>{"device-7"});
    // An absent token becomes empty text here, so the ASSERT below ends the test before any field
    // is read.
    const auto published = LoginTokenProvider::TryParseLoginToken(m_store->Own.value_or(""));
    ASSERT_TRUE(published);
    EXPECT_EQ(published->AccountName, "player.one@example.com");
    EXPECT_EQ(published->AuthProviderId, "cvx-shared-login-token");
    EXPECT_EQ(published->CreatedByAppKey, "valorgrid");
    EXPECT_EQ(published->ExpirationTimeMs, (std::int64_t{1} << 53) + 1);
    EXPECT_EQ(published->CreationTimeMs, kNow);
    EXPECT_EQ(published->RawLoginTokenBase64,
              Auth::CoreUtil::Base64Encode(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));

    m_manager->DeleteSharedLoginToken();
    EXPECT_FALSE(m_store->Own);
}

// A refusal is a succeeded promise carrying false with an empty Failure; a missing app entry is a
// failed promise with a message and no value.
struct RefusalCase
{
    const char* Name;
    bool WithApp;
    bool Enabled;
    std::vector<std::string> Allowed;
    const char* Provider;
    std::optional<bool> Made;
    const char* Failure;
};

class ProducerRefusal : public SharedLoginProducer, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(ProducerRefusal, PublishesNothingAndNeverAsksTheAccountService)
{
    const auto& row = GetParam();
    Start(row.Enabled, row.Allowed, row.WithApp);
    const auto outcome = Create(row.Provider);
    EXPECT_EQ(outcome.Made, row.Made);
    EXPECT_EQ(outcome.Failure, row.Failure);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_FALSE(m_store->Own);
}

// Each of the first three rows breaks one condition and keeps the others valid: "Disabled" still
// lists its provider, and "Google" against an allowed "google" shows that ids are compared with
// case.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProducerRefusal,
    testing::Values(
        RefusalCase{"ProviderNotListed", true, true, {"guest_login_token"}, "google", false, ""},
        RefusalCase{"ProviderInAnotherCase", true, true, {"google"}, "Google", false, ""},
        RefusalCase{"Disabled", true, false, {"google"}, "google", false, ""},
        RefusalCase{
            "NoAppEntry", false, true, {}, "google", std::nullopt, "Missing app provider settings for current app."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SharedLoginProducer, UnknownErrorOfTheAccountServiceFailsAndPublishesNothing)
{
    m_reply.Status = Response::Types::Status::ERROR_UNKNOWN;
    Start(true, {"google"});
    const auto outcome = Create("google");
    EXPECT_EQ(outcome.Failure, "Failed to create shared login token");
    // Unlike the refusals above, the request got past the settings checks, so exactly one call was
    // made before the failure.
    EXPECT_EQ(m_calls.size(), 1u);
    EXPECT_FALSE(m_store->Own);
}

} // namespace
} // namespace Corvane::Platform::SharedLogin
