/*
 * Checks the small helpers for frame scheduling, chained promises, list chunks, links, UI state
 * and consents. Tests that need engine objects, frames or the platform log run on a scene fixture,
 * where frames pass only when a test calls Step. The chunking, link-prefix and consent rules are
 * plain functions, so most of their tests do without the scene.
 */
#include "contacts/common/AbiScheduler.h"
#include "contacts/common/AccountSettingsProtoExt.h"
#include "contacts/common/ListExt.h"
#include "contacts/common/PromiseHelper.h"
#include "contacts/common/UiExt.h"
#include "contacts/common/WebHelper.h"
#include "engine/UrlOpener.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "login/gui/tests/ScreenTestScene.h"
#include "platform/promises/PromiseUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

class Utilities : public GuiFrameworkCommon::Testing::ScreenTestScene
{
};

TEST_F(Utilities, RunInFramesZeroRunsInsideTheCallAndFiveAfterFiveFrameEnds)
{
    auto& scheduler = Runtime->CreateObject("Scheduler").AddComponent<AbiScheduler>();
    bool now = false;
    // Zero frames means no wait at all: the flag is set before RunInFrames returns, with no Step
    // in between.
    scheduler.RunInFrames(0, [&] { now = true; }).Dispose();
    EXPECT_TRUE(now);
    int ran = 0;
    scheduler.RunInFrames(5, [&] { ++ran; }).Dispose();
    // Stops one frame short of the five, so the next Step shows the exact frame in which the
    // action runs.
    Step(4);
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(Utilities, AnimateShorterThanAFrameCallsWithZeroThenOne)
{
    auto& scheduler = Runtime->CreateObject("Scheduler").AddComponent<AbiScheduler>();
    std::vector<float> values;
    bool done = false;
    // The duration is over within one frame, so there are no values in between. The callback still
    // gets the start at 0 and the exact end at 1, and code that sets its final state at 1 can rely
    // on that.
    scheduler.Animate(0.01f, [&](float t) { values.push_back(t); }).OnSucceeded([&] { done = true; }).Dispose();
    Step(2);
    EXPECT_EQ(values, (std::vector<float>{0.0f, 1.0f}));
    EXPECT_TRUE(done);
}

TEST_F(Utilities, AllSequentiallyStopsAtTheFirstFailure)
{
    std::vector<int> called;
    using Factory = PromiseHelper::Factory<void>;
    // The list holds factories, not futures, because a request starts when its factory is called.
    // That is what lets a failure keep the later ones from starting. Each factory notes its number
    // when called.
    std::vector<Factory> factories = {[&]
                                      {
                                          called.push_back(1);
                                          return Promises::PromiseUtil::GetSucceededFuture();
                                      },
                                      [&]
                                      {
                                          called.push_back(2);
                                          return Promises::PromiseUtil::GetFailedFuture(
                                              std::make_shared<std::runtime_error>("second"));
                                      },
                                      [&]
                                      {
                                          called.push_back(3);
                                          return Promises::PromiseUtil::GetSucceededFuture();
                                      }};
    std::string failure;
    // Each factory returns a finished future, so the whole chain is over within this statement and
    // no Step is needed.
    PromiseHelper::AllSequentially(std::move(factories))
        .OnFailed([&](const Promises::ExceptionPtr& error) { failure = error->what(); })
        .Dispose();
    // The third factory was never called, and the error handed on is the second one's own.
    EXPECT_EQ(called, (std::vector<int>{1, 2}));
    EXPECT_EQ(failure, "second");
}

TEST(SplitList, CutsConsecutiveChunksWithTheRestLast)
{
    const std::vector<int> five = {1, 2, 3, 4, 5};
    EXPECT_EQ(ListExt::SplitList(five, 2), (std::vector<std::vector<int>>{{1, 2}, {3, 4}, {5}}));
    // A length that divides evenly leaves no empty chunk at the end.
    EXPECT_EQ(ListExt::SplitList(std::vector<int>{1, 2, 3, 4}, 2), (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
    // An empty list gives no chunks, not one empty chunk.
    EXPECT_TRUE(ListExt::SplitList(std::vector<int>{}, 3).empty());
    // A size beyond the list's length gives a single chunk with all the items.
    EXPECT_EQ(ListExt::SplitList(five, 20).size(), 1U);
}

class SplitListSize : public Utilities, public testing::WithParamInterface<int>
{
};

// A size of 0 or less could never use up the list, so it is reported once in the log and answered
// with an empty result.
TEST_P(SplitListSize, OfZeroOrLessReportsAndGivesNoChunks)
{
    EXPECT_TRUE(ListExt::SplitList(std::vector<int>{1, 2, 3}, GetParam()).empty());
    EXPECT_EQ(PlatformLines("Make sure that chunk size is larger than 0"), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SplitListSize, testing::Values(0, -1, -20));

struct UrlCase
{
    const char* Name;
    const char* Link;
    const char* Safe;
};

class SafeUrls : public testing::TestWithParam<UrlCase>
{
};

TEST_P(SafeUrls, PrefixOnlyALinkWithoutAScheme)
{
    EXPECT_EQ(WebHelper::GetSafeUrl(GetParam().Link), GetParam().Safe);
}

// "mailto:" counts as a scheme without any slashes, because a letter follows its colon. In
// "localhost:8080" a digit follows, so the name is read as a host and gets the prefix.
INSTANTIATE_TEST_SUITE_P(
    Links, SafeUrls,
    testing::Values(UrlCase{"NoScheme", "support.example.com/a", "http://support.example.com/a"},
                    UrlCase{"Https", "https://support.example.com/a", "https://support.example.com/a"},
                    UrlCase{"Http", "http://x.example", "http://x.example"},
                    UrlCase{"StoreLink", "market://details?id=com.example.game",
                            "market://details?id=com.example.game"},
                    UrlCase{"Mailto", "mailto:help@example.com", "mailto:help@example.com"},
                    UrlCase{"HostWithPort", "localhost:8080/help", "http://localhost:8080/help"},
                    UrlCase{"DottedHostWithPort", "www.example.com:8080", "http://www.example.com:8080"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Utilities, SafeOpenUrlOpensTheSafeLinkAndNothingForAnEmptyOne)
{
    WebHelper::SafeOpenUrl(*Runtime, "support.example.com");
    WebHelper::SafeOpenUrl(*Runtime, "");
    EXPECT_EQ(Runtime->Extension<Ruvadi::Engine::UrlOpener>().Opened(),
              (std::vector<std::string>{"http://support.example.com"}));
}

TEST_F(Utilities, ToggleSetSilentlyTellsNoListener)
{
    auto& toggle = MakeRect("Toggle").Owner().AddComponent<Ruvadi::Engine::Toggle>();
    int heard = 0;
    toggle.OnValueChanged().AddListener([&](bool) { ++heard; });
    UiExt::SetValueWithoutInvokingOnValueChange(toggle, true);
    EXPECT_TRUE(toggle.IsOn());
    // The toggle is on by now, so this is a real change that a listener would hear if the setter
    // told anyone. The cross-game helper keeps the same rule as the import's.
    CrossGameSocial::Internal::Extensions::UiExt::SetValueWithoutInvokingOnValueChange(toggle, false);
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(heard, 0);
}

TEST_F(Utilities, CanvasGroupShownOrHiddenWithItsInput)
{
    auto& group = MakeRect("Group").Owner().AddComponent<Ruvadi::Engine::CanvasGroup>();
    // Hiding comes first, so the later call has to bring back all three properties. Alpha 0 alone
    // would leave an unseen group that still takes input.
    UiExt::SetVisibleAndInteractable(group, false);
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_FALSE(group.Interactable());
    UiExt::SetVisibleAndInteractable(group, true);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(group.BlocksRaycasts());
    EXPECT_TRUE(group.Interactable());
}

TEST_F(Utilities, CrossGameRectHelpersChangeOneDimension)
{
    auto& rect = MakeRect("Rect");
    (void)rect.SetSizeDelta({10, 20});
    // All four numbers differ, so a helper that wrote the wrong dimension or reset the other one
    // would show.
    CrossGameSocial::Internal::Extensions::UiExt::SetWidth(rect, 30);
    EXPECT_EQ(rect.SizeDelta().x, 30);
    EXPECT_EQ(rect.SizeDelta().y, 20);
    CrossGameSocial::Internal::Extensions::UiExt::SetHeight(rect, 40);
    // The width set by the earlier call has to survive the change of height.
    EXPECT_EQ(rect.SizeDelta().x, 30);
    EXPECT_EQ(rect.SizeDelta().y, 40);
}

TEST(Consents, ReadUnknownAsTheCallersAnswer)
{
    using Status = AccountSettingsProtoExt::ConsentStatus;
    // The second argument is the answer for an unknown status. These two rows pass the opposite of
    // the stated consent, to show that a clear choice overrides it.
    EXPECT_TRUE(AccountSettingsProtoExt::HasOptedIn(Status::OPT_IN, false));
    EXPECT_FALSE(AccountSettingsProtoExt::HasOptedIn(Status::OPT_OUT, true));
    EXPECT_TRUE(AccountSettingsProtoExt::HasOptedIn(Status::UNKNOWN, true));
    // 7 is none of the statuses named above. It isn't taken for an opt-in when the caller's answer
    // is false.
    EXPECT_FALSE(AccountSettingsProtoExt::HasOptedIn(static_cast<Status>(7), false));
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Internal
