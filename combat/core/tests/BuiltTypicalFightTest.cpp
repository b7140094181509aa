// The typical fight built from "typical-fight-templates": every combatant's built health, shield, attack, defense,
// dodge, energies and boosts worked out by hand from the stat rules (in the comments), so that its golden traces
// rest on checked figures; and the rule that a template id has one content in every template fixture.
//
// The constants are fixture-templates' "Default": health factor at level 1 = BaseMaxHP 100 + MaxHPPerLevel 10 x 1
// = 110; health = 0.8 x 110 x team percent 1 x health mod, rounded half to even; shield = 110 x shield mod x 1 x
// 0.2; the percent entries are mod x 100 truncated. Every player character is level 1 with character data.

#include "combat/core/TemplateFightFixture.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{
namespace
{

namespace G = ::Ruvadi::Protos::Gmt::Combat;
using Stat = G::CCOCharacterStats;

const TemplateFightFixture::Parts kTypical{"typical-fight-templates", "Typical", {"Ashe", "Corvin", "Dara"}};

struct Figures
{
    const char* Name;
    // Where the character stands: team A's actor (wave -1) or team B's wave, row and actor; its index there.
    int Wave;
    int Row;
    int Actor;
    int Index;
    int MaxHp;
    int Shield;
    int Attack;
    int Defense;
    int Dodge;
    int CaMax;
    int CaStart;
    int ObMax;
    // UpgradeBoost, empty for template enemies.
    std::vector<float> Boosts;
};

class BuiltTypicalFight : public testing::TestWithParam<Figures>
{
};

TEST_P(BuiltTypicalFight, GivesEachCombatantItsHandCheckedFigures)
{
    static const auto fixture = TemplateFightFixture::Load(kTypical, RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(fixture) << fixture.Error().Message;
    const auto& f = GetParam();
    const auto& record = fixture->Record;
    const auto& waves = f.Wave < 0 ? record.TeamA : record.TeamB;
    const std::size_t wave = f.Wave < 0 ? 0 : static_cast<std::size_t>(f.Wave);
    ASSERT_LT(wave, waves.size());
    const auto& actor =
        waves[wave].Rows.at(static_cast<std::size_t>(f.Row)).Actor.at(static_cast<std::size_t>(f.Actor));
    const auto& wrapper = actor.CharacterData.at(static_cast<std::size_t>(f.Index));
    ASSERT_TRUE(wrapper.CharacterGmt.HasValue());
    const auto& c = *wrapper.CharacterGmt;
    EXPECT_EQ(c.Name, f.Name);
    ASSERT_EQ(c.CharacterStat.size(), 26u);
    const auto at = [&](Stat s)
    {
        return c.CharacterStat[static_cast<std::size_t>(s)];
    };
    EXPECT_EQ(at(Stat::CCO_CS_MAX_HP), f.MaxHp);
    EXPECT_EQ(at(Stat::CCO_CS_SHIELD), f.Shield);
    EXPECT_EQ(at(Stat::CCO_CS_ATTACK_PCT), f.Attack);
    EXPECT_EQ(at(Stat::CCO_CS_DEFENSE_PCT), f.Defense);
    EXPECT_EQ(at(Stat::CCO_CS_DODGE_CHANCE_PCT), f.Dodge);
    EXPECT_EQ(at(Stat::CCO_CS_CA_ENERGY_MAX), f.CaMax);
    EXPECT_EQ(at(Stat::CCO_CS_CA_ENERGY_START), f.CaStart);
    EXPECT_EQ(at(Stat::CCO_CS_OB_ENERGY_MAX), f.ObMax);
    EXPECT_EQ(c.UpgradeBoost, f.Boosts);
}

// The player's actor: the avatar "PlayerAvatar" (its own avatar block: health 1.5, shield 1.5, attack 1, defense 1)
// with the gear points of "HEROAT_Typical" (agility 10, durability 5, might 10), then the heroes, whose
// collectible versions read the lead's avatar block and take no gear step.
// - Avatar gear, in the order agility, charisma, durability, genius, might, perception: agility ADD_BASE_DODGE at 5
//   points a percent: dodge 10 / 5 = 2; durability ADD_DEFENSE: 1 + 1 x 5 / 100 x 5 = 1.25, so 125; might
//   ADD_ATTACK: 1 + 1 x 10 / 100 x 5 = 1.5, so 150. Health 0.8 x 110 x 1.5 = 132; shield 110 x 1.5 x 0.2 = 33.
//   First ability "PlayerAvatar_Punch": maximum 3 (its general entry), start the default 0; second ability
//   "PlayerAvatar_Blast" has no maximum, so the default 6. No traits: no synergy; boosts [0, 0, 1, 1, 0, 0, 0].
// - Heroes before synergy: health 132, shield 33, attack and defense 100, dodge 0; their strikes charge at 20 and
//   start full (20); "Storm" has no maximum (6).
// - Synergy "Default": BULWARTH is held by Ashe, Corvin and Dara (3): health x 1.5 (132 -> 198) and the attack
//   boost 1.25; HEALER by Ashe and Corvin (2): shield x 1.5 (33 x 1.5 = 49.5, truncated 49); DUNMERE by Dara alone
//   (1): multiplier 1.0, so her defense boost stays 1.
// Team B, template enemies (no character data: team B's percent 1, no boosts):
// - Raider and Brute: health mod 0.25: 0.8 x 110 x 0.25 = 22; shield mod 0: 0; attack and defense 100.
// - Warlord, a boss: "BOSS_Warlord" replaces the version's 1.5, 1, 1, 1 by health 0.5 (0.8 x 110 x 0.5 = 44),
//   shield 0.5 (110 x 0.5 x 0.2 = 11), attack 1.5 (150) and defense 1.2 (120). Its "Slam" charges at 20 and
//   starts at the default 0; an NPC has no second ability (0).
INSTANTIATE_TEST_SUITE_P(
    Combatants, BuiltTypicalFight,
    testing::Values(Figures{"PlayerAvatar", -1, 0, 0, 0, 132, 33, 150, 125, 2, 3, 0, 6, {0, 0, 1, 1, 0, 0, 0}},
                    Figures{"Ashe", -1, 0, 0, 1, 198, 49, 100, 100, 0, 20, 20, 6, {0, 0, 1.25f, 1, 0, 0, 0}},
                    Figures{"Corvin", -1, 0, 0, 2, 198, 49, 100, 100, 0, 20, 20, 6, {0, 0, 1.25f, 1, 0, 0, 0}},
                    Figures{"Dara", -1, 0, 0, 3, 198, 33, 100, 100, 0, 20, 20, 6, {0, 0, 1.25f, 1, 0, 0, 0}},
                    Figures{"Raider", 0, 0, 0, 0, 22, 0, 100, 100, 0, 0, 0, 0, {}},
                    Figures{"Brute", 1, 0, 1, 0, 22, 0, 100, 100, 0, 0, 0, 0, {}},
                    Figures{"Warlord", 2, 1, 0, 0, 44, 11, 150, 120, 0, 20, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A template fixture that shares templates with another holds them with the same bytes, and none holds an id
// twice, so the fake game server and the fights agree on what every template id means.
TEST(TemplateFixtures, GiveEveryTemplateIdOneContent)
{
    std::map<std::string, std::pair<std::string, std::string>> seen; // id -> (fixture, bytes)
    for (const std::string name : {"fixture-templates", "typical-fight-templates"})
    {
        auto templates = TemplateFightFixture::LoadTemplates(name, RUVADI_COMBAT_FIXTURE_DIR);
        ASSERT_TRUE(templates) << templates.Error().Message;
        std::map<std::string, int> inThisFixture;
        for (const auto& envelope : *templates)
        {
            EXPECT_EQ(++inThisFixture[envelope.TemplateId], 1) << name << " holds " << envelope.TemplateId << " twice";
            const auto bytes = envelope.ToByteArray();
            const auto [it, added] = seen.try_emplace(envelope.TemplateId, name, bytes);
            if (!added)
            {
                EXPECT_EQ(it->second.second, bytes)
                    << envelope.TemplateId << " differs between " << it->second.first << " and " << name;
            }
        }
    }
    EXPECT_TRUE(seen.contains("CCOCC_Default"));
    EXPECT_TRUE(seen.contains("CCOD_Typical"));
}

} // namespace
} // namespace Ruvadi::Combat::Core
