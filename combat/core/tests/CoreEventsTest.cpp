/*
 * Checks the log text of combat events and how a SessionRunner queues, announces and logs them.
 * The CoreEventText tests share a small fight and compare exact strings: an event is built by a
 * row's factory, then its text is read through ToString, through AppendText and, in the first
 * table, through the runner's trace. The CoreEventLog tests build bare runners with different log
 * callbacks and follow a line from AddEvent or Log to its receiver. The last test pins the hash
 * that TraceRecorder computes over its lines. Expected strings depend on actor ids, which follow
 * the order in which actors are added.
 */
#include "combat/core/CoreEvents.h"

#include "combat/core/CoreConsumableInstance.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Result.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace Testing;

// Gives each test a fight with two actors and an empty event queue, so ids and event counts can be
// written as literals.
class CoreEventText : public testing::Test
{
protected:
    void SetUp() override
    {
        // The order of the two Add calls matters: hero gets id 0 and enemy id 1, and the expected
        // texts spell these out, as in "0_avatar" and "1_grunt". Hero has two characters so that
        // texts naming one character can be told from texts naming both. Draining afterwards
        // removes what the setup queued, which the counts and the empty-queue test rely on.
        hero = &fight.Add({CharacterSetup{}.WithName("avatar"), CharacterSetup{}.WithName("ally")});
        enemy = &fight.Add({CharacterSetup{}.WithName("grunt")}, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB);
        (void)fight.Drain();
    }

    Fight fight;
    // Both pointers come from references returned by fight.Add, so they are usable only while
    // fight lives.
    Actor* hero = nullptr;
    Actor* enemy = nullptr;
};

// Each row gives one event with its parts filled in and the exact text expected from it. Changing
// a format means changing its row here and, where parts can be absent, its row in the next test.
TEST_F(CoreEventText, EveryKindHasItsTextForm)
{
    Gmt::ProcProto burn;
    burn.Name = "burn";
    burn.Type = Gmt::CCOProcType::CCO_PT_DOT_BURN;
    // The proc is built from the address of burn, so burn is declared first and outlives it. The 3
    // passed here shows up as "3/3" in the ProcOn row.
    auto proc = std::make_shared<ProcInstance>(&burn, 1, 3);
    auto board = std::make_shared<std::vector<Actor*>>(std::vector<Actor*>{hero, enemy});
    Gmt::CombatObjective killAll;
    killAll.SetKillAll({});

    struct Row
    {
        // Name only labels a failed expectation; it is not part of the compared text.
        const char* Name;
        // A factory rather than a finished event, so each event is built inside the loop, just
        // before it is queued. The lambdas capture the locals above by reference, which works
        // because the table is used up in this same scope.
        std::function<std::shared_ptr<Event>()> Make;
        const char* Text;
    };
    const std::vector<Row> rows = {
        {"AddStatusEffect",
         [&]
         {
             auto e = std::make_shared<EventAddStatusEffect>();
             e->StatusEffectToAdd.SetEffectStun({});
             return e;
         },
         "statuseffect(EffectStun)"},
        {"UpdateStatusEffect",
         [&]
         {
             auto e = std::make_shared<EventUpdateStatusEffect>();
             e->StatusEffectToUpdate.SetEffectDodging({});
             return e;
         },
         "statuseffect(EffectDodging)"},
        {"RemoveStatusEffect", [&] { return std::make_shared<EventRemoveStatusEffect>(); }, "statuseffect(None)"},
        {"CAEnergy",
         [&]
         {
             auto e = std::make_shared<EventCAEnergy>();
             e->Entity = hero;
             // The index changes CharId but not the label: the text still says "0_avatar", the
             // name of the first character, although character 1 is the ally.
             e->CharacterIndex = 1;
             e->CharacterAbilityEnergy = 40;
             return e;
         },
         "CAEnergy(0_avatar CharId:1 Energy:40)"},
        {"OBEnergy",
         [&]
         {
             // CharacterIndex is left alone here, so the row also pins its default, printed as
             // CharId:0.
             auto e = std::make_shared<EventOBEnergy>();
             e->Entity = hero;
             e->OBEnergy = 7;
             return e;
         },
         "OBEnergy(0_avatar CharId:0 Energy:7)"},
        {"CombatResolution",
         [&]
         {
             auto e = std::make_shared<EventCombatResolution>();
             e->Winner = Gmt::CombatTeam::CCO_T_TEAMA;
             return e;
         },
         "winner(CCO_T_TEAMA)"},
        {"Consumable",
         [&]
         {
             auto e = std::make_shared<EventConsumable>();
             // The id is the one constructor argument that reaches the text; the 3 does not appear
             // in it.
             e->ConsumableUsed =
                 std::make_shared<CoreConsumableInstance>("VI_POTION", 3, Protos::Gmt::VaultItemProto{});
             return e;
         },
         "consumable VI_POTION used"},
        {"Destroy",
         [&]
         {
             // This form lists the names of both characters after the id, unlike the "0_avatar"
             // form used by the energy rows.
             auto e = std::make_shared<EventDestroy>();
             e->Entity = hero;
             return e;
         },
         "destroyed 0 avatar ally"},
        {"Health",
         [&]
         {
             auto e = std::make_shared<EventHealth>();
             e->Entity = enemy;
             e->OldHealth = 30;
             e->Health = 19;
             return e;
         },
         "health(1_grunt 30->19)"},
        {"Shield",
         [&]
         {
             auto e = std::make_shared<EventShield>();
             e->Entity = enemy;
             e->OldShield = 5;
             e->Shield = 0;
             return e;
         },
         "shield(1_grunt 5->0)"},
        {"HealthOverTime",
         [&]
         {
             auto e = std::make_shared<EventHealthOverTime>();
             e->Entity = enemy;
             // The signed change is printed first and the old health after it, giving "-4 19"; the
             // resulting 15 is not printed.
             e->Change = -4;
             e->OldHealth = 19;
             return e;
         },
         "hot(1_grunt -4 19)"},
        {"InputAbilityUpdate", [&] { return std::make_shared<EventInputAbilityUpdate>(); },
         "updating player input ability status..."},
        {"NewWave",
         [&]
         {
             // The text shows the first number, the team, the ids on the board and the name of the
             // objective's set case. The second number, 2, leaves no trace in it.
             return std::make_shared<EventNewWave>(0, 2, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB, board, killAll,
                                                   std::vector<std::shared_ptr<IConsumableInstance>>{}, nullptr);
         },
         "new wave(0 CCO_T_ENEMIES_OR_TEAMB 0,1 KillAll)"},
        {"NextInput", [&] { return std::make_shared<EventNextInput>(enemy); }, "event next input"},
        {"PassiveTrigger",
         [&]
         {
             auto e = std::make_shared<EventPassiveTrigger>();
             e->Entity = enemy;
             return e;
         },
         "passive trigger 1 grunt"},
        {"Position",
         [&]
         {
             // Entities and positions are paired by index: hero with (0, 0), enemy with (-1, 1).
             // The third list holds the same actors in reverse, and the text stays in the order of
             // the first. Each entry ends with a space and a newline, the last one included.
             return std::make_shared<EventPosition>(std::vector<IEntity*>{hero, enemy},
                                                    std::vector<Position>{{0, 0}, {-1, 1}},
                                                    std::vector<IEntity*>{enemy, hero});
         },
         "position change(0 avatar ally-x:0 y:0) \nposition change(1 grunt-x:-1 y:1) \n"},
        {"ProcOn",
         [&]
         {
             auto e = std::make_shared<EventProc>();
             // The source is set but not printed: the text carries the target's id 1, a plus for
             // IsOn, and the type of the proc.
             e->SrcEntity = hero;
             e->Entity = enemy;
             e->Proc = proc;
             e->IsOn = true;
             return e;
         },
         "proc(1 + CCO_PT_DOT_BURN:3/3)"},
        {"ProcUpdate",
         [&]
         {
             auto e = std::make_shared<EventProcUpdate>();
             e->Entity = enemy;
             e->Proc = proc;
             // An update prints the proc's name, "burn", where switching it on printed its type,
             // and Delta keeps its sign.
             e->Delta = -1;
             return e;
         },
         "proc(1 update burn -1)"},
        {"RepositionEnemies", [&] { return std::make_shared<EventRepositionEnemies>(); }, "reposition enemies"},
        {"Result",
         [&]
         {
             // Two results make a text of two lines, joined by a newline with none at the end.
             // Each line starts with the task type of its own result, which is why the second says
             // CCO_TASK_UNDEFINED although the event was made for an attack.
             auto e = std::make_shared<EventResult>(Gmt::CCOTaskType::CCO_TASK_ATTACK);
             e->Result.push_back(
                 std::make_shared<Result>(0, 1, Gmt::CCOTaskType::CCO_TASK_ATTACK, 1, 1, 0, std::vector<int>{0}));
             e->Result.push_back(
                 std::make_shared<Result>(0, 1, Gmt::CCOTaskType::CCO_TASK_UNDEFINED, 0, 0, 0, std::vector<int>{}));
             return e;
         },
         "CCO_TASK_ATTACK 0->1 char:0->{0} l:1 c:1 dam:0 sh:0 ap:0 outcomes:{} obe:0 che:0\n"
         "CCO_TASK_UNDEFINED 0->1 char:0->{} l:0 c:0 dam:0 sh:0 ap:0 outcomes:{} obe:0 che:0"},
        {"Spawn", [&] { return std::make_shared<EventSpawn>(hero, 1); }, "spawn(0 avatar ally)"},
        {"State",
         [&]
         {
             auto e = std::make_shared<EventState>();
             e->Entity = enemy;
             e->State = Gmt::CCOState::CCO_STATE_STUNNED;
             // False prints a minus; the StateOn row of the next test covers the plus.
             e->IsOn = false;
             return e;
         },
         "state(1 grunt - CCO_STATE_STUNNED)"},
        {"StatUpdate",
         [&]
         {
             auto e = std::make_shared<EventStatUpdate>();
             e->Entity = enemy;
             e->UpdateType = StatUpdateType::Lock;
             e->WhichStatIsUpdated = Stat::CCO_CS_DODGE_CHANCE_PCT;
             // Equal old and new values are still printed in full, as "3->3".
             e->OldValue = 3;
             e->NewValue = 3;
             return e;
         },
         "stat Lock CCO_CS_DODGE_CHANCE_PCT(1_grunt 0 3->3)"},
        {"SwapCharacter",
         [&] { return std::make_shared<EventSwapCharacter>(hero, hero->Characters()[0], hero->Characters()[1]); },
         "swap character 0 (avatar-ally)"},
        {"TurnSwitch",
         [&]
         {
             auto e = std::make_shared<EventTurnSwitch>();
             e->Current = enemy;
             // Old is filled in to show that the text names just the current actor.
             e->Old = hero;
             return e;
         },
         "current turn actor(1_grunt)"},
        {"UnknownEnumValue",
         [&]
         {
             auto e = std::make_shared<EventCombatResolution>();
             // A value without an enumerator name falls back to its number, so the text becomes
             // "winner(77)" rather than being empty.
             e->Winner = static_cast<Gmt::CombatTeam>(77);
             return e;
         },
         "winner(77)"},
    };
    // Three routes to the same text are compared: the line the runner logs, ToString and
    // AppendText. An event kind may implement the last two separately, so a change to one must be
    // matched in the other.
    for (const auto& row : rows)
    {
        const auto e = row.Make();
        fight.Runner->AddEvent(e);
        // A text with newlines in it, such as the Result row's, still counts as one trace line, so
        // back() returns the whole of it.
        EXPECT_EQ(fight.Trace.Lines().back(), row.Text) << row.Name;
        EXPECT_EQ(e->ToString(), row.Text) << row.Name;
        // Starting from a string that is not empty tells appending from overwriting: an AppendText
        // that assigned its text would lose "earlier|".
        std::string appended = "earlier|";
        e->AppendText(appended);
        EXPECT_EQ(appended, "earlier|" + std::string(row.Text)) << row.Name << ": appended after what the text held";
    }
    // Nothing is taken from the queue in the loop, so it holds one event for each row. This holds
    // only because SetUp drained the queue first.
    EXPECT_EQ(fight.Runner->EventCount(), rows.size());
}

// The separators around a missing part stay, which explains the odd spacing in the expected
// strings, for example the two spaces in "consumable  used". These events are not queued; their
// text is read directly.
TEST_F(CoreEventText, MissingPartsAndExtremeNumbersKeepTheirTexts)
{
    // Events naming no entity, proc, consumable or position print nothing in their place; numbers print in full.
    Gmt::CombatObjective none;
    struct Row
    {
        const char* Name;
        std::function<std::shared_ptr<Event>()> Make;
        const char* Text;
    };
    const std::vector<Row> rows = {
        {"CAEnergy", [] { return std::make_shared<EventCAEnergy>(); }, "CAEnergy( CharId:0 Energy:0)"},
        {"OBEnergy",
         []
         {
             auto e = std::make_shared<EventOBEnergy>();
             e->CharacterIndex = -1;
             e->OBEnergy = 1000000;
             return e;
         },
         "OBEnergy( CharId:-1 Energy:1000000)"},
        {"Consumable", [] { return std::make_shared<EventConsumable>(); }, "consumable  used"},
        {"Destroy", [] { return std::make_shared<EventDestroy>(); }, "destroyed "},
        {"Health",
         []
         {
             auto e = std::make_shared<EventHealth>();
             // The two ends of the int range give the longest numbers a health text can hold, 11
             // characters with the sign and 10 without, so a buffer that is too short or a
             // narrower type would show here.
             e->OldHealth = std::numeric_limits<int>::min();
             e->Health = std::numeric_limits<int>::max();
             return e;
         },
         "health( -2147483648->2147483647)"},
        {"Shield", [] { return std::make_shared<EventShield>(); }, "shield( 0->0)"},
        {"HealthOverTime", [] { return std::make_shared<EventHealthOverTime>(); }, "hot( 0 0)"},
        {"NewWave",
         [&]
         {
             // A null board prints no ids, leaving two spaces before the objective, and an
             // objective with no case set prints "None".
             return std::make_shared<EventNewWave>(12, 4, Gmt::CombatTeam::CCO_T_TEAMA, nullptr, none,
                                                   std::vector<std::shared_ptr<IConsumableInstance>>{}, nullptr);
         },
         "new wave(12 CCO_T_TEAMA  None)"},
        {"PassiveTrigger", [] { return std::make_shared<EventPassiveTrigger>(); }, "passive trigger "},
        {"Position",
         []
         {
             // One null entity with no position at all still yields one entry. The position list
             // may therefore be shorter than the entity list, and formatting must check its length
             // before reading it.
             return std::make_shared<EventPosition>(EventPosition::Entities{nullptr}, EventPosition::Positions{},
                                                    EventPosition::Entities{});
         },
         "position change(-) \n"},
        {"ProcOff", [] { return std::make_shared<EventProc>(); }, "proc( - )"},
        {"ProcUpdate", [] { return std::make_shared<EventProcUpdate>(); }, "proc( update  0)"},
        {"Spawn", [] { return std::make_shared<EventSpawn>(nullptr, 0); }, "spawn()"},
        {"StateOn",
         []
         {
             auto e = std::make_shared<EventState>();
             e->State = Gmt::CCOState::CCO_STATE_STUNNED;
             e->IsOn = true;
             return e;
         },
         "state( + CCO_STATE_STUNNED)"},
        {"StatUpdate",
         []
         {
             auto e = std::make_shared<EventStatUpdate>();
             e->UpdateType = StatUpdateType::Unlock;
             // A stat number without a name prints as the number, as an unknown team does.
             // OldValue keeps its default, which gives "0->-7".
             e->WhichStatIsUpdated = static_cast<Stat>(9999);
             e->NewValue = -7;
             return e;
         },
         "stat Unlock 9999( 0 0->-7)"},
        {"SwapCharacter", [] { return std::make_shared<EventSwapCharacter>(nullptr, nullptr, nullptr); },
         "swap character  (-)"},
        {"TurnSwitch", [] { return std::make_shared<EventTurnSwitch>(); }, "current turn actor()"},
        {"EmptyResult", [] { return std::make_shared<EventResult>(Gmt::CCOTaskType::CCO_TASK_ATTACK); }, ""},
    };
    for (const auto& row : rows)
    {
        const auto e = row.Make();
        EXPECT_EQ(e->ToString(), row.Text) << row.Name;
        std::string appended = "earlier|";
        e->AppendText(appended);
        EXPECT_EQ(appended, "earlier|" + std::string(row.Text)) << row.Name;
    }
}

// Ids are joined with commas and no space, and a null-free board is read anew each time the text
// is asked for.
TEST_F(CoreEventText, NewWaveBoardShowsTheIdsJoined)
{
    // The pointers are kept while more actors are added, so this relies on references from Add
    // staying valid across later calls.
    std::vector<Actor*> added;
    for (int i = 0; i < 5; ++i)
        added.push_back(&fight.Add({CharacterSetup{}}));
    // Ids 0 and 1 belong to the fixture's actors, so the five new ones get 2 to 6, and added[2] to
    // added[4] are ids 4, 5 and 6.
    auto board = std::make_shared<std::vector<Actor*>>(std::vector<Actor*>{added[2], added[3], added[4]});
    EventNewWave wave(1, 3, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB, board, Gmt::CombatObjective{}, {}, nullptr);
    EXPECT_EQ(wave.ToString(), "new wave(1 CCO_T_ENEMIES_OR_TEAMB 4,5,6 None)");
    // Dropping the first actor through this pointer changes the text of the existing wave from
    // "4,5,6" to "5,6". Code that edits a board after making the event changes what the event
    // reports.
    board->erase(board->begin());
    EXPECT_EQ(wave.ToString(), "new wave(1 CCO_T_ENEMIES_OR_TEAMB 5,6 None)") << "the board is shared, not copied";
}

// The constructor fills four lists with one entry for each character, in character order.
TEST_F(CoreEventText, SpawnListsEachCharactersEnergies)
{
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_CA_ENERGY_MAX, 100},
                                                          {Stat::CCO_CS_CA_ENERGY_START, 10},
                                                          {Stat::CCO_CS_OB_ENERGY_MAX, 50},
                                                          {Stat::CCO_CS_OB_ENERGY_START, 5}}),
                              CharacterSetup{}.WithStats({{Stat::CCO_CS_CA_ENERGY_MAX, 80}})});
    // A stat the character does not have is listed as 0 and not skipped, which keeps the lists
    // aligned. The second character sets just a maximum of 80, so its entries are 80, 0, 0 and 0.
    EventSpawn spawn(&actor, 2);
    EXPECT_EQ(spawn.MaxCaEnergyPerCharacter, (std::vector<int>{100, 80}));
    EXPECT_EQ(spawn.StartCaEnergyPerCharacter, (std::vector<int>{10, 0}));
    EXPECT_EQ(spawn.MaxObEnergyPerCharacter, (std::vector<int>{50, 0}));
    EXPECT_EQ(spawn.StartObEnergyPerCharacter, (std::vector<int>{5, 0}));
}

TEST_F(CoreEventText, QueueingNoneDoesNothingAndAnEmptyQueueGivesNone)
{
    // Taken as a baseline, so lines already traced during setup do not matter.
    const auto linesBefore = fight.Trace.Lines().size();
    int added = 0;
    fight.Runner->OnEventAdded = [&](const Event&)
    {
        ++added;
    };
    fight.Runner->AddEvent(nullptr);
    EXPECT_EQ(fight.Trace.Lines().size(), linesBefore) << "not even a log line";
    EXPECT_EQ(added, 0);
    // Asked twice to show that reading an empty queue is repeatable and leaves it empty.
    EXPECT_EQ(fight.Runner->GetNextEvent(), nullptr);
    EXPECT_EQ(fight.Runner->GetNextEvent(), nullptr);
}

// Both listeners write to one list, which makes their relative order visible: a resolution event
// is announced as added first and as resolved second, while another kind reaches just the first
// listener.
TEST_F(CoreEventText, ListenersRunAfterQueueingAndResolutionHasItsOwn)
{
    std::vector<std::string> seen;
    fight.Runner->OnEventAdded = [&](const Event& e)
    {
        seen.push_back("added " + e.ToString());
    };
    fight.Runner->OnCombatResolution = [&](const Event& e)
    {
        seen.push_back("resolved " + e.ToString());
    };
    fight.Runner->AddEvent(std::make_shared<EventRepositionEnemies>());
    auto resolution = std::make_shared<EventCombatResolution>();
    resolution->Winner = Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB;
    fight.Runner->AddEvent(resolution);
    EXPECT_EQ(seen, (std::vector<std::string>{"added reposition enemies", "added winner(CCO_T_ENEMIES_OR_TEAMB)",
                                              "resolved winner(CCO_T_ENEMIES_OR_TEAMB)"}));
    // Events come out in the order they went in. The second check compares pointers, so the queue
    // must hand back the very object that was queued, not a copy.
    EXPECT_EQ(fight.Runner->GetNextEvent()->Kind(), EventKind::RepositionEnemies);
    EXPECT_EQ(fight.Runner->GetNextEvent(), resolution);
}

TEST(CoreEventLog, TextsAreFormattedOnlyWithALogCallback)
{
    // A proc whose text would read a template that is gone: formatting it would be the only way to notice.
    SessionRunner runner(MakeConstants(), Gmt::CombatCoreDataProto{}, nullptr);
    // Counts how often its text is requested. It overrides ToString and no AppendText, so a
    // request through either ends up in the counter.
    struct CountingEvent final : Event
    {
        explicit CountingEvent(int& calls) : Calls(&calls) {}
        EventKind Kind() const override { return EventKind::RepositionEnemies; }
        std::string ToString() const override
        {
            ++*Calls;
            return "counted";
        }
        int* Calls;
    };
    int calls = 0;
    runner.AddEvent(std::make_shared<CountingEvent>(calls));
    // With a null callback the event is queued and its text is never built. This spares the work,
    // and it also means that queueing must not depend on side effects of formatting.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(runner.EventCount(), 1u);
}

TEST(CoreEventLog, ACallbackThatQueuesAnEventStillReadsItsOwnLine)
{
    // The runner writes each line into a buffer it reuses; a line queued from inside the callback must not
    // overwrite the one the callback is still reading.
    std::vector<std::string> lines;
    // The callback needs the runner that is being constructed with it, so it goes through a
    // pointer that is set right after construction and read only when the matching line arrives.
    SessionRunner* queueing = nullptr;
    SessionRunner runner(MakeConstants(), Gmt::CombatCoreDataProto{},
                         [&](std::string_view line)
                         {
                             // The inner event logs a different line, so the nesting stops after
                             // one level.
                             if (line == "reposition enemies")
                                 queueing->AddEvent(std::make_shared<EventNextInput>(nullptr));
                             lines.emplace_back(line);
                         });
    queueing = &runner;
    runner.AddEvent(std::make_shared<EventRepositionEnemies>());
    runner.AddEvent(std::make_shared<EventTurnSwitch>());
    // The inner line comes first because the callback queues before it stores its own line. The
    // turn switch then shows that the runner still logs correctly once the nested call has
    // returned.
    EXPECT_EQ(lines, (std::vector<std::string>{"event next input", "reposition enemies", "current turn actor()"}));
    EXPECT_EQ(runner.EventCount(), 3u);
}

TEST(CoreEventLog, KindsWithoutTheirOwnAppendTextAppendTheirToString)
{
    // It reports the kind of an existing event but has its own text. The line logged is that text,
    // so the kind does not decide the format.
    struct PlainEvent final : Event
    {
        EventKind Kind() const override { return EventKind::RepositionEnemies; }
        std::string ToString() const override { return "a text longer than the inline storage of a string"; }
    };
    std::vector<std::string> lines;
    SessionRunner runner(MakeConstants(), Gmt::CombatCoreDataProto{},
                         [&](std::string_view line) { lines.emplace_back(line); });
    // The long text goes first on purpose: if the buffer were not cleared between lines, the tail
    // of this one would follow the shorter "event next input".
    runner.AddEvent(std::make_shared<PlainEvent>());
    runner.AddEvent(std::make_shared<EventNextInput>(nullptr));
    EXPECT_EQ(lines,
              (std::vector<std::string>{"a text longer than the inline storage of a string", "event next input"}))
        << "each line replaces the one before in the runner's buffer";
}

// A callback that calls an object's member gets every line a kept callable gets, in the same order: the texts of
// queued events and the runner's own lines, whether the kept callable lives in the callback (one reference) or in
// its std::function (more). Copies of a callback call the same object; one moved from calls nothing.
TEST(CoreEventLog, AnObjectsMemberGetsTheLinesAKeptCallableGets)
{
    struct Collector
    {
        std::vector<std::string> Lines;
        void Add(std::string_view line) { Lines.emplace_back(line); }
    };
    Collector into;
    std::vector<std::string> small;
    std::vector<std::string> large;
    int largeCalls = 0;
    // The callback refers to the collector and does not own it, so the collector must outlive each
    // copy, including the one inside the runner.
    const LogCallback toCollector = LogCallback::Into<&Collector::Add>(into);
    LogCallback copy = toCollector;
    ASSERT_TRUE(copy);
    // A copy is moved in, which leaves toCollector set for the direct call near the end of the
    // test.
    SessionRunner intoRunner(MakeConstants(), Gmt::CombatCoreDataProto{}, std::move(copy));
    EXPECT_FALSE(copy) << "a callback moved from is unset";
    SessionRunner smallRunner(MakeConstants(), Gmt::CombatCoreDataProto{},
                              [&small](std::string_view line) { small.emplace_back(line); });
    // Captures two references, one more than the small callback, to reach the other way of storing
    // a callable.
    LogCallback largeCallback = [&large, &largeCalls](std::string_view line)
    {
        large.emplace_back(line);
        ++largeCalls;
    };
    SessionRunner largeRunner(MakeConstants(), Gmt::CombatCoreDataProto{}, largeCallback);
    ASSERT_TRUE(largeCallback) << "a copied callback stays set";
    for (SessionRunner* runner : {&intoRunner, &smallRunner, &largeRunner})
    {
        EXPECT_TRUE(runner->HasLogCallback());
        runner->AddEvent(std::make_shared<EventRepositionEnemies>());
        runner->Log("the runner's own line");
        runner->AddEvent(std::make_shared<EventNextInput>(nullptr));
    }
    const std::vector<std::string> expected{"reposition enemies", "the runner's own line", "event next input"};
    EXPECT_EQ(into.Lines, expected);
    EXPECT_EQ(small, expected);
    EXPECT_EQ(large, expected);
    largeCallback("through the copy");
    // Three lines came through the runner's copy and one through this direct call. Both copies
    // hold references to the same counter, hence 4.
    EXPECT_EQ(largeCalls, 4);

    toCollector("through the original");
    EXPECT_EQ(into.Lines.back(), "through the original");
    // Setting null unsets the callback but leaves the queue working: the next event adds no line,
    // yet it is counted.
    intoRunner.SetLogCallback(nullptr);
    EXPECT_FALSE(intoRunner.HasLogCallback());
    intoRunner.AddEvent(std::make_shared<EventNextInput>(nullptr));
    // The extra one is the line sent directly through toCollector, so 3 + 1 = 4.
    EXPECT_EQ(into.Lines.size(), expected.size() + 1) << "no callback, no line";
    // Two events from the loop and one after the callback was removed; the line passed to Log is
    // not an event.
    EXPECT_EQ(intoRunner.EventCount(), 3u);
}

// A callback that hands out strings gets each line written into a string of its own, in order: the text of a
// queued event appended to the empty string it handed out, a line given whole assigned to one. Nothing reaches it
// once it is replaced, and a callback moved from is unset.
TEST(CoreEventLog, AnObjectThatHandsOutStringsGetsEachLineWrittenThere)
{
    struct Lines final : LogLines
    {
        // A deque keeps references to its elements valid when it grows at the end. With a vector,
        // growth would move the strings and the recorded addresses would no longer match.
        std::deque<std::string> Written;
        std::vector<const std::string*> HandedOut;
        // Each call returns a fresh empty string, and its address is kept so the test can check
        // where the line ended up. The returned string must stay alive while the line is being
        // written.
        std::string& NextLine() override
        {
            std::string& line = Written.emplace_back();
            HandedOut.push_back(&line);
            return line;
        }
    };
    struct PlainEvent final : Event
    {
        EventKind Kind() const override { return EventKind::RepositionEnemies; }
        std::string ToString() const override { return "a text longer than the inline storage of a string"; }
    };
    Lines lines;
    LogCallback callback = LogCallback::IntoLines(lines);
    ASSERT_TRUE(callback);
    ASSERT_TRUE(callback.WritesInPlace());
    // A callback made from a callable takes a finished line as a view, so it does not report
    // writing in place.
    EXPECT_FALSE(LogCallback([](std::string_view) {}).WritesInPlace());
    SessionRunner runner(MakeConstants(), Gmt::CombatCoreDataProto{}, callback);
    ASSERT_TRUE(callback.WritesInPlace()) << "a copied callback stays as it was";
    runner.AddEvent(std::make_shared<EventRepositionEnemies>());
    runner.Log("the runner's own line");
    // An event without its own AppendText is included because its text arrives through ToString
    // and must still land in the string handed out.
    runner.AddEvent(std::make_shared<PlainEvent>());
    runner.AddEvent(std::make_shared<EventNextInput>(nullptr));
    callback("through the copy");
    const std::vector<std::string> expected{"reposition enemies", "the runner's own line",
                                            "a text longer than the inline storage of a string", "event next input",
                                            "through the copy"};
    EXPECT_EQ(std::vector<std::string>(lines.Written.begin(), lines.Written.end()), expected);
    ASSERT_EQ(lines.HandedOut.size(), expected.size()) << "one string handed out for every line";
    // Equal addresses show that each line was written into the string handed out for it, in the
    // order of the requests.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines.HandedOut[i], &lines.Written[i]) << "line " << i << " is in the string handed out for it";

    LogCallback moved = std::move(callback);
    EXPECT_FALSE(callback) << "a callback moved from is unset";
    EXPECT_TRUE(moved.WritesInPlace());
    runner.SetLogCallback([](std::string_view) {});
    runner.AddEvent(std::make_shared<EventNextInput>(nullptr));
    runner.Log("to the new callback");
    EXPECT_EQ(lines.Written.size(), expected.size()) << "a replaced callback gets nothing";
    // Four events were queued, the last one after the callback was replaced. The lines sent
    // through Log and through the callback itself add nothing to the count.
    EXPECT_EQ(runner.EventCount(), 4u);
}

// The hash depends on the lines and their order, so two traces can be compared by one number.
TEST(TraceRecorder, HashIsFnv1aOverTheLinesAndTheirNewlines)
{
    TraceRecorder trace;
    // With no lines the hash is the 64-bit FNV-1a starting value.
    EXPECT_EQ(trace.Hash(), 14695981039346656037ull);
    trace.Append("a");
    // FNV-1a 64 of "a\n".
    EXPECT_EQ(trace.Hash(), TraceRecorder::Fnv1a("a\n"));
    // Checks the function against a fixed value, since the comparison above uses the same function
    // on both sides and would not notice a wrong multiplier.
    EXPECT_EQ(TraceRecorder::Fnv1a("a"), 0xaf63dc4c8601ec8cull);
    TraceRecorder other;
    // A newline inside the line is hashed in addition to the one that ends it, so this trace
    // hashes "a\n\n" and the other "a\n".
    other.Append("a\n");
    EXPECT_NE(other.Hash(), trace.Hash());
}

} // namespace
} // namespace Ruvadi::Combat::Core
