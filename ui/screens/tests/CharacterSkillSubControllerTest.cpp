// The full skill row: the skill type's icon, its name and the hero's power as the configured keys' tokens, the
// power asked for the row's own hero, skill set and skill; a skill it cannot name leaves the row as it was with one
// error.

#include "ui/screens/CharacterSkillSubController.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Protos::Common::CharacterSkillType;
using Protos::Common::SkillSetType;
using Testing::Tokens;
using Lines = std::vector<std::string>;

// Checks that the full skill row turns a skill set, a skill and a hero into an icon, a name token
// and a power token. The fixture puts a scripted roster behind the roster singleton, and each row
// is built after that, so its power lookup meets the scripted numbers. A parameterised suite walks
// the lookups that succeed, and a last test feeds in skills without a usable name and expects an
// empty row plus a single log entry.
class CharacterSkillTest : public testing::Test
{
protected:
    CharacterSkillTest()
    {
        // The other three entries each differ from this one in a single part of the key: the
        // skill, the hero or the skill set. A row that mixed up or ignored one of its arguments
        // would therefore show another number, such as 80 instead of 37 if it asked for Quill.
        Roster->SkillPowers[{"Vexa", SkillSetType::INCIDENT, CharacterSkillType::CST_MIGHT}] = 37;
        Roster->SkillPowers[{"Vexa", SkillSetType::INCIDENT, CharacterSkillType::CST_STEALTH}] = 12;
        Roster->SkillPowers[{"Quill", SkillSetType::INCIDENT, CharacterSkillType::CST_MIGHT}] = 80;
        Roster->SkillPowers[{"Vexa", SkillSetType::SKILL_SET_TYPE_UNSET, CharacterSkillType::CST_MIGHT}] = 5;
    }

    Testing::ScreenStage Stage;
    std::shared_ptr<Framework::Testing::GenericRoster> Roster = std::make_shared<Framework::Testing::GenericRoster>();
    // Declared after Roster because it is initialised from it. Members are destroyed in reverse
    // order, so the swap ends before the fixture lets go of its own pointer to the roster.
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
};

TEST_F(CharacterSkillTest, TheRowsElementsAreNamedByTheRowAndKeepTheirConfiguredKeys)
{
    const CharacterSkillSubController row("skill_0", "Roster_Controller", SkillSetType::INCIDENT,
                                          CharacterSkillType::CST_MIGHT, "Vexa");
    EXPECT_EQ(row.NameText().Id(), "skill_0.skill_name_text");
    EXPECT_EQ(row.LevelText().Id(), "skill_0.skill_level_text");
    EXPECT_EQ(row.Icon().Id(), "skill_0.skill_icon_image");
    // An empty text means the row put no key of its own in place; the skill name and the power
    // arrive as tokens only.
    EXPECT_EQ(row.NameText().Data()._text, "");
    EXPECT_EQ(row.LevelText().Data()._text, "");
}

// One row of the table below: the arguments for the constructor, then the icon and the token lists
// expected from them.
struct SkillCase
{
    const char* Name;
    SkillSetType Set;
    CharacterSkillType Skill;
    const char* Hero;
    std::string Icon;
    Lines NameTokens;
    Lines LevelTokens;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SkillCase. It makes a failure print the case's name instead of a dump of the struct.
void PrintTo(const SkillCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Joins the roster fixture with the parameter source, so every table row runs against a freshly
// filled roster.
class CharacterSkillCases : public CharacterSkillTest, public testing::WithParamInterface<SkillCase>
{
};

TEST_P(CharacterSkillCases, ShowsTheSkillAndTheHerosPowerInIt)
{
    const auto& c = GetParam();
    // The skill set and hero come from the case as well as the skill, so the whole lookup key is
    // exercised and not just the skill.
    const CharacterSkillSubController row("skill_0", "Roster_Controller", c.Set, c.Skill, c.Hero);
    EXPECT_EQ(row.Icon().Data()._imagePath, c.Icon);
    EXPECT_EQ(Tokens(row.NameText()), c.NameTokens);
    EXPECT_EQ(Tokens(row.LevelText()), c.LevelTokens);
}

// The second, third and fourth cases change one argument of the first: the skill gives 12, the
// hero 80 and the set 5. The last asks for healing, which the roster has no entry for, and expects
// n:0, so a missing power is shown as zero and does not count as an error.
INSTANTIATE_TEST_SUITE_P(Rows, CharacterSkillCases,
                         testing::Values(SkillCase{"Might",
                                                   SkillSetType::INCIDENT,
                                                   CharacterSkillType::CST_MIGHT,
                                                   "Vexa",
                                                   "UI_Icon_Might_Skill",
                                                   {"s:CST_MIGHT"},
                                                   {"n:37"}},
                                         SkillCase{"AnotherSkill",
                                                   SkillSetType::INCIDENT,
                                                   CharacterSkillType::CST_STEALTH,
                                                   "Vexa",
                                                   "UI_Icon_Stealth_Skill",
                                                   {"s:CST_STEALTH"},
                                                   {"n:12"}},
                                         SkillCase{"AnotherHero",
                                                   SkillSetType::INCIDENT,
                                                   CharacterSkillType::CST_MIGHT,
                                                   "Quill",
                                                   "UI_Icon_Might_Skill",
                                                   {"s:CST_MIGHT"},
                                                   {"n:80"}},
                                         SkillCase{"AnotherSet",
                                                   SkillSetType::SKILL_SET_TYPE_UNSET,
                                                   CharacterSkillType::CST_MIGHT,
                                                   "Vexa",
                                                   "UI_Icon_Might_Skill",
                                                   {"s:CST_MIGHT"},
                                                   {"n:5"}},
                                         SkillCase{"NoPowerInIt",
                                                   SkillSetType::INCIDENT,
                                                   CharacterSkillType::CST_HEALING,
                                                   "Vexa",
                                                   "UI_Icon_Healing_Skill",
                                                   {"s:CST_HEALING"},
                                                   {"n:0"}}),
                         [](const testing::TestParamInfo<SkillCase>& info) { return std::string(info.param.Name); });

TEST_F(CharacterSkillTest, ASkillItCannotNameLeavesTheRowAsItWasWithOneError)
{
    // Two kinds of unusable skill: a number cast into the enum with no name to match, and the
    // enum's own unset value. Both must end the same way.
    for (const auto skill : {static_cast<CharacterSkillType>(999), CharacterSkillType::CST_UNSET})
    {
        SCOPED_TRACE(static_cast<int>(skill));
        // Created inside the loop so that the count of messages starts again for the second skill;
        // a shared capture would see two.
        Core::Testing::LogCapture log;
        // Declared outside the no-throw check so the row is still there for the expectations that
        // follow.
        std::unique_ptr<CharacterSkillSubController> row;
        EXPECT_NO_THROW(row = std::make_unique<CharacterSkillSubController>("skill_0", "Roster_Controller",
                                                                            SkillSetType::INCIDENT, skill, "Vexa"));
        // A constructor that threw would leave the pointer null, and the reads below would
        // dereference it.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Icon().Data()._imagePath, "");
        EXPECT_TRUE(Tokens(row->NameText()).empty());
        // Even the power is left out here, although the hero is known. That separates this case
        // from a known skill without power, which shows n:0.
        EXPECT_TRUE(Tokens(row->LevelText()).empty());
        EXPECT_EQ(log.Containing("left as it was").size(), 1U) << testing::PrintToString(log.Texts());
    }
}

} // namespace
} // namespace Ruvadi::UI::Screens
