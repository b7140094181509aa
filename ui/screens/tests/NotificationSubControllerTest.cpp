// The notification tile: the image per message kind, the counter shown only for counts other than one, the
// player's level-up that never writes a counter, an empty tile, and the button handing the kind to the owner.

#include "ui/screens/NotificationSubController.h"

#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Type = NotificationSubController::MessageType;

// Builds notification tiles for different kinds and counts and reads back which of their parts are
// visible. Read folds a tile into this struct, and the tests compare whole structs, so a part that
// shows unexpectedly fails a case as surely as a missing one. The kind and the count are fixed
// when a tile is built, and building it already fills the images and the counter. SetCount and the
// button are then tried on their own.
struct Shown
{
    bool Player = false;
    bool LevelUp = false;
    bool Unlock = false;
    bool Counter = false;
    // True by default because building a tile never hides it here, so a case names just the parts
    // that differ from a plain visible tile.
    bool Main = true;
    std::string Text;
    bool operator==(const Shown&) const = default;
};

// Lets the test library print both structs when a comparison fails. It has to stay in the struct's
// namespace to be found.
std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << "player " << s.Player << " levelUp " << s.LevelUp << " unlock " << s.Unlock << " counter "
               << s.Counter << " main " << s.Main << " text '" << s.Text << "'";
}

// The counter consists of a container and a text but has one flag in the result. The check makes
// sure that they agree, so the container can speak for both.
Shown Read(const NotificationSubController& tile)
{
    EXPECT_EQ(tile.CounterContainer().Visible(), tile.CounterText().Visible()) << "the counter shows as one";
    return {.Player = tile.PlayerImage().Visible(),
            .LevelUp = tile.LevelUpImage().Visible(),
            .Unlock = tile.UnlockImage().Visible(),
            .Counter = tile.CounterContainer().Visible(),
            .Main = tile.MainRect().Visible(),
            .Text = tile.CounterText().Data()._text};
}

class NotificationTest : public testing::Test
{
protected:
    Testing::ScreenStage Stage;
};

TEST_F(NotificationTest, ElementsAreNamedByTheTileUnderItsController)
{
    // Each id is the tile's name, a dot and the element's own name; the controller's name is not
    // part of it. The empty braces mean a tile without an action.
    const NotificationSubController tile("note_1", "Hud_Controller", Type::CharacterUnlock, 1, {});
    EXPECT_EQ(tile.Button().Id(), "note_1.button");
    EXPECT_EQ(tile.LevelUpImage().Id(), "note_1.levelUp_img");
    EXPECT_EQ(tile.PlayerImage().Id(), "note_1.player_img");
    EXPECT_EQ(tile.UnlockImage().Id(), "note_1.unlock_img");
    EXPECT_EQ(tile.CounterContainer().Id(), "note_1.counter_container");
    EXPECT_EQ(tile.CounterText().Id(), "note_1.counter_text");
    EXPECT_EQ(tile.MainRect().Id(), "note_1.main_rect");
}

TEST_F(NotificationTest, EachKindAndCountShowsItsImageAndCounter)
{
    struct Case
    {
        Type Kind;
        int Count;
        Shown Expected;
    };
    // A count of 1 writes the text "1" but hides the counter, while 2 leaves it showing. Where the
    // counter is never written, for the player's level-up or a count below one, it stays visible
    // with an empty text. The -2 case shows that a negative count is treated like zero.
    const Case cases[] = {
        {Type::CharacterLevelUp, 1, {.LevelUp = true, .Text = "1"}},
        {Type::CharacterLevelUp, 2, {.LevelUp = true, .Counter = true, .Text = "2"}},
        {Type::CharacterUnlock, 1, {.Unlock = true, .Text = "1"}},
        {Type::CharacterUnlock, 12, {.Unlock = true, .Counter = true, .Text = "12"}},
        // The player's own level-up shows its image and never writes the counter.
        {Type::PlayerLevelUp, 1, {.Player = true, .Counter = true}},
        {Type::PlayerLevelUp, 3, {.Player = true, .Counter = true}},
        // Another kind has no image but still counts.
        {Type::VaultOverflowPopup, 4, {.Counter = true, .Text = "4"}},
        // Nothing waiting: no image, no counter written, and the tile is left as built.
        {Type::CharacterUnlock, 0, {.Counter = true}},
        {Type::CharacterLevelUp, -2, {.Counter = true}},
    };
    for (const Case& c : cases)
    {
        // A new tile for each case, so nothing shown by one can carry over into the next.
        const NotificationSubController tile("note", "Hud_Controller", c.Kind, c.Count, {});
        EXPECT_EQ(Read(tile), c.Expected) << static_cast<int>(c.Kind) << " x" << c.Count;
    }
}

TEST_F(NotificationTest, SetCountBelowOneHidesTheTile)
{
    NotificationSubController tile("note", "Hud_Controller", Type::CharacterUnlock, 0, {});
    // A tile built with count 0 is still visible, as the table above shows; this call is what
    // hides it. The text stays empty, so the 0 is never written.
    tile.SetCount();
    EXPECT_FALSE(tile.MainRect().Visible());
    EXPECT_EQ(tile.CounterText().Data()._text, "");
}

TEST_F(NotificationTest, TheButtonHandsTheKindToTheOwner)
{
    std::vector<Type> pressed;
    // The callback receives the kind given here at construction, so one function can serve several
    // tiles.
    const NotificationSubController tile("note", "Hud_Controller", Type::CharacterLevelUp, 2,
                                         [&](Type type) { pressed.push_back(type); });
    EXPECT_TRUE(Testing::Click(tile.Button()));
    EXPECT_EQ(pressed, std::vector<Type>{Type::CharacterLevelUp});
}

TEST_F(NotificationTest, APressWithoutAnActionDoesNothing)
{
    NotificationSubController tile("note", "Hud_Controller", Type::CharacterLevelUp, 2, {});
    EXPECT_TRUE(Testing::Click(tile.Button()));
    // Calls the handler directly as well, so the missing action is covered both through the button
    // and without it. The tile must then look as it did when it was built.
    tile.PressedAction();
    EXPECT_EQ(Read(tile), (Shown{.LevelUp = true, .Counter = true, .Text = "2"}));
}

} // namespace
} // namespace Ruvadi::UI::Screens
