/*
 * Plays toasts from the two toast layouts frame by frame and checks where the box is, which text
 * it carries and when its promise ends. The fixtures load a layout, give the toast component the
 * scheduler and the queue, and collect the shown texts through a callback, so a test can compare
 * the whole order at the end. Waiting times and heights come from the component's own fields, so
 * the tests follow the layout when its timing or positions change. The last suite checks both
 * layouts on the phone screens for legibility.
 */
#include "economy/storescreens/helpers/ToastService.h"

#include "economy/storescreens/helpers/ErrorToastService.h"
#include "economy/storescreens/helpers/tests/HelperBoxesTestSupport.h"
#include "engine/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Helper::Toasts
{
namespace
{

using Ruvadi::Engine::RectTransform;
using Ruvadi::Engine::Text;

// Holds the loaded toast and the parts a test reads back. The pointers are found again by SetUp
// for each test and do not own what they point to.
class ToastBox : public Modals::Testing::HelperBoxes
{
protected:
    void SetUp() override
    {
        HelperBoxes::SetUp();
        Root = ShowBox("ui/storescreens/Toast.layout");
        ASSERT_NE(Root, nullptr);
        Toast = Root->GetComponent<ToastService>();
        ASSERT_NE(Toast, nullptr);
        // The scheduler and the queue have to be in place before a test shows a toast; the slide
        // runs on the first and DisplayMessage goes through the second.
        Toast->Init(*Sched, *Queue);
        // The callback gets a view, so the text is copied into a string that stays valid until the
        // test compares it.
        Toast->SetOnToastShown([this](std::string_view text) { Shown.emplace_back(text); });
        Box = Part<RectTransform>(*Root, "ToastCanvas/Box");
        Label = Part<Text>(*Root, "ToastCanvas/Box/Label");
        ToastCanvas = Part<Ruvadi::Engine::Canvas>(*Root, "ToastCanvas");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use these
        // pointers without checking them.
        ASSERT_TRUE(Box && Label && ToastCanvas);
    }
    [[nodiscard]] float Y() const { return Box->AnchoredPosition().y; }

    Ruvadi::Engine::GameObject* Root = nullptr;
    ToastService* Toast = nullptr;
    RectTransform* Box = nullptr;
    Text* Label = nullptr;
    Ruvadi::Engine::Canvas* ToastCanvas = nullptr;
    std::vector<std::string> Shown;
};

TEST_P(ToastBox, StartsHiddenThenSlidesInStaysAndSlidesOut)
{
    EXPECT_FALSE(ToastCanvas->Enabled());
    const auto& fields = Toast->GetFields();
    auto promise = Toast->DisplayMessageImmediate("Purchase complete", false);
    EXPECT_TRUE(ToastCanvas->Enabled());
    EXPECT_EQ(Label->GetText(), "Purchase complete");
    EXPECT_FLOAT_EQ(Y(), fields.HiddenHeight);
    // One frame more than the slide needs, so that a rounding remainder in the summed frame times
    // cannot leave the box just short of its place.
    Frames(fields.AnimDuration + kFrame);
    EXPECT_FLOAT_EQ(Y(), fields.ShownHeight);
    // With the extra frame above, this stops one frame before the wait is over, the last moment at
    // which the box must still be at its shown height.
    Frames(fields.WaitDuration - 2 * kFrame);
    EXPECT_FLOAT_EQ(Y(), fields.ShownHeight);
    EXPECT_TRUE(Toast->ToastCurrentlyDisplaying());
    // Covers the remaining frame of the wait and the slide out, with three frames to spare for the
    // steps between the phases.
    Frames(fields.AnimDuration + 4 * kFrame);
    EXPECT_FALSE(ToastCanvas->Enabled());
    EXPECT_TRUE(promise->Completed());
    EXPECT_FALSE(Toast->ToastCurrentlyDisplaying());
    EXPECT_EQ(Shown, (std::vector<std::string>{"Purchase complete"}));
}

TEST_P(ToastBox, TheDocumentsColliderIsMatchedToTheBoxDuringTheSlideIn)
{
    (void)Toast->DisplayMessageImmediate("Purchase complete", false);
    Frames(2 * kFrame);
    auto* collider = Toast->GetFields().BoxCollider;
    ASSERT_NE(collider, nullptr) << "the document places the box's collider";
    EXPECT_EQ(collider, Part<Ruvadi::Engine::BoxCollider>(*Root, "ToastCanvas/Box"));
    const auto rect = Box->GetRect();
    // An empty rectangle would match an empty collider and let the comparisons below pass without
    // proving anything.
    ASSERT_GT(rect.width, 0.0f);
    ASSERT_GT(rect.height, 0.0f);
    EXPECT_FLOAT_EQ(collider->Center.x, 0.0f);
    // The collider's centre lies half the box's height below its origin: a box of 200 by 60 gives
    // centre (0, -30, 0) and size (200, 60, 1).
    EXPECT_FLOAT_EQ(collider->Center.y, -rect.height / 2.0f);
    EXPECT_FLOAT_EQ(collider->Center.z, 0.0f);
    EXPECT_FLOAT_EQ(collider->Size.x, rect.width);
    EXPECT_FLOAT_EQ(collider->Size.y, rect.height);
    EXPECT_FLOAT_EQ(collider->Size.z, 1.0f);
}

TEST_P(ToastBox, ASecondImmediateToastCancelsTheFirstAndStartsFullyShown)
{
    // Replacing a toast ends the first promise as finished but not completed, within the second
    // call itself. The second toast skips the slide in, so its lifetime is only the wait and the
    // slide out, which is what the last wait allows for.
    auto first = Toast->DisplayMessageImmediate("first", false);
    Frame(kFrame);
    auto second = Toast->DisplayMessageImmediate("second", false);
    EXPECT_TRUE(first->HasFinished());
    EXPECT_FALSE(first->Completed()) << "cancelled";
    EXPECT_FLOAT_EQ(Y(), Toast->GetFields().ShownHeight);
    EXPECT_EQ(Label->GetText(), "second");
    EXPECT_TRUE(Toast->ToastCurrentlyDisplaying());
    Frames(Toast->GetFields().WaitDuration + Toast->GetFields().AnimDuration + 4 * kFrame);
    EXPECT_TRUE(second->Completed());
}

TEST_P(ToastBox, DismissingWithoutAToastDoesNothing)
{
    Toast->DismissToast();
    EXPECT_FALSE(Toast->ToastCurrentlyDisplaying());
    EXPECT_FALSE(ToastCanvas->Enabled());
}

TEST_P(ToastBox, DismissingSlidesAwayFromWhereTheBoxIsAndCountsAsDisplayingUntilItEnds)
{
    const auto& fields = Toast->GetFields();
    auto shown = Toast->DisplayMessageImmediate("held", true);
    // Long enough for an ordinary toast to slide in, wait and slide out again, so a box still in
    // place shows that the hold works.
    Frames(fields.AnimDuration + fields.WaitDuration + fields.AnimDuration);
    // The slide's way out, positive: a box that slides in from the top or from the bottom.
    const float outwards = fields.HiddenHeight > fields.ShownHeight ? 1.0f : -1.0f;
    // The sign makes the distance positive in both directions: hidden 100 and shown -20 give 1 and
    // 120, hidden -100 and shown 20 give -1 and 120. The tolerance below is then 6 in both cases.
    const float travel = (fields.HiddenHeight - fields.ShownHeight) * outwards;
    EXPECT_NEAR(Y(), fields.ShownHeight, 0.05f * travel) << "a held toast stays where its slide in ended";
    Toast->DismissToast();
    // Unlike a toast replaced by another, a dismissed one completes its promise, and it does so
    // before the slide out has run.
    EXPECT_TRUE(shown->Completed()) << "stopped, so a queued display counts as over";
    EXPECT_TRUE(Toast->ToastCurrentlyDisplaying());
    Frame(kFrame);
    Frame(kFrame);
    const float partWay = Y();
    EXPECT_GT((partWay - fields.ShownHeight) * outwards, 0.0f);
    Toast->DismissToast();
    Frame(kFrame);
    EXPECT_GE((Y() - partWay) * outwards, 0.0f) << "the second dismissal starts where the first left the box";
    Frames(fields.AnimDuration + 2 * kFrame);
    EXPECT_FALSE(Toast->ToastCurrentlyDisplaying());
    EXPECT_FALSE(ToastCanvas->Enabled());
}

TEST_P(ToastBox, AListOfTextsIsShownOneAfterAnotherThroughTheQueue)
{
    // Messages that go through the queue are held back during startup, so this has to come before
    // the texts are queued.
    SkipStartup();
    Toast->DisplayMessage(std::vector<std::string>{"one", "two", "three"});
    const auto& fields = Toast->GetFields();
    // Three full rounds of slide in, wait and slide out, plus one second for the gaps between
    // them.
    Frames(3 * (2 * fields.AnimDuration + fields.WaitDuration) + 1.0);
    EXPECT_EQ(Shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_TRUE(Queue->IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Phone, ToastBox, testing::Values(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

class ErrorToastBox : public Modals::Testing::HelperBoxes
{
protected:
    void SetUp() override
    {
        HelperBoxes::SetUp();
        auto* errorRoot = ShowBox("ui/storescreens/ErrorToast.layout");
        ASSERT_NE(errorRoot, nullptr);
        ErrorToast = errorRoot->GetComponent<ErrorToastService>();
        ASSERT_NE(ErrorToast, nullptr);
        ErrorToast->Init(Texts, *Sched, *Queue);
        ErrorToast->SetOnToastShown([this](std::string_view text) { Shown.emplace_back(text); });
    }

    Ruvadi::UI::Framework::Text::TextManager Texts;
    ErrorToastService* ErrorToast = nullptr;
    std::vector<std::string> Shown;
};

TEST_P(ErrorToastBox, ErrorsAreNotHeldAtStartWhileOtherToastsAreAndARepeatedErrorKeyIsDropped)
{
    // SkipStartup is left out on purpose here: the startup hold must still be in force when the
    // three messages are queued.
    Frame(3.0);
    ErrorToast->DisplayMessage("held at start", ToastModalQueue::ToastModalQueuePriority::Default, "", false);
    ErrorToast->DisplayError("store unreachable", "store_error");
    // The text differs from the first error's, so it is the key that makes this a duplicate.
    ErrorToast->DisplayError("store unreachable again", "store_error");
    Frame(kFrame);
    EXPECT_EQ(Shown, (std::vector<std::string>{"store unreachable"})) << "the duplicate key dropped the second";
}

TEST_P(ErrorToastBox, TheNotImplementedToastShowsItsTextKey)
{
    // No text table is added to Texts, so the message's key comes back as its text.
    SkipStartup();
    ErrorToast->DisplayNotImplementedMessage();
    Frame(kFrame);
    EXPECT_EQ(Shown, (std::vector<std::string>{"error_not_implemented"}));
}

INSTANTIATE_TEST_SUITE_P(Phone, ErrorToastBox, testing::Values(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

class ToastBoxPictures : public Modals::Testing::HelperBoxes
{
};

TEST_P(ToastBoxPictures, BothToastsAreLegibleWhenShown)
{
    for (const auto* document : {"ui/storescreens/Toast.layout", "ui/storescreens/ErrorToast.layout"})
    {
        auto* root = ShowBox(document);
        ASSERT_NE(root, nullptr);
        auto* toast = root->GetComponent<ToastService>();
        toast->Init(*Sched, *Queue);
        // The toast is held so that it cannot slide away while the screen is being checked.
        toast->DisplayMessageImmediate("Starter bundle bought: 500 Gems", true);
        Frames(toast->GetFields().AnimDuration + kFrame);
        const auto result = CheckScreen();
        EXPECT_TRUE(result.Report.Passed()) << document << ": " << result.Describe();
        // Cuts the folder off the document's path, so the pictures are named after "Toast.layout"
        // and "ErrorToast.layout".
        KeepPicture(result, std::string_view(document).substr(std::string_view("ui/storescreens/").size()));
        // The toast is removed and a frame is run before the next layout loads, so that the second
        // picture does not show both.
        Runtime->Destroy(*root);
        Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ToastBoxPictures, testing::ValuesIn(Ruvadi::Engine::LayoutScreenTest::kPhoneScreens),
                         Ruvadi::Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Corvane::Helper::Toasts
