// The input display: what the buttons may do, each character's ability targets (their picks draw numbers), the
// switch flags and the bench characters' bonus marks, for the player, a bot and a single character.

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using Team = Gmt::CombatTeam;
using Task = Gmt::CCOTaskType;
using Trait = Gmt::CombatTraits;

using namespace Ruvadi::Combat::Core::Testing;

// The check is an EXPECT because gtest's ASSERT macros need a function that returns void. A
// failure is recorded under the fixture's name and the fixture is still returned.
FightFixture Load(const std::string& name)
{
    FightFixture f = LoadFixture(name);
    EXPECT_FALSE(f.Record.TeamA.empty()) << name;
    return f;
}

// An ability of one action whose selector takes the other team, repeatable or not, at the given limit.
Gmt::ActionTask EnemyAbility(int limit, bool repeatable, std::vector<Gmt::StatModifier> mods = {})
{
    Gmt::Action action = AttackAction(RelationSelector(Gmt::CCORelationship::CCO_R_ENEMY, repeatable), limit);
    action.StatMod = std::move(mods);
    return MakeTask(Gmt::CCOTaskType::CCO_TASK_ABILITY_01, {action});
}

// A stat modifier whose condition holds for a target of the given relation.
Gmt::StatModifier ModIf(Gmt::CCORelationship relation)
{
    // The condition sits in ApplyIf, so the modifier counts only for a matching target. Against an
    // enemy, ModIf(CCO_R_ENEMY) holds and ModIf(CCO_R_ALLY) fails.
    Gmt::Filter filter;
    filter.Relationship = relation;
    Gmt::StatModifier mod;
    mod.CharacterStat = Gmt::CCOCharacterStats::CCO_CS_ATTACK_PCT;
    mod.ApplyIf = Inline(filter);
    return mod;
}

Gmt::NPCVersion& Npc(Gmt::CharacterProtoWrapper& c)
{
    // Reaches into the character's first version and returns a reference, so callers edit the
    // record in place. Version must not be empty.
    return c.CharacterGmt.Mutable().Version[0].MutableCharVersion().MutableNpc();
}

Gmt::CombatCoreCharacterVersion& Version(Gmt::CharacterProtoWrapper& c)
{
    return VersionOf(c);
}

void SetAbility(Gmt::CharacterProtoWrapper& c, const Gmt::ActionTask& task)
{
    // The task always goes into the first ability slot, which is why the tests expect the second
    // ability's targets to stay empty.
    Npc(c).Ability01 = Inline(task);
}

// The first fight with the player's characters, the first enemy row and the enemies' traits given.
struct Display
{
    // Tests edit the record through Player, Enemy and the helpers above before they construct a
    // Session from it, so that the opening display already sees the setup.
    Gmt::CombatCoreDataProto record;
    Gmt::CombatConstantsProto constants;
    Gmt::CharacterProtoWrapper& Player(std::size_t i) { return record.TeamA[0].Rows[0].Actor[0].CharacterData[i]; }
    Gmt::CharacterProtoWrapper& Enemy() { return record.TeamB[0].Rows[0].Actor[0].CharacterData[0]; }

    // The player's side grows by characters within one actor, the enemy's side by whole actors.
    // Display d(2, 3) therefore means one player actor with a bench character, facing three enemy
    // actors.
    Display(int playerCharacters, int enemies)
    {
        FightFixture f = Load("first-fight");
        record = f.Record;
        constants = f.Constants;
        auto& chars = record.TeamA[0].Rows[0].Actor[0].CharacterData;
        // Starts at 1 because the fixture's own character keeps index 0: for playerCharacters = 3
        // the loop adds "bench1" and "bench2". The copies are taken here, so a later SetAbility on
        // character 0 does not reach them.
        for (int i = 1; i < playerCharacters; ++i)
        {
            chars.push_back(chars.front());
            chars.back().CharacterGmt.Mutable().Name = "bench" + std::to_string(i);
        }
        auto& row = record.TeamB[0].Rows[0].Actor;
        // The count is a minimum: a row that already holds more enemies is left as it is.
        while (static_cast<int>(row.size()) < enemies)
            row.push_back(row.front());
    }

    std::shared_ptr<EventInputAbilityUpdate> Build(Session& s)
    {
        // The cast gives null both for no event and for an event of another type, so tests assert
        // on the result before reading it. Each call builds a new display from the session's
        // present state.
        return std::dynamic_pointer_cast<EventInputAbilityUpdate>(s.ConstructUpdateEvent());
    }
};

std::set<int> AsSet(const TargetIdSet& ids)
{
    // Comparing as sets ignores the order of the picks, so a test with random picks does not
    // depend on which target came first.
    return {ids.begin(), ids.end()};
}

std::set<int> TargetsOf(const EventInputAbilityUpdate::PerCharacter<TargetIdSet>& list, std::size_t i)
{
    // A missing entry gives {99}, an id no actor in these fights has. An index past the end then
    // fails a comparison with the empty set instead of passing as "no targets".
    return i < list.size() ? AsSet(list[i].second) : std::set<int>{99};
}

TEST(InputDisplay, ThePlayersFlagsTargetsAndSwitches)
{
    Display d(2, 3);
    // Three enemies stand against a limit of 2, so the expected {1, 2} shows the limit cutting off
    // enemy 3.
    SetAbility(d.Player(0), EnemyAbility(2, false));
    Session s(d.record, d.constants, {}, false);
    ASSERT_EQ(s.Current()->Id(), 0);
    const auto e = d.Build(s);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->CanAttack);
    EXPECT_TRUE(e->CanSwipe);
    EXPECT_FALSE(e->CanOB) << "no ability 2 is ready";
    // Enemies 1, 2, 3 in lanes 0, 1, -1: the player in lane 0 may switch both ways.
    EXPECT_TRUE(e->CanSwitchLeft);
    EXPECT_TRUE(e->CanSwitchRight);
    ASSERT_EQ(e->Ability01Targets.size(), 2u);
    // Entries are keyed by the address of the actor's own character object, not by a copy or an
    // index.
    EXPECT_EQ(e->Ability01Targets[0].first, &s.Current()->CharacterAt(0));
    EXPECT_EQ(TargetsOf(e->Ability01Targets, 0), (std::set<int>{1, 2})) << "the first two of the selection";
    EXPECT_EQ(TargetsOf(e->Ability01Targets, 1), std::set<int>{}) << "the bench character has no ability";
    EXPECT_EQ(TargetsOf(e->Ability02Targets, 0), std::set<int>{});
    ASSERT_EQ(e->CanSwapCharacter.size(), 2u);
    EXPECT_TRUE(e->CanSwapCharacter[0].second);
    EXPECT_TRUE(e->CanSwapCharacter[1].second);
    ASSERT_EQ(e->CanCharAbility.size(), 2u);
    EXPECT_FALSE(e->CanCharAbility[0].second) << "the meter is empty";

    // The block is read when a display is built, so a second one is needed. It clears the flag of
    // every character, the one at index 0 included.
    s.Current()->IsSwapBlocked = true;
    const auto blocked = d.Build(s);
    EXPECT_FALSE(blocked->CanSwapCharacter[0].second);
    EXPECT_FALSE(blocked->CanSwapCharacter[1].second);
}

TEST(InputDisplay, OneEnemyLeavesNoSwitchAndOneCharacterNoBonusSlots)
{
    // Bonus slots count the bench only, while target lists have one entry per character. A single
    // character thus gives zero bonus slots but one target entry.
    Display d(1, 1);
    Session s(d.record, d.constants, {}, false);
    const auto e = d.Build(s);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->CanSwitchLeft);
    EXPECT_FALSE(e->CanSwitchRight);
    EXPECT_TRUE(e->Ability01Bonus.empty());
    EXPECT_TRUE(e->Ability02Bonus.empty());
    EXPECT_EQ(e->Ability01Targets.size(), 1u);
}

TEST(InputDisplay, TheTargetPicksDrawAndTestModeDrawsNothing)
{
    // Two enemies and a repeatable selector of limit 2: one pick each time the display is built.
    Display d(1, 2);
    SetAbility(d.Player(0), EnemyAbility(2, true));
    Session s(d.record, d.constants, {}, false);
    // Read after construction, because the session has already built its opening display and drawn
    // for it. The checks below count from here.
    const int before = s.Runner().Rng().DrawCount();
    const auto e = d.Build(s);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(s.Runner().Rng().DrawCount(), before + 1);
    EXPECT_EQ(TargetsOf(e->Ability01Targets, 0), (std::set<int>{1, 2}));
    // Refreshing the player's input builds the display again and so draws again. An added or
    // dropped refresh would shift every later random number of the fight.
    s.UpdatePlayerInputAbility();
    EXPECT_EQ(s.Runner().Rng().DrawCount(), before + 2);

    // The opening display of the fight drew its pick too: the same fight without the ability draws one less.
    Display plain(1, 2);
    Session without(plain.record, plain.constants, {}, false);
    EXPECT_EQ(without.Runner().Rng().DrawCount() + 1, before);

    // Test mode is the last argument. The waves and the current actor are set up by hand so that
    // the null display comes from the mode and not from a missing current actor. The record still
    // holds the repeatable ability, so zero draws means that its pick was skipped.
    Session test(d.record, d.constants, {}, true);
    test.GetWaveHandler(Team::CCO_T_TEAMA).StartNextWave();
    test.GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB).StartNextWave();
    test.Runner().SetCurrent(test.PlayerActors().front());
    EXPECT_EQ(test.ConstructUpdateEvent(), nullptr);
    EXPECT_EQ(test.Runner().Rng().DrawCount(), 0);
}

TEST(InputDisplay, WithoutACurrentActorThereIsNone)
{
    Display d(1, 1);
    Session s(d.record, d.constants, {}, false);
    // The actor is cleared after construction, so the waves are running and only the missing
    // current actor can explain the null.
    s.Runner().SetCurrent(nullptr);
    EXPECT_EQ(s.ConstructUpdateEvent(), nullptr);
}

TEST(InputDisplay, ALimitOfZeroStillShowsOneTarget)
{
    Display d(1, 3);
    SetAbility(d.Player(0), EnemyAbility(0, false));
    Session s(d.record, d.constants, {}, false);
    // Asks the character directly, without a display. With three enemies and a limit of 0 the
    // result is {1}, not the empty set that an absent ability gives on the next line.
    EXPECT_EQ(AsSet(s.Current()->CharacterAt(0).GetTargetData(Task::CCO_TASK_ABILITY_01)), std::set<int>{1});
    EXPECT_EQ(AsSet(s.Current()->CharacterAt(0).GetTargetData(Task::CCO_TASK_ABILITY_02)), std::set<int>{});
}

TEST(InputDisplay, ABotHasNoBonusArraysNoSwitchesButItsTargets)
{
    Display d(1, 3);
    auto& enemyChars = d.record.TeamB[0].Rows[0].Actor[0].CharacterData;
    // The ability must be set before the push_back below: the bench character is a copy of the
    // front one, and both are expected to target the player.
    SetAbility(enemyChars[0], EnemyAbility(1, false));
    enemyChars.push_back(enemyChars.front());
    // Lets the enemy team act first, so that the session's current actor is a bot. The assertion
    // on the team below confirms it.
    d.record.CurrentPlayer = Team::CCO_T_ENEMIES_OR_TEAMB;
    Session s(d.record, d.constants, {}, false);
    ASSERT_EQ(s.Current()->Team(), Team::CCO_T_ENEMIES_OR_TEAMB);
    ASSERT_EQ(s.Current()->GetNumberOfCharacters(), 2);
    const auto e = d.Build(s);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->CanAttack);
    EXPECT_FALSE(e->CanSwipe);
    EXPECT_FALSE(e->CanOB);
    EXPECT_FALSE(e->CanSwitchLeft);
    EXPECT_FALSE(e->CanSwitchRight);
    // The bot has two characters, and a player with two would get one slot per ability, so the
    // empty arrays come from its being a bot.
    EXPECT_TRUE(e->Ability01Bonus.empty());
    EXPECT_TRUE(e->Ability02Bonus.empty());
    ASSERT_EQ(e->Ability01Targets.size(), 2u);
    EXPECT_EQ(TargetsOf(e->Ability01Targets, 0), std::set<int>{0}) << "the bot's enemy is the player";
    EXPECT_EQ(TargetsOf(e->Ability01Targets, 1), std::set<int>{0});
    for (const auto& [c, can] : e->CanCharAbility)
        EXPECT_FALSE(can);
    for (const auto& [c, can] : e->CanSwapCharacter)
        EXPECT_FALSE(can);
}

TEST(InputDisplay, BenchBonusesFromFactionAndFilteredModifiers)
{
    using R = Gmt::CCORelationship;
    const struct
    {
        const char* name;
        // Faction bonuses mark both ability slots, whereas a modifier marks only the slot of the
        // ability that carries it. A modifier without a condition marks nothing.
        std::vector<Trait> factionBonus;
        std::vector<Gmt::StatModifier> mods;
        bool bonus01, bonus02;
    } rows[] = {
        {"faction matches the target's trait: both slots", {Trait::CCO_CT_TANK}, {}, true, true},
        {"faction of another trait", {Trait::CCO_CT_HEALER}, {}, false, false},
        {"an ability-1 modifier whose condition holds", {}, {ModIf(R::CCO_R_ENEMY)}, true, false},
        {"an ability-1 modifier whose condition fails", {}, {ModIf(R::CCO_R_ALLY)}, false, false},
        {"a modifier without a condition", {}, {Gmt::StatModifier{}}, false, false},
    };
    for (const auto& row : rows)
    {
        // Built anew for each row, since the setup changes the record and would otherwise carry
        // over into the next row.
        Display d(3, 1);
        Version(d.Enemy()).CharacterTraits = {Trait::CCO_CT_VALIQUOR, Trait::CCO_CT_TANK};
        // Bench character 1 carries the row's setup, bench character 2 nothing.
        Version(d.Player(1)).FactionBonus = row.factionBonus;
        // The faction rows leave the bench character without an ability, so their marks come from
        // the trait alone.
        if (!row.mods.empty())
            SetAbility(d.Player(1), EnemyAbility(1, false, row.mods));
        Session s(d.record, d.constants, {}, false);
        const auto e = d.Build(s);
        ASSERT_NE(e, nullptr) << row.name;
        ASSERT_EQ(e->Ability01Bonus.size(), 2u) << row.name;
        ASSERT_EQ(e->Ability02Bonus.size(), 2u) << row.name;
        // Slot 0 belongs to character 1, because the front character has no slot. Slot 1 is bench
        // character 2, which must stay unmarked whatever its neighbour carries.
        EXPECT_EQ(e->Ability01Bonus[0], row.bonus01) << row.name;
        EXPECT_EQ(e->Ability02Bonus[0], row.bonus02) << row.name;
        EXPECT_FALSE(e->Ability01Bonus[1]) << row.name;
        EXPECT_FALSE(e->Ability02Bonus[1]) << row.name;
    }
}

TEST(InputDisplay, NoDefaultTargetLeavesTheBonusSlotsFalse)
{
    Display d(2, 1);
    Version(d.Enemy()).CharacterTraits = {Trait::CCO_CT_TANK};
    // This faction matches the enemy's trait and would mark both slots if there were a default
    // target, so a false mark can only come from the lack of one.
    Version(d.Player(1)).FactionBonus = {Trait::CCO_CT_TANK};
    Session s(d.record, d.constants, {}, false);
    // Aimed at a lane without an enemy: no front-liner.
    s.Current()->SetPosition(Position{3, 0});
    ASSERT_EQ(s.GetDefaultTarget(s.Current()), nullptr);
    const auto e = d.Build(s);
    ASSERT_NE(e, nullptr);
    // The slot for the one bench character is kept and reads false; the array does not become
    // empty.
    EXPECT_EQ(e->Ability01Bonus, std::vector<bool>{false});
    EXPECT_EQ(e->Ability02Bonus, std::vector<bool>{false});
}

} // namespace
