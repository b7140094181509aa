// The compact skill row: the skill type's icon, the level as the key's one number, and a level change that
// replaces only that number.

#include "ui/screens/CharacterSkillSimpleSubController.h"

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

// Builds compact skill rows through their constructor and reads the icon, key and tokens back,
// once straight after construction and once after a level update. The stage is a fixture member,
// so it exists before a test's row and outlives it.
class CharacterSkillSimpleTest : public testing::Test
{
protected:
    Testing::ScreenStage Stage;
};

TEST_F(CharacterSkillSimpleTest, ShowsTheSkillIconAndLevel)
{
    const CharacterSkillSimpleSubController row("skill_0", "Roster_Controller", "CST_MIGHT", 4);
    EXPECT_EQ(row.LevelText().Id(), "skill_0.skill_level_text");
    EXPECT_EQ(row.Icon().Id(), "skill_0.skill_icon_image");
    EXPECT_EQ(row.Icon().Data()._imagePath, "UI_Icon_Might_Skill");
    EXPECT_EQ(row.LevelText().Data()._text, "UI.SkillListItemSimple.skill_level_text");
    // The level is held as a number token beside the key, so 4 reads back as n:4 while the key
    // text stays the same.
    EXPECT_EQ(Tokens(row.LevelText()), std::vector<std::string>{"n:4"});
}

TEST_F(CharacterSkillSimpleTest, ALevelChangeReplacesOnlyTheNumber)
{
    CharacterSkillSimpleSubController row("skill_0", "Roster_Controller", "CST_MIGHT", 4);
    // Going from 4 to 11 must replace the token. An appended one would give n:4 followed by n:11
    // and fail the whole-vector comparison below.
    row.UpdateSkillLevel(11);
    EXPECT_EQ(row.LevelText().Data()._text, "UI.SkillListItemSimple.skill_level_text");
    EXPECT_EQ(Tokens(row.LevelText()), std::vector<std::string>{"n:11"});
    EXPECT_EQ(row.Icon().Data()._imagePath, "UI_Icon_Might_Skill");
}

} // namespace
} // namespace Ruvadi::UI::Screens
