/*
 * Checks the confirmation screens' logic without any layout document. A table of cases runs the
 * choice of description key and arguments, with a lookup that marks what passed through it.
 * Further tests cover the completion of web addresses and the controller's single answer, the
 * latter on an object put together by hand with few parts.
 */
#include "engine/GameObject.h"
#include "engine/UrlOpener.h"
#include "login/sharedlogin/ConfirmScreenTexts.h"
#include "login/sharedlogin/SharedLoginConfirmController.h"
#include "login/sharedlogin/tests/SharedLoginTestParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using Strings = std::vector<std::string>;

// Maps app keys to text keys. "valorgrid" is passed as the current app below and
// "fixture-other-app" as the source of the account; "stranger-app" is left out on purpose for the
// unlisted case.
SharedLoginAppInfoList Apps()
{
    return {{{"valorgrid", "game_title_ruvadi"}, {"fixture-other-app", "game_title_other"}}};
}

// Lists "google" alone, so "facebook" takes the path for an unknown provider.
SLAuthProviderInfoList Providers()
{
    return {{{"google", "provider_name_google", nullptr, {0.2f, 0.4f, 0.6f, 1.f}}}};
}

// Shows each key as "<key>" so the test sees which text went where.
std::string Bracketed(std::string_view key)
{
    // An argument that arrives without brackets was not looked up: "game_title_other" becomes
    // "<game_title_other>", while the unlisted "facebook" stays bare.
    return "<" + std::string(key) + ">";
}

// One row: the kind of screen and the request, followed by the texts expected for them.
struct TextsCase
{
    const char* Name;
    ConfirmScreenKind Kind;
    const char* AppKey;
    const char* ProviderId;
    const char* Credentials;
    const char* DescriptionKey;
    // Compared in order, since the position decides which placeholder an argument fills. The
    // returning player's text takes the provider before the app.
    Strings DescriptionArgs;
    bool ShowCredentials;
    // Whether the result must point to a provider entry; false when the provider is not in the
    // list.
    bool ProviderListed;
};

class ConfirmScreenTextTable : public testing::TestWithParam<TextsCase>
{
};

TEST_P(ConfirmScreenTextTable, PicksTheDescriptionKeyAndItsArguments)
{
    const auto& row = GetParam();
    // The current app is the same in all rows, which is why the title argument below is fixed and
    // not part of the table.
    const auto texts = ConfirmScreenTexts::Describe(row.Kind, Apps(), Providers(), Bracketed, row.AppKey, "valorgrid",
                                                    row.ProviderId, row.Credentials);
    EXPECT_EQ(texts.TitleArgs, Strings{"<game_title_ruvadi>"});
    EXPECT_EQ(texts.DescriptionKey, row.DescriptionKey);
    EXPECT_EQ(texts.DescriptionArgs, row.DescriptionArgs);
    EXPECT_EQ(texts.ShowCredentials, row.ShowCredentials);
    EXPECT_EQ(texts.Provider != nullptr, row.ProviderListed);
}

// Crosses both kinds of screen with and without an address, then adds unlisted keys. An address
// shortens the arguments: a new player's description takes three without one and none with it.
INSTANTIATE_TEST_SUITE_P(Cases, ConfirmScreenTextTable,
                         testing::Values(TextsCase{"ReturningWithoutEmail",
                                                   ConfirmScreenKind::ReturningPlayer,
                                                   "fixture-other-app",
                                                   "google",
                                                   "",
                                                   "autologin_confirmation_desc_no_email",
                                                   {"<provider_name_google>", "<game_title_other>"},
                                                   false,
                                                   true},
                                         TextsCase{"ReturningWithEmail",
                                                   ConfirmScreenKind::ReturningPlayer,
                                                   "fixture-other-app",
                                                   "google",
                                                   "player.one@example.com",
                                                   "autologin_confirmation_desc",
                                                   {"<game_title_other>"},
                                                   true,
                                                   true},
                                         TextsCase{
                                             "NewPlayerWithoutEmail",
                                             ConfirmScreenKind::NewPlayer,
                                             "fixture-other-app",
                                             "google",
                                             "",
                                             "create_account_confirmation_desc_no_email",
                                             {"<game_title_ruvadi>", "<provider_name_google>", "<game_title_other>"},
                                             false,
                                             true},
                                         TextsCase{"NewPlayerWithEmail",
                                                   ConfirmScreenKind::NewPlayer,
                                                   "fixture-other-app",
                                                   "google",
                                                   "player.one@example.com",
                                                   "create_account_confirmation_desc",
                                                   {},
                                                   true,
                                                   true},
                                         TextsCase{"UnlistedAppAndProviderShowTheirKeys",
                                                   ConfirmScreenKind::ReturningPlayer,
                                                   "stranger-app",
                                                   "facebook",
                                                   "",
                                                   "autologin_confirmation_desc_no_email",
                                                   {"facebook", "stranger-app"},
                                                   false,
                                                   false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(OpenUrlUtil, PutsHttpBeforeAnAddressWithoutAScheme)
{
    EXPECT_EQ(OpenUrlUtil::GetSafeUrl("privacy.example/en"), "http://privacy.example/en");
    EXPECT_EQ(OpenUrlUtil::GetSafeUrl("https://privacy.example/en"), "https://privacy.example/en");
    EXPECT_EQ(OpenUrlUtil::GetSafeUrl("http://privacy.example/en"), "http://privacy.example/en");
    // The scheme is matched in lower case only, so an address in capitals counts as having none
    // and gets the prefix too.
    EXPECT_EQ(OpenUrlUtil::GetSafeUrl("HTTPS://privacy.example"), "http://HTTPS://privacy.example");
}

// Presses Confirm, Decline and Confirm again. Only the first may have an effect, and the close
// must be reported before the answer runs.
TEST(SharedLoginConfirmController, RunsTheAnswerOnceAfterTheCloseCompletedAndIgnoresASecondPress)
{
    Testing::RuntimeFixture runtime;
    auto& object = runtime.Runtime->CreateObject("ConfirmUseCredentials");
    auto& screen = object.AddComponent<ConfirmUseCredentialsController>();
    auto& credentialsPart = runtime.Runtime->CreateObject("Credentials");
    // Sets only the two lists and the credentials part; the parts not assigned keep their
    // defaults, so the controller has to work without them.
    SharedLoginConfirmController::Parts parts;
    parts.AppInfoList = Apps();
    parts.AuthProviderInfoList = Providers();
    parts.CredentialsParent = &credentialsPart;
    screen.SetParts(parts);

    Strings order;
    screen.Initialize(Testing::RecordingRequest(order));
    // Hidden by Initialize already, before the screen is opened.
    EXPECT_FALSE(credentialsPart.ActiveSelf());
    screen.Open();
    // No frame is run between these calls, so the order checked below is reached within the calls
    // themselves.
    screen.Confirm();
    screen.Decline();
    screen.Confirm();
    EXPECT_EQ(order, (Strings{"closed", "confirm"}));

    screen.ClickPrivacyLink();
    EXPECT_EQ(runtime.Runtime->Extension<Ruvadi::Engine::UrlOpener>().Opened(),
              Strings{"http://autologin_privacy_url"});
}

} // namespace
} // namespace Corvane::Platform::SharedLogin
