// The support desk manager through the plug-in stand-in: the login list answered by the fake servers, the desk SDK's
// recorder, and stand-ins for the auth service, the player and the system manager.

#include "boot/login/HelpshiftManager.h"

#include "boot/login/RecordingHelpshiftSdk.h"
#include "boot/login/tests/DeskFakes.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/FixtureTokens.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/tests/PluginFixture.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakeLoginListServer.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/login/AuthTokens.msg.h"
#include "protocol/platform/GuestLoginClient.msg.h"
#include "state/api/EvtGmtReceived.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Login::Testing
{
namespace
{
namespace Crm = Corvane::Crm::Helpshift;
namespace Mirrin = Corvane::Platform::Mirrin;
using Crm::HelpshiftMap;
using Crm::HelpshiftValue;
using Plugin::FakeGame::FakeLoginListServer;

// Every line of the manager's group is written, so the tests see its Info and Warning lines (the group is made here,
// before the manager's first use, and the first creation of a name decides its level).
const Core::LogGroup& s_deskLog = Core::LogGroup::Create("manager.helpshift", Core::LogLevel::Trace);

constexpr const char* kApiKey = "0f1e2d3c-4b5a-4697-8877-665544332211";
// The address inside the Google token. The log test expects its masked form p***@example.com, so a
// change here must be carried over to that text.
constexpr const char* kEmail = "player.one@example.com";

class HelpshiftManagerTest : public Mirrin::Testing::PluginFixture
{
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        auto& plugin = Start();
        // The aliasing constructor with an empty owner gives a pointer that refers to the plug-in
        // but owns nothing, so dropping the swap never deletes the fixture's object.
        m_pluginSwap = Core::Singleton<Mirrin::IMirrinPlugin>::Temp(
            std::shared_ptr<Mirrin::IMirrinPlugin>(std::shared_ptr<void>{}, &plugin));
        m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(*m_runtime);
        // One system that is up and one still starting, which the FAQ fields report as
        // "scene_manager Up, gmt_manager Startup, ".
        Systems.Statuses = {{Core::SystemStatus::Up, "scene_manager"}, {Core::SystemStatus::Startup, "gmt_manager"}};
        LoginServer = std::make_unique<Plugin::FakeGame::FakeLoginServer>(Fake, Accounts);
        // Takes a reference to the login server, which must therefore be created first and
        // destroyed last.
        Logins = std::make_unique<FakeLoginListServer>(Fake, *LoginServer);
        Logins->Install();
        Manager = std::make_unique<HelpshiftManager>();
    }
    void TearDown() override
    {
        Manager.reset();
        Logins.reset();
        LoginServer.reset();
        m_runtimeSwap.Dispose();
        m_pluginSwap.Dispose();
        PluginFixture::TearDown();
    }

    // Starts the desk and marks the player as logged in, as the first template delivery does.
    void StartLoggedIn()
    {
        // A failed ASSERT in a helper leaves only the helper; the calling test still goes on to
        // its next line.
        ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
        ASSERT_TRUE(Manager->IsInitDone());
        // This event alone ends the prelogin state. It comes after Startup, and tests that want
        // the prelogin fields call Startup without it.
        Core::StaticCh<State::EvtGmtReceived>::Send(State::EvtGmtReceived{});
        ASSERT_FALSE(Manager->IsPrelogin());
        // Forgets the Install call, so tests that use this helper can expect an empty recorder
        // until they act.
        Sdk->ClearCalls();
    }
    void SignInWithGoogle()
    {
        Corvane::Platform::Auth::Token::GoogleToken token;
        // The second argument is in seconds: a clock at 1700000000000 ms gives 1700000000 + 600 =
        // 1700000600, ten minutes ahead of the same clock the account store uses.
        token.IdToken = Engine::FixtureTokens::MakeGoogleIdToken(kEmail, Clock.UnixMillis() / 1000 + 600);
        // Hands the token straight to the fake server, without waiting for frames. The first value
        // of the answer is the event code, and GotAuthToken means the token was accepted.
        ASSERT_EQ(LoginServer->AnswerToken("google", token.ToByteArray(), false).front(),
                  static_cast<std::uint32_t>(Mirrin::NativeChannelAuthEvent::GotAuthToken));
        // Changed only after the server has accepted the token. The manager picks the login type
        // from this provider id, so without this line the player would still count as a guest.
        Auth.ProviderId = "google";
    }
    void Frames(int count = 4)
    {
        // Lookup answers arrive only while frames run. Four are enough for both lookups of one
        // FAQ, and a test that checks pending lookups must not call this too early.
        for (int i = 0; i < count; ++i)
            Frame();
    }
    [[nodiscard]] int LookupsSent() const
    {
        // Counts methods rather than requests, because one sent request can carry several: a
        // single request holding two list actions counts as 2.
        int lookups = 0;
        for (std::int32_t i = 0; i < Fake.SentRpcCount(); ++i)
        {
            Mirrin::Native::KestroFakeSentRpc sent{};
            if (Fake.GetSentRpc(i, &sent) == 1)
                lookups += static_cast<int>(
                    std::count(sent.methods, sent.methods + sent.count, FakeLoginListServer::kListLoginAction));
        }
        return lookups;
    }
    // The custom issue fields of the one FAQ shown.
    [[nodiscard]] HelpshiftMap ShownFields() const
    {
        const auto shown = Sdk->CallsNamed("ShowFAQs");
        // EXPECT and not ASSERT, since ASSERT cannot be used in a function that returns a value.
        // The check for an empty list below then keeps shown[0] from being read.
        EXPECT_EQ(shown.size(), 1U);
        if (shown.empty())
            return {};
        EXPECT_EQ(shown[0].Map.at("enableContactUs"), HelpshiftValue("ALWAYS"));
        // Map() gives null when the value is not a map. The caller then gets an empty map, and
        // each field looked up in it reads "(none)".
        const auto* fields = shown[0].Map.at("customIssueFields").Map();
        return fields != nullptr ? *fields : HelpshiftMap{};
    }
    [[nodiscard]] static std::string Field(const HelpshiftMap& fields, const std::string& key)
    {
        // The pair holds the desk type first and the value second. "(none)" marks a field that is
        // absent or not a pair, so a test that expects "" proves the field was sent with an empty
        // value.
        const auto found = fields.find(key);
        return found != fields.end() && found->second.Pair() != nullptr ? found->second.Pair()->second : "(none)";
    }

    // Declared before Accounts, whose initialiser takes it; members are initialised in declaration
    // order.
    Engine::ManualClock Clock;
    std::shared_ptr<Plugin::FakeGame::FakeAccountStore> Accounts =
        Plugin::FakeGame::FakeAccountStore::Open({}, Clock, kApiKey, {});
    std::unique_ptr<Plugin::FakeGame::FakeLoginServer> LoginServer;
    std::unique_ptr<FakeLoginListServer> Logins;
    // Shared with the locator through m_sdkSwap, so the calls the manager makes can be read here.
    std::shared_ptr<Crm::RecordingHelpshiftSdk> Sdk = std::make_shared<Crm::RecordingHelpshiftSdk>();
    FakeAuthService Auth;
    FakePlayer Player;
    StatusSystems Systems;
    // Held by pointer so that SetUp can build it after the swaps and a test can destroy it
    // halfway.
    std::unique_ptr<HelpshiftManager> Manager;

private:
    Core::Singleton<Crm::IHelpshiftSdk>::Restore m_sdkSwap = Core::Singleton<Crm::IHelpshiftSdk>::Temp(Sdk);
    Core::Singleton<Corvane::Platform::Auth::IAuthService>::Restore m_authSwap =
        Core::Singleton<Corvane::Platform::Auth::IAuthService>::Temp(Auth);
    Core::Singleton<State::IPlayerManager>::Restore m_playerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    // Stays empty until SetUp, as there is no plug-in to point to while the members are being
    // initialised.
    Core::Singleton<Mirrin::IMirrinPlugin>::Restore m_pluginSwap;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
};

// No Startup here: construction alone registers the name.
TEST_F(HelpshiftManagerTest, RegistersAsHelpshiftManagerWithoutDependencies)
{
    EXPECT_EQ(Systems.Registered, (std::vector<std::string>{"helpshift_manager"}));
    EXPECT_TRUE(Systems.Dependencies.empty());
}

TEST_F(HelpshiftManagerTest, StartupInstallsTheDeskWithTheBuildsSettings)
{
    ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
    EXPECT_TRUE(Manager->IsInitDone());
    const auto installs = Sdk->CallsNamed("Install");
    ASSERT_EQ(installs.size(), 1U);
    EXPECT_EQ(installs[0].Map, (HelpshiftMap{{"enableInAppNotification", HelpshiftValue("no")},
                                             {"enableLogging", HelpshiftValue("yes")}}));
    // Only the number of arguments is fixed, so the build's own app id and domain can change
    // without touching this test.
    EXPECT_EQ(installs[0].Args.size(), 2U);
}

// One provider id and the row expected for it. LoginType alone cannot tell a real guest from a
// fallback, as both read "Guest"; Recognised makes the difference.
struct LoginTypeCase
{
    const char* Name;
    const char* ProviderId;
    const char* LoginType;
    bool LooksUpEmail;
    bool Recognised;
};

class HelpshiftLoginTypes : public testing::TestWithParam<LoginTypeCase>
{
};

TEST_P(HelpshiftLoginTypes, NamesTheLoginTypeOfEachProvider)
{
    const auto row = HelpshiftManager::LoginTypeOf(GetParam().ProviderId);
    EXPECT_EQ(row.LoginType, GetParam().LoginType);
    EXPECT_EQ(row.LooksUpEmail, GetParam().LooksUpEmail);
    EXPECT_EQ(row.Recognised, GetParam().Recognised);
}

// An id outside the table, such as "developer", and the empty id both fall back to "Guest" with no
// email lookup and Recognised false. "guest_login_token" gives the same text but is recognised.
INSTANTIATE_TEST_SUITE_P(Providers, HelpshiftLoginTypes,
                         testing::Values(LoginTypeCase{"Google", "google", "Google", true, true},
                                         LoginTypeCase{"Facebook", "facebook", "Facebook", true, true},
                                         LoginTypeCase{"Apple", "apple", "Apple", true, true},
                                         LoginTypeCase{"KidSafe", "super_awesome", "Corvane Kids", true, true},
                                         LoginTypeCase{"Guest", "guest_login_token", "Guest", false, true},
                                         LoginTypeCase{"Developer", "developer", "Guest", false, false},
                                         LoginTypeCase{"None", "", "Guest", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The separator follows the last entry too, so one system gives "scene_manager Up, ", and an empty
// list gives an empty string with no separator at all.
TEST(HelpshiftSystemStates, ListsEverySystemEachFollowedByACommaAndASpace)
{
    EXPECT_EQ(HelpshiftManager::SystemStatesText({{Core::SystemStatus::Up, "scene_manager"},
                                                  {Core::SystemStatus::RestartDown, "gmt_manager"},
                                                  {Core::SystemStatus::Boot, "helpshift_manager"}}),
              "scene_manager Up, gmt_manager RestartDown, helpshift_manager Boot, ");
    EXPECT_EQ(HelpshiftManager::SystemStatesText({}), "");
}

// Each value travels as text beside a type code, whatever its C++ type: level 12 becomes ("n",
// "12") and the minor flag ("b", "true"). The desk receives these exact keys and codes, so a
// renamed one must fail here.
TEST(HelpshiftCustomIssueFields, GivesEachFieldItsDeskType)
{
    HelpshiftManager::FaqFields fields;
    fields.Codename = "Ada";
    fields.Email = "ada@example.com";
    fields.Level = 12;
    fields.IsMinor = true;
    fields.LoginType = "Google";
    fields.Entrypoint = "Logged-in_Main-Menu";
    fields.HelpshiftUserId = "desk-7";
    fields.SystemStates = "scene_manager Up, ";
    EXPECT_EQ(HelpshiftManager::CustomIssueFields(fields),
              (HelpshiftMap{{"user_nickname", HelpshiftValue("sl", "Ada")},
                            {"user_email_address", HelpshiftValue("sl", "ada@example.com")},
                            {"user_level", HelpshiftValue("n", "12")},
                            {"user_isminor", HelpshiftValue("b", "true")},
                            {"vurdak_login_type", HelpshiftValue("dd", "Google")},
                            {"client_entrypoint", HelpshiftValue("dd", "Logged-in_Main-Menu")},
                            {"helpshift_user_id", HelpshiftValue("sl", "desk-7")},
                            {"client_error_message", HelpshiftValue("ml", "scene_manager Up, ")}}));
}

TEST_F(HelpshiftManagerTest, ShowFaqsBeforeLoginSendsPreloginFieldsAndNoLookup)
{
    ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
    Sdk->ClearCalls();
    // A provider that would need an email lookup once logged in, so the zero lookups below come
    // from the prelogin state and not from the provider.
    Auth.ProviderId = "google";
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    Frames();
    EXPECT_EQ(LookupsSent(), 0);
    const auto logins = Sdk->CallsNamed("Login");
    ASSERT_EQ(logins.size(), 1U);
    EXPECT_EQ(logins[0].Map, (HelpshiftMap{{"userId", HelpshiftValue("")},
                                           {"userEmail", HelpshiftValue("")},
                                           {"userName", HelpshiftValue("")}}));
    const auto fields = ShownFields();
    EXPECT_EQ(Field(fields, "vurdak_login_type"), "Prelogin");
    EXPECT_EQ(Field(fields, "user_level"), "0");
    EXPECT_EQ(Field(fields, "user_nickname"), "");
    EXPECT_EQ(Field(fields, "helpshift_user_id"), "");
    // The entry point is passed through as the caller gave it, so it keeps this text before login
    // as well.
    EXPECT_EQ(Field(fields, "client_entrypoint"), "Logged-in_Main-Menu");
    EXPECT_EQ(Field(fields, "client_error_message"), "scene_manager Up, gmt_manager Startup, ");
}

// No frames are run: with no address to wait for, the desk login and the FAQ are both recorded
// before ShowFaqs returns.
TEST_F(HelpshiftManagerTest, AGuestIsShownAtOnceWithoutALookup)
{
    StartLoggedIn();
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    EXPECT_EQ(LookupsSent(), 0);
    // The code name goes out as userId and the desk user id as userName.
    EXPECT_EQ(Sdk->CallsNamed("Login")[0].Map, (HelpshiftMap{{"userId", HelpshiftValue("Ada")},
                                                             {"userEmail", HelpshiftValue("")},
                                                             {"userName", HelpshiftValue("desk-user-7")}}));
    const auto fields = ShownFields();
    EXPECT_EQ(Field(fields, "vurdak_login_type"), "Guest");
    EXPECT_EQ(Field(fields, "user_level"), "12");
    EXPECT_EQ(Field(fields, "user_email_address"), "");
}

TEST_F(HelpshiftManagerTest, AGooglePlayersFaqMakesTwoLookupsAndCarriesTheAddress)
{
    StartLoggedIn();
    SignInWithGoogle();
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    Frames();
    // One ShowFaqs asks for the login list twice, though the desk login is sent once. Tests that
    // script answers must supply two for each FAQ.
    EXPECT_EQ(LookupsSent(), 2);
    const auto logins = Sdk->CallsNamed("Login");
    ASSERT_EQ(logins.size(), 1U);
    EXPECT_EQ(logins[0].Map.at("userEmail"), HelpshiftValue(kEmail));
    const auto fields = ShownFields();
    EXPECT_EQ(Field(fields, "vurdak_login_type"), "Google");
    EXPECT_EQ(Field(fields, "user_email_address"), kEmail);
    EXPECT_EQ(Field(fields, "user_nickname"), "Ada");
    EXPECT_EQ(Field(fields, "helpshift_user_id"), "desk-user-7");
}

struct LookupCase
{
    const char* Name;
    std::int32_t Scripted;
    bool Shown; // the FAQ opens (with an empty address)
    const char* Logged;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class HelpshiftLookupOutcome : public HelpshiftManagerTest, public testing::WithParamInterface<LookupCase>
{
};

TEST_P(HelpshiftLookupOutcome, ADispatchErrorOrACancelIsAnEmptyAddressAndAnyOtherFailureShowsNothing)
{
    StartLoggedIn();
    SignInWithGoogle();
    Core::Testing::LogCapture log;
    // Both lookups get the same scripted answer, so the outcome does not depend on which of them
    // is answered first.
    Logins->Script({GetParam().Scripted, GetParam().Scripted});
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    Frames();
    EXPECT_EQ(LookupsSent(), 2);
    // An empty address still lets the desk login and the FAQ go out. Any other failure stops both,
    // so the desk is never opened halfway.
    if (GetParam().Shown)
    {
        EXPECT_EQ(Field(ShownFields(), "user_email_address"), "");
        EXPECT_EQ(Sdk->CallsNamed("Login").size(), 1U);
    }
    else
    {
        EXPECT_TRUE(Sdk->CallsNamed("ShowFAQs").empty());
        EXPECT_TRUE(Sdk->CallsNamed("Login").empty());
    }
    EXPECT_FALSE(log.Containing(GetParam().Logged).empty());
}

// The expected texts are fragments searched for in the log. The ServerError one ends at the colon
// and leaves the reason open, while the Unparsable one also fixes the reason.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HelpshiftLookupOutcome,
    testing::Values(LookupCase{"DispatchError", FakeLoginListServer::kDispatchError, true,
                               "GetUserAccountEmail Dispatch Error, no server support for account linking"},
                    LookupCase{"Cancelled", FakeLoginListServer::kCancelledRequest, true,
                               "GetUserAccountEmail Cancelled - "},
                    LookupCase{"ServerError", FakeLoginListServer::kServerError, false,
                               "HelpshiftManager: Error attempting to find user's email:"},
                    LookupCase{"Unparsable", FakeLoginListServer::kUnparsable, false,
                               "Error attempting to find user's email:the login list does not parse"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HelpshiftManagerTest, AFailedInstallationShowsNothingWhileLoginStillTriesAndFails)
{
    Sdk->ThrowFrom("Install");
    // Captured before Startup, since the failure is logged there. Startup still answers Done, so
    // IsInitDone is the only sign in its state that the desk is missing.
    Core::Testing::LogCapture log;
    ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
    EXPECT_FALSE(Manager->IsInitDone());
    EXPECT_FALSE(log.Containing("Helpshift init failed: ").empty());
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    Manager->Login();
    // The recorder notes a call even when it throws. ShowFaqs gives up quietly, and Login fails
    // before it reaches the SDK, so nothing is added.
    EXPECT_EQ(Sdk->Calls().size(), 1U); // the failed install only
    EXPECT_FALSE(log.Containing("Helpshift login failed: ").empty());
}

struct MinorCase
{
    const char* Name;
    bool Minor;
    const char* Expected;
};

class HelpshiftMinorFlag : public HelpshiftManagerTest, public testing::WithParamInterface<MinorCase>
{
};

TEST_P(HelpshiftMinorFlag, TellsTheDeskWhetherThePlayerIsAMinor)
{
    StartLoggedIn();
    // Set after login has been marked, so the test passes only if the manager reads the flag later
    // than Startup.
    Auth.Minor = GetParam().Minor;
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    EXPECT_EQ(Field(ShownFields(), "user_isminor"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Players, HelpshiftMinorFlag,
                         testing::Values(MinorCase{"Minor", true, "true"}, MinorCase{"Adult", false, "false"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HelpshiftManagerTest, NoLogLineCarriesTheAddressOrTheDeskUserIdInClear)
{
    StartLoggedIn();
    SignInWithGoogle();
    Core::Testing::LogCapture log;
    Manager->Login();
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    Frames();
    // Guards the absence checks below, which would also pass if the FAQ had never opened and
    // nothing had been logged.
    ASSERT_EQ(Sdk->CallsNamed("ShowFAQs").size(), 1U);
    // The masked forms must be present, which shows that these lines were written and that the
    // clear values were replaced.
    EXPECT_FALSE(log.Containing("and email (p***@example.com).").empty());
    EXPECT_FALSE(log.Containing("HELPSHIFT_USER_ID (d***)").empty());
    EXPECT_TRUE(log.Containing(kEmail).empty());
    EXPECT_TRUE(log.Containing("desk-user-7").empty());
    // The recorded calls do hold the clear values; it is their printed form that must hide them.
    for (const auto& call : Sdk->Calls())
    {
        const auto line = Crm::RecordingHelpshiftSdk::Line(call);
        EXPECT_EQ(line.find(kEmail), std::string::npos) << line;
        EXPECT_EQ(line.find("desk-user-7"), std::string::npos) << line;
    }
}

TEST_F(HelpshiftManagerTest, WarnsWhenThePlayerIsNotThereYetAndStillLogsIn)
{
    ASSERT_EQ(Manager->Startup(0), Core::RepeatCall::Done);
    // One value is absent and the other is present but empty, so both forms of "not there" have to
    // lead to a warning.
    Player.Codename.reset();
    Player.DeskUserId = "";
    Core::Testing::LogCapture log;
    Manager->Login();
    EXPECT_FALSE(log.Containing("HelpshiftManager: Helpshift player id is null or empty during login").empty());
    EXPECT_FALSE(log.Containing("HelpshiftManager: Player codename is null or empty during helpshift login").empty());
    EXPECT_EQ(Sdk->CallsNamed("Login").size(), 1U);
}

TEST_F(HelpshiftManagerTest, AnOpenDeskIsNotOpenedAgain)
{
    StartLoggedIn();
    // Between the began and ended callbacks ShowFaqs makes no SDK call, not even a desk login. The
    // end callback must arrive before the FAQ can be opened again.
    Manager->helpshiftSessionBegan();
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    EXPECT_TRUE(Sdk->Calls().empty());
    Manager->helpshiftSessionEnded();
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    EXPECT_EQ(Sdk->CallsNamed("ShowFAQs").size(), 1U);
}

TEST_F(HelpshiftManagerTest, AShutdownPutsTheDeskBackBeforeLoginAndDropsALateAnswer)
{
    StartLoggedIn();
    SignInWithGoogle();
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    // No frame has run since ShowFaqs, so both lookups are still pending when the desk is shut
    // down.
    ASSERT_EQ(Manager->Shutdown(0), Core::RepeatCall::Done);
    EXPECT_TRUE(Manager->IsPrelogin());
    EXPECT_FALSE(Manager->IsInitDone());
    Frames(); // the lookups' answers arrive after the shutdown
    EXPECT_TRUE(Sdk->CallsNamed("ShowFAQs").empty());
    EXPECT_TRUE(Sdk->CallsNamed("Login").empty());
}

TEST_F(HelpshiftManagerTest, AnAnswerThatArrivesAfterTheManagerIsGoneFindsNothing)
{
    StartLoggedIn();
    SignInWithGoogle();
    Manager->ShowFaqs(HelpshiftManager::kMainMenuEntrypoint);
    // Destroys the manager with its lookups pending. The frames then deliver the answers, which
    // must not reach the destroyed object or open the desk.
    Manager.reset();
    Frames();
    EXPECT_TRUE(Sdk->CallsNamed("ShowFAQs").empty());
}

} // namespace
} // namespace Ruvadi::Boot::Login::Testing
