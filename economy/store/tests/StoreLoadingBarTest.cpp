// The store's busy bar on the store screen's own document: each showing of the busy indicator fills the bar from 0
// to 1 over 100 / PercentPerSecond seconds with the tween library's default ease; hiding it stops the fill.

#include "economy/store/StoreLoadingBar.h"

#include "economy/store/StoreScreenView.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RuntimeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ruvadi::Economy::Store
{
namespace
{

// The bar is taken from the store screen built by its own view, not made by hand, so the tests
// also cover the wiring of the component and the image. They then show and hide the busy indicator
// and step the frames, reading the fill from the image.
class StoreLoadingBarTest : public Engine::LayoutScreenTest
{
protected:
    void SetUp() override
    {
        // The base fixture must be set up first, since the screen is shown and built on what it
        // prepares.
        Engine::LayoutScreenTest::SetUp();
        Engine::GameObject* view = Show(StoreScreenView::kDocument);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(StoreScreenView::Build(*Runtime, *view), nullptr);
        Busy = Engine::LayoutPaths::FindObject(*view, "store_loading_parent");
        ASSERT_NE(Busy, nullptr);
        Loading = Busy->GetComponent<StoreLoadingBar>();
        ASSERT_NE(Loading, nullptr) << "the view puts the bar on the busy indicator";
        Bar = Loading->Bar.Get();
        ASSERT_NE(Bar, nullptr) << "the bar fills the document's own image";
        ASSERT_FALSE(Busy->ActiveSelf()) << "the busy indicator starts hidden";
    }

    // The fill the library's default ease gives at that share of the run.
    [[nodiscard]] float Eased(double share) const
    {
        // The ease comes from the running library's settings, so the expected values follow the
        // default if it is changed.
        const auto& settings = Runtime->Extension<Engine::RuntimeTweens>().Library().Settings();
        return static_cast<float>(Engine::EvaluateEase(settings.DefaultEase, share, settings.DefaultEaseOptions));
    }

    // These three pointers are borrowed from the shown screen; the fixture does not delete them.
    Engine::GameObject* Busy = nullptr;
    StoreLoadingBar* Loading = nullptr;
    Engine::Image* Bar = nullptr;
};

TEST_P(StoreLoadingBarTest, EachShowingFillsTheBarOverFourSecondsWithTheDefaultEase)
{
    EXPECT_FLOAT_EQ(Loading->PercentPerSecond, 25.0f);
    // The second round starts from a full bar, so it proves that a showing sets the fill back to 0
    // and runs again.
    for (int showing = 0; showing < 2; ++showing)
    {
        Busy->SetActive(true);
        EXPECT_FLOAT_EQ(Bar->FillAmount(), 0.0f) << "showing " << showing;
        Frame(0.0); // the tween's first frame starts it
        Frame(1.0);
        // The run lasts 100 / 25 = 4 seconds, so one second is a share of 0.25 and the next two
        // bring it to 0.75.
        EXPECT_NEAR(Bar->FillAmount(), Eased(0.25), 1e-3f);
        Frame(2.0);
        EXPECT_NEAR(Bar->FillAmount(), Eased(0.75), 1e-3f);
        EXPECT_LT(Bar->FillAmount(), 1.0f);
        Frame(1.0);
        EXPECT_FLOAT_EQ(Bar->FillAmount(), 1.0f);
        EXPECT_FALSE(Loading->Fill().IsActive());
        Busy->SetActive(false);
    }
}

TEST_P(StoreLoadingBarTest, HidingStopsTheFillWhereItIs)
{
    Busy->SetActive(true);
    Frame(0.0);
    Frame(2.0);
    const float shown = Bar->FillAmount();
    // The fill must have begun, otherwise the unchanged value at the end would prove nothing.
    ASSERT_GT(shown, 0.0f);
    Busy->SetActive(false);
    EXPECT_FALSE(Loading->Fill().IsActive());
    Frame(3.0);
    EXPECT_FLOAT_EQ(Bar->FillAmount(), shown);
}

struct RateCase
{
    const char* Name;
    float PercentPerSecond;
    double Seconds; // 0: no fill runs
};

class StoreLoadingBarRate : public StoreLoadingBarTest
{
};

TEST_P(StoreLoadingBarRate, TheRateSetsTheDurationAndARateThatCannotEndFillsNothing)
{
    // The expected times follow from 100 / rate: 50 gives 2 seconds and 10 gives 10. Zero and a
    // negative rate would never reach the end, and NaN needs its own row because it compares false
    // with everything, so a plain test for zero or less would let it through.
    const RateCase cases[] = {{"Double", 50.0f, 2.0},
                              {"Slow", 10.0f, 10.0},
                              {"Zero", 0.0f, 0.0},
                              {"Negative", -25.0f, 0.0},
                              {"NotANumber", std::nanf(""), 0.0}};
    for (const auto& rate : cases)
    {
        Loading->PercentPerSecond = rate.PercentPerSecond;
        (void)Bar->SetFillAmount(0.5f);
        // The rate must be set before this showing starts the fill. The 0.5 put on the bar is
        // neither end of a run, so a restart shows as 0 and an untouched bar as 0.5.
        Busy->SetActive(true);
        if (rate.Seconds == 0.0)
        {
            EXPECT_FALSE(Loading->Fill().IsActive()) << rate.Name;
            EXPECT_FLOAT_EQ(Bar->FillAmount(), 0.5f) << rate.Name;
        }
        else
        {
            EXPECT_FLOAT_EQ(Bar->FillAmount(), 0.0f) << rate.Name;
            Frame(0.0);
            // Stops short of the end, at 1.8 of 2 seconds for the double rate, so a fill that runs
            // too fast is caught before the last step completes it.
            Frame(rate.Seconds * 0.9);
            EXPECT_LT(Bar->FillAmount(), 1.0f) << rate.Name;
            Frame(rate.Seconds * 0.1);
            EXPECT_FLOAT_EQ(Bar->FillAmount(), 1.0f) << rate.Name;
        }
        // Hiding again makes the next row's activation a real change from hidden to shown.
        Busy->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, StoreLoadingBarTest, testing::Values(Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Engine::LayoutScreenTest::SizeName);
INSTANTIATE_TEST_SUITE_P(Phones, StoreLoadingBarRate, testing::Values(Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Economy::Store
