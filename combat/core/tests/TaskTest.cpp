// Performing a task through the session: disabled abilities, a task without actions, the energy a tap attack
// yields and the cut-scene list of one-per-action tasks.

#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
using Team = Gmt::CombatTeam;
using Task = Gmt::CCOTaskType;

// The first fight in test mode with its first waves laid out and the player current; no turn played.
struct PlayerTurn
{
    // The edit runs on the first actor of team A while it is still plain record data; the session
    // is built from that record afterwards. The event handler set here captures this, so a
    // PlayerTurn has to stay where it was constructed, as the local variable of each test does.
    explicit PlayerTurn(const std::function<void(Gmt::CombatCoreDataProto::Types::ActorInfo&)>& edit)
    {
        FightFixture f = LoadFixture("first-fight");
        edit(f.Record.TeamA[0].Rows[0].Actor[0]);
        session = std::make_unique<Session>(f.Record, f.Constants, trace.Callback(), true);
        // Team 0 gets its wave first, then team 1. The player is picked only after both calls, and
        // front() needs a non-empty list.
        session->CheckAndStartNewWave(0, true, 1);
        session->CheckAndStartNewWave(1, true, 0);
        player = session->PlayerActors().front();
        session->Runner().SetCurrent(player);
        // Installed after the waves are laid out, so events holds only what a test's own request
        // announces and an empty list means that the request announced no result.
        session->OnEventAdded = [this](const Event& e)
        {
            if (e.Kind() != EventKind::Result)
                return;
            // The kind check above is what makes this unchecked downcast valid.
            const auto& er = static_cast<const EventResult&>(e);
            std::vector<std::string> keys;
            for (const auto& [key, results] : er.CutsceneToResultMap)
                keys.push_back(key);
            events.push_back(keys);
        };
    }
    // Declared before session and therefore destroyed after it, so the callback handed to the
    // session does not outlive its recorder.
    TraceRecorder trace;
    std::unique_ptr<Session> session;
    // Not owned; it comes from the session's player list and is used only while session lives.
    Actor* player = nullptr;
    // The cut-scene keys of each announced result group.
    std::vector<std::vector<std::string>> events;
};

TEST(Perform, DisabledAbilitiesAndATaskWithoutActionsDoNothing)
{
    const struct
    {
        const char* name;
        bool disabled;
        bool withActions;
        bool acts;
    } rows[] = {
        {"a ready ability", false, true, true},
        {"abilities disabled", true, true, false},
        {"a ready ability without actions", false, false, false},
    };
    for (const auto& row : rows)
    {
        // A new session per row keeps the points and energy spent in one row out of the next.
        PlayerTurn t(
            [&](auto& actor)
            {
                actor.ActionPoints = 2;
                auto& c = actor.CharacterData[0];
                std::vector<Gmt::Action> actions;
                if (row.withActions)
                    actions.push_back(AttackAction(PrimarySelector()));
                VersionOf(c).MutableNpc().Ability01 = InlineAbility(Task::CCO_TASK_ABILITY_01, actions);
                StartFull(c, 10);
            });
        // This flag sits on the live actor, not in the record, so it is set after construction and
        // before the request.
        t.player->AreAbilitiesDisabled = row.disabled;
        t.session->PerformActionRequest(Task::CCO_TASK_ABILITY_01, 1);
        EXPECT_EQ(!t.events.empty(), row.acts) << row.name;
        EXPECT_EQ(t.session->ResultCount() > 0, row.acts) << row.name;
        // Nothing spent unless the ability ran.
        EXPECT_EQ(t.player->TempOrCurrent().ActionPoints(), row.acts ? 1 : 2) << row.name;
        // The ability starts with 2 action points and 10 energy. A run leaves 1 and 0; a refused
        // request leaves both as they were.
        EXPECT_EQ(t.player->TempOrCurrent().GetCharAbilityEnergy(0), row.acts ? 0 : 10) << row.name;
    }
}

TEST(Perform, ATapAttackYieldsItsRateOfAbilityEnergyToEveryCharacter)
{
    PlayerTurn t(
        [](auto& actor)
        {
            actor.ActionPoints = 2;
            auto& chars = actor.CharacterData;
            // The copy is made before the loop, so both characters go through the same stat
            // changes.
            chars.push_back(chars.front());
            for (auto& c : chars)
            {
                VersionOf(c).MutableNpc().EnergyRelatedStats.Mutable().Ab01EnergyOnBasicAttack = 5;
                SetStat(c, Stat::CCO_CS_PCT_AB01_ENERGY_GEN_RATE, 150);
                // A maximum of 100 is far above the expected 7, so the limit does not shape the
                // result.
                SetStat(c, Stat::CCO_CS_CA_ENERGY_MAX, 100);
            }
        });
    t.session->PerformActionRequest(Task::CCO_TASK_ATTACK, 1);
    // The exact value is 7.5; the fraction is dropped.
    EXPECT_EQ(t.player->TempOrCurrent().GetCharAbilityEnergy(0), 7) << "5 x 150 / 100";
    EXPECT_EQ(t.player->TempOrCurrent().GetCharAbilityEnergy(1), 7);
}

TEST(Perform, OneCutscenePerActionKeepsTheNameForPreviousTargets)
{
    PlayerTurn t(
        [](auto& actor)
        {
            actor.ActionPoints = 2;
            auto& c = actor.CharacterData[0];
            auto named = [](std::string name)
            {
                Gmt::Action a = AttackAction(PrimarySelector());
                a.U3DCutSceneEach = std::move(name);
                return a;
            };
            Gmt::ActionTarget previous;
            previous.Type = Gmt::ActionTarget::Types::CCOSelectionType::CCO_ST_PREVIOUS;
            // Four actions give three list entries: the second has no name but aims at the
            // previous targets, so it repeats A, while the unnamed third one, with its own
            // selector, adds nothing. An empty key from it would fail the comparison below.
            auto task = MakeTask(Task::CCO_TASK_ABILITY_01,
                                 {named("A"), AttackAction(previous), AttackAction(PrimarySelector()), named("B")});
            task.CutsceneType = Gmt::CutsceneType::CUTSCENE_EACH_ACTION;
            VersionOf(c).MutableNpc().Ability01 = Inline(task);
            StartFull(c, 10);
        });
    t.session->PerformActionRequest(Task::CCO_TASK_ABILITY_01, 1);
    // Asserted, not just expected, because the next check indexes events[0]. All four actions are
    // announced in one result event.
    ASSERT_EQ(t.events.size(), 1u);
    // The list A, A, B files the results under A and B.
    EXPECT_EQ(t.events[0], (std::vector<std::string>{"A", "B"}));
}

// The combo counts from 1 into the table {4, 20}: combo 2 picks 20, and 20 x 50 / 100 = 10; combo
// 1 picks 4 and gives 2. Combo 5 has no entry and gives 0, and a lone character gets 0 even with a
// valid combo.
TEST(Perform, AnAvatarsTapYieldsOBEnergyByItsComboOnlyWithMoreThanOneCharacter)
{
    const struct
    {
        const char* name;
        int characters;
        int combo;
        int obEnergy;
    } rows[] = {
        {"three characters, combo 2: multiplier 20 at rate 50", 3, 2, 10},
        {"three characters, combo 1: multiplier 4 at rate 50", 3, 1, 2},
        {"three characters, a combo past the table", 3, 5, 0},
        {"one character", 1, 2, 0},
    };
    for (const auto& row : rows)
    {
        PlayerTurn t(
            [&](auto& actor)
            {
                actor.ActionPoints = 2;
                auto& chars = actor.CharacterData;
                Gmt::AvatarVersion avatar;
                // The tap attack and energy stats are read from the NPC data before SetAvatar is
                // called on the same version.
                avatar.TapAttack = VersionOf(chars[0]).Npc().TapAttack;
                avatar.EnergyRelatedStats = VersionOf(chars[0]).Npc().EnergyRelatedStats;
                avatar.Ab02EnergyMultipler = {4, 20};
                VersionOf(chars[0]).SetAvatar(avatar);
                SetStat(chars[0], Stat::CCO_CS_PCT_AB02_ENERGY_GEN_RATE, 50);
                // Copying comes last, so the added characters carry the avatar and the rate as
                // well.
                while (static_cast<int>(chars.size()) < row.characters)
                    chars.push_back(chars.front());
            });
        t.session->PerformActionRequest(Task::CCO_TASK_ATTACK, row.combo);
        int cost = 0;
        for (int i = 0; i < t.session->ResultCount(); ++i)
        {
            const auto r = t.session->ParseResult(i);
            // The result that charges the tap is recognised by actor 0 being both source and
            // target and losing one action point; the energy is checked on that result.
            if (r->SourceID() == 0 && r->TargetID() == 0 && r->ActionPoints == -1)
            {
                ++cost;
                EXPECT_EQ(r->ObEnergyDelta(), row.obEnergy) << row.name;
            }
        }
        // Without this count the test would pass when no result matched, since the energy check
        // inside the loop would never run.
        EXPECT_EQ(cost, 1) << row.name;
    }
}

TEST(Perform, AbilityOneEmptiesItsMeterAndFeedsTheOtherCharacters)
{
    PlayerTurn t(
        [](auto& actor)
        {
            actor.ActionPoints = 2;
            auto& chars = actor.CharacterData;
            // Both copies are made before the ability, its ally energy and the full start are set
            // on the first character.
            chars.push_back(chars.front());
            chars.push_back(chars.front());
            for (auto& c : chars)
                SetStat(c, Stat::CCO_CS_CA_ENERGY_MAX, 100);
            auto& npc = VersionOf(chars[0]).MutableNpc();
            npc.Ability01 = InlineAbility(Task::CCO_TASK_ABILITY_01);
            npc.EnergyRelatedStats.Mutable().Ab01EnergyAlliesOnAb01Attack = 10;
            StartFull(chars[0], 30);
        });
    t.session->PerformActionRequest(Task::CCO_TASK_ABILITY_01, 1);
    IActorState& state = t.player->TempOrCurrent();
    // The meter drops from 30 to 0, while the two others gain 10 each from the first character's
    // ability.
    EXPECT_EQ(state.GetCharAbilityEnergy(0), 0);
    EXPECT_EQ(state.GetCharAbilityEnergy(1), 10);
    EXPECT_EQ(state.GetCharAbilityEnergy(2), 10);
}

} // namespace
