// The combat helper: a fight's difficulty class graded by the meter's fill (the enemies' share of the strength),
// the spawn test of waves and enemies, and the combat templates by id.

#include "combat/presentation/api/CombatHelper.h"

#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/encounters/tests/EncountersTestKit.h"
#include "core/Singleton.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/tests/NamedConditions.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Combat = Protos::Gmt::Combat;
using Difficulty = CombatHelper::CombatDifficulty;

// Answers the same fill for whatever fight it is given, which tests the grading apart from the
// weighing of a real fight.
class FixedMeter final : public IDifficultyMeter
{
public:
    float Fill = 0.0f;
    [[nodiscard]] float FillAmount(const Combat::CombatCoreDataProto&) const override { return Fill; }
};

struct FillCase
{
    float Fill;
    Difficulty Expected;
};

class FightDifficulties : public testing::TestWithParam<FillCase>
{
};

TEST_P(FightDifficulties, AFullerMeterIsAHarderFight)
{
    auto meter = std::make_shared<FixedMeter>();
    meter->Fill = GetParam().Fill;
    // The handle has to live until the grading is done, because the helper finds the meter through
    // the slot.
    const auto swap = Ruvadi::Core::Singleton<IDifficultyMeter>::Temp(meter);
    // An empty fight will do, since the fixed meter does not look at it.
    EXPECT_EQ(CombatHelper::GetCombatDifficultyFromCcod(Combat::CombatCoreDataProto()), GetParam().Expected)
        << "fill " << GetParam().Fill;
}

// The samples pin each class but not the exact borders. EASY holds at 0.25 and 0.44 and NORMAL at
// 0.55, so that border may lie anywhere between 0.44 and 0.55. Both ends of the range, 0.0 and
// 1.0, are included.
INSTANTIATE_TEST_SUITE_P(Thresholds, FightDifficulties,
                         testing::Values(FillCase{0.0f, Difficulty::VERY_EASY}, FillCase{0.1f, Difficulty::VERY_EASY},
                                         FillCase{0.25f, Difficulty::EASY}, FillCase{0.44f, Difficulty::EASY},
                                         FillCase{0.55f, Difficulty::NORMAL}, FillCase{0.75f, Difficulty::HARD},
                                         FillCase{0.9f, Difficulty::VERY_HARD}, FillCase{1.0f, Difficulty::VERY_HARD}));

TEST(FightDifficultyWithoutAMeter, CountsAsVeryHard)
{
    // With no meter to ask, the helper falls back to the hardest class, the same answer as for a
    // full meter.
    const auto swap = Ruvadi::Core::Singleton<IDifficultyMeter>::Temp(nullptr);
    EXPECT_EQ(CombatHelper::GetCombatDifficultyFromCcod(Combat::CombatCoreDataProto()), Difficulty::VERY_HARD);
}

TEST(EnemySpawns, FollowTheirConditionalsCase)
{
    auto conditions = std::make_shared<State::Testing::NamedConditions>();
    const auto swap = Ruvadi::Core::Singleton<State::IConditionalManager>::Temp(conditions);
    struct Case
    {
        const char* Name;
        Combat::SpawningConditional Conditional;
        bool Spawns;
    };
    // Builds a conditional that names a condition, which the helper has to look up in the lent
    // condition manager.
    const auto reference = [](const char* id)
    {
        Combat::SpawningConditional conditional;
        conditional.SetRefCondToSpawn(id);
        return conditional;
    };
    // Builds a conditional that carries its answer itself, so no condition has to be looked up.
    const auto flag = [](bool value)
    {
        Combat::SpawningConditional conditional;
        conditional.SetShouldSpawn(value);
        return conditional;
    };
    // An unset conditional and an empty reference both count as no condition, so the enemy spawns.
    // A reference that nobody knows counts as failed and keeps the enemy away, just like one that
    // is known and does not hold.
    const Case cases[] = {
        {"no case", Combat::SpawningConditional(), true},
        {"empty reference", reference(""), true},
        {"holding reference", reference("Yes"), true},
        {"failing reference", reference("No"), false},
        {"unknown reference", reference("Missing"), false},
        {"flag on", flag(true), true},
        {"flag off", flag(false), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CombatHelper::IsEnemySpawned(c.Conditional), c.Spawns) << c.Name;
}

TEST(CombatTemplates, AreFoundByNameAndAnEmptyNameFindsNothing)
{
    auto store = std::make_shared<State::Rules::GmtStore>();
    const auto swap = Ruvadi::Core::Singleton<State::IGmtManager>::Temp(store);
    std::vector<Protos::Gmt::RuvadiGMTProto> templates(3);
    // The key holds the kind as well as the name, so a fight and a character of the same name
    // would not collide.
    templates[0].TemplateId = State::IGmtManager::KeyOf<Combat::CombatCoreDataProto>("Street");
    templates[0].MutableCombatCoreData().RefEnvEnvironmentName = "Env_Combat_Street";
    templates[1].TemplateId = State::IGmtManager::KeyOf<Combat::CharacterProto>("Thug");
    templates[1].MutableCombatCoreCharacter().Name = "Thug";
    templates[2].TemplateId = State::IGmtManager::KeyOf<Combat::CombatCoreCharacterVersion>("Thug_npc");
    templates[2].MutableCombatCoreCharVersion().Name = "Thug_npc";
    store->SetTemplates(std::move(templates));

    // Guards the dereference on the next line, which would crash on a missing template.
    ASSERT_NE(CombatHelper::GetCombatCoreDataProtoById("Street"), nullptr);
    EXPECT_EQ(CombatHelper::GetCombatCoreDataProtoById("Street")->RefEnvEnvironmentName, "Env_Combat_Street");
    ASSERT_NE(CombatHelper::GetCombatCoreCharProtoById("Thug"), nullptr);
    ASSERT_NE(CombatHelper::GetCombatCoreCharVersionProtoById("Thug_npc"), nullptr);
    EXPECT_EQ(CombatHelper::GetCombatCoreDataProtoById(""), nullptr);
    EXPECT_EQ(CombatHelper::GetCombatCoreCharProtoById(""), nullptr);
    EXPECT_EQ(CombatHelper::GetCombatCoreCharVersionProtoById(""), nullptr);
    EXPECT_EQ(CombatHelper::GetCombatCoreDataProtoById("Alley"), nullptr);
    // "Street" exists, but as a fight. The lookup of a character must not return it.
    EXPECT_EQ(CombatHelper::GetCombatCoreCharProtoById("Street"), nullptr) << "a name of another kind";
}

// A prepared fight whose player's actor holds these character entries.
class PreparedFight final : public Testing::QuietCombatVisualsManager
{
public:
    // Null stands for no prepared fight, the first case of the test below.
    std::shared_ptr<Combat::CombatCoreDataProto> Data;
    [[nodiscard]] std::shared_ptr<Combat::CombatCoreDataProto> ActiveCombatData() const override { return Data; }
};

TEST(AllyCharacters, AreTheIdsOfThePlayersActorWithAnEmptyOneForAnEmptySlot)
{
    PreparedFight visuals;
    // The manager is a local lent without giving up ownership. It is declared before the handle,
    // so it outlives the loan.
    auto lent = Ruvadi::Core::Singleton<ICombatVisualsManager>::Lend(visuals);
    EXPECT_TRUE(CombatHelper::GetAllAllyCharacters().empty()) << "no prepared fight";

    // A prepared fight whose team A is still empty: the helper has to cope with the missing wave,
    // row and actor.
    visuals.Data = std::make_shared<Combat::CombatCoreDataProto>();
    EXPECT_TRUE(CombatHelper::GetAllAllyCharacters().empty()) << "a team A without actors";

    // The reference stays valid while the entries below are added, because only the actor's own
    // character list grows.
    auto& actor = visuals.Data->TeamA.emplace_back().Rows.emplace_back().Actor.emplace_back();
    // An avatar entry carries no character id and is answered as "PlayerAvatar".
    actor.CharacterData.emplace_back().MutableAvatar();
    actor.CharacterData.emplace_back().MutableCharacter().RefCcocCharacterId = "CCOC_Hero_Vex";
    // An entry that is neither avatar nor character yields an empty string instead of being
    // skipped, so three entries give three ids and the positions still match the slots.
    actor.CharacterData.emplace_back();
    EXPECT_EQ(CombatHelper::GetAllAllyCharacters(), (std::vector<std::string>{"PlayerAvatar", "CCOC_Hero_Vex", ""}));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
