// The fights' difficulty meter over the player's line-up: a fight without enemies reads empty, a fight whose
// templates are incomplete cannot be weighed and reads full instead of ending the frame with an error.

#include "combat/presentation/encounters/CombatDifficultyMeter.h"

#include "combat/presentation/api/CombatHelper.h"
#include "combat/presentation/encounters/tests/EncountersTestKit.h"
#include "core/Singleton.h"
#include "protocol/combat/Combatcore.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/tests/NamedConditions.h"
#include "state/rules/GmtStore.h"
#include "state/tests/RulesFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Combat::Presentation
{
namespace
{

// Builds the smallest fight the meter can be asked about: one player actor and one enemy wave. A
// null name leaves the wave without rows, and a name adds one level 3 enemy that refers to its
// character by id, whether or not such a template exists.
Protos::Gmt::Combat::CombatCoreDataProto FightAgainst(const char* enemy)
{
    Protos::Gmt::Combat::CombatCoreDataProto fight;
    fight.TeamA.emplace_back().Rows.emplace_back().Actor.emplace_back().ActionPoints = 3;
    // Added in both cases, so a fight without enemies still has a wave, only an empty one. The
    // reference stays valid because no further wave is appended.
    auto& wave = fight.TeamB.emplace_back();
    if (enemy != nullptr)
    {
        auto& actor = wave.Rows.emplace_back().Actor.emplace_back();
        actor.ActionPoints = 2;
        auto& entry = actor.CharacterData.emplace_back();
        entry.MutableCharacter().RefCcocCharacterId = enemy;
        entry.MutableCharacter().VersionTag = Protos::Gmt::Combat::CharacterVersionTags::CCO_NPC;
        entry.CharacterLevel.Mutable().SetCharacterLevel(3);
    }
    return fight;
}

// Lends the store, the inventory and the conditions that weighing a fight draws on. The store
// starts without templates, so each test has to set the ones its case needs.
class CombatDifficultyMeterTest : public testing::Test
{
protected:
    std::shared_ptr<State::Rules::GmtStore> Store = std::make_shared<State::Rules::GmtStore>();
    Ruvadi::Core::Singleton<State::IGmtManager>::Restore StoreSlot =
        Ruvadi::Core::Singleton<State::IGmtManager>::Temp(Store);
    Ruvadi::Core::Singleton<State::IInventoryManager>::Restore InventorySlot =
        Ruvadi::Core::Singleton<State::IInventoryManager>::Temp(std::make_shared<Testing::EntitlementInventory>());
    Ruvadi::Core::Singleton<State::IConditionalManager>::Restore ConditionsSlot =
        Ruvadi::Core::Singleton<State::IConditionalManager>::Temp(std::make_shared<State::Testing::NamedConditions>());
    CombatDifficultyMeter Meter;
};

TEST_F(CombatDifficultyMeterTest, AFightWithoutEnemiesReadsEmpty)
{
    Store->SetTemplates(State::Testing::RulesTemplates());
    EXPECT_EQ(Meter.FillAmount(FightAgainst(nullptr)), 0.0f);
}

TEST_F(CombatDifficultyMeterTest, AFightThatCannotBeWeighedReadsFull)
{
    Store->SetTemplates(State::Testing::RulesTemplates());
    // Starts at the opposite of the expected value, so a call that threw before assigning could
    // not pass as full.
    float fill = 0.0f;
    EXPECT_NO_THROW(fill = Meter.FillAmount(FightAgainst("Nobody"))) << "an enemy without its template";
    EXPECT_EQ(fill, 1.0f);
    // The same fight without enemies reads 0.0 with the rules templates in place. Here it reads
    // 1.0, so missing constants outweigh the absence of enemies.
    Store->SetTemplates({});
    EXPECT_NO_THROW(fill = Meter.FillAmount(FightAgainst(nullptr))) << "no combat constants";
    EXPECT_EQ(fill, 1.0f);
}

TEST(CombatDifficultyMeterBoot, InstallsItselfSoTheMapGradesFightsByIt)
{
    auto store = std::make_shared<State::Rules::GmtStore>();
    const auto storeSlot = Ruvadi::Core::Singleton<State::IGmtManager>::Temp(store);
    const auto inventorySlot =
        Ruvadi::Core::Singleton<State::IInventoryManager>::Temp(std::make_shared<Testing::EntitlementInventory>());
    const auto conditionsSlot =
        Ruvadi::Core::Singleton<State::IConditionalManager>::Temp(std::make_shared<State::Testing::NamedConditions>());
    // Empties the slot first, so a meter found afterwards can only come from Create.
    const auto swap = Ruvadi::Core::Singleton<IDifficultyMeter>::Temp(nullptr);
    CombatDifficultyMeter::Create();
    // The cast gives null both for an empty slot and for a meter of another type, so one check
    // covers the two.
    ASSERT_NE(dynamic_cast<CombatDifficultyMeter*>(Ruvadi::Core::Singleton<IDifficultyMeter>::Get()), nullptr);
    // Filled only after Create, which shows that the meter looks up the templates when it grades
    // and not when it is installed.
    store->SetTemplates(State::Testing::RulesTemplates());
    // A fill of 0.0 grades as VERY_EASY, while a missing meter would grade as VERY_HARD, so the
    // result shows that the installed meter was asked.
    EXPECT_EQ(CombatHelper::GetCombatDifficultyFromCcod(FightAgainst(nullptr)),
              CombatHelper::CombatDifficulty::VERY_EASY);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
