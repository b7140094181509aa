// The own-profile settings screen built from its documents, over the real social services and the fake backend's
// social service: what it shows for the fixture's player, the shown-name save on close, the consent rows, the
// full-name input, and the input blocker's count after every success, refusal and transport failure.

#include "contacts/crossgame/MyNameSelectionWidget.h"
#include "contacts/crossgame/MyProfileSettingGuiController.h"
#include "contacts/crossgame/PlayerSettingsWidget.h"
#include "contacts/crossgame/SettingsFullNameInputGuiController.h"
#include "contacts/crossgame/tests/ProfileSettingsScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal::Testing
{
namespace
{

using P = Platform::Internal::Protos::AccountSettingsProto;
using Consent = ProfileSettingRules::ConsentStatus;

// Method numbers under which the fake server scripts results and looks up the last request. A
// refusal scripted for one number leaves calls with the others alone.
constexpr std::uint32_t kUpdateProfile = 20001;
constexpr std::uint32_t kSetAccountSettings = 10021;
constexpr std::uint32_t kGetAccountSettings = 10022;

class ProfileSettingsScreenTest : public ProfileSettingsScene
{
};

// OpenSettings runs no frames of its own, so the count of 1 is what Open left behind.
// OpenShownSettings would not do here, because it returns with the count back at 0.
TEST_F(ProfileSettingsScreenTest, ShowsTheFixturesGamesAndConsentsOnceItsBlocksAreReady)
{
    auto* screen = OpenSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Blocker(), 1) << "blocked while the blocks load";
    ASSERT_TRUE(RunUntil([&] { return screen->IsShown(); }));
    EXPECT_EQ(Blocker(), 0);
    EXPECT_FLOAT_EQ(Opacity(*screen), 1.0f);

    const auto names = NameRows(*screen);
    // The order matters as well as the content: later tests take Items()[1] to be "talverin".
    EXPECT_EQ(names, (std::vector<std::string>{"ruvadi", "talverin"}));
    EXPECT_EQ(Names(*screen).GetCurrentSelectedApp(), "ruvadi");

    auto& rows = Rows(*screen);
    EXPECT_TRUE(RowShown(rows.LastPlayedSetting.Get()));
    EXPECT_TRUE(rows.LastPlayedSetting.Get()->IsOn()); // OPT_IN
    EXPECT_TRUE(RowShown(rows.CodeNameSetting.Get()));
    EXPECT_FALSE(rows.CodeNameSetting.Get()->IsOn()); // OPT_OUT
    EXPECT_FALSE(RowShown(rows.AbiVisibilitySetting.Get())) << "the discoverability introduction was never completed";
    EXPECT_FALSE(RowShown(rows.ChangeNameWidget.Get())) << "the account has no full name";
}

// The catalogue is swapped in the registry before the screen is made, so the screen is initialised
// with the one-game list.
TEST_F(ProfileSettingsScreenTest, AShownNameGameWithoutARowIsLoggedAndTheFirstRowIsOn)
{
    // A catalogue without this game: the profile's shown-name game ("ruvadi") gets no row.
    ASSERT_NE(UseCatalogue(R"({"InfoList": [{"AppKey": "talverin", "HelpArticleLink": "https://help.example/t"}]})"),
              nullptr);
    auto* screen = OpenShownSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(NameRows(*screen), std::vector<std::string>{"talverin"});
    EXPECT_EQ(Names(*screen).GetCurrentSelectedApp(), "talverin");
    EXPECT_EQ(ChannelLogged("CrossGameSocial", "Missing app ruvadi in list."), 1);
    // Closing saves the row that is on, as the player now sees it.
    screen->Close();
    // Nobody tapped a row, yet this counts as a change: the profile says "ruvadi" and the row that
    // is on says "talverin", so the result is SUCCESS and not UNCHANGED.
    ASSERT_TRUE(RunUntil([&] { return Owner.Completed == 1; }));
    EXPECT_EQ(Saved, (std::vector<std::string>{"talverin SUCCESS"}));
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(ProfileSettingsScreenTest, ClosingWithTheSelectionUnchangedSendsNoProfileUpdate)
{
    auto* screen = OpenShownSettings();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Locator().Has<IAccountLinkManager>()) << "the link block's manager while the settings are open";
    screen->Close();
    // No frame runs between Close and this check, so the link block has to go within Close itself
    // and not when the closing ends.
    EXPECT_FALSE(Locator().Has<IAccountLinkManager>()) << "the close disposes the link block";
    ASSERT_TRUE(RunUntil([&] { return Owner.Completed == 1; }));
    EXPECT_EQ(Owner.Failed, 0);
    EXPECT_FALSE(Server->LastRequest(kUpdateProfile));
    // An unchanged selection is still reported to the save callback, with its own result word,
    // although no request went out.
    EXPECT_EQ(Saved, (std::vector<std::string>{"ruvadi UNCHANGED"}));
    // Completed and CloseCompleted are separate callbacks. Each gets its own wait, so the test
    // does not depend on which comes first.
    ASSERT_TRUE(RunUntil([&] { return Owner.CloseCompleted == 1; }));
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(ProfileSettingsScreenTest, ChangingTheSelectionSavesThatGameOnceOnClose)
{
    auto* screen = OpenShownSettings();
    ASSERT_NE(screen, nullptr);
    Names(*screen).Items()[1].Get()->Select();
    EXPECT_EQ(Names(*screen).GetCurrentSelectedApp(), "talverin");
    // The fake server has recorded no update request up to here, so the one behind the result
    // below must come from the close.
    EXPECT_FALSE(Server->LastRequest(kUpdateProfile)) << "nothing is saved before the close";
    screen->Close();
    ASSERT_TRUE(RunUntil([&] { return Owner.Completed == 1; }));
    // The whole list is compared, so a second save on the same close would add an entry and fail
    // the test.
    EXPECT_EQ(Saved, (std::vector<std::string>{"talverin SUCCESS"}));
    // Reads the profile again through the service, so the new name has to have reached the profile
    // and not just the screen's callback.
    const auto profile = Finish(Profile.GetPlayerProfile());
    ASSERT_TRUE(profile->Value) << profile->Failure;
    EXPECT_EQ(profile->Value->AppOfName(), "talverin");
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(ProfileSettingsScreenTest, ARefusedSaveShowsItsToastAndAsksTheOwnerToRedraw)
{
    auto* screen = OpenShownSettings();
    ASSERT_NE(screen, nullptr);
    Names(*screen).Items()[1].Get()->Select();
    // Scripted before Close, because Close is what starts the save. One result is queued, for one
    // update call.
    Server->ScriptResults(kUpdateProfile, {2}); // ERROR_UNKNOWN
    screen->Close();
    ASSERT_TRUE(RunUntil([&] { return Owner.Failed == 1; }));
    EXPECT_EQ(Owner.Completed, 0);
    EXPECT_EQ(ToastKey(), "update_profile_error_message");
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(ProfileSettingsScreenTest, ASaveLostInTransportShowsTheSameToastAndFreesInput)
{
    auto* screen = OpenShownSettings();
    ASSERT_NE(screen, nullptr);
    Names(*screen).Items()[1].Get()->Select();
    // The fault hits whichever social call comes next, so it is armed after the screen has loaded
    // and right before Close. Armed earlier, one of the loading calls could use it up and the save
    // would succeed.
    FailNextSocialCall();
    screen->Close();
    ASSERT_TRUE(RunUntil([&] { return Owner.Failed == 1; }));
    EXPECT_EQ(Owner.Completed, 0);
    EXPECT_EQ(ToastKey(), "update_profile_error_message");
    ASSERT_EQ(Saved.size(), 1u);
    // Checks that the entry names the game and leaves the failure word after it open, unlike the
    // tests that compare the full "APP RESULT" text.
    EXPECT_NE(Saved[0].find("talverin "), std::string::npos);
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(ProfileSettingsScreenTest, ASaveAnsweredAfterTheOwnerDestroyedTheScreenStillReachesTheOwner)
{
    auto* screen = OpenShownSettings();
    ASSERT_NE(screen, nullptr);
    Names(*screen).Items()[1].Get()->Select();
    screen->Close();
    // No frame runs between Close and this call. From here on the screen pointer is dead, so the
    // checks below read just the scene's own Owner, Saved and blocker count, which outlive the
    // screen.
    DestroySettings(); // the owner's close-complete step, before the reply has come
    ASSERT_TRUE(RunUntil([&] { return Owner.Completed == 1; }));
    EXPECT_EQ(Saved, (std::vector<std::string>{"talverin SUCCESS"}));
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(ProfileSettingsScreenTest, SettingsThatCannotBeReadLeaveTheScreenHiddenAndInputFree)
{
    // SetUp has already read the account settings once with success, so this refusal is left for
    // the read that opening the screen makes.
    Server->ScriptResults(kGetAccountSettings, {2});
    auto* screen = OpenSettings();
    ASSERT_NE(screen, nullptr);
    // OpenShownSettings would give null here, since the screen never shows. The end of the attempt
    // is recognised by the toast together with the released blocker.
    ASSERT_TRUE(RunUntil([&] { return !ToastKey().empty() && Blocker() == 0; }));
    EXPECT_EQ(ToastKey(), "get_privacy_settings_error_message");
    // Extra frames give a late fade-in the chance to appear before the screen is declared hidden.
    Step(20);
    EXPECT_FALSE(screen->IsShown());
    // Opacity gives -1 when there is no canvas group, so 0 also proves that the group exists and
    // is fully transparent.
    EXPECT_FLOAT_EQ(Opacity(*screen), 0.0f);
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(ProfileSettingsScreenTest, FlagsThatHideTheCodeNamesAndTheImportHideTheirRows)
{
    // With the name and the introduction in place, both contact rows would show under the
    // fixture's flags, so their absence below can be put down to the changed flags. This call also
    // comes first because ChangeClientSettings copies the cached settings at the moment it runs.
    StoreFullNameAndDiscoverability("Ravel Moor");
    ChangeClientSettings(
        [](SocialClientApis::ClientSettings& settings)
        {
            // This flag hides the code name row alone. The disabled import in the next line hides
            // both the visibility row and the name row, while the last played row depends on
            // neither.
            settings.IsCodeNameSettingEnabled = false;
            settings.DisabledFeatures.push_back(SocialClientApis::FeatureType::ADDRESS_BOOK_IMPORT);
        });
    auto* screen = OpenShownSettings();
    ASSERT_NE(screen, nullptr);
    auto& rows = Rows(*screen);
    EXPECT_TRUE(RowShown(rows.LastPlayedSetting.Get()));
    EXPECT_FALSE(RowShown(rows.CodeNameSetting.Get()));
    EXPECT_FALSE(RowShown(rows.AbiVisibilitySetting.Get())) << "contact import is off";
    EXPECT_FALSE(RowShown(rows.ChangeNameWidget.Get())) << "contact import is off, whatever the name";
    EXPECT_EQ(Blocker(), 0);
}

// A consent change: the answer, what the row shows afterwards, the toast, and the consent the server keeps.
struct ConsentCase
{
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* Name;
    // Runs once the screen is shown and before the tap, so what it scripts meets the consent
    // request and not the loading calls.
    std::function<void(ProfileSettingsScene&)> Script;
    // The row starts on, so true means the change was not taken over.
    bool RowOnAfter;
    const char* Toast;
    Consent Stored;
};

// Scripts receive the scene from outside the class, so what they use, Server and
// FailNextSocialCall, has to stay public there.
class ConsentChanges : public ProfileSettingsScene, public testing::WithParamInterface<ConsentCase>
{
};

TEST_P(ConsentChanges, ShowTheStoredStateUntilTheServerAccepts)
{
    const ConsentCase& c = GetParam();
    auto* screen = OpenShownSettings();
    ASSERT_NE(screen, nullptr);
    auto* lastPlayed = Rows(*screen).LastPlayedSetting.Get();
    ASSERT_TRUE(lastPlayed->IsOn());
    c.Script(*this);
    lastPlayed->GetFields().Toggle.Get()->SetIsOn(false); // the player's tap
    // No frame has run since the tap, so the row must go back to its stored state inside the
    // toggle's own change handling.
    EXPECT_TRUE(lastPlayed->IsOn()) << "the stored state while the request runs";
    EXPECT_EQ(Blocker(), 1);
    // An answer is recorded for an accepted, a refused and a lost request alike, which lets one
    // wait serve all three cases.
    ASSERT_TRUE(RunUntil([&] { return !Answers.empty(); }));
    EXPECT_EQ(lastPlayed->IsOn(), c.RowOnAfter);
    EXPECT_EQ(ToastKey(), c.Toast);
    EXPECT_EQ(Blocker(), 0);
    // Asks for the settings again. In the transport case the single fault has been spent on the
    // consent request, so this read succeeds.
    const auto stored = Finish(Account.GetAccountSettings());
    ASSERT_TRUE(stored->Value) << stored->Failure;
    EXPECT_EQ(stored->Value->LastPlayedDateConsent, c.Stored);
    EXPECT_EQ(stored->Value->CodenameConsent, Consent::OPT_OUT) << "the other consents were sent as no change";
}

// The row starts as OPT_IN and is tapped off. Success ends with the row off and OPT_OUT stored; a
// refusal or a lost call ends with the row on and OPT_IN stored. The last argument names the runs,
// for example Replies/ConsentChanges.ShowTheStoredStateUntilTheServerAccepts/Refused.
INSTANTIATE_TEST_SUITE_P(
    Replies, ConsentChanges,
    testing::Values(ConsentCase{"Success", [](ProfileSettingsScene&) {}, false, "", Consent::OPT_OUT},
                    ConsentCase{"Refused",
                                [](ProfileSettingsScene& scene)
                                { scene.Server->ScriptResults(kSetAccountSettings, {2}); },
                                true, "set_privacy_settings_error_message", Consent::OPT_IN},
                    ConsentCase{"TransportFailure", [](ProfileSettingsScene& scene) { scene.FailNextSocialCall(); },
                                true, "set_privacy_settings_error_message", Consent::OPT_IN}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ProfileSettingsScreenTest, AFinishedDiscoverabilityIntroductionAndAFullNameShowTheirRows)
{
    StoreFullNameAndDiscoverability("Ravel Moor");
    auto* screen = OpenShownSettings();
    ASSERT_NE(screen, nullptr);
    auto& rows = Rows(*screen);
    EXPECT_TRUE(RowShown(rows.AbiVisibilitySetting.Get()));
    // Shown and on are separate states: the finished introduction brings the row up, and the
    // stored visibility decides its toggle.
    EXPECT_FALSE(rows.AbiVisibilitySetting.Get()->IsOn()) << "the contact list defaults to hidden";
    ASSERT_TRUE(RowShown(rows.ChangeNameWidget.Get()));
    EXPECT_EQ(rows.ChangeNameWidget.Get()->ShownName(), "Ravel Moor");
}

// The full-name input: what the field keeps, the submit button, and the server's answers.
class FullNameInputTest : public ProfileSettingsScene
{
protected:
    // Stores the name before the screen opens, because the name row appears just for an account
    // that has one. The result of the last wait is dropped, so a non-null return says that the
    // input was made; a test that relies on it being fully open checks CurrentState itself.
    SettingsFullNameInputGuiController* OpenInput()
    {
        StoreFullNameAndDiscoverability("Ravel Moor");
        Screen = OpenShownSettings();
        if (Screen == nullptr)
            return nullptr;
        Row = Rows(*Screen).ChangeNameWidget.Get();
        Row->OpenFullNameInputModal();
        auto* input = Row->FullNameInput();
        if (input != nullptr)
            (void)RunUntil([&] { return input->CurrentState() == TransitionState::OpenComplete; });
        return input;
    }
    static Ruvadi::Engine::InputField& Field(SettingsFullNameInputGuiController& input)
    {
        return *input.GetFields().NameInputField.Get();
    }
    static bool SubmitEnabled(SettingsFullNameInputGuiController& input)
    {
        return input.GetFields().SubmitButton.Get()->Interactable();
    }

    // Both point into the open settings screen and are set by OpenInput. They must not be used
    // after DestroySettings.
    MyProfileSettingGuiController* Screen = nullptr;
    ChangeFullNameSettingWidget* Row = nullptr;
};

TEST_F(FullNameInputTest, SixtyLettersKeepTheFirstFiftyAndEmojiAloneLeaveNothing)
{
    auto* input = OpenInput();
    ASSERT_NE(input, nullptr);
    // 60 letters go in and the first 50 stay. The cut happens inside SetText, since no frame runs
    // before the text is read back.
    Field(*input).SetText(std::string(60, 'a'));
    EXPECT_EQ(Field(*input).GetText(), std::string(50, 'a'));
    EXPECT_TRUE(SubmitEnabled(*input));
    Field(*input).SetText("\xF0\x9F\x98\x80\xF0\x9F\x8E\x89"); // two emoji
    EXPECT_EQ(Field(*input).GetText(), "");
    EXPECT_FALSE(SubmitEnabled(*input));
    // Counted after the input has opened, so the calls made while opening do not blur the
    // comparison.
    const auto calls = Server->Calls();
    // Calling OnSubmit directly goes past the disabled button, so this tests the submit step's own
    // refusal of an empty name.
    input->OnSubmit();
    Step(5);
    EXPECT_EQ(Server->Calls(), calls) << "an empty name is never sent";
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(FullNameInputTest, AnInappropriateNameKeepsTheInputOpenAndTheOldName)
{
    auto* input = OpenInput();
    ASSERT_NE(input, nullptr);
    // Queued after OpenInput, because OpenInput stores the first name through the same method and
    // would otherwise use up this result.
    Server->ScriptResults(kSetAccountSettings, {3}); // ERROR_INAPPROPRIATE_NAME
    Field(*input).SetText("Rude Name");
    input->OnSubmit();
    EXPECT_EQ(Blocker(), 1);
    ASSERT_TRUE(RunUntil([&] { return !ToastKey().empty(); }));
    EXPECT_EQ(ToastKey(), "inappropriate_receiver_name_error_message");
    // The same input object is still there, so the player can correct the text in place.
    EXPECT_EQ(Row->FullNameInput(), input);
    EXPECT_EQ(input->CurrentState(), TransitionState::OpenComplete);
    EXPECT_EQ(Row->ShownName(), "Ravel Moor");
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(FullNameInputTest, ASavedNameIsShownAndTheInputGoes)
{
    auto* input = OpenInput();
    ASSERT_NE(input, nullptr);
    // The emoji is dropped while the space and the hyphen stay, so "Ravel Moor-Quill" is what is
    // sent, shown and stored.
    Field(*input).SetText("Ravel \xF0\x9F\x98\x80Moor-Quill");
    input->OnSubmit();
    // Once this holds the input pointer must not be used any more; the checks below go through
    // Row.
    ASSERT_TRUE(RunUntil([&] { return Row->FullNameInput() == nullptr; }));
    EXPECT_EQ(Row->ShownName(), "Ravel Moor-Quill");
    EXPECT_EQ(ToastKey(), "");
    EXPECT_EQ(Blocker(), 0);
    const auto stored = Finish(Account.GetAccountSettings());
    ASSERT_TRUE(stored->Value) << stored->Failure;
    EXPECT_EQ(stored->Value->FullName, "Ravel Moor-Quill");
}

TEST_F(FullNameInputTest, ATransportFailureShowsTheGenericToastAndFreesInput)
{
    auto* input = OpenInput();
    ASSERT_NE(input, nullptr);
    Field(*input).SetText("Ravel");
    // Armed last, so that the submit's request is the next social call.
    FailNextSocialCall();
    input->OnSubmit();
    ASSERT_TRUE(RunUntil([&] { return !ToastKey().empty(); }));
    EXPECT_EQ(ToastKey(), "generic_set_full_name_error_message");
    EXPECT_EQ(Row->FullNameInput(), input);
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(FullNameInputTest, OnlyOneInputAtATimeAndCancelClosesIt)
{
    auto* input = OpenInput();
    ASSERT_NE(input, nullptr);
    const auto calls = Server->Calls();
    // A second request to open while an input is up keeps the first one: the pointer stays the
    // same and the modal parent still holds one input.
    Row->OpenFullNameInputModal();
    EXPECT_EQ(Row->FullNameInput(), input);
    EXPECT_EQ(CountInputs(), 1);
    input->Cancel();
    ASSERT_TRUE(RunUntil([&] { return Row->FullNameInput() == nullptr; }));
    EXPECT_EQ(CountInputs(), 0);
    EXPECT_EQ(Server->Calls(), calls) << "a cancel sends nothing";
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(FullNameInputTest, AScreenDestroyedWhileTheNameIsSavedLeavesInputFree)
{
    auto* input = OpenInput();
    ASSERT_NE(input, nullptr);
    Field(*input).SetText("Ravel");
    input->OnSubmit();
    EXPECT_EQ(Blocker(), 1);
    DestroySettings();
    // Checked without a frame in between, so the destruction itself has to give back the block
    // that the submit took.
    EXPECT_EQ(Blocker(), 0);
    // The count must also stay at 0 when the late reply arrives; releasing the block a second time
    // would show here.
    Step(10); // the reply comes to nobody
    EXPECT_EQ(Blocker(), 0);
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal::Testing
