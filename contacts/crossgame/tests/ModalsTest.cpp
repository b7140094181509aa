/*
 * Drives the error toast, the message modal and the confirm modal through their open, dismiss and
 * destroy cycles, one simulated frame at a time. Screens are instantiated from their templates
 * under the scene's modal parent, wired with callbacks that count into test variables, and then
 * stepped until a transition has ended. Toasts are reached through the scene's error manager,
 * which holds one at a time, while the modals are made directly. Opening and closing are animated,
 * so most checks come after a few steps; a check placed before a step is there to catch the state
 * in between.
 */
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameSocialConstants.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/MessageModalController.h"
#include "contacts/crossgame/tests/GuiFrameworkTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

using Ruvadi::Engine::Color;
using Ruvadi::Engine::GameObject;

// The text that GetProfileGenericErrorKey resolves to in this scene. It is compared both with
// toasts and with the confirm modal's description, so a change of that translation has to be made
// here as well.
constexpr const char* kProfileError = "Your profile could not be loaded. Please try again later.";

// Adds to the GUI scene readers for labels that may already be gone, and a confirm modal whose
// callbacks count into the fixture. The counters live here rather than in the modal because the
// modal destroys itself once closed.
class Modals : public Testing::GuiFrameworkScene
{
protected:
    [[nodiscard]] ErrorControllerManager& Errors() const { return *Parts.Errors.Get(); }
    [[nodiscard]] static std::string Shown(const Ruvadi::Engine::WeakRef<LocalizedText>& text)
    {
        const auto* live = text.Get();
        return live != nullptr && live->GetText() != nullptr ? live->GetText()->GetText() : std::string("<none>");
    }
    // Looks at the label object's own active flag, not at its parents. A dead reference also
    // counts as not visible, so a false result alone does not prove that the label exists.
    [[nodiscard]] static bool Visible(const Ruvadi::Engine::WeakRef<LocalizedText>& text)
    {
        const auto* live = text.Get();
        return live != nullptr && live->Owner().ActiveSelf();
    }
    [[nodiscard]] static std::string ToastText(const ErrorToastController& toast)
    {
        const auto* text = toast.ErrorText();
        return text != nullptr && text->GetText() != nullptr ? text->GetText()->GetText() : std::string("<none>");
    }
    // Builds a confirm modal with empty keys for both button labels, leaving the template's own
    // labels in place. The returned reference is good until the close completes, because the
    // modal's own callback then destroys it.
    ConfirmModalController& MakeConfirm(std::optional<Color> colour, std::string_view titleKey)
    {
        auto* modal =
            MakeFrom<ConfirmModalController>(*Runtime, CrossGameScreenTemplates::ConfirmModal().get(), &ModalParent());
        EXPECT_NE(modal, nullptr);
        // The close callback is tied to the modal through WhileAlive and receives it as a live
        // reference, so it does not have to hold a raw pointer to it.
        modal->Initialize(Locator, "", "", [this] { ++Confirmed; },
                          WhileAlive(*modal,
                                     [this](ConfirmModalController& live)
                                     {
                                         ++ClosedCompletely;
                                         Runtime->Destroy(live.Owner());
                                     }),
                          colour, titleKey, {}, CrossGameSocialConstants::GetProfileGenericErrorKey, {});
        return *modal;
    }
    // Presses the button directly, without going through pointer input. The path must name a
    // button in the modal's layout, because the lookup result is used unchecked.
    static void Click(const ConfirmModalController& modal, std::string_view path)
    {
        Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Button>(modal.Owner(), path)->Press();
    }

    int Confirmed = 0;
    // Counts finished closes, not requests to close: it rises in the close-complete callback,
    // after the closing transition.
    int ClosedCompletely = 0;
};

// A template that cannot be built logs a "is not shown" line, so the zero count at the end covers
// all three at once.
TEST_F(Modals, TheThreeTemplatesBuildTheirControllersFromTheirDocuments)
{
    for (const auto& made : {CrossGameScreenTemplates::ErrorToast(), CrossGameScreenTemplates::MessageModal(),
                             CrossGameScreenTemplates::ConfirmModal()})
    {
        GameObject& root = made->Instantiate(*Runtime, &ModalParent());
        EXPECT_TRUE(root.ActiveSelf()) << made->Name();
        EXPECT_NE(root.GetComponent<AlphaTransition>(), nullptr) << made->Name();
    }
    EXPECT_EQ(PlatformLines("is not shown"), 0);
}

TEST_F(Modals, AScreenWhoseDocumentIsMissingOrLacksANodeIsNotMade)
{
    // An empty controller, so a failure to make it can come only from the document or from the
    // binding step.
    struct Screen final : GuiController
    {
    };
    const auto missing = ScreenTemplate<Screen>("CvxMissing", "ui/crossgame/NoSuchScreen.layout", {});
    EXPECT_EQ(MakeFrom<Screen>(*Runtime, missing.get(), &ModalParent()), nullptr);
    EXPECT_EQ(PlatformLines("The CvxMissing screen is not shown"), 1);
    // This layout does exist; the binder asks for a node that is not in it. That separates a
    // failed binding from the missing document above, and each has its own log line.
    const auto unbound =
        ScreenTemplate<Screen>("CvxUnbound", std::string(CrossGameScreenTemplates::kMessageModalLayout),
                               [](ScreenNodes& nodes, Screen&, GameObject&) { (void)nodes.Text("Panel/Nowhere", ""); });
    EXPECT_EQ(MakeFrom<Screen>(*Runtime, unbound.get(), &ModalParent()), nullptr);
    EXPECT_EQ(PlatformLines("The CvxUnbound screen is not shown: its document lacks a node"), 1);
}

// Counts presses through a pointer to a variable of the test, so the count can still be read after
// the controller has been destroyed. Pressed has to be set before the first press, since Press
// dereferences it.
struct BoundScreen final : GuiController
{
    void Press() { ++*Pressed; }
    LocalizedText* Title = nullptr;
    LocalizedText* CloseLabel = nullptr;
    int* Pressed = nullptr;
};

TEST_F(Modals, ScreenNodesLocalizeTextsAndBindButtonsOnlyWhileTheScreenLives)
{
    const auto bound = ScreenTemplate<BoundScreen>(
        "CvxBound", std::string(CrossGameScreenTemplates::kMessageModalLayout),
        [](ScreenNodes& nodes, BoundScreen& screen, GameObject&)
        {
            // The last argument asks for upper case: the key that reads "Cancel" in the modals is
            // expected as "CANCEL" here.
            screen.Title = nodes.Text("Panel/Title", CrossGameSocialConstants::GenericCancelKey, true);
            // One call localizes the button's label and binds its press to the member function.
            // The binding is tied to the screen, which the end of the test relies on.
            screen.CloseLabel =
                nodes.Button("Panel/Close", CrossGameSocialConstants::GenericSendKey, screen, &BoundScreen::Press);
        });
    auto* screen = MakeFrom<BoundScreen>(*Runtime, bound.get(), &ModalParent());
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Title, nullptr);
    int pressed = 0;
    screen->Pressed = &pressed;
    // The labels are given the locator here by hand; their texts are read only after that.
    screen->Title->Initialize(Locator);
    screen->CloseLabel->Initialize(Locator);
    EXPECT_EQ(screen->Title->GetText()->GetText(), "CANCEL");
    EXPECT_EQ(screen->CloseLabel->GetText()->GetText(), "Send");
    auto* button = Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Button>(screen->Owner(), "Panel/Close");
    button->Press();
    EXPECT_EQ(pressed, 1);
    // The button outlives its screen's controller: a press then reaches nothing.
    const auto life = Ruvadi::Engine::MakeWeakRef(screen);
    // Destroys the controller component and not its object, so the button stays in place and can
    // be pressed again.
    Runtime->Destroy(*screen);
    Step();
    EXPECT_FALSE(life.IsAlive());
    button->Press();
    EXPECT_EQ(pressed, 1);
}

TEST_F(Modals, ASecondErrorWhileAToastShowsIsDroppedNotQueued)
{
    Errors().Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
    ErrorToastController* toast = Errors().Instance();
    ASSERT_NE(toast, nullptr);
    // The toast hangs below the manager's own object rather than the modal parent.
    EXPECT_TRUE(toast->Owner().GetTransform().IsChildOf(Errors().Owner().GetTransform()));
    EXPECT_EQ(ToastText(*toast), kProfileError);
    // The second error has a different key, so an unchanged text proves that it neither replaced
    // the toast nor rewrote its label.
    Errors().Show(CrossGameSocialConstants::OnSyncContactsErrorMessageKey, false);
    EXPECT_EQ(Errors().Instance(), toast);
    EXPECT_EQ(ToastText(*toast), kProfileError);
    Step(40); // four seconds: a toast without auto-dismiss stays
    EXPECT_EQ(Errors().Instance(), toast);
    EXPECT_EQ(toast->CurrentState(), TransitionState::OpenComplete);
}

TEST_F(Modals, ForceCloseClosesTheToastWhichIsThenDestroyedAndANewOneCanShow)
{
    Errors().Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
    // Three frames of 0.1 s are 0.3 s, longer than the 0.2 s fade, so the toast is fully open
    // before it is told to close.
    Step(3);
    Errors().ForceClose();
    // The manager keeps the closing toast as its instance until the fade has ended, so it is still
    // there right after ForceClose.
    ASSERT_NE(Errors().Instance(), nullptr);
    EXPECT_EQ(Errors().Instance()->CurrentState(), TransitionState::Closing);
    Step(3);
    EXPECT_EQ(Errors().Instance(), nullptr);
    Errors().Show(CrossGameSocialConstants::OnSyncContactsErrorMessageKey, false);
    ASSERT_NE(Errors().Instance(), nullptr);
    EXPECT_EQ(ToastText(*Errors().Instance()), "Your contacts could not be synced. Please try again later.");
}

TEST_F(Modals, TheBackKeyDismissesTheToastBeforeTheScreenBelowHearsIt)
{
    int belowHeard = 0;
    // Registered before the toast appears, as a screen already open below it would be. The toast
    // must still get the key first.
    auto receipt = Input().ListenForBackButton([&] { ++belowHeard; });
    Errors().Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
    Step(3);
    PressBack();
    Step(3);
    EXPECT_EQ(Errors().Instance(), nullptr);
    EXPECT_EQ(belowHeard, 0);
    // With the toast gone its hold on the key is gone too, so the same listener hears this press.
    PressBack();
    EXPECT_EQ(belowHeard, 1);
    receipt.Complete();
}

TEST_F(Modals, HideDestroysTheToastAtOnceAndForgetsIt)
{
    Errors().Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
    const auto toast = Ruvadi::Engine::MakeWeakRef(Errors().Instance());
    Errors().Hide();
    EXPECT_EQ(Errors().Instance(), nullptr);
    // Hide forgets the toast immediately, but the object's end is checked after a frame has run.
    Step();
    EXPECT_FALSE(toast.IsAlive());
    Errors().Hide(); // nothing to hide
    Errors().ForceClose();
    EXPECT_EQ(Errors().Instance(), nullptr);
}

TEST_F(Modals, AnAutoDismissedToastClosesItsSecondsAfterItsOpenCompleted)
{
    Errors().Show(CrossGameSocialConstants::GetProfileGenericErrorKey, true);
    const auto toast = Ruvadi::Engine::MakeWeakRef(Errors().Instance());
    ASSERT_TRUE(toast.IsAlive());
    EXPECT_EQ(toast.Get()->SecondsBeforeDismiss(), ErrorToastController::kDefaultSecondsBeforeDismiss);
    int openedAt = -1;
    int closingAt = -1;
    // The open completes in frame 2 and the closing is due thirty frames later, in frame 32, so 60
    // is a generous limit that keeps a toast which never closes from hanging the test.
    for (int frame = 1; frame <= 60 && toast.IsAlive() && closingAt < 0; ++frame)
    {
        Step();
        const TransitionState state = toast.Get()->CurrentState();
        if (state == TransitionState::OpenComplete && openedAt < 0)
            openedAt = frame;
        if (state == TransitionState::Closing)
            closingAt = frame;
    }
    ASSERT_GT(openedAt, 0);
    // Three seconds of 0.1 s frames after the open completed (the fade of 0.2 s ended in its second frame).
    EXPECT_EQ(closingAt - openedAt, 30);
    // Lets the closing fade run out, after which both the object and the manager's reference to it
    // must be gone.
    Step(3);
    EXPECT_FALSE(toast.IsAlive());
    EXPECT_EQ(Errors().Instance(), nullptr);
}

TEST_F(Modals, AToastOfAnEmptyKeyKeepsItsTemplateTextAndAManagerNotSetUpShowsNothing)
{
    Errors().Show("", false);
    ASSERT_NE(Errors().Instance(), nullptr);
    EXPECT_EQ(ToastText(*Errors().Instance()), "");
    Errors().Hide();

    // A manager added straight to an object, without the set-up the scene gives its own. Show must
    // log the reason and make no toast.
    auto& bare = MakeRect("Bare", Root).Owner().AddComponent<ErrorControllerManager>();
    bare.Show(CrossGameSocialConstants::GetProfileGenericErrorKey, false);
    EXPECT_EQ(bare.Instance(), nullptr);
    EXPECT_EQ(PlatformLines("cannot show: the manager is not set up"), 1);
}

TEST_F(Modals, TheConfirmButtonTakesTheDefaultColourOrTheCallersOne)
{
    // No colour given means the library's default; the second modal shows that a given colour
    // takes its place.
    auto& plain = MakeConfirm(std::nullopt, "");
    EXPECT_EQ(plain.GetFields().ConfirmButtonImage.Get()->Color(), CrossGameSocialConstants::DefaultColor);
    auto& blue = MakeConfirm(CrossGameSocialConstants::DefaultBlueColor, "");
    EXPECT_EQ(blue.GetFields().ConfirmButtonImage.Get()->Color(), CrossGameSocialConstants::DefaultBlueColor);
}

TEST_F(Modals, ConfirmRunsTheOwnersActionWithoutClosingAndCancelCloses)
{
    auto& modal = MakeConfirm(std::nullopt, CrossGameSocialConstants::GenericSendKey);
    modal.Open();
    Step(3);
    EXPECT_EQ(Shown(modal.GetFields().TitleText), "Send");
    EXPECT_EQ(Shown(modal.GetFields().DescriptionText), kProfileError);
    EXPECT_EQ(Shown(modal.GetFields().ConfirmText), "OK"); // the template's keys for empty ones
    EXPECT_EQ(Shown(modal.GetFields().CancelText), "Cancel");
    // Confirming runs the action and leaves the modal open, so closing afterwards is up to the
    // owner.
    Click(modal, "Panel/Confirm");
    EXPECT_EQ(Confirmed, 1);
    EXPECT_EQ(modal.CurrentState(), TransitionState::OpenComplete);
    Click(modal, "Panel/Cancel");
    Step(3);
    // The modal has destroyed itself by now, so only the fixture's counters are read from here on.
    EXPECT_EQ(ClosedCompletely, 1);
    EXPECT_EQ(Confirmed, 1);
}

TEST_F(Modals, AnEmptyTitleKeyHidesTheTitleAndTheBackKeyClosesTheConfirmModal)
{
    auto& modal = MakeConfirm(std::nullopt, "");
    modal.Open();
    // Checked before any frame has run: the title is already hidden when the modal opens, not
    // during its fade.
    EXPECT_FALSE(Visible(modal.GetFields().TitleText));
    EXPECT_TRUE(Visible(modal.GetFields().DescriptionText));
    Step(3);
    PressBack();
    Step(3);
    EXPECT_EQ(ClosedCompletely, 1);
}

TEST_F(Modals, TheMessageModalsCloseControlAndBackKeyRunTheOwnersCloseOnly)
{
    auto* modal =
        MakeFrom<MessageModalController>(*Runtime, CrossGameScreenTemplates::MessageModal().get(), &ModalParent());
    ASSERT_NE(modal, nullptr);
    int asked = 0;
    int closed = 0;
    // The first key is the close button's label and the second the title's. The message key is
    // empty, which hides the message. The last two callbacks are the finished close and the
    // request to close, in that order.
    modal->Initialize(
        Locator, CrossGameSocialConstants::GenericCancelKey, CrossGameSocialConstants::GenericOkKey, {}, "", {},
        [&] { ++closed; }, [&] { ++asked; });
    modal->Open();
    Step(3);
    EXPECT_EQ(Shown(modal->GetFields().TitleText), "OK");
    EXPECT_FALSE(Visible(modal->GetFields().MessageText));
    EXPECT_EQ(Shown(modal->GetFields().CloseText), "Cancel");
    Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Button>(modal->Owner(), "Panel/Close")->Press();
    PressBack();
    // One request from the button and one from the back key. Neither closes the modal; that takes
    // the owner's own call to Close below.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(modal->CurrentState(), TransitionState::OpenComplete);
    modal->Close();
    Step(3);
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace Corvane::Platform::CrossGameSocial::Internal
