// The trait row: the trait as the name's one token without a key of its own, the trait's icon, and a change of
// trait that replaces both.

#include "ui/screens/CharacterTraitSubController.h"

#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Testing::Tokens;

class CharacterTraitTest : public testing::Test
{
protected:
    Testing::ScreenStage Stage;
};

TEST_F(CharacterTraitTest, TheTraitIsTheNamesTokenAndPicksTheIcon)
{
    CharacterTraitSubController row("trait_0", "Roster_Controller", "TR_IRON_WILL");
    EXPECT_EQ(row.Name().Id(), "trait_0.trait_name");
    EXPECT_EQ(row.Icon().Id(), "trait_0.trait_icon");
    EXPECT_EQ(row.Name().Data()._text, "") << "the configured key stays";
    EXPECT_EQ(Tokens(row.Name()), std::vector<std::string>{"t:TR_IRON_WILL"});
    EXPECT_EQ(row.Icon().Data()._imagePath, "UI_Icon_IronWill_Trait");

    row.UpdateTrait("TR_QUICK");
    EXPECT_EQ(Tokens(row.Name()), std::vector<std::string>{"t:TR_QUICK"});
    EXPECT_EQ(row.Icon().Data()._imagePath, "UI_Icon_Quick_Trait");
}

} // namespace
} // namespace Ruvadi::UI::Screens
