/*
 * Drives the modal box from its real layout document, frame by frame, and checks what a player
 * would see and what a caller is told. The fixture builds the box, connects it to the scheduler
 * and queue of its base class, and writes start, end, okay and cancel into one event list, so that
 * a single comparison proves both which callbacks ran and in what order. Animations advance only
 * when a test runs frames, so checks made before a frame see what a call did at once. Behaviour is
 * tested on one phone screen, legibility on each of them.
 */
#include "economy/storescreens/helpers/ModalService.h"

#include "economy/storescreens/helpers/GenericModal.h"
#include "economy/storescreens/helpers/tests/HelperBoxesTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Helper::Modals
{
namespace
{

using Ruvadi::Engine::CanvasGroup;
using Ruvadi::Engine::GameObject;
using Ruvadi::Engine::RectTransform;
using ToastModalQueue::ToastModalQueuePriority;

class ModalBox : public Testing::HelperBoxes
{
protected:
    void SetUp() override
    {
        // Must come first: it registers the layout types the document needs and creates the
        // scheduler and queue passed to Init below.
        HelperBoxes::SetUp();
        Root = ShowBox("ui/storescreens/Modal.layout");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointers asserted here without checking them again.
        ASSERT_NE(Root, nullptr);
        Modals = Root->GetComponent<ModalService>();
        ASSERT_NE(Modals, nullptr);
        Modals->Init(Texts, *Sched, *Queue);
        Dialog = Modals->GetFields().GenericModal;
        ModalCanvas = Part<Ruvadi::Engine::Canvas>(*Root, "ModalCanvas");
        Background = Part<CanvasGroup>(*Root, "ModalCanvas/Background");
        ASSERT_NE(Dialog, nullptr);
        ASSERT_NE(ModalCanvas, nullptr);
        ASSERT_NE(Background, nullptr);
        ASSERT_NE(Dialog->Box(), nullptr);
        ASSERT_NE(Dialog->OkayButton(), nullptr);
        Modals->AddOnModalStartDisplay([this] { Events.push_back("start"); });
        Modals->AddOnModalEndDisplay([this] { Events.push_back("end"); });
    }
    // The x scale stands for the whole box: 0 is hidden, 1 is full size.
    [[nodiscard]] float BoxScale() const { return Dialog->Box()->Owner().GetTransform().LocalScale.x; }
    // Opens a modal whose callbacks log their answer together with the message, so that answers of
    // several modals can be told apart. The message is captured by value because the callbacks run
    // after this call has returned. Without withCancel the cancel callback is empty, which hides
    // the cancel button; with now false the modal goes through the queue.
    void Open(const std::string& message, bool withCancel = false, bool now = true)
    {
        Modals->DisplayMessage(
            message, [this, message] { Events.push_back("okay " + message); },
            withCancel ? std::function<void()>([this, message] { Events.push_back("cancel " + message); }) : nullptr,
            now, ToastModalQueuePriority::Default, "", false);
    }
    // Runs enough frames for an intro or outro to finish: the box's own animation time from the
    // layout plus half a second (15 frames) of margin, which also covers the parts popping in.
    void Settle() { Frames(Modals->GetFields().AnimDuration + 0.5); }

    Ruvadi::UI::Framework::Text::TextManager Texts;
    GameObject* Root = nullptr;
    ModalService* Modals = nullptr;
    GenericModal* Dialog = nullptr;
    Ruvadi::Engine::Canvas* ModalCanvas = nullptr;
    CanvasGroup* Background = nullptr;
    std::vector<std::string> Events;
};

TEST_P(ModalBox, AModalWithOnlyAnOkayCallbackShowsOneButtonAndReportsThePress)
{
    EXPECT_FALSE(ModalCanvas->Enabled());
    Open("purchase failed");
    Settle();
    EXPECT_TRUE(ModalCanvas->Enabled());
    EXPECT_TRUE(Dialog->OkayButton()->Owner().ActiveSelf());
    EXPECT_FALSE(Dialog->CancelButton()->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(BoxScale(), 1.0f);
    EXPECT_FLOAT_EQ(Background->Alpha(), 1.0f);
    // The fixture's TextManager has been given no texts, so the default label appears as its key.
    EXPECT_EQ(Dialog->OkayButtonText()->GetText(), "modal_default_positive_button");
    EXPECT_EQ(Dialog->DetailsTextBelowImage()->GetText(), "purchase failed");
    Dialog->OkayButton()->OnClick().Invoke();
    // The press is recorded at once, before any frame; the outro then runs in the frames that
    // follow.
    EXPECT_EQ(Modals->State(), ModalState::Okay);
    Frame(kFrame);
    Frame(kFrame);
    EXPECT_LT(BoxScale(), 1.0f) << "scaling down";
    Settle();
    EXPECT_FLOAT_EQ(BoxScale(), 0.0f);
    EXPECT_FLOAT_EQ(Background->Alpha(), 0.0f);
    EXPECT_FALSE(ModalCanvas->Enabled());
    // The caller's answer comes before the end event, so end handlers can count on the okay
    // callback having run.
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "okay purchase failed", "end"}));
    EXPECT_FALSE(Modals->ModalCurrentlyDisplaying());
}

TEST_P(ModalBox, WithSkipOutroTheBoxVanishesInTheFirstPassAfterThePress)
{
    ModalMessage message;
    message.Message = "claimed";
    message.OkayButtonCallback = [this]
    {
        Events.push_back("okay");
    };
    message.SkipOutro = true;
    message.IgnoreQueueAndShowImmediately = true;
    Modals->DisplayMessage(message);
    Settle();
    // Calls the handler directly instead of clicking the button; the single frame after it is
    // enough because no outro is played.
    Modals->OnOkayButton();
    Frame(kFrame);
    EXPECT_FLOAT_EQ(BoxScale(), 0.0f);
    EXPECT_FLOAT_EQ(Background->Alpha(), 0.0f);
    EXPECT_FALSE(ModalCanvas->Enabled());
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "okay", "end"}));
}

TEST_P(ModalBox, DismissingRaisesTheEndEventEvenWithoutAModalAndNeverAnswers)
{
    Modals->DismissModal();
    // No modal was open, so there is an end without a start: listeners must not assume that the
    // two come in pairs.
    EXPECT_EQ(Events, (std::vector<std::string>{"end"}));
    Open("dismissed", true);
    Settle();
    Modals->DismissModal();
    // The modal counts as displaying until its outro has finished, not just until it is dismissed.
    EXPECT_TRUE(Modals->ModalCurrentlyDisplaying()) << "scaling away";
    Settle();
    EXPECT_FALSE(Modals->ModalCurrentlyDisplaying());
    EXPECT_FALSE(ModalCanvas->Enabled());
    // Both callbacks were given, yet neither okay nor cancel is logged: a dismissed caller hears
    // only the end event.
    EXPECT_EQ(Events, (std::vector<std::string>{"end", "start", "end"}));
}

// A modal replaced at once used to lose its callbacks, leaving its caller waiting for ever.
TEST_P(ModalBox, AModalReplacedAtOnceIsAnsweredAsDeclinedAndTheNewOneIsShownAtFullSize)
{
    Open("first", true);
    Settle();
    Open("second", true);
    // No frame has run since the second Open, so all of this happens inside that call. The new
    // modal's start is raised before the old one is declined, and the old one gets no end event of
    // its own: two starts share the one end checked below.
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "start", "cancel first"}));
    Frame(kFrame);
    EXPECT_FLOAT_EQ(BoxScale(), 1.0f) << "no intro";
    EXPECT_EQ(Dialog->DetailsTextBelowImage()->GetText(), "second");
    Modals->OnOkayButton();
    Settle();
    EXPECT_EQ(Events, (std::vector<std::string>{"start", "start", "cancel first", "okay second", "end"}));
}

TEST_P(ModalBox, PartsPopInOneAfterAnotherExceptSpacersLockedAndInactiveOnes)
{
    auto& box = Dialog->Box()->Owner();
    std::vector<std::string> popping;
    ModalMessage message;
    message.Message = "parts";
    message.TitleText = "Title";
    message.BannerText = "Banner";
    message.OkayButtonCallback = [] {
    };
    message.IgnoreQueueAndShowImmediately = true;
    Modals->DisplayMessage(message);
    // No frame has run yet, so each part due to pop in has already been set to scale 0 and can be
    // collected here. Inactive parts are left out, since their scale would say nothing about what
    // is visible.
    for (auto* child : box.GetTransform().Children())
    {
        const auto& part = child->Owner();
        if (part.ActiveSelf() && part.GetTransform().LocalScale.x == 0.0f)
            popping.push_back(part.Name());
    }
    EXPECT_EQ(popping, (std::vector<std::string>{"Banner", "TitleText", "DetailsTextBelowImage", "Buttons"}))
        << "hidden parts (no title below the picture, no text above it, no picture) and the spacer do not pop in";
    EXPECT_FLOAT_EQ(Part<RectTransform>(box, "Spacer")->Owner().GetTransform().LocalScale.x, 1.0f);
    const auto& fields = Modals->GetFields();
    // Just after the first part's delay and pop-in, the second is still growing.
    Frames(fields.SubcomponentStartDelay + fields.SubcomponentAnimDuration + kFrame);
    const auto scaleOf = [&](const char* name)
    {
        return Part<RectTransform>(box, name)->Owner().GetTransform().LocalScale.x;
    };
    // Parts are staggered: the first has had its full time, while the last in the list is still
    // waiting or growing.
    EXPECT_FLOAT_EQ(scaleOf("Banner"), 1.0f);
    EXPECT_LT(scaleOf("Buttons"), 1.0f);
    // Every collected part must end at full size; one left at 0 would be active but invisible.
    Settle();
    for (const auto& name : popping)
        EXPECT_FLOAT_EQ(scaleOf(name.c_str()), 1.0f) << name;
}

TEST_P(ModalBox, AnEmptyTitleKeepsTheTitleShownAndAnEmptyBannerHidesTheBanner)
{
    ModalMessage message;
    message.Message = "texts";
    message.TitleText = "";
    message.BannerText = "";
    message.IgnoreQueueAndShowImmediately = true;
    Modals->DisplayMessage(message);
    EXPECT_TRUE(Dialog->TitleText()->Owner().ActiveSelf());
    EXPECT_FALSE(Dialog->Banner()->ActiveSelf());
    message.BannerText = "Limited";
    // Reuses the same message while the first modal is still open. The replacement must switch the
    // banner back on, so hiding it for one modal does not carry over to the next.
    Modals->DisplayMessage(message);
    EXPECT_TRUE(Dialog->Banner()->ActiveSelf());
    EXPECT_EQ(Dialog->BannerText()->GetText(), "Limited");
}

TEST_P(ModalBox, AQueuedModalKeepsTheQueueBusyUntilItCloses)
{
    // Queued entries are held back during the first seconds of game time; without this the frames
    // below would pass with nothing shown.
    SkipStartup();
    Open("queued 1", false, false);
    Open("queued 2", false, false);
    Frame(kFrame);
    Settle();
    EXPECT_EQ(Dialog->DetailsTextBelowImage()->GetText(), "queued 1");
    Modals->OnOkayButton();
    // Two rounds: one for the first modal's outro, one for the queue to bring up the second.
    Settle();
    Settle();
    EXPECT_EQ(Dialog->DetailsTextBelowImage()->GetText(), "queued 2");
    // The second modal is already on screen and nothing waits behind it, so it is the shown entry
    // itself that keeps the queue from being empty.
    EXPECT_FALSE(Queue->IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Phone, ModalBox, testing::Values(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

// Adds nothing to the fixture: the separate name forms a second suite, so the picture test can run
// on all phone screens without repeating the behaviour tests on each.
class ModalBoxPictures : public ModalBox
{
};

TEST_P(ModalBoxPictures, AFullModalIsLegible)
{
    ModalMessage message;
    message.Message = "The store could not complete the purchase. Try again in a moment.";
    message.TitleText = "Purchase failed";
    message.BannerText = "Starter offer";
    message.TitleTextBelowImage = "Starter bundle";
    message.AboveImageText = "Your balance did not change.";
    message.OkayButtonCallback = [] {
    };
    message.CancelButtonCallback = [] {
    };
    message.PositiveButtonText = "Try again";
    message.NegativeButtonText = "Close";
    message.IgnoreQueueAndShowImmediately = true;
    Modals->DisplayMessage(message);
    // The picture is checked only after the intro, as parts that are still scaled down would be
    // judged at the wrong size.
    Settle();
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    // The check above is not fatal, so the picture is kept for a failed screen too.
    KeepPicture(result, "Modal");
}

INSTANTIATE_TEST_SUITE_P(Phones, ModalBoxPictures, testing::ValuesIn(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Corvane::Helper::Modals
