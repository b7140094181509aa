// The friend profile's settings screen over the fake backend: the nickname (its modal, its field's limit, success,
// refusal and transport failure), the removal (its confirmation with and without the shared friend graph, success,
// refusal and transport failure), and the input blocker after each of them.

#include "contacts/crossgame/ChangeNicknameModalController.h"
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/FriendProfileSettingGuiController.h"
#include "contacts/crossgame/FriendProfileTemplates.h"
#include "contacts/crossgame/RemoveFriendButton.h"
#include "contacts/crossgame/tests/FriendProfileTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "protocol/social/Social.msg.h"
#include "protocol/social/SocialV2.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Testing
{
namespace
{

namespace P = Platform::Internal::Protos;
using Internal::ChangeNicknameModalController;
using Internal::ConfirmModalController;
using Internal::FriendProfileSettingGuiController;
using Internal::FriendProfileTemplates;

// Drives the settings screen frame by frame against a fake server and reads back what a player
// would see. SetUp loads the friend's profile, OpenSettings builds the screen on that data, and
// the helpers go from there into the nickname modal or the removal's confirmation. Tests submit,
// then step frames until a condition holds, because replies arrive in later frames. Closes and
// Removals count the calls the screen makes to its host, while Server shows what really reached
// the service.
class FriendProfileSettingsTest : public FriendProfileScene
{
protected:
    void SetUp() override
    {
        FriendProfileScene::SetUp();
        MakeRegistry();
        // Finish runs the request to its end, so the profile is there before any screen opens. A
        // fatal failure in SetUp makes gtest skip the test's body, so no test runs without it.
        ASSERT_TRUE(Finish(FriendProfile.GetFriendProfile())->Value) << "the friend's profile is cached first";
    }

    // The settings screen, opened as the friend profile opens it.
    FriendProfileSettingGuiController* OpenSettings(bool nicknameDisabled = false,
                                                    bool sharedFriendGraphDisabled = false)
    {
        // Failure here is reported with EXPECT and a null return, because gtest's ASSERT macros
        // work only in functions that return void. Callers therefore assert on the pointer
        // themselves.
        auto* settings = Internal::MakeFrom<FriendProfileSettingGuiController>(
            *m_runtime, FriendProfileTemplates::Settings().get(), ModalParent());
        EXPECT_NE(settings, nullptr) << "the settings document did not load";
        if (settings == nullptr)
            return nullptr;
        // The first callback counts the close; the second destroys the screen's own object. The
        // pointer returned from here dangles after that, so tests that close the settings and then
        // ask whether they are gone hold an ObjectRef instead.
        settings->Initialize(
            Registry->Locator(), [this] { ++Closes; }, [this, settings] { m_runtime->Destroy(settings->Owner()); },
            [this] { ++Removals; }, nicknameDisabled, sharedFriendGraphDisabled, kQuill);
        settings->Open();
        // Frames pass before the caller gets the screen, so clicks and text reads do not fall in
        // the very frame of the opening.
        Step(10);
        return settings;
    }
    // The nickname modal opened from the settings' button.
    ChangeNicknameModalController* OpenNickname(FriendProfileSettingGuiController& settings)
    {
        EXPECT_TRUE(Click(settings.Owner(), "ChangeNickname/Button")) << "no change-nickname button";
        Step(10);
        // The modal is asked of the button that owns it, after the click has had its frames. The
        // result is null when the button is missing or nothing opened, and the tests assert on it
        // before typing.
        auto* button = settings.GetFields().ChangeNickname.Get();
        return button != nullptr ? button->OpenModal() : nullptr;
    }
    // Feeds the field one code point at a time, as a keyboard would, so the limit is applied to
    // each character rather than to the finished text. An emoji arrives as one call. The ASSERT
    // inside ends only this helper, not the test that calls it.
    static void Type(ChangeNicknameModalController& modal, const std::u32string& text)
    {
        auto* input = modal.GetFields().NicknameInput.Get();
        ASSERT_NE(input, nullptr);
        for (const char32_t c : text)
            input->Type(c);
    }
    [[nodiscard]] Internal::RemoveFriendButton* Removal(FriendProfileSettingGuiController& settings) const
    {
        return settings.GetFields().RemoveFriend.Get();
    }
    // The removal's confirmation opened from the settings' button; none when it did not open.
    ConfirmModalController* OpenRemoval(FriendProfileSettingGuiController& settings)
    {
        EXPECT_TRUE(Click(settings.Owner(), "RemoveFriend/Button")) << "no remove-friend button";
        Step(10);
        // The confirmation belongs to the remove button, so it is looked up there and not among
        // the settings' own children.
        return Removal(settings)->OpenConfirmation();
    }
    // One label carries both forms: the plain name, as in Quill, or the nickname with quotation
    // marks around it, as in "Quilly". The quotes are part of the text, so a comparison tells
    // which of the two is drawn.
    [[nodiscard]] std::string Shown(FriendProfileSettingGuiController& settings) const
    {
        return TextAt(settings.Owner(), "Nickname");
    }
    // Looks in the fake server's own list and not in anything the client holds, so it proves
    // whether a removal took effect at the service.
    [[nodiscard]] bool IsFriend() const
    {
        const auto friends = Server->Friends();
        return std::ranges::find(friends, std::string(kQuill)) != friends.end();
    }

    // Presses and releases the device's back key over the next frames.
    void PressBack()
    {
        // The script places the press by absolute frame number, so it has to lie ahead of the
        // current count: at frame 40 it is set for 41. The steps that follow carry the runtime
        // past it.
        m_runtime->Extension<Ruvadi::Engine::InputState>().Play(
            Ruvadi::Engine::InputScript().KeyPress(m_runtime->FrameCount() + 1, Ruvadi::Engine::InputState::kBackKey));
        Step(3);
    }

    // Raised when the settings begin to close, before their object is destroyed.
    int Closes = 0;
    // Raised after a removal the service accepted; a refused or failed one leaves it at 0.
    int Removals = 0;
};

TEST_F(FriendProfileSettingsTest, ShowsTheFriendsNameUntilANicknameIsSetThenTheNicknameInQuotes)
{
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Shown(*settings), "Quill");
    EXPECT_EQ(TextAt(settings->Owner(), "Header/Title"), "Friend settings");

    auto* modal = OpenNickname(*settings);
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(TextAt(modal->Owner(), "Panel/Title"), "Nickname for your friend");
    Type(*modal, U"Quilly");
    modal->SubmitNickname();
    // No frame has run since the submit, so this shows that the block is set within the call
    // itself and leaves no gap for a second tap.
    EXPECT_EQ(Blocker(), 1) << "the input is blocked while the nickname is on its way";
    ASSERT_TRUE(StepUntil([&] { return Shown(*settings) == "\"Quilly\""; })) << Shown(*settings);
    // Waited for separately from the label, since the redraw and the modal's closing need not end
    // in the same frame.
    EXPECT_TRUE(StepUntil([&] { return settings->GetFields().ChangeNickname.Get()->OpenModal() == nullptr; }))
        << "the modal closes after a success";
    EXPECT_EQ(Blocker(), 0);
    // The settings hide while they reload after a nickname, so full opacity shows that the reload
    // also came to its end. The failed reload test below covers the case where it stays at 0.
    EXPECT_FLOAT_EQ(settings->GetFields().CanvasGroup.Get()->Alpha(), 1.0f);

    // A second service, initialised on its own, asks for the profile again, so the check does not
    // rest on the text the settings drew.
    FriendProfileService reread;
    reread.Initialize(Registry->Locator(), kQuill);
    const auto profile = Finish(reread.GetFriendProfile());
    ASSERT_TRUE(profile->Value) << profile->Failure;
    EXPECT_EQ(profile->Value->Nickname(), "Quilly");
}

TEST_F(FriendProfileSettingsTest, AnEmptyNicknameIsSentAsTypedAndTheNameShowsAgain)
{
    ASSERT_TRUE(Finish(Friends.SetFriendNickname(kQuill, "Q"))->Value);
    // The profile read in SetUp is older than this nickname. It is read again before the settings
    // open, otherwise they could start from the one without it.
    ASSERT_TRUE(Finish(FriendProfile.GetFriendProfile())->Value);
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Shown(*settings), "\"Q\"");
    auto* modal = OpenNickname(*settings);
    ASSERT_NE(modal, nullptr);
    // Nothing is typed first. The request below carries an empty string although the friend has
    // the nickname Q, so the field does not start out filled with the old one.
    modal->SubmitNickname();
    ASSERT_TRUE(StepUntil([&] { return Shown(*settings) == "Quill"; })) << Shown(*settings);
    // The label alone could not tell a cleared nickname from one that was left out of the request,
    // so the raw bytes last sent for this action are parsed and the field itself is compared.
    const auto sent = Server->LastRequest(static_cast<std::uint32_t>(SocialAction::UPDATE_FRIENDSHIP_V2));
    ASSERT_TRUE(sent);
    const auto request = P::UpdateFriendshipRequest::ParseFrom(*sent);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->FriendProfile->Nickname, "");
}

TEST_F(FriendProfileSettingsTest, TheFieldRefusesTheThirteenthCharacterAndACharacterThatDoesNotFitWhole)
{
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* modal = OpenNickname(*settings);
    ASSERT_NE(modal, nullptr);
    auto* input = modal->GetFields().NicknameInput.Get();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->CharacterLimit(), ChangeNicknameModalController::kMaxNicknameLength);

    Type(*modal, U"abcdefghijkl"); // twelve
    EXPECT_EQ(input->GetText(), "abcdefghijkl");
    Type(*modal, U"m");
    EXPECT_EQ(input->GetText(), "abcdefghijkl") << "the thirteenth character is refused";

    // An emoji is two UTF-16 units: after eleven letters it would be the twelfth and thirteenth, so it is refused
    // whole and nothing is cut inside it; a letter still fits.
    input->SetText("");
    // Eleven letters use 11 of the 12 units; the emoji would bring the count to 13, so the text
    // must stay at eleven letters.
    Type(*modal, U"abcdefghijk\U0001F600");
    EXPECT_EQ(input->GetText(), "abcdefghijk");
    // This letter is one UTF-16 unit but two bytes in UTF-8. The text then holds 12 units in 13
    // bytes, which shows that the limit does not count bytes.
    Type(*modal, U"\u00e9");
    EXPECT_EQ(input->GetText(), "abcdefghijk\xc3\xa9");

    modal->SubmitNickname();
    ASSERT_TRUE(StepUntil([&] { return Shown(*settings) == "\"abcdefghijk\xc3\xa9\""; })) << Shown(*settings);
}

TEST_F(FriendProfileSettingsTest, ARefusedOrFailedNicknameKeepsTheModalOpenWithItsToast)
{
    // Each entry arms a failure for a call still to come. They are kept as functions so that the
    // loop can arm one right before each submit; armed together, they would not be tied to their
    // own pass.
    const std::vector<std::function<void()>> failures = {
        [this] { RefuseNext(SocialAction::UPDATE_FRIENDSHIP_V2, 5); }, // ERROR_FILTERED_NICKNAME
        [this] { FailNextInTransport(); },
    };
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* modal = OpenNickname(*settings);
    ASSERT_NE(modal, nullptr);
    Type(*modal, U"Quilly");
    // The text is typed once, before the loop, and both passes submit it from the same modal. Each
    // pass ends by waiting for the toast to go, so the next one cannot mistake the old toast for
    // its own.
    for (std::size_t i = 0; i < failures.size(); ++i)
    {
        SCOPED_TRACE(i);
        failures[i]();
        modal->SubmitNickname();
        // The modal stays open after a failure, so its closing cannot mark the end of the request;
        // the submitting flag does.
        ASSERT_TRUE(StepUntil([&] { return !modal->IsSubmitting(); }));
        EXPECT_EQ(Blocker(), 0);
        EXPECT_EQ(ToastKey(), ChangeNicknameModalController::SET_NICKNAME_ERROR_KEY);
        EXPECT_EQ(settings->GetFields().ChangeNickname.Get()->OpenModal(), modal) << "the modal stays for a retry";
        EXPECT_EQ(Shown(*settings), "Quill");
        // The toast dismisses itself.
        EXPECT_TRUE(StepUntil([&] { return ToastKey().empty(); }, 300));
    }
    // No failure is armed now and nothing is typed again, so success also shows that the text
    // survived both failures.
    modal->SubmitNickname();
    EXPECT_TRUE(StepUntil([&] { return Shown(*settings) == "\"Quilly\""; })) << "a retry goes through";
}

TEST_F(FriendProfileSettingsTest, ASecondSubmitWhileTheFirstRunsSendsNothing)
{
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* modal = OpenNickname(*settings);
    ASSERT_NE(modal, nullptr);
    Type(*modal, U"Quilly");
    // Taken after the modal is open, so the calls made by SetUp do not count. The two submits that
    // follow have no frame between them, which is the tightest double tap there is.
    const auto before = Server->Calls();
    modal->SubmitNickname();
    modal->SubmitNickname();
    EXPECT_EQ(Blocker(), 1);
    ASSERT_TRUE(StepUntil([&] { return !modal->IsSubmitting(); }));
    // Spare frames give a duplicate request time to reach the server before the calls are counted.
    Step(5);
    // One nickname update and the settings' one profile read.
    EXPECT_EQ(Server->Calls() - before, 2u);
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(FriendProfileSettingsTest, AModalDestroyedWhileItsRequestRunsUnblocksAndTheLateReplyChangesNothing)
{
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* modal = OpenNickname(*settings);
    ASSERT_NE(modal, nullptr);
    Type(*modal, U"Quilly");
    modal->SubmitNickname();
    // Makes sure the request is still under way; without that, destroying the modal would test
    // nothing.
    ASSERT_EQ(Blocker(), 1);
    m_runtime->Destroy(modal->Owner());
    Step(1);
    // The block has to go with the modal and not with the reply, otherwise a lost reply would lock
    // the input. The ten frames after it let the late reply come in.
    EXPECT_EQ(Blocker(), 0);
    Step(10);
    EXPECT_EQ(Shown(*settings), "Quill") << "the settings did not redraw for a modal that has gone";
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(FriendProfileSettingsTest, TheBackKeyClosesTheNicknameModalFirstThenTheSettings)
{
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* modal = OpenNickname(*settings);
    ASSERT_NE(modal, nullptr);
    PressBack();
    EXPECT_TRUE(StepUntil([&] { return settings->GetFields().ChangeNickname.Get()->OpenModal() == nullptr; }));
    EXPECT_EQ(Closes, 0) << "the settings stay while the modal takes the key";
    // Taken while the screen lives. It yields null once the object is destroyed, whereas the raw
    // pointer must not be touched by then.
    const auto settingsObject = Ruvadi::Engine::ObjectRef(&settings->Owner());
    PressBack();
    EXPECT_EQ(Closes, 1);
    EXPECT_TRUE(StepUntil([&] { return settingsObject.Get() == nullptr; })) << "the settings close and go";
}

TEST_F(FriendProfileSettingsTest, WithNicknamesSwitchedOffThereIsNoButtonAndNoNickname)
{
    // The friend has a nickname on the server, so a plain Quill below can only come from the
    // switch and not from there being nothing to show.
    ASSERT_TRUE(Finish(Friends.SetFriendNickname(kQuill, "Q"))->Value);
    ASSERT_TRUE(Finish(FriendProfile.GetFriendProfile())->Value);
    auto* settings = OpenSettings(/*nicknameDisabled=*/true);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(Click(settings->Owner(), "ChangeNickname/Button"));
    EXPECT_EQ(Shown(*settings), "Quill");
}

TEST_F(FriendProfileSettingsTest, TheRemovalConfirmationNamesTheFriendAndDescribesTheSharedGraphUnlessItIsOff)
{
    for (const bool graphOff : {false, true})
    {
        SCOPED_TRACE(graphOff);
        // The shared graph flag is handed over in Initialize, so each pass needs a settings screen
        // of its own; the last one is closed at the end of the pass.
        auto* settings = OpenSettings(false, graphOff);
        ASSERT_NE(settings, nullptr);
        auto* confirm = OpenRemoval(*settings);
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(TextAt(confirm->Owner(), "Panel/Title"), "Remove Quill as a friend?");
        auto* description =
            Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Text>(confirm->Owner(), "Panel/Description");
        // The text object must exist in both passes. With the graph off it is deactivated, not
        // removed, and the lookup still finds it.
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->Owner().ActiveInHierarchy(), !graphOff);
        if (!graphOff)
            EXPECT_EQ(description->GetText(), "You will also stop being friends in every other game you both play.");
        EXPECT_EQ(TextAt(confirm->Owner(), "Panel/Confirm/Label"), "Remove");
        EXPECT_EQ(TextAt(confirm->Owner(), "Panel/Cancel/Label"), "No");
        // A second press opens no second confirmation.
        ASSERT_TRUE(Click(settings->Owner(), "RemoveFriend/Button"));
        EXPECT_EQ(Removal(*settings)->OpenConfirmation(), confirm);
        confirm->Cancel();
        EXPECT_TRUE(StepUntil([&] { return Removal(*settings)->OpenConfirmation() == nullptr; }));
        settings->Close();
        Step(10);
    }
    EXPECT_TRUE(IsFriend());
}

TEST_F(FriendProfileSettingsTest, ConfirmingTheRemovalRemovesTheFriendOnceAndClosesTheSettings)
{
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* confirm = OpenRemoval(*settings);
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(Click(confirm->Owner(), "Panel/Confirm"));
    // The click itself must land, so the button is still there to press; the counts below then
    // show that the second press had no effect of its own.
    ASSERT_TRUE(Click(confirm->Owner(), "Panel/Confirm")) << "a second confirm while the first runs";
    EXPECT_EQ(Blocker(), 1);
    const auto settingsObject = Ruvadi::Engine::ObjectRef(&settings->Owner());
    ASSERT_TRUE(StepUntil([&] { return settingsObject.Get() == nullptr; })) << "the settings close and go";
    EXPECT_EQ(Removals, 1);
    EXPECT_EQ(Closes, 1);
    EXPECT_FALSE(IsFriend());
    EXPECT_EQ(Blocker(), 0);
}

TEST_F(FriendProfileSettingsTest, ARefusedOrFailedRemovalKeepsTheConfirmationOpenWithItsToast)
{
    const std::vector<std::function<void()>> failures = {
        [this] { RefuseNext(SocialAction::REMOVE_FRIEND, 3); }, // ERROR_PLAYER_NOT_A_FRIEND
        [this] { FailNextInTransport(); },
    };
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* confirm = OpenRemoval(*settings);
    ASSERT_NE(confirm, nullptr);
    for (std::size_t i = 0; i < failures.size(); ++i)
    {
        SCOPED_TRACE(i);
        failures[i]();
        confirm->Confirm();
        // The flag is read from the remove button, which lives on after a failure. After a success
        // the settings would be destroyed and the button with them.
        ASSERT_TRUE(StepUntil([&] { return !Removal(*settings)->IsRemoving(); }));
        EXPECT_EQ(Blocker(), 0);
        EXPECT_EQ(ToastKey(), Internal::RemoveFriendButton::REMOVE_FRIEND_ERROR_KEY);
        EXPECT_EQ(Removal(*settings)->OpenConfirmation(), confirm) << "the confirmation stays for a retry";
        EXPECT_EQ(Removals, 0);
        EXPECT_TRUE(StepUntil([&] { return ToastKey().empty(); }, 300));
    }
    EXPECT_TRUE(IsFriend());
}

TEST_F(FriendProfileSettingsTest, AFailedReloadAfterANicknameLeavesTheSettingsHiddenWithAToastThatStays)
{
    auto* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    auto* modal = OpenNickname(*settings);
    ASSERT_NE(modal, nullptr);
    Type(*modal, U"Quilly");
    // The refusal is bound to an action and not to the next call. It can be armed before the
    // submit and still let the update through, to catch the profile read that follows.
    RefuseNext(SocialAction::GET_PROFILE_V2, 2); // the reload after the nickname: ERROR_UNKNOWN
    // The nickname goes through; only the profile read after it is refused.
    modal->SubmitNickname();
    ASSERT_TRUE(StepUntil([&] { return !ToastKey().empty(); }));
    EXPECT_EQ(ToastKey(), CrossGameSocialConstants::GetProfileGenericErrorKey);
    // Far more frames than a fade needs, to tell this lasting toast from the nickname one, which
    // goes by itself.
    Step(200);
    EXPECT_EQ(ToastKey(), CrossGameSocialConstants::GetProfileGenericErrorKey) << "the toast stays";
    EXPECT_FLOAT_EQ(settings->GetFields().CanvasGroup.Get()->Alpha(), 0.0f);
    EXPECT_EQ(Blocker(), 0);
    // Closing the settings closes the toast.
    settings->Close();
    EXPECT_TRUE(StepUntil([&] { return ToastKey().empty(); }));
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Testing
