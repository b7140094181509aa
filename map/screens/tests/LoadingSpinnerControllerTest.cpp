// The loading spinner between a cinematic's request and its start.

#include "map/screens/LoadingSpinnerController.h"

#include "cinematics/api/CinematicEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Map::Screens
{
namespace
{

namespace F = UI::Framework;

// Drives the spinner controller through two static channels, one message for a cinematic's request
// and one for its start, and reads the visibility of its rect after each. The controller is built
// for each test against a registry and frame loop of the fixture's own. Messages are sent on the
// test's thread and their effect is checked right after the send.
class LoadingSpinnerTest : public testing::Test
{
protected:
    void TearDown() override
    {
        Spinner.reset();
        Registry.Clear();
    }
    static void Play() { Core::StaticCh<Cinematics::EvtOnPlayCinematic>::Send(Cinematics::EvtOnPlayCinematic{}); }
    static void Start() { Core::StaticCh<Cinematics::EvtOnCinematicStart>::Send(Cinematics::EvtOnCinematicStart{}); }

    F::Testing::ListingRegistry Registry;
    // Members are built in order, so the registry is in its slot before the spinner, declared
    // last, is made.
    Core::Singleton<F::IElementRegistry>::Restore RegistrySwap = Core::Singleton<F::IElementRegistry>::Temp(Registry);
    Core::Testing::FakeFrameLoop Loop;
    std::unique_ptr<LoadingSpinnerController> Spinner = std::make_unique<LoadingSpinnerController>();
};

TEST_F(LoadingSpinnerTest, ItsRectStartsHidden)
{
    const auto elements = Spinner->FieldElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->Id(), "rect_loading");
    EXPECT_EQ(Spinner->Id(), "LoadingSpinner_Controller");
    EXPECT_FALSE(Spinner->LoadingRect().Visible());
}

TEST_F(LoadingSpinnerTest, ShowsFromTheRequestToPlayUntilTheCinematicStarts)
{
    Play();
    EXPECT_TRUE(Spinner->LoadingRect().Visible());
    Start();
    EXPECT_FALSE(Spinner->LoadingRect().Visible());
}

TEST_F(LoadingSpinnerTest, ACinematicThatNeverStartsLeavesItShown)
{
    Play();
    Loop.Frame(0.1F);
    Loop.Frame(0.1F);
    EXPECT_TRUE(Spinner->LoadingRect().Visible());
}

TEST_F(LoadingSpinnerTest, HearsNothingOnceDisposed)
{
    Spinner->Dispose();
    Play();
    EXPECT_FALSE(Spinner->LoadingRect().Visible());
    // Shown by hand first, so that a start message still heard would hide the rect and fail the
    // check below.
    Spinner->Enable(true);
    Start();
    EXPECT_TRUE(Spinner->LoadingRect().Visible());
}

} // namespace
} // namespace Ruvadi::Map::Screens
