// The bot's policy as the presentation paces it: which character and ability it picks, the team-up and the return
// to the first character, and the combo count of its basic attacks.

#include "combat/core/Actions/IActionRules.h"
#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
using Team = Gmt::CombatTeam;
using Task = Gmt::CCOTaskType;

// The first fight with team B moving first; its enemy's characters and action points as edited. Keeps every
// result the bot announces.
struct BotTurn
{
    explicit BotTurn(const std::function<void(Gmt::CombatCoreDataProto::Types::ActorInfo&)>& edit)
    {
        FightFixture f = LoadFixture("first-fight");
        f.Record.CurrentPlayer = Team::CCO_T_ENEMIES_OR_TEAMB;
        edit(f.Record.TeamB[0].Rows[0].Actor[0]);
        session = std::make_unique<Session>(f.Record, f.Constants, SessionRunner::OnLog{}, false, SessionSettings{});
        // The constructor already made the bot's first decision; its events are still queued.
        Collect();
        bot = session->Current();
    }
    void Collect()
    {
        while (auto e = session->GetNextEvent())
        {
            if (e->Kind() != EventKind::Result)
                continue;
            const auto& er = static_cast<const EventResult&>(*e);
            tasks.push_back(er.TaskType);
            for (const auto& r : er.Result)
                results.push_back(r);
        }
    }
    // Settles what is pending, as the presentation does, and lets the bot take its next decision.
    void Next()
    {
        while (session->ResultCount() > 0)
            session->Advance();
        session->BotNextMove(bot);
        Collect();
    }
    std::vector<int> AttackCombos() const
    {
        std::vector<int> combos;
        for (const auto& r : results)
            if (r->Ability() == Task::CCO_TASK_ATTACK && r->SourceID() == bot->Id() && r->TargetID() == 0)
                combos.push_back(r->Combo());
        return combos;
    }
    std::unique_ptr<Session> session;
    Actor* bot = nullptr;
    std::vector<Task> tasks;
    std::vector<std::shared_ptr<Result>> results;
};

TEST(Bot, TeamsUpWithTheFirstCharacterWhoseAbilityIsReadyAndReturnsToTheFirst)
{
    BotTurn t(
        [](auto& actor)
        {
            auto& chars = actor.CharacterData;
            chars.push_back(chars.front());
            chars.push_back(chars.front());
            VersionOf(chars[2]).MutableNpc().Ability01 = InlineAbility(Task::CCO_TASK_ABILITY_01);
            StartFull(chars[2], 10);
        });
    ASSERT_NE(t.bot, nullptr);
    ASSERT_EQ(t.bot->Team(), Team::CCO_T_ENEMIES_OR_TEAMB);
    EXPECT_EQ(t.tasks, (std::vector<Task>{Task::CCO_TASK_SWITCH_CHARACTER, Task::CCO_TASK_ABILITY_01,
                                          Task::CCO_TASK_SWITCH_CHARACTER}));
    bool abilityOfTheThird = false;
    for (const auto& r : t.results)
        abilityOfTheThird = abilityOfTheThird || (r->Ability() == Task::CCO_TASK_ABILITY_01 && r->SourceChar() == 2);
    EXPECT_TRUE(abilityOfTheThird);
    EXPECT_EQ(t.bot->GetSelectedCharacter(), 0);
    EXPECT_TRUE(t.AttackCombos().empty()) << "an ability instead of the basic attack";
}

TEST(Bot, TriesCharactersInOrderAndAbilityOneBeforeTwo)
{
    BotTurn t(
        [](auto& actor)
        {
            auto& chars = actor.CharacterData;
            chars.push_back(chars.front());
            // Character 0: a collectible whose second ability alone is ready.
            Gmt::CollectibleVersion collectible;
            collectible.Ability02 = InlineAbility(Task::CCO_TASK_ABILITY_02);
            collectible.EnergyStats = VersionOf(chars[0]).Npc().EnergyRelatedStats;
            VersionOf(chars[0]).SetCollectible(collectible);
            StartFull(chars[0], 0, 10);
            // Character 1: its first ability is ready.
            VersionOf(chars[1]).MutableNpc().Ability01 = InlineAbility(Task::CCO_TASK_ABILITY_01);
            StartFull(chars[1], 10);
        });
    ASSERT_NE(t.bot, nullptr);
    EXPECT_EQ(t.tasks, std::vector<Task>{Task::CCO_TASK_ABILITY_02});
}

TEST(Bot, BasicAttacksCountTheComboAndAnAbilityResetsIt)
{
    const struct
    {
        const char* name;
        bool abilityBeforeTheThirdMove;
        std::vector<int> combos;
    } rows[] = {
        {"three attacks", false, {1, 2, 3}},
        {"attack, attack, ability, attack", true, {1, 2, 1}},
    };
    for (const auto& row : rows)
    {
        BotTurn t(
            [&](auto& actor)
            {
                actor.ActionPoints = row.abilityBeforeTheThirdMove ? 4 : 3;
                auto& c = actor.CharacterData[0];
                VersionOf(c).MutableNpc().Ability01 = InlineAbility(Task::CCO_TASK_ABILITY_01);
                // A meter that does not start full.
                StartFull(c, 10);
                SetStat(c, Stat::CCO_CS_CA_ENERGY_START, 0);
            });
        ASSERT_NE(t.bot, nullptr) << row.name;
        t.Next();
        if (row.abilityBeforeTheThirdMove)
        {
            t.bot->SetCharAbilityEnergyToMax();
            t.Next();
        }
        t.Next();
        EXPECT_EQ(t.AttackCombos(), row.combos) << row.name;
        bool ability = false;
        for (const auto& r : t.results)
            ability = ability || (r->Ability() == Task::CCO_TASK_ABILITY_01 && r->Combo() == 1);
        EXPECT_EQ(ability, row.abilityBeforeTheThirdMove) << row.name;
    }
}

TEST(Bot, OutsideTestModeTheNextInputWaitsForThePresentation)
{
    BotTurn t([](auto& actor) { actor.ActionPoints = 3; });
    ASSERT_NE(t.bot, nullptr);
    // One decision in the constructor; the queued next-input did not make a second one.
    EXPECT_EQ(t.AttackCombos(), std::vector<int>{1});
    EXPECT_GT(t.session->ResultCount(), 0);
}

// Rules under which every actor of team B is stunned: each of its action points is lost as it comes.
class StunnedBots final : public Ruvadi::Combat::Core::Actions::IActionRules
{
public:
    void DoAction(const Gmt::Action&, const Ruvadi::Combat::Core::Actions::ActionContent&, int, EventResult&,
                  IActorState&) override
    {
    }
    void ProcessStatusEffects(const Ruvadi::Combat::Core::Actions::ActionContent&, int, EventResult&,
                              IActorState&) override
    {
    }
    void UpdateStatusEffect(Actor&, Gmt::TurnOrActionPoint, Result*) override {}
    bool LosesActionPoint(const Actor& actor) override
    {
        if (actor.Team() != Team::CCO_T_ENEMIES_OR_TEAMB)
            return false;
        if (actor.Id() == 1)
            ++lostByTheFirstEnemy;
        return true;
    }
    void OnTrigger(Actor&, Gmt::ProcProto::Types::CCOProcExpiration, Result*) override {}
    int lostByTheFirstEnemy = 0;
};

TEST(Bot, AStunnedBotLosesItsPointsOneByOneAndAsksForNoNextInput)
{
    FightFixture f = LoadFixture("first-fight");
    f.Record.TeamB[0].Rows[0].Actor[0].ActionPoints = 2;
    StunnedBots rules;
    Session session(f.Record, f.Constants, SessionRunner::OnLog{}, true);
    session.SetActionRules(&rules);
    int botNextInputs = 0;
    int enemyAttacks = 0;
    session.OnEventAdded = [&](const Event& e)
    {
        if (e.Kind() == EventKind::NextInput &&
            static_cast<const EventNextInput&>(e).Entity->Team() == Team::CCO_T_ENEMIES_OR_TEAMB)
            ++botNextInputs;
        if (e.Kind() != EventKind::Result)
            return;
        for (const auto& r : static_cast<const EventResult&>(e).Result)
        {
            if (r->SourceID() != 0 && r->Ability() == Task::CCO_TASK_ATTACK)
                ++enemyAttacks;
        }
    };
    session.StartNextThing(true);
    EXPECT_EQ(session.Runner().Winner(), Team::CCO_T_TEAMA);
    EXPECT_EQ(botNextInputs, 0);
    EXPECT_EQ(enemyAttacks, 0);
    // The first enemy lives through the player's first two taps (30 health, 11 a tap): two turns of two points.
    EXPECT_EQ(rules.lostByTheFirstEnemy, 4);
}

} // namespace
