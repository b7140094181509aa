// The stamina pip: each state's layers over the untouched base, values outside the states, and the flash that
// only an active pip plays and that ends with the pip empty.

#include "ui/screens/StaminaPipSubController.h"

#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

using State = Framework::TweenElementData::SequenceState;

// Drives one pip through SetState and Flash and reads back which image layers are visible and how
// far its highlight tween has got. Flash only starts the tween; the layers change when the tween's
// OnInteraction reports the end, which the tests call by hand. The fixture builds a new stage and
// pip for each test, so no state carries over.
class StaminaPipTest : public testing::Test
{
protected:
    // {available, active}
    [[nodiscard]] std::pair<bool, bool> Layers() const { return {Pip.Available().Visible(), Pip.Active().Visible()}; }

    // Declared before the pip, so it is built first and destroyed last.
    Testing::ScreenStage Stage;
    StaminaPipSubController Pip{"pip_2", 2, "Stamina_Controller"};
};

TEST_F(StaminaPipTest, ElementsAreNamedByThePipAndKeepTheIndex)
{
    EXPECT_EQ(Pip.Index(), 2);
    EXPECT_EQ(Pip.Empty().Id(), "pip_2.list_img_pip_empty");
    EXPECT_EQ(Pip.Available().Id(), "pip_2.list_img_pip_available");
    EXPECT_EQ(Pip.Active().Id(), "pip_2.list_img_pip_active");
    EXPECT_EQ(Pip.Highlight().Id(), "pip_2.list_tween_highlight");
    EXPECT_EQ(Pip.Empty().Data()._imagePath, "");
}

TEST_F(StaminaPipTest, EachStateShowsItsLayerAndTheBaseIsNeverTouched)
{
    struct Case
    {
        StaminaPipState State;
        std::pair<bool, bool> Layers;
    };
    // One pip runs through all the cases, so each starts from the layers the previous one left.
    // ACTIVE comes again after EMPTY to check that its layer returns from nothing shown.
    for (const Case& c : {Case{StaminaPipState::ACTIVE, {false, true}}, Case{StaminaPipState::AVAILABLE, {true, false}},
                          Case{StaminaPipState::EMPTY, {false, false}}, Case{StaminaPipState::ACTIVE, {false, true}}})
    {
        Pip.SetState(c.State);
        EXPECT_EQ(Layers(), c.Layers) << static_cast<int>(c.State);
        EXPECT_TRUE(Pip.Empty().Visible());
    }
}

TEST_F(StaminaPipTest, AValueOutsideTheStatesChangesNothing)
{
    // Starting from AVAILABLE tells an ignored value, {true, false}, from one treated as empty,
    // {false, false}.
    Pip.SetState(StaminaPipState::AVAILABLE);
    Pip.SetState(static_cast<StaminaPipState>(7));
    EXPECT_EQ(Layers(), std::make_pair(true, false));
}

TEST_F(StaminaPipTest, AnActivePipFlashesAndEndsEmpty)
{
    Pip.SetState(StaminaPipState::ACTIVE);
    Pip.Flash();
    EXPECT_EQ(Pip.Highlight().GetData()._sequenceState, State::START);
    EXPECT_EQ(Layers(), std::make_pair(false, true)) << "still active until the highlight ends";
    Pip.Highlight().OnInteraction(); // the tween's control reports the end
    EXPECT_EQ(Layers(), std::make_pair(false, false));
}

TEST_F(StaminaPipTest, AnAvailableOrEmptyPipDoesNotFlash)
{
    for (const StaminaPipState state : {StaminaPipState::AVAILABLE, StaminaPipState::EMPTY})
    {
        Pip.SetState(state);
        // Taken after SetState, so it holds {true, false} for AVAILABLE and {false, false} for
        // EMPTY.
        const auto before = Layers();
        Pip.Flash();
        EXPECT_EQ(Pip.Highlight().GetData()._sequenceState, State::INIT) << static_cast<int>(state);
        EXPECT_EQ(Layers(), before);
    }
}

TEST_F(StaminaPipTest, AHighlightEndingAfterThePipIsGoneIsHarmless)
{
    auto pip = std::make_unique<StaminaPipSubController>("pip_0", 0, "Stamina_Controller");
    pip->SetState(StaminaPipState::ACTIVE);
    // The control (here the test) still holds the tween when its sub-controller goes.
    const auto tween = std::static_pointer_cast<Framework::TweenElement>(pip->Highlight().shared_from_this());
    pip->Flash();
    // Destroys the pip between the start of its flash and the reported end; the shared pointer
    // keeps the tween alive for the call below.
    pip.reset();
    tween->OnInteraction();
    EXPECT_EQ(tween->GetData()._sequenceState, State::INIT);
}

} // namespace
} // namespace Ruvadi::UI::Screens
