// The shared login on the app's road: another app's token signs the player in after the returning-player screen,
// this app publishes its own token, a second start signs in with the private copy, a logout withdraws the token,
// and no token text reaches the output.

#include "roads/login/SharedLoginRoad.h"

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "engine/ManualClock.h"
#include "login/auth/CoreUtil.h"
#include "login/sharedlogin/FakeSharedLoginManagedApi.h"
#include "login/sharedlogin/SharedLoginToken.h"
#include "platform/native/JsonPayload.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "protocol/login/CorvaneSharedLoginToken.msg.h"
#include "roads/base/IScenarioServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Shared = Corvane::Platform::SharedLogin;
using Plugin::FakeGame::FakeAccountStore;

constexpr const char* kRoad = "I [app] shared login: ";

// The road's own lines, without their prefix, in order.
std::vector<std::string> RoadLines(const Testing::CapturedRun& run)
{
    std::vector<std::string> lines;
    for (const auto& line : run.Lines)
        if (const auto at = line.find(kRoad); at != std::string::npos)
            lines.push_back(line.substr(at + std::string(kRoad).size()));
    return lines;
}

// The index of the first line holding the text at or after `from`; the lines' size when none does.
std::size_t IndexOf(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0)
{
    for (std::size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos)
            return i;
    return lines.size();
}

std::size_t CountOf(const std::vector<std::string>& lines, const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// What must never reach the output: the record's token member, the fixture token as text and in Base64, and the
// account's e-mail address.
void ExpectNoTokenIn(const Testing::CapturedRun& run)
{
    const auto bytes = FakeAccountStore::kSharedLoginFixtureToken;
    const std::string base64 = Corvane::Platform::Auth::CoreUtil::Base64Encode({bytes.begin(), bytes.end()});
    for (const std::string& secret : {std::string("RawLoginTokenBase64"), std::string(bytes), base64,
                                      std::string(FakeAccountStore::kSharedLoginFixtureEmail)})
        EXPECT_EQ(IndexOf(run.Lines, secret), run.Lines.size()) << "the output holds " << secret;
}

class SharedLoginRoadTest : public Testing::RoadTest
{
protected:
    SharedLoginRoadTest() : RoadTest("ruvadi-shared-login-") {}

    [[nodiscard]] AppOptions SharedOptions() const
    {
        auto options = Options("guest");
        options.SharedLogin = true;
        return options;
    }
    [[nodiscard]] Shared::FakeSharedLoginManagedApi Store() const
    {
        return Shared::FakeSharedLoginManagedApi(m_dataDir / Shared::FakeSharedLoginManagedApi::kFileName);
    }
};

TEST_F(SharedLoginRoadTest, ConfirmsTheOtherAppsTokenLandsAndPublishesItsOwn)
{
    const auto run = Testing::RunCapturingLines(SharedOptions());
    ASSERT_EQ(run.Exit, 0);
    const auto lines = RoadLines(run);
    const std::vector<std::string> expected = {"settings downloaded", "token of fixture-other-app via google",
                                               "screen ConfirmUseCredentials", "result ReturningPlayerSuccess",
                                               "token published"};
    std::size_t at = 0;
    for (const auto& line : expected)
    {
        at = IndexOf(lines, line, at);
        ASSERT_LT(at, lines.size()) << "missing, or out of order: " << line;
    }
    // The shared login goes to the age gate at once; the player reads and answers it once the country's query
    // has ended, with the kid-safe service's answer.
    EXPECT_LT(IndexOf(run.Lines, "I [app] age gate: country NL, minimum age 16"),
              IndexOf(run.Lines, "I [app] age gate: birth date submitted"));
    EXPECT_EQ(IndexOf(run.Lines, "the kid-safe service gave no answer"), run.Lines.size());
    // The result comes before the landing.
    const auto result = IndexOf(run.Lines, std::string(kRoad) + "result ReturningPlayerSuccess");
    const auto landed = IndexOf(run.Lines, "I [app] map ready at frame ");
    EXPECT_LT(result, landed);
    EXPECT_LT(landed, run.Lines.size());
    ExpectNoTokenIn(run);

    // The accepted token's private copy and this app's own token are in the store for the next start.
    const auto store = Store();
    EXPECT_TRUE(store.ExternalCopy().has_value());
    ASSERT_TRUE(store.OwnToken().has_value());
    const auto own = Corvane::Platform::NativeUtil::JsonPayload::Read<Shared::SharedLoginToken>(*store.OwnToken());
    ASSERT_TRUE(own && *own);
    EXPECT_EQ((*own)->CreatedByAppKey, "valorgrid");
    EXPECT_EQ((*own)->AuthProviderId, "cvx-shared-login-token");
}

TEST_F(SharedLoginRoadTest, ASecondStartSignsInThroughTheCachedFlowWithoutAScreen)
{
    ASSERT_EQ(Testing::RunCapturingLines(SharedOptions()).Exit, 0);
    const auto second = Testing::RunCapturingLines(SharedOptions());
    ASSERT_EQ(second.Exit, 0);
    const auto lines = RoadLines(second);
    EXPECT_EQ(CountOf(lines, "result ReturningPlayerSuccess"), 1u);
    EXPECT_EQ(CountOf(lines, "screen "), 0u) << "the cached flow asks nothing";
    EXPECT_EQ(CountOf(lines, "token published"), 1u) << "this start's token replaces the last one";
    EXPECT_EQ(IndexOf(second.Lines, "login choice: shared login"), second.Lines.size());
    EXPECT_LT(IndexOf(second.Lines, "I [app] login cvx-shared-login-token -> Authorized"), second.Lines.size());
    EXPECT_LT(IndexOf(second.Lines, "I [app] map ready at frame "), second.Lines.size());
    ExpectNoTokenIn(second);
}

TEST_F(SharedLoginRoadTest, ALogoutWithdrawsTheTokenBeforeTheNextLoginPublishesAnother)
{
    auto options = SharedOptions();
    options.Scenario = "logout";
    const auto run = Testing::RunCapturingLines(options);
    ASSERT_EQ(run.Exit, 0);
    const auto lines = RoadLines(run);
    const auto first = IndexOf(lines, "token published");
    const auto withdrawn = IndexOf(lines, "token withdrawn", first);
    const auto again = IndexOf(lines, "token published", withdrawn);
    ASSERT_LT(again, lines.size()) << "published, withdrawn, published again";
    EXPECT_EQ(CountOf(lines, "result ReturningPlayerSuccess"), 2u) << "the player chose the shared login twice";
    // The withdrawal follows the logout.
    EXPECT_LT(IndexOf(run.Lines, "EvtPlayerLogout"), IndexOf(run.Lines, std::string(kRoad) + "token withdrawn"));
    ExpectNoTokenIn(run);
}

// The server's side of the shared login alone: the account store accepts the fixture token for the device.
class AccountsOnly final : public IScenarioServer
{
public:
    explicit AccountsOnly(FakeAccountStore& accounts) : m_accounts(accounts) {}
    std::vector<Protos::IncidentSpawnProto> IncidentSpawns() const override { return {}; }
    bool CompleteQuestTask(std::string_view) override { return false; }
    void SetAddressOnFile(std::string_view) override {}
    std::vector<TelemetryBatch> TelemetryBatches() const override { return {}; }
    std::optional<WebSide> WebEndpoint() const override { return std::nullopt; }
    std::string_view DeleteTicketPath(bool) const override { return {}; }
    std::string ContentCatalogJson(std::string_view) const override { return {}; }
    void FailContent(std::string_view, ContentFault, int) override {}
    SharedLoginToken AcceptSharedLogin(std::string_view deviceId, bool newPlayer) override
    {
        m_accounts.InstallSharedLoginFixture(deviceId, !newPlayer);
        return {std::string(FakeAccountStore::kSharedLoginFixtureEmail),
                std::string(FakeAccountStore::kSharedLoginFixtureToken),
                FakeAccountStore::kSharedLoginFixtureExpiryMillis};
    }
    void StartLocationWalk(double, double, double) override {}
    bool LocationWalkDone() const override { return true; }
    void PushRoomDefeated(std::string_view, bool, std::int32_t) override {}
    void PushHealth(std::string_view, std::int32_t, std::uint64_t) override {}
    void PushPoiObjectUpdate(std::string_view) override {}
    std::vector<FactionBaseReport> FactionBaseReports() const override { return {}; }
    void SetCompassHeading(double /*headingDeg*/, double /*timestampS*/) override {}

private:
    FakeAccountStore& m_accounts;
};

TEST(SharedLoginFixture, PublishesTheOtherAppsTokenForTheStoresDeviceOnlyWhenAbsent)
{
    Engine::ManualClock clock;
    auto accounts = FakeAccountStore::Open({}, clock);
    AccountsOnly server(*accounts);
    Shared::FakeSharedLoginManagedApi api;
    SharedLoginRoad::InstallFixture(api, server, 1234);

    const auto published = api.PublishedToken(SharedLoginRoad::kFixtureProviderId);
    ASSERT_TRUE(published.has_value());
    const auto record = Corvane::Platform::NativeUtil::JsonPayload::Read<Shared::SharedLoginToken>(*published);
    ASSERT_TRUE(record && *record);
    EXPECT_EQ((*record)->CreatedByAppKey, SharedLoginRoad::kFixtureAppKey);
    EXPECT_EQ((*record)->AuthProviderId, SharedLoginRoad::kFixtureAuthProviderId);
    EXPECT_EQ((*record)->CreationTimeMs, 1234);
    const auto bytes = Corvane::Platform::Auth::CoreUtil::Base64Decode((*record)->RawLoginTokenBase64);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), FakeAccountStore::kSharedLoginFixtureToken);

    // The account store takes the token from the store's device.
    Corvane::Platform::Auth::Token::CorvaneSharedLoginProto credential;
    credential.Token = std::string(bytes->begin(), bytes->end());
    credential.DeviceId = api.DeviceId();
    EXPECT_EQ(accounts->Login("cvx-shared-login-token", credential.ToByteArray(), true).Outcome,
              Plugin::FakeGame::FakeLoginOutcome::Authorized);

    // What the other app published since stays.
    api.Publish(SharedLoginRoad::kFixtureProviderId, "{}");
    SharedLoginRoad::InstallFixture(api, server, 5678);
    EXPECT_EQ(api.PublishedToken(SharedLoginRoad::kFixtureProviderId), std::optional<std::string>("{}"));
}

} // namespace
} // namespace Ruvadi::App
