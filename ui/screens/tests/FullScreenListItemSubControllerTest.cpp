// The hero's list tile: the roster's name on the button, the hero's message portrait, the owner's action on a
// tap, a hidden button once disposed; a hero the roster cannot name leaves the tile as it was with one error.

#include "ui/screens/FullScreenListItemSubController.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

// Puts a roster that can name Vexa into the manager slot before a test builds its tile, and counts
// the runs of the owner's action in Presses.
class FullScreenListItemTest : public testing::Test
{
protected:
    FullScreenListItemTest() { Roster->Names["Vexa"] = "Vexa Thorn"; }

    [[nodiscard]] std::unique_ptr<FullScreenListItemSubController> Tile(const std::string& key)
    {
        // The action captures the fixture, so a tile must not outlive it; the tests keep theirs as
        // locals.
        return std::make_unique<FullScreenListItemSubController>(
            "hero_0", key, [this] { ++Presses; }, "Roster_Controller");
    }

    Testing::ScreenStage Stage;
    std::shared_ptr<Framework::Testing::GenericRoster> Roster = std::make_shared<Framework::Testing::GenericRoster>();
    // Declared after Roster because its initialiser passes it on; in the reverse order of
    // destruction the swap also goes before the roster it refers to.
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
    int Presses = 0;
};

TEST_F(FullScreenListItemTest, NamesTheButtonAndThePortraitAndRunsTheActionOnATap)
{
    const auto tile = Tile("Vexa");
    // Both element ids are the tile's own id plus a suffix, so tiles with different ids do not
    // collide.
    EXPECT_EQ(tile->Button().Id(), "hero_0.button");
    EXPECT_EQ(tile->Portrait().Id(), "hero_0.portrait");
    EXPECT_EQ(tile->Button().Data()._text, "Vexa Thorn");
    // The image path ends in the hero's key, not in the display name: "Vexa", where the button
    // reads "Vexa Thorn".
    EXPECT_EQ(tile->Portrait().Data()._imagePath, "vs_ui_message_port_Vexa");
    // Building the tile must not run the action; the first run comes from the tap.
    EXPECT_EQ(Presses, 0);
    ASSERT_TRUE(Testing::Click(tile->Button()));
    EXPECT_EQ(Presses, 1);
}

TEST_F(FullScreenListItemTest, DisposeHidesTheButton)
{
    const auto tile = Tile("Vexa");
    ASSERT_TRUE(tile->Button().Visible());
    tile->Dispose();
    EXPECT_FALSE(tile->Button().Visible());
    EXPECT_TRUE(tile->Portrait().Data()._isActive) << "only the button goes";
}

TEST_F(FullScreenListItemTest, AHeroTheRosterCannotNameLeavesTheTileAsItWasWithOneError)
{
    // An unknown key and an empty one take the same path: the tile is still built, with empty text
    // and image.
    for (const std::string key : {"Nobody", ""})
    {
        SCOPED_TRACE(key);
        // Created anew for each key, so the count of one error below belongs to a single tile.
        Core::Testing::LogCapture log;
        std::unique_ptr<FullScreenListItemSubController> tile;
        EXPECT_NO_THROW(tile = Tile(key));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Button().Data()._text, "");
        EXPECT_EQ(tile->Portrait().Data()._imagePath, "");
        EXPECT_EQ(log.Containing("left as it was").size(), 1U) << testing::PrintToString(log.Texts());
        // Presses runs on from one key to the next, so the tap is measured against the count just
        // before it.
        const int before = Presses;
        EXPECT_TRUE(Testing::Click(tile->Button())) << "the owner's action stays on the button";
        EXPECT_EQ(Presses, before + 1);
    }
}

TEST_F(FullScreenListItemTest, WithoutARosterTheTileIsLeftAsItWasWithOneError)
{
    // Empties the slot on top of the fixture's own swap. The tile is declared later and so is
    // destroyed first, while the slot is still empty.
    const auto noRoster = Core::Singleton<State::IRosterManager>::Temp(std::shared_ptr<State::IRosterManager>());
    Core::Testing::LogCapture log;
    const auto tile = Tile("Vexa");
    EXPECT_EQ(tile->Button().Data()._text, "");
    EXPECT_EQ(tile->Portrait().Data()._imagePath, "");
    EXPECT_EQ(log.Containing("left as it was").size(), 1U) << testing::PrintToString(log.Texts());
}

} // namespace
} // namespace Ruvadi::UI::Screens
