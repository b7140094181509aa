/*
 * Checks how the runner's entities are numbered, stored in slots, found again and filtered by
 * relationship. Actors enter through a Fight, whose runner numbers them from 0 in the order of
 * creation. A new actor takes the next id but may fill a freed slot, so the two orders drift apart
 * after a removal, and walks and lookups follow the slots. The last tests cover unknown ids, an
 * actor without characters, and status effects looked up by name on a runner without a session.
 */
#include "combat/core/EntityTable.h"

#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace Testing;

// ForEach visits the slots in order, so the position of an id in the list shows which occupied
// slot its actor took.
std::vector<int> Ids(const SessionRunner& runner)
{
    std::vector<int> ids;
    runner.Entities().ForEach([&](Actor& a) { ids.push_back(a.Id()); });
    return ids;
}

TEST(EntityTable, NewActorsTakeTheMostRecentlyFreedSlotsFirst)
{
    Fight fight;
    for (int i = 0; i < 5; ++i)
        fight.Add({CharacterSetup{}});
    EXPECT_EQ(Ids(*fight.Runner), (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_TRUE(fight.Runner->RemoveEntity(1));
    ASSERT_TRUE(fight.Runner->RemoveEntity(3));
    // A repeated removal reports false and must not free the slot again: with slot 3 listed twice,
    // id 6 would be given it too instead of slot 1.
    EXPECT_FALSE(fight.Runner->RemoveEntity(3));
    fight.Add({CharacterSetup{}}); // id 5 takes slot 3 (freed last)
    fight.Add({CharacterSetup{}}); // id 6 takes slot 1
    fight.Add({CharacterSetup{}}); // id 7 at the end
    // After the removals the slots hold 0, -, 2, -, 4. Id 5 fills slot 3, id 6 fills slot 1, and
    // id 7 opens slot 5.
    EXPECT_EQ(Ids(*fight.Runner), (std::vector<int>{0, 6, 2, 5, 4, 7}));
}

TEST(EntityTable, EachIdFindsItsActorThroughRemovalsAndReusedSlots)
{
    Fight fight;
    // Indexed by id: actors are pushed in the order of creation, so made[5] is id 5 although it
    // sits in slot 3.
    std::vector<Actor*> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(&fight.Add({CharacterSetup{}}));
    ASSERT_TRUE(fight.Runner->RemoveEntity(1));
    ASSERT_TRUE(fight.Runner->RemoveEntity(3));
    made.push_back(&fight.Add({CharacterSetup{}})); // id 5 in the slot of id 3
    made.push_back(&fight.Add({CharacterSetup{}})); // id 6 in the slot of id 1
    for (int id = 0; id < 7; ++id)
        EXPECT_EQ(fight.Runner->GetActor(id), id == 1 || id == 3 ? nullptr : made[static_cast<std::size_t>(id)])
            << "id " << id;
    // A negative id, the next id not yet given out and far larger ones must all give null and not
    // read outside the table.
    for (const int id : {-1, 7, 4095, 4096, 1 << 20})
        EXPECT_EQ(fight.Runner->GetActor(id), nullptr) << "id " << id;

    // Ids past the indexed range are found by their slot.
    EntityTable table;
    // The table goes by the id passed in, not the actor's own: made[0] has id 0 but is stored
    // under 5000.
    ASSERT_TRUE(table.Add(5000, *made[0]));
    ASSERT_TRUE(table.Add(2, *made[2]));
    // The refused call must leave the first entry alone, so 5000 still finds made[0] and not
    // made[4].
    EXPECT_FALSE(table.Add(5000, *made[4])) << "an id already in the table";
    EXPECT_EQ(table.Find(5000), made[0]);
    EXPECT_EQ(table.Find(2), made[2]);
    ASSERT_TRUE(table.Remove(5000));
    EXPECT_EQ(table.Find(5000), nullptr);
    // Id 2 was added after 5000, so it must still be found once the slot before it is empty.
    EXPECT_EQ(table.Find(2), made[2]);
    table.Clear();
    EXPECT_EQ(table.Find(2), nullptr);
}

TEST(EntityTable, RemovedActorsStayAliveForTheEvents)
{
    Fight fight;
    Actor& gone = fight.Add({CharacterSetup{}.WithName("gone")});
    ASSERT_TRUE(fight.Runner->RemoveEntity(gone.Id()));
    EXPECT_EQ(fight.Runner->GetActor(gone.Id()), nullptr);
    // Reads through a reference taken before the removal, which is valid only because the runner
    // keeps the removed actor alive.
    EXPECT_EQ(gone.ToString(), "0 gone") << "still readable after its removal";
}

TEST(EntityTable, DummyActorsConsumeIdsButStayOut)
{
    Fight fight;
    Actor& dummy = fight.Runner->CreateDummyActor(1, {MakeCharacter({})}, {}, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB);
    Actor& real = fight.Add({CharacterSetup{}});
    EXPECT_EQ(dummy.Id(), 0);
    EXPECT_EQ(real.Id(), 1);
    // The dummy used up id 0, yet the walk meets only id 1.
    EXPECT_EQ(Ids(*fight.Runner), (std::vector<int>{1}));
}

TEST(EntityTable, LookupsFollowSlotOrderAndRelationships)
{
    Fight fight;
    Actor& a0 = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 10}})});
    Actor& b1 =
        fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 10}})}, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB);
    Actor& b2 =
        fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 10}})}, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB);
    Actor& a3 = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 10}})});
    // Zero health makes b1 dead while it stays in the table, so the lookups below have to skip it
    // themselves.
    b1.UpdateHealthValueForPartialMission(0);

    std::vector<Actor*> found;
    // The same vector serves all three calls. Each call replaces its contents, or the exact
    // comparisons would see earlier results.
    fight.Runner->GetActors(found, nullptr, &a0, Gmt::CCORelationship::CCO_R_ENEMY);
    EXPECT_EQ(found, (std::vector<Actor*>{&b2})) << "the dead are left out";
    fight.Runner->GetActors(found, &a0, &a0, Gmt::CCORelationship::CCO_R_ALLY);
    EXPECT_EQ(found, (std::vector<Actor*>{&a3}));
    fight.Runner->GetActors(found, nullptr, nullptr, Gmt::CCORelationship::CCO_R_ENEMY);
    EXPECT_EQ(found, (std::vector<Actor*>{&a0, &b2, &a3})) << "without a source every living actor";
    // The first argument is the actor to leave out. With b1 dead and b2 left out, a0 has no enemy
    // to return and comes back itself instead of null.
    EXPECT_EQ(fight.Runner->GetActor(&b2, &a0, Gmt::CCORelationship::CCO_R_ENEMY), &a0) << "none: the source";
    EXPECT_EQ(fight.Runner->GetDefaultActor(&a0), &b2);
    // Without a source the current actor stands in: for b2 the first living enemy in slot order is
    // a0, ahead of a3.
    fight.Runner->SetCurrent(&b2);
    EXPECT_EQ(fight.Runner->GetDefaultActor(nullptr), &a0);
}

} // namespace
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core
{
namespace
{

TEST(EntityTable, UnknownIdsGiveNone)
{
    Testing::Fight fight;
    EXPECT_EQ(fight.Runner->TempStateGather(42), nullptr);
    EXPECT_EQ(fight.Runner->GetEntity(-1), nullptr);
    EXPECT_EQ(fight.Runner->ParseResult(0), nullptr);
    // A result between actors that are not in the table changes nothing and does not crash.
    auto r = std::make_shared<Result>(7, 8, Gmt::CCOTaskType::CCO_TASK_ATTACK, 1, 1, 0, std::vector<int>{0});
    r->SetDamage(5);
    fight.Runner->AddResult(r, true);
    r->Apply(*fight.Runner, ResultStates::Main);
    // The result stays stored and counted even though neither id 7 nor id 8 names an actor.
    EXPECT_EQ(fight.Runner->ResultCount(), 1);
}

TEST(EntityTable, ActorWithoutCharactersReadsZerosSafely)
{
    Testing::Fight fight;
    Actor& empty = fight.Runner->CreateActor(1, {}, {}, Gmt::CombatTeam::CCO_T_TEAMA, {});
    EXPECT_EQ(empty.GetNumberOfCharacters(), 0);
    EXPECT_EQ(empty.Health(), 0);
    EXPECT_TRUE(empty.IsDead());
    EXPECT_EQ(empty.Attack(), 0);
    // Neither call has a character to act on. Both must return without effect, and the energy
    // still reads 0 after 5 was set.
    empty.Change(Gmt::CCOCharacterStats::CCO_CS_MAX_HP, 10, false, -1);
    empty.SetCharAbilityEnergy(5, 0);
    EXPECT_EQ(empty.GetCharAbilityEnergy(0), 0);
    // With no character to supply a name, only the id and the underscore remain.
    EXPECT_EQ(empty.Name(), "0_");
}

} // namespace
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core
{
namespace
{

TEST(SessionRunnerLookups, StatusEffectsAreFoundByExactNameInTheirOwnKind)
{
    Gmt::CombatCoreDataProto record;
    Gmt::StunnedEffectData stun;
    stun.StatusEffectName = "StunShort";
    stun.StunStatusEffect = Gmt::CombatCoreStatusEffectStunned{};
    record.StunStatusDatabase.push_back(stun);
    Gmt::StunnedEffectData empty;
    // This record has a name but its effect is left unset, so a lookup that matches the name must
    // still give null.
    empty.StatusEffectName = "NoEffect";
    record.StunStatusDatabase.push_back(empty);
    Gmt::WeakenedEffectData weaken;
    weaken.StatusEffectName = "WeakA";
    weaken.WeakenedStatusEffect = Gmt::CombatCoreStatusEffectWeakened{};
    record.WeakenedStatusDatabase.push_back(weaken);
    SessionRunner runner(Testing::MakeConstants(), record, nullptr);

    EXPECT_NE(runner.GetStatusEffect<Gmt::CombatCoreStatusEffectStunned>("StunShort"), nullptr);
    EXPECT_EQ(runner.GetStatusEffect<Gmt::CombatCoreStatusEffectStunned>("stunshort"), nullptr) << "ordinal";
    EXPECT_EQ(runner.GetStatusEffect<Gmt::CombatCoreStatusEffectStunned>("WeakA"), nullptr) << "another kind";
    EXPECT_EQ(runner.GetStatusEffect<Gmt::CombatCoreStatusEffectStunned>("NoEffect"), nullptr)
        << "record without effect";
    EXPECT_NE(runner.GetStatusEffect<Gmt::CombatCoreStatusEffectWeakened>("WeakA"), nullptr);
    // The name exists only among the weakened effects, so asking for the piercing kind finds
    // nothing: the requested type decides which list is searched.
    EXPECT_EQ(runner.GetStatusEffect<Gmt::CombatCoreStatusEffectPiercing>("WeakA"), nullptr);
    EXPECT_EQ(runner.GetProcData(Gmt::CCOProcType::CCO_PT_HOT), nullptr);
}

} // namespace
} // namespace Ruvadi::Combat::Core
