/*
 * Drives the deletion flow from its first screen to its result and checks the open screen, the
 * requests sent, the phone prompts and the opened addresses on the way; the flow's helpers are
 * then tested alone. A flow test prepares the e-mail and phone answers first, calls StartFlow, and
 * presses buttons by their node names. Between presses it reads the state from Manager, which
 * holds the current screen. Finish runs the flow to its end, and only then does the outcome hold
 * the result.
 */
#include "engine/UrlOpener.h"
#include "login/deleteaccount/ConfirmDeleteGuiController.h"
#include "login/deleteaccount/DeleteAccountServiceSettings.h"
#include "login/deleteaccount/HelpshiftConfirmationGuiController.h"
#include "login/deleteaccount/LanguageUtil.h"
#include "login/deleteaccount/PhoneAuthFactory.h"
#include "login/deleteaccount/QuorrinServiceFactory.h"
#include "login/deleteaccount/QuorrinServiceUtils.h"
#include "login/deleteaccount/WebHelper.h"
#include "login/deleteaccount/tests/DeletionFixture.h"
#include "login/services/MockQuorrinService.h"
#include "login/services/QuorrinService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::DeleteAccount::Testing
{
namespace
{

using EmailStatus = DeletionFixture::EmailStatus;

// One codename and what the confirm screen makes of it.
struct CodenameCase
{
    const char* Name;
    std::string Codename;
    std::string Expected;
    // False when there is no codename and the player types a fixed word instead.
    bool TypeNameShown;
    int Errors; // the "longer than 15" error
};

class ConfirmDeleteCodenames : public DeletionFixture, public testing::WithParamInterface<CodenameCase>
{
};

// Follows one codename through the screen: the expected text is derived from it, typed back, and
// must be accepted and lead to one deletion request.
TEST_P(ConfirmDeleteCodenames, ExpectTheNameCutToFifteenUnits)
{
    const auto& row = GetParam();
    const auto outcome = StartFlow(row.Codename);
    ASSERT_TRUE(Press("Continue"));
    ASSERT_NE(OpenScreen(), nullptr);
    // The cast gives null when the flow has opened another screen, and the assertion below stops
    // the test before the pointer is used.
    auto* confirm = dynamic_cast<ConfirmDeleteGuiController*>(Manager->CurrentScreen());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->ConfirmName(), row.Expected);
    EXPECT_EQ(confirm->confirmDeleteTypeNameTextObject.Get()->Enabled(), row.TypeNameShown);
    EXPECT_EQ(ChannelLines("DeleteAccount", "Codename shouldn't be longer than 15 characters"), row.Errors);
    // The prompt names the expected text (the table's missing key shows as the key; the argument is kept).
    Type(row.Expected);
    ASSERT_TRUE(Press("Delete"));
    // At most ten frames are run, so a flow that never leaves the screen fails at the next check
    // instead of hanging the test.
    for (int frame = 0; frame < 10 && Manager->CurrentScreenName() == "Confirm delete"; ++frame)
        Step();
    EXPECT_EQ(Manager->CurrentScreenName(), "Scheduled delete");
    ASSERT_EQ(Crm.Deletions.size(), 1u);
}

// The limit is inclusive: fifteen letters pass unchanged without an error, while twenty are cut to
// the first fifteen with one error. The last case has 14 + 2 + 1 = 17 units. An empty codename
// gives the word DELETE, hides the type-name text and logs no error.
INSTANTIATE_TEST_SUITE_P(
    Names, ConfirmDeleteCodenames,
    testing::Values(CodenameCase{"Plain", "RUVADI", "RUVADI", true, 0}, CodenameCase{"Empty", "", "DELETE", false, 0},
                    CodenameCase{"Fifteen", "ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO", true, 0},
                    CodenameCase{"Twenty", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO", true, 1},
                    // Fourteen letters and a character of two UTF-16 units: cut before it, not inside it.
                    CodenameCase{"SurrogatePairAtTheCut", "ABCDEFGHIJKLMN\xF0\x9F\x98\x80Z", "ABCDEFGHIJKLMN", true,
                                 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// Text and Expected are UTF-8, while Units counts UTF-16 units, so neither bytes nor characters
// can be compared with it directly.
struct CutCase
{
    const char* Name;
    std::string Text;
    std::size_t Units;
    std::string Expected;
};

class Utf16Cut : public testing::TestWithParam<CutCase>
{
};

TEST_P(Utf16Cut, KeepsWholeCharacters)
{
    EXPECT_EQ(ConfirmDeleteGuiController::CutToUtf16Units(GetParam().Text, GetParam().Units), GetParam().Expected);
}

// TwoByteLetters has three letters of two bytes but one unit each, so a limit of 2 keeps two
// letters, which are four bytes. The pair takes two units: after "a" it makes 1 + 2 = 3 and fits,
// after "ab" it would make 4, so the result stops at two units, one below the limit.
INSTANTIATE_TEST_SUITE_P(Cases, Utf16Cut,
                         testing::Values(CutCase{"Shorter", "abc", 15, "abc"}, CutCase{"Exact", "abc", 3, "abc"},
                                         CutCase{"Latin", "abcdef", 4, "abcd"},
                                         CutCase{"TwoByteLetters", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
                                         CutCase{"PairFits", "a\xF0\x9F\x98\x80", 3, "a\xF0\x9F\x98\x80"},
                                         CutCase{"PairDoesNotFit", "ab\xF0\x9F\x98\x80", 3, "ab"},
                                         CutCase{"Empty", "", 15, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DeletionFixture, TheDeleteButtonIsLiveOnlyWhileTheInputHoldsText)
{
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Continue"));
    auto* input = NameInput();
    ASSERT_NE(input, nullptr);
    auto* remove = DeleteAccountTemplates::Find(Manager->CurrentScreen()->Owner(), "Delete")
                       ->GetComponent<Ruvadi::Engine::Button>();
    // Read before anything is typed: the incorrect-name text must start hidden.
    const bool incorrectShown = dynamic_cast<ConfirmDeleteGuiController*>(Manager->CurrentScreen())
                                    ->confirmDeleteIncorrectTextObject.Get()
                                    ->Owner()
                                    .ActiveSelf();
    EXPECT_FALSE(incorrectShown);
    EXPECT_FALSE(remove->IsInteractable());
    input->SetText("r");
    EXPECT_TRUE(remove->IsInteractable());
    // Emptying the input must turn the button off again, not only leave it off at the start.
    input->SetText("");
    EXPECT_FALSE(remove->IsInteractable());
    // A wrong name shows the incorrect-name text and unlocks the input; typing hides the text again.
    input->SetText("ruvadi");
    // The name in small letters counts as wrong, so the comparison keeps upper and lower case
    // apart. No deletion request may follow.
    remove->Press();
    auto* confirm = dynamic_cast<ConfirmDeleteGuiController*>(Manager->CurrentScreen());
    EXPECT_TRUE(confirm->confirmDeleteIncorrectTextObject.Get()->Owner().ActiveSelf());
    EXPECT_TRUE(input->IsInteractable());
    EXPECT_TRUE(Crm.Deletions.empty());
    // This name is wrong too, so it is the typing itself that hides the text, not a correct name.
    input->SetText("ruvadiX");
    EXPECT_FALSE(confirm->confirmDeleteIncorrectTextObject.Get()->Owner().ActiveSelf());
}

TEST_F(DeletionFixture, ThaiAsksThePromptWithTheRawKey)
{
    // The phone must report a lock and its answer must be set before the flow reaches the prompt.
    PhoneApi->SetHasPhoneAuth(true);
    PhoneApi->SetStatusText("UserCancelled");
    // The checks after the loop expect one prompt and one request in all, so a language added here
    // needs those expectations extended.
    for (const auto language : {DeleteAccountLanguage::Thai})
    {
        const auto outcome = StartFlow("RUVADI", language);
        ASSERT_TRUE(Press("Continue"));
        // The first Continue leaves the intro, the second one the phone screen, which brings up
        // the prompt.
        ASSERT_TRUE(Press("Continue"));
        Finish(*outcome);
        ASSERT_TRUE(outcome->Value);
        EXPECT_EQ(outcome->Value->Status, DeleteAccountStatus::UserCancelled);
    }
    // The table has no such key here, so the key itself is the title.
    EXPECT_EQ(PhoneApi->PromptTitles(), (std::vector<std::string>{"delete_account_authenticate_prompt_text_raw"}));
    ASSERT_EQ(Crm.Asked.size(), 1u);
}

// The same path as the Thai test with StartFlow's default arguments; only the prompt's key
// differs, by the missing "_raw" at its end.
TEST_F(DeletionFixture, EnglishAsksThePromptWithThePlainKey)
{
    PhoneApi->SetHasPhoneAuth(true);
    PhoneApi->SetStatusText("UserCancelled");
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Continue"));
    ASSERT_TRUE(Press("Continue"));
    Finish(*outcome);
    EXPECT_EQ(PhoneApi->PromptTitles(), (std::vector<std::string>{"delete_account_authenticate_prompt_text"}));
}

TEST_F(DeletionFixture, DutchOpensTheVendorArticleUnderNlBeAndTheHelpCentreUnderNl)
{
    // The last argument reports a vendor login on the account, without which the revoke button is
    // hidden and cannot be pressed.
    EmailOnFile(EmailStatus::SUCCESS, "on.file@example.com", true);
    const auto outcome = StartFlow("RUVADI", DeleteAccountLanguage::Dutch);
    ASSERT_TRUE(Press("Continue"));
    ASSERT_TRUE(Press("AppleRevoke"));
    // Kept as a reference, so the address opened further down appears in it without a second call.
    const auto& opened = m_runtime->Extension<Ruvadi::Engine::UrlOpener>().Opened();
    ASSERT_EQ(opened.size(), 1u);
    // The vendor's article uses the language and country code, "nl-be", while the help centre
    // below uses the short code, "nl".
    EXPECT_EQ(opened[0], "https://" + Manager->webHosts.VendorSupportHost + "/nl-be/HT210426");
    // The screen stays.
    EXPECT_EQ(Manager->CurrentScreenName(), "Helpshift confirmation");
    EXPECT_EQ(WebHelper::GetSafeUrl("support.example/x"), "http://support.example/x");
    EXPECT_EQ(WebHelper::GetSafeUrl("http://a"), "http://a");
    WebHelper::OpenPhoneAuthExplainerUrl(*m_runtime, Manager->webHosts, DeleteAccountLanguage::Dutch);
    EXPECT_EQ(opened.back(), "https://" + Manager->webHosts.HelpCentreHost +
                                 "/hc/nl/41-corvane-profile/faq/3422-using-device-lock-to-authorize-account-changes/");
}

TEST_F(DeletionFixture, WithoutAVendorLoginTheRevokeButtonIsHiddenAndDead)
{
    EmailOnFile(EmailStatus::SUCCESS, "on.file@example.com", false);
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Continue"));
    // Press reports false for the hidden button, so the flow cannot reach the vendor's article
    // this way.
    ASSERT_FALSE(Press("AppleRevoke"));
    auto* screen = dynamic_cast<HelpshiftConfirmationGuiController*>(Manager->CurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->helpshiftAppleRevokeButtonObject.Get()->Owner().ActiveSelf());
}

TEST_F(DeletionFixture, TheResultWaitsForTheLastScreensClose)
{
    EmailOnFile(EmailStatus::SUCCESS);
    const auto outcome = StartFlow();
    ASSERT_TRUE(Press("Continue"));
    ASSERT_TRUE(Press("Ok"));
    // Pressing Ok is not the end: the outcome completes only while Finish runs the screen's
    // closing.
    EXPECT_FALSE(outcome->Completed);
    Finish(*outcome);
    ASSERT_TRUE(outcome->Value);
    EXPECT_EQ(*outcome->Value, (DeleteAccountResult{DeleteAccountStatus::Success, false}));
}

TEST_F(DeletionFixture, ASecondStartWhileAFlowRunsFailsAndLeavesTheFlowAlone)
{
    const auto first = StartFlow();
    // The second start completes at once without a value, which is how a failure shows in an
    // outcome.
    const auto second = Auth::Testing::Watch(Manager->StartDelete());
    ASSERT_TRUE(second->Completed);
    EXPECT_FALSE(second->Value);
    // The first flow must still react to its buttons and deliver its own result after the refused
    // start.
    ASSERT_TRUE(Press("Back"));
    Finish(*first);
    ASSERT_TRUE(first->Value);
    EXPECT_EQ(first->Value->Status, DeleteAccountStatus::UserCancelled);
    // After the result another flow may start.
    const auto third = StartFlow();
    ASSERT_NE(OpenScreen(), nullptr);
    EXPECT_EQ(Manager->CurrentScreenName(), "Intro");
}

TEST_F(DeletionFixture, InitializeBuildsTheRealClientWhateverTheSettingsSaid)
{
    // The settings ask for the offline twin on purpose, so a flow that still used them would send
    // nothing to the plug-in.
    auto settings = std::make_shared<DeleteAccountServiceSettings>();
    settings->useMockQuorrinServices = true;
    Manager->deleteAccountServiceSettings = settings;
    const auto outcome = StartFlow();
    // StartFlow has dropped the settings by now, and the request checked below shows which client
    // was built.
    EXPECT_EQ(Manager->deleteAccountServiceSettings, nullptr);
    ASSERT_TRUE(Press("Continue"));
    ASSERT_NE(OpenScreen(), nullptr);
    // The request went to the plug-in, not to the offline twin.
    EXPECT_EQ(Crm.Asked, (std::vector<std::uint32_t>{kEmailOnFile}));
}

TEST_F(DeletionFixture, TheFactoriesBuildTheRealClientUnlessSettingsAskForTheTwin)
{
    EXPECT_NE(dynamic_cast<QuorrinClientApis::QuorrinService*>(QuorrinServiceFactory::Create(*Rpc, nullptr).get()),
              nullptr);
    // Settings in their default state must give the real client, just as a null pointer does; only
    // the flag switches to the twin.
    DeleteAccountServiceSettings settings;
    EXPECT_NE(dynamic_cast<QuorrinClientApis::QuorrinService*>(QuorrinServiceFactory::Create(*Rpc, &settings).get()),
              nullptr);
    settings.useMockQuorrinServices = true;
    EXPECT_NE(
        dynamic_cast<QuorrinClientApis::MockQuorrinService*>(QuorrinServiceFactory::Create(*Rpc, &settings).get()),
        nullptr);
}

TEST(PhoneAuthFactory, CopiesTheOfflineSettingsOnlyWhenTheyAskForTheTwin)
{
    Ruvadi::Engine::AndroidBridge bridge;
    auto clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime runtime(clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{});
    NativeUtil::NativeProxyManager proxies(bridge, runtime);
    PhoneAuth::PhoneAuthManager check(proxies, bridge);
    DeleteAccountServiceSettings settings;
    // The values differ from what the check starts with, so a copy made while the flag is off
    // would show in HasPhoneAuth below.
    settings.mockPhoneAuthSettings = {false, 2.0f, true, PhoneAuth::AuthStatus::Fail};
    PhoneAuthFactory::SetPhoneAuthSettings(&settings, check);
    // Null settings are accepted and change nothing.
    PhoneAuthFactory::SetPhoneAuthSettings(nullptr, check);
    EXPECT_FALSE(check.MockSettings().UseMockInEditor);
    EXPECT_FALSE(check.MockSettings().HasPhoneAuth);
    // With the flag on, all the values are copied, not only the flag. 2.0f is exact in binary, so
    // a plain comparison is enough.
    settings.mockPhoneAuthSettings.useMockInEditor = true;
    PhoneAuthFactory::SetPhoneAuthSettings(&settings, check);
    EXPECT_TRUE(check.MockSettings().UseMockInEditor);
    EXPECT_TRUE(check.MockSettings().HasPhoneAuth);
    EXPECT_EQ(check.MockSettings().ResponseSeconds, 2.0f);
    EXPECT_EQ(check.MockSettings().PhoneAuthStatus, PhoneAuth::AuthStatus::Fail);
}

// One number as the server sends it, and its meaning in each of the two replies.
struct StatusCase
{
    std::int32_t Server;
    DeleteAccountStatus OnFile;
    DeleteAccountStatus Deletion;
};

class ServerStatuses : public testing::TestWithParam<StatusCase>
{
};

TEST_P(ServerStatuses, MapToTheirClientStatus)
{
    using Internal::Protos::DeleteAccountEmailOnFileResponse_Status;
    using Internal::Protos::DeleteAccountResponse_Status;
    // The same number is cast to both enums, because the replies number their statuses differently
    // and each needs its own mapping.
    EXPECT_EQ(QuorrinServiceUtils::DeleteAccountServerToClientStatus(
                  static_cast<DeleteAccountEmailOnFileResponse_Status>(GetParam().Server)),
              GetParam().OnFile);
    EXPECT_EQ(QuorrinServiceUtils::DeleteAccountServerResponseToClientStatus(
                  static_cast<DeleteAccountResponse_Status>(GetParam().Server)),
              GetParam().Deletion);
}

using S = DeleteAccountStatus;
// The tables agree up to 3 and then part: 5 is an invalid player in the e-mail reply but an
// unsupported app in the deletion reply, and 7 is a server error in the first but a success in the
// second. Numbers without a meaning, such as 10 or -1, give ErrorUnknown, while 0 stays Unset.
INSTANTIATE_TEST_SUITE_P(Table, ServerStatuses,
                         testing::Values(StatusCase{0, S::Unset, S::Unset}, StatusCase{1, S::Success, S::Success},
                                         StatusCase{2, S::ErrorUnknown, S::ErrorUnknown},
                                         StatusCase{3, S::ErrorInvalidLanguage, S::ErrorInvalidLanguage},
                                         StatusCase{4, S::ErrorAppNotSupported, S::ErrorUnknown},
                                         StatusCase{5, S::ErrorInvalidPlayer, S::ErrorAppNotSupported},
                                         StatusCase{6, S::SuccessDuplicateRequest, S::ErrorInvalidPlayer},
                                         StatusCase{7, S::ErrorHelpshiftServerError, S::Success},
                                         StatusCase{8, S::ErrorUnknown, S::ErrorUnknown},
                                         StatusCase{9, S::ErrorCodenameNotOnFile, S::ErrorUnknown},
                                         StatusCase{10, S::ErrorUnknown, S::ErrorUnknown},
                                         StatusCase{-1, S::ErrorUnknown, S::ErrorUnknown}));

TEST(LanguageUtil, GivesEachLanguageItsCodesAndEnglishOutsideTheTable)
{
    struct Row
    {
        DeleteAccountLanguage Language;
        const char* Short;
        const char* Country;
        const char* Name;
    };
    // The short code cannot be cut from the country code: Czech has "cz" beside "cs-cz", and
    // Norwegian "no" beside "nb-no". The value 40 lies outside the table and gets the English
    // codes but an empty name.
    for (const auto& row : {Row{DeleteAccountLanguage::English, "en", "en-us", "English"},
                            Row{DeleteAccountLanguage::ChineseTraditional, "zh-hant", "zh-tw", "ChineseTraditional"},
                            Row{DeleteAccountLanguage::SpanishMexico, "es", "es-mx", "SpanishMexico"},
                            Row{DeleteAccountLanguage::Czech, "cz", "cs-cz", "Czech"},
                            Row{DeleteAccountLanguage::Norwegian, "no", "nb-no", "Norwegian"},
                            Row{DeleteAccountLanguage::Dutch, "nl", "nl-be", "Dutch"},
                            Row{static_cast<DeleteAccountLanguage>(40), "en", "en-us", ""}})
    {
        EXPECT_EQ(LanguageUtil::LanguageEnumToLanguageShortCode(row.Language), row.Short);
        EXPECT_EQ(LanguageUtil::LanguageEnumToLanguageCountryCode(row.Language), row.Country);
        EXPECT_EQ(LanguageUtil::LanguageName(row.Language), row.Name);
    }
}

TEST(ObjectLocator, HoldsOneObjectPerTypeAndReportsMisses)
{
    // The log service is shared by the whole process, so streams are cleared before the test and
    // again at its end, where the local log would otherwise stay registered.
    Debugging::LogService::ClearLogStreams();
    auto log = std::make_shared<Debugging::Testing::RecordingStream>();
    Debugging::LogService::RegisterLogStream(log);
    ObjectLocator locator;
    int first = 1;
    int second = 2;
    locator.AddInstance(&first);
    // A second object of a registered type is refused with a log line, and the first one stays.
    locator.AddInstance(&second);
    // The type is written out because nullptr gives none to deduce. A null instance counts as not
    // registered, as the lookup below shows.
    locator.AddInstance<double>(nullptr);
    EXPECT_EQ(locator.TryGet<int>(), &first);
    EXPECT_EQ(locator.TryGet<double>(), nullptr);
    locator.RemoveInstance<int>();
    // The second removal finds nothing; it must log a line and do no more.
    locator.RemoveInstance<int>();
    EXPECT_EQ(locator.TryGet<int>(), nullptr);
    const auto count = [&](std::string_view prefix)
    {
        // rfind with position 0 matches only at the start of the message, so this tests for a
        // prefix.
        return std::count_if(log->Lines.begin(), log->Lines.end(),
                             [&](const auto& line)
                             { return line.Channel == "DeleteAccount" && line.Message.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("Object with type"), 1);
    // The two misses are the lookup of double and the lookup of int after its removal; the first
    // lookup of int finds its object and logs none.
    EXPECT_EQ(count("Have not registered type"), 2);
    EXPECT_EQ(count("Attempting to remove instance for type"), 1);
    Debugging::LogService::ClearLogStreams();
}

} // namespace
} // namespace Corvane::Platform::DeleteAccount::Testing
