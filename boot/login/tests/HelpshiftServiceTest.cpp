// The support desk client: what it passes to the SDK, and when.

#include "boot/login/HelpshiftService.h"

#include "boot/login/IHelpshiftConfig.h"
#include "boot/login/RecordingHelpshiftSdk.h"
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace Corvane::Crm::Helpshift
{
namespace
{

// Drives the desk service against a recording SDK placed in the locator and compares what was
// recorded: call name, plain arguments and value map. Each test starts uninstalled, with its own
// recorder, service and settings. Init reads the settings, takes the SDK from the locator and
// records an Install; only then do the other calls pass through. Before that, Logout and
// ClearAnonymousUser do nothing, and the other calls tested here throw std::logic_error. The last
// suite needs no service: it checks the one-line text of a recorded call, with personal values
// masked.
class TestConfig final : public IHelpshiftConfig
{
public:
    std::string ApiKey() const override { return "0123456789abcdef0123456789abcdef"; }
    std::string DomainName() const override { return Domain; }
    // Differs from AppId, so an install that took this id instead of the Android one would fail
    // the argument check.
    std::string IosAppId() const override { return "ios-app"; }
    std::string AndroidAppId() const override { return AppId; }
    bool EnableInAppNotification() const override { return InAppNotification; }
    bool EnableDefaultFallbackLanguage() const override { return false; }
    bool EnableLogging() const override { return Logging; }
    std::optional<std::string> SupportNotificationChannelId() const override { return std::nullopt; }

    // Plain members, so a test can change a setting between two Init calls and see whether the
    // service reads it again.
    std::string Domain = "desk.example.test";
    std::string AppId = "android-app";
    bool InAppNotification = false;
    bool Logging = true;
};

class HelpshiftServiceTest : public testing::Test
{
protected:
    std::shared_ptr<RecordingHelpshiftSdk> Sdk = std::make_shared<RecordingHelpshiftSdk>();
    // Made after Sdk, which it hands to the locator, and before Service, so the recorder is in
    // place for the service's whole life.
    Ruvadi::Core::Singleton<IHelpshiftSdk>::Restore m_sdkSwap = Ruvadi::Core::Singleton<IHelpshiftSdk>::Temp(Sdk);
    HelpshiftService Service{DeleteAccountTicketSettings{}};
    TestConfig Config;
};

// The flags are booleans in the settings but go to the SDK as the words "yes" and "no"; each row
// pairs both forms.
struct InstallCase
{
    const char* Name;
    bool InAppNotification;
    bool Logging;
    const char* InAppText;
    const char* LoggingText;
};

class HelpshiftServiceInstall : public HelpshiftServiceTest, public testing::WithParamInterface<InstallCase>
{
};

TEST_P(HelpshiftServiceInstall, InstallsWithTheAndroidAppIdTheDomainAndTheTwoFlags)
{
    Config.InAppNotification = GetParam().InAppNotification;
    Config.Logging = GetParam().Logging;
    Service.Init(Config);
    ASSERT_EQ(Sdk->Calls().size(), 1U);
    const HelpshiftMap expected{{"enableInAppNotification", HelpshiftValue(GetParam().InAppText)},
                                {"enableLogging", HelpshiftValue(GetParam().LoggingText)}};
    // Compares the whole call. The arguments are positional, app id first and domain second, and
    // the flags are the only entries in the map.
    EXPECT_EQ(Sdk->Calls()[0], (HelpshiftSdkCall{"Install", {"android-app", "desk.example.test"}, expected}));
    EXPECT_TRUE(Service.IsInstalled());
}

INSTANTIATE_TEST_SUITE_P(Flags, HelpshiftServiceInstall,
                         testing::Values(InstallCase{"BothOff", false, false, "no", "no"},
                                         InstallCase{"LoggingOnly", false, true, "no", "yes"},
                                         InstallCase{"NotificationsOnly", true, false, "yes", "no"},
                                         InstallCase{"BothOn", true, true, "yes", "yes"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The first successful Init wins. The second one neither reaches the SDK nor throws, even though
// the domain and the app id have changed.
TEST_F(HelpshiftServiceTest, ASecondInitWithOtherSettingsChangesNothing)
{
    Service.Init(Config);
    Config.Domain = "other.example.test";
    Config.AppId = "other-app";
    Service.Init(Config);
    EXPECT_EQ(Sdk->CallsNamed("Install").size(), 1U);
    EXPECT_EQ(Sdk->Calls()[0].Args, (std::vector<std::string>{"android-app", "desk.example.test"}));
}

TEST_F(HelpshiftServiceTest, AFailedInstallationLeavesTheDeskUninstalledAndMayBeTriedAgain)
{
    Sdk->ThrowFrom("Install");
    // The SDK's own exception passes through Init unchanged. The later std::logic_error is a
    // different one, raised by the service because it is not installed.
    EXPECT_THROW(Service.Init(Config), std::runtime_error);
    EXPECT_FALSE(Service.IsInstalled());
    EXPECT_THROW(Service.ShowFaqs(true, std::nullopt), std::logic_error);
    Sdk->StopThrowing();
    Service.Init(Config);
    EXPECT_TRUE(Service.IsInstalled());
    // The failed attempt is recorded as well, so one failure and one success make 2.
    EXPECT_EQ(Sdk->CallsNamed("Install").size(), 2U);
}

TEST_F(HelpshiftServiceTest, InitWithoutAnSdkInTheLocatorFails)
{
    // Replaces the recorder after the service has been built. Init still fails, which shows that
    // the SDK is looked up in Init and not in the constructor. The named variable keeps the empty
    // entry in place for the checks.
    auto none = Ruvadi::Core::Singleton<IHelpshiftSdk>::Temp(std::shared_ptr<IHelpshiftSdk>());
    EXPECT_THROW(Service.Init(Config), std::logic_error);
    EXPECT_FALSE(Service.IsInstalled());
}

TEST_F(HelpshiftServiceTest, ShowFaqsWithoutFieldsSendsContactUsOnly)
{
    Service.Init(Config);
    Service.ShowFaqs(true, std::nullopt);
    Service.ShowFaqs(false, std::nullopt);
    const auto shown = Sdk->CallsNamed("ShowFAQs");
    ASSERT_EQ(shown.size(), 2U);
    // Without fields the customIssueFields key is left out altogether, not sent as an empty map.
    // The flag becomes a word: true gives "ALWAYS" and false gives "NEVER".
    EXPECT_EQ(shown[0].Map, (HelpshiftMap{{"enableContactUs", HelpshiftValue("ALWAYS")}}));
    EXPECT_EQ(shown[1].Map, (HelpshiftMap{{"enableContactUs", HelpshiftValue("NEVER")}}));
}

TEST_F(HelpshiftServiceTest, TheFaqScreensCarryTheCustomIssueFields)
{
    Service.Init(Config);
    const HelpshiftMap fields{{"user_level", HelpshiftValue("n", "7")}, {"user_nickname", HelpshiftValue("sl", "Ada")}};
    Service.ShowFaqs(true, fields);
    // The only call here with false, so its map must say "NEVER" while the other two say "ALWAYS".
    // The section or question id travels as a plain argument, outside the map.
    Service.ShowFaqSection("section-9", false, fields);
    Service.ShowSingleFaq("question-4", true, fields);
    const HelpshiftMap always{{"enableContactUs", HelpshiftValue("ALWAYS")},
                              {"customIssueFields", HelpshiftValue(fields)}};
    const HelpshiftMap never{{"enableContactUs", HelpshiftValue("NEVER")},
                             {"customIssueFields", HelpshiftValue(fields)}};
    EXPECT_EQ(Sdk->CallsNamed("ShowFAQs"), (std::vector<HelpshiftSdkCall>{{"ShowFAQs", {}, always}}));
    EXPECT_EQ(Sdk->CallsNamed("ShowFAQSection"),
              (std::vector<HelpshiftSdkCall>{{"ShowFAQSection", {"section-9"}, never}}));
    EXPECT_EQ(Sdk->CallsNamed("ShowSingleFAQ"),
              (std::vector<HelpshiftSdkCall>{{"ShowSingleFAQ", {"question-4"}, always}}));
}

struct LoginCase
{
    const char* Name;
    // A function rather than stored arguments, so that each row can call a different overload on
    // the test's own service.
    std::function<void(HelpshiftService&)> Call;
    HelpshiftMap Expected;
};

class HelpshiftServiceLogin : public HelpshiftServiceTest, public testing::WithParamInterface<LoginCase>
{
};

TEST_P(HelpshiftServiceLogin, PassesTheUserMapOfEachForm)
{
    Service.Init(Config);
    GetParam().Call(Service);
    EXPECT_EQ(Sdk->CallsNamed("Login"), (std::vector<HelpshiftSdkCall>{{"Login", {}, GetParam().Expected}}));
}

// Each longer form adds one key, and a form that lacks a value leaves its key out. An empty value
// that is given is still sent: the last row passes "" and expects userEmail with an empty text.
INSTANTIATE_TEST_SUITE_P(
    Forms, HelpshiftServiceLogin,
    testing::Values(LoginCase{"IdentifierAndEmail", [](HelpshiftService& s) { s.Login("Ada", "ada@example.com"); },
                              HelpshiftMap{{"userId", HelpshiftValue("Ada")},
                                           {"userEmail", HelpshiftValue("ada@example.com")}}},
                    LoginCase{"WithName", [](HelpshiftService& s) { s.Login("Ada", "ada@example.com", "desk-7"); },
                              HelpshiftMap{{"userId", HelpshiftValue("Ada")},
                                           {"userEmail", HelpshiftValue("ada@example.com")},
                                           {"userName", HelpshiftValue("desk-7")}}},
                    LoginCase{"WithNameAndToken", [](HelpshiftService& s) { s.Login("Ada", "", "desk-7", "tok"); },
                              HelpshiftMap{{"userId", HelpshiftValue("Ada")},
                                           {"userEmail", HelpshiftValue("")},
                                           {"userName", HelpshiftValue("desk-7")},
                                           {"userAuthToken", HelpshiftValue("tok")}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HelpshiftServiceTest, LogoutAndClearingTheAnonymousUserDoNothingBeforeTheInstallation)
{
    // Both calls are silent before the installation, unlike those in the next test, so callers
    // need not check IsInstalled first.
    Service.Logout();
    Service.ClearAnonymousUser(true);
    EXPECT_TRUE(Sdk->Calls().empty());

    Service.Init(Config);
    Service.Logout();
    Service.ClearAnonymousUser(true);
    // Install and the two later calls make 3. The earlier pair left no trace and is not replayed
    // once the desk is installed.
    EXPECT_EQ(Sdk->Calls().size(), 3U);
    EXPECT_EQ(Sdk->Calls()[1].Name, "Logout");
    EXPECT_EQ(Sdk->Calls()[2], (HelpshiftSdkCall{"ClearAnonymousUserOnLogin", {"true"}, {}}));
}

TEST_F(HelpshiftServiceTest, TheOtherCallsFailBeforeTheInstallationAndPassOnAfterIt)
{
    // The lambdas capture by reference, so the same list runs against the same service before and
    // after Init. Its order is also the order of the names expected below.
    const std::vector<std::function<void()>> calls = {
        [&] { Service.Login("Ada", "a@example.com"); },
        [&] {
            Service.ShowConversation({{"key", HelpshiftValue("value")}});
        },
        [&] { Service.RequestUnreadMessagesCount(true); },
        [&] {
            Service.HandlePushNotifications({{"origin", HelpshiftValue("helpshift")}});
        },
        [&] { Service.RegisterDeviceToken("push-token"); },
    };
    for (const auto& call : calls)
        EXPECT_THROW(call(), std::logic_error);
    // Each call threw before it got to the SDK, so the recorder is still empty.
    EXPECT_TRUE(Sdk->Calls().empty());
    Service.Init(Config);
    for (const auto& call : calls)
        call();
    std::vector<std::string> names;
    for (const auto& call : Sdk->Calls())
        names.push_back(call.Name);
    // The names are the SDK's, and two differ from the service's methods:
    // RequestUnreadMessagesCount is recorded as RequestUnreadMessageCount, and RegisterDeviceToken
    // as RegisterPushToken.
    EXPECT_EQ(names, (std::vector<std::string>{"Install", "Login", "ShowConversation", "RequestUnreadMessageCount",
                                               "HandlePushNotification", "RegisterPushToken"}));
    // Index 2 is ShowConversation, after Install and Login; its map arrives with nothing added.
    EXPECT_EQ(Sdk->Calls()[2].Map, (HelpshiftMap{{"key", HelpshiftValue("value")}}));
}

struct LineCase
{
    const char* Name;
    HelpshiftSdkCall Call;
    const char* Expected;
};

class RecordingHelpshiftSdkLine : public testing::TestWithParam<LineCase>
{
};

// Line is static and works on a call built by hand, so no SDK or service takes part.
TEST_P(RecordingHelpshiftSdkLine, PrintsOneLineWithPersonalValuesMasked)
{
    EXPECT_EQ(RecordingHelpshiftSdk::Line(GetParam().Call), GetParam().Expected);
}

// An address keeps its first letter and domain (a***@example.com), a desk user id its first letter
// (d***), and an auth token nothing. The same masking reaches the pairs nested in
// customIssueFields, where the type code stays readable. The app id loses the part after its last
// underscore, and a push token shows only its length, 6 bytes for "abcdef". The code name, the
// level and the domain stay in clear. Keys print in sorted order, so customIssueFields comes
// before enableContactUs although it was given second.
INSTANTIATE_TEST_SUITE_P(
    Calls, RecordingHelpshiftSdkLine,
    testing::Values(
        LineCase{
            "Login",
            {"Login",
             {},
             {{"userId", HelpshiftValue("Ada")},
              {"userEmail", HelpshiftValue("ada.lovelace@example.com")},
              {"userName", HelpshiftValue("desk-user-7")},
              {"userAuthToken", HelpshiftValue("secret")}}},
            R"(helpshift sdk: Login {"userAuthToken":"***","userEmail":"a***@example.com","userId":"Ada","userName":"d***"})"},
        LineCase{
            "FaqFields",
            {"ShowFAQs",
             {},
             {{"enableContactUs", HelpshiftValue("ALWAYS")},
              {"customIssueFields",
               HelpshiftValue(HelpshiftMap{{"user_email_address", HelpshiftValue("sl", "ada@example.com")},
                                           {"helpshift_user_id", HelpshiftValue("sl", "desk-user-7")},
                                           {"user_level", HelpshiftValue("n", "3")}})}}},
            R"(helpshift sdk: ShowFAQs {"customIssueFields":{"helpshift_user_id":["sl","d***"],"user_email_address":["sl","a***@example.com"],"user_level":["n","3"]},"enableContactUs":"ALWAYS"})"},
        LineCase{"Install",
                 {"Install",
                  {"corvane_platform_12345-abc", "desk.example.test"},
                  {{"enableLogging", HelpshiftValue("yes")}}},
                 R"(helpshift sdk: Install corvane_platform_*** desk.example.test {"enableLogging":"yes"})"},
        LineCase{
            "PushToken", {"RegisterPushToken", {"abcdef"}, {}}, "helpshift sdk: RegisterPushToken (token of 6 bytes)"},
        LineCase{"Flag", {"RequestUnreadMessageCount", {"true"}, {}}, "helpshift sdk: RequestUnreadMessageCount true"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Crm::Helpshift
