/*
 * Drives an EnemyActor built over a fake entity and checks the state it mirrors, the updates it
 * sends out, its ordering and its death. The fixture's ActorVisuals records bar updates into
 * Health and Shield, but an enemy reaches them only after SetVisualParentObject(Root). Health
 * changes are also observed through the static event channel, which needs no visual parent from
 * the test.
 */
#include "combat/presentation/board/EnemyActor.h"

#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/board/tests/CharacterTestKit.h"
#include "combat/presentation/runner/CombatUISegmentData.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "core/ChList.h"
#include "core/StaticCh.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Testing::FakeEntity;

// One recorded call of a bar callback. The fields stand in the order of the callback's parameters,
// because the lambdas fill them by position.
struct BarUpdate
{
    int Value;
    int Maximum;
    int Change;
    std::vector<int> Thresholds;
};

class EnemyActorTest : public Testing::StageTest
{
protected:
    EnemyActorTest() : m_root(Runtime().CreateObject("enemy root"))
    {
        Root = &m_root.AddComponent<ActorVisuals>();
        Root->OnHealthUpdated = [this](int value, int maximum, int change, const std::vector<int>& thresholds)
        {
            Health.push_back({value, maximum, change, thresholds});
        };
        Root->OnShieldUpdated = [this](int value, int maximum, int change, const std::vector<int>& thresholds)
        {
            Shield.push_back({value, maximum, change, thresholds});
        };
    }

    // The entity starts in lane 2 with two characters; tests change its health before building the
    // enemy, which reads the values in its constructor.
    FakeEntity Entity{5, "Grunt", {2, 0}, {"Grunt", "Second"}};
    CombatUISegmentData HealthSegments{"health", {40, 80}};
    CombatUISegmentData ShieldSegments{"shield", {20}};
    ActorVisuals* Root = nullptr;
    std::vector<BarUpdate> Health;
    std::vector<BarUpdate> Shield;

private:
    Engine::GameObject& m_root;
};

TEST_F(EnemyActorTest, MirrorsItsEntityWithTheFirstCharacterSelected)
{
    Entity.HealthValue = 120;
    Entity.MaxHealthValue = 150;
    const EnemyActor enemy(Entity, Testing::TestLog(), 2, 60, nullptr, &HealthSegments, &ShieldSegments);
    EXPECT_EQ(enemy.Position(), BoardPosition(2, 0));
    EXPECT_EQ(enemy.Health(), 120);
    EXPECT_EQ(enemy.MaxHealth(), 150);
    EXPECT_EQ(enemy.ActionPoints(), 2);
    EXPECT_EQ(enemy.MaxActionPoints(), 2);
    ASSERT_EQ(enemy.CombatCharacters().size(), 2u);
    EXPECT_EQ(enemy.SelectedCharacter(), enemy.CombatCharacters()[0].get());
    EXPECT_EQ(enemy.CombatCharacters()[1]->MaxCharEnergy, 60);
    EXPECT_EQ(enemy.CombatCharacters()[1]->Index, 1);
    EXPECT_EQ(enemy.CombatCharacters()[1]->MaxObEnergy, 0);
}

TEST_F(EnemyActorTest, HealthBelowZeroIsStoredAsZeroAndReportsTheWholeChange)
{
    Entity.HealthValue = 120;
    // The enemy starts at 120 health, so the change reported below can be told from the value
    // asked for.
    EnemyActor enemy(Entity, Testing::TestLog(), 2, 60, nullptr, &HealthSegments, &ShieldSegments);
    enemy.SetVisualParentObject(Root);
    std::vector<EvtCharacterHealthUpdated> sent;
    // Declared after the vector its lambda refers to, so the subscription is destroyed before that
    // vector.
    Ruvadi::Core::ChList subscriptions = Ruvadi::Core::StaticCh<EvtCharacterHealthUpdated>::Subscribe(
        [&](const EvtCharacterHealthUpdated& e) { sent.push_back(e); });
    // The change is old minus stored value and positive for a loss: 120 - 0 = 120, not the 125
    // that the raw -5 would give.
    enemy.SetHealth(-5);
    EXPECT_EQ(enemy.Health(), 0);
    ASSERT_EQ(Health.size(), 1u);
    EXPECT_EQ(Health[0].Value, 0);
    EXPECT_EQ(Health[0].Change, 120);
    EXPECT_EQ(Health[0].Thresholds, (std::vector<int>{40, 80}));
    // The shield follows the same rule: -1 is stored as 0, so the change of 50 is the whole shield
    // the entity came with.
    enemy.SetShield(-1);
    ASSERT_EQ(Shield.size(), 1u);
    EXPECT_EQ(Shield[0].Change, 50);
    EXPECT_EQ(Shield[0].Thresholds, (std::vector<int>{20}));
    // Each setter sends one event, and the second one carries both values, so it shows the zero
    // health left by the first call.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Health, 0);
    EXPECT_EQ(sent[1].Shield, 0);
}

TEST_F(EnemyActorTest, ForceHealthUpdateReannouncesBothBars)
{
    // Null segment data is allowed and gives the bars an empty threshold list.
    EnemyActor enemy(Entity, Testing::TestLog(), 2, 60, nullptr, nullptr, nullptr);
    enemy.SetVisualParentObject(Root);
    enemy.ForceHealthUpdate();
    ASSERT_EQ(Health.size(), 1u);
    ASSERT_EQ(Shield.size(), 1u);
    // Nothing was lost, so the repeated update carries a change of 0 along with the current value.
    EXPECT_EQ(Health[0].Change, 0);
    EXPECT_TRUE(Health[0].Thresholds.empty());
}

TEST_F(EnemyActorTest, EnemiesOrderByLane)
{
    // Lane -1 against the shared entity's lane 2: the lower lane sorts first, and any enemy sorts
    // after null.
    FakeEntity left{6, "Left", {-1, 0}, {"A"}};
    const EnemyActor a(left, Testing::TestLog(), 1, 1, nullptr, nullptr, nullptr);
    const EnemyActor b(Entity, Testing::TestLog(), 1, 1, nullptr, nullptr, nullptr);
    EXPECT_EQ(a.CompareTo(&b), -1);
    EXPECT_EQ(b.CompareTo(&a), 1);
    EXPECT_EQ(a.CompareTo(&a), 0);
    EXPECT_EQ(a.CompareTo(nullptr), 1);
}

TEST_F(EnemyActorTest, AKilledEnemyWithoutADeathPlayingLosesItsVisualsAtOnce)
{
    EnemyActor enemy(Entity, Testing::TestLog(), 1, 1, nullptr, nullptr, nullptr);
    enemy.SetVisualParentObject(Root);
    enemy.KillActor();
    // The visual parent is checked after one frame has run, with no death playing that could keep
    // it longer.
    Frames(1);
    EXPECT_EQ(enemy.VisualParentObject(), nullptr);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
