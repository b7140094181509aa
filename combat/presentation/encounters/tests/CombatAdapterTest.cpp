// The combat adapter: the session it starts (seed 25, whatever the record held), the pump that hands the events out
// one at a time and drains the ones shown at once in the same frame at a constant stack depth, the combat-trigger
// interruptions that hold it, the requests without a fight, the kept log lines, the developer switches and the
// boot helper's wait.

#include "combat/presentation/encounters/CombatAdapter.h"

#include "combat/core/CoreConsumableInstance.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/Session.h"
#include "core/ChList.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "state/GmtManager.h"
#include "state/api/IVaultManager.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Gmt = Protos::Gmt::Combat;
using Combat::Core::Event;
using Combat::Core::EventKind;
using Combat::Core::Session;
using Protos::Common::TriggerProto;

// One entry per delivered event, copied out during the send so that checks made later do not
// depend on the event object still existing.
struct Shown
{
    EventKind Kind{};
    std::string Text;
    // Address of the listener's stack frame; two events with equal values were delivered at the
    // same call depth.
    std::uintptr_t Stack = 0;
    int Frame = 0;
};

// The payload stays empty, because the tests depend on which trigger is set and not on what it
// carries.
TriggerProto CombatTrigger()
{
    TriggerProto trigger;
    trigger.SetCombatTrigger({});
    return trigger;
}

TriggerProto QuestTrigger()
{
    TriggerProto trigger;
    trigger.SetQuestTrigger({});
    return trigger;
}

// What the runner answers for an event, as the fight driver's driver mode plays: Advance per result, the bot's move
// on each next input (both sides here), the enemies' formation on a turn switch.
template <typename Target> void Answer(Target& target, const Event& e)
{
    // The casts below rely on the kind naming the concrete event type, so a new case must cast to
    // the type that belongs to its kind.
    switch (e.Kind())
    {
    case EventKind::Result:
        // An event can carry several results and each takes its own Advance: three results mean
        // three calls, and an empty list means none.
        for (std::size_t i = 0; i < static_cast<const Combat::Core::EventResult&>(e).Result.size(); ++i)
            target.Advance();
        break;
    case EventKind::NextInput:
        target.BotNextMove(static_cast<const Combat::Core::EventNextInput&>(e).Entity);
        break;
    case EventKind::TurnSwitch:
        target.UpdateEnemyFormation();
        break;
    // The remaining kinds need no reply, so the simulation goes on by itself after them.
    default:
        break;
    }
}

// The player's side when the simulation waits for input: the results of the move before, else a tap attack.
int ResultCount(const Session& session)
{
    // The two overloads give Session and CombatAdapter a common spelling, which lets PlayerMove be
    // one template for both.
    return session.ResultCount();
}

int ResultCount(const CombatAdapter& adapter)
{
    return adapter.GetResultCount();
}

// Used by the plain loop and by the adapter tests alike. Both sides must choose the same moves, or
// their event lists would differ for reasons that have nothing to do with the pump.
template <typename Target> void PlayerMove(Target& target)
{
    // Pending results go first, one Advance per call. A count of 0 leads to the attack, and so
    // does the adapter's -1 for no fight.
    if (ResultCount(target) > 0)
        target.Advance();
    else
        target.PerformActionRequest(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1);
}

// Bounds both playing loops, so that a fight which does not resolve ends the loop instead of
// hanging the test program.
constexpr int kMaxPlayerMoves = 2000;

// What the plain loop saw, in order: the text of each event and the lines the session logged. The
// adapter's output is compared with it.
struct Reference
{
    std::vector<std::string> Events;
    std::vector<std::string> Logs;
};

// The same fight played by a plain loop over the session's queue.
Reference PlainLoop(Gmt::CombatCoreDataProto record, const Gmt::CombatConstantsProto& constants, std::uint32_t seed)
{
    // Declared before the session because the log callback holds a reference to it; the session is
    // destroyed first.
    Reference out;
    // The record was taken by value, so setting the seed here leaves the caller's fixture as it
    // was.
    record.RandomSeed = seed;
    Session session(
        record, constants, [&out](std::string_view line) { out.Logs.emplace_back(line); }, nullptr, false);
    for (int moves = 0; moves < kMaxPlayerMoves; ++moves)
    {
        // An answer may queue further events, so the queue is asked again until it returns
        // nothing, and only then is the winner checked or a move made.
        while (auto e = session.GetNextEvent())
        {
            // The text is taken before the answer, the same order OnEvent keeps, so both lists
            // describe the event before the reply can change the fight.
            out.Events.push_back(e->ToString());
            Answer(session, *e);
        }
        if (session.IsCombatWinnerResolved())
            break;
        PlayerMove(session);
    }
    return out;
}

// Drives the adapter with a hand-run frame loop and listens on the event channel in place of the
// screen. Play, Hold and BeforeFinish shape what the listener does; a test sets them before the
// frame in which they should matter.
class CombatAdapterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A default fight is loaded for each test; a test that needs another one calls Load again
        // before StartCombat. Startup has to report Done on its first call.
        Load("first-fight");
        ASSERT_EQ(Adapter.Startup(0.0f), Ruvadi::Core::RepeatCall::Done);
    }

    void Frame()
    {
        // Raised before the loop runs, so events shown by the first call carry frame 1.
        ++FrameNumber;
        Loop.Frame(1.0f / 30.0f);
    }

    // Frames until the fight's resolution has been shown, the player moving whenever the pump has nothing to show.
    void PlayToTheEnd()
    {
        // Each round is one frame and then at most one move. Play must be on and nothing may be
        // held, or the queue would not be empty after the frame.
        for (int moves = 0; moves < kMaxPlayerMoves; ++moves)
        {
            Frame();
            ASSERT_TRUE(Adapter.IsEventQueueEmpty());
            // Checked before moving, so no request is made once the resolution has been shown.
            if (Resolved())
                return;
            PlayerMove(Adapter);
        }
        FAIL() << "the fight did not end";
    }

    // Stands in for the screen: record the event, run the test's hook, answer, then finish. The
    // answer comes before the finish so that what it queues is already there when the pump looks
    // for the next event in the same frame.
    void OnEvent(const EvtProcessCombatCoreEvent& e)
    {
        // The frame's own address (not a local's, which the address sanitizer may move off the stack).
        const auto stack = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        ASSERT_NE(e.CombatCoreEvent, nullptr);
        Events.push_back({e.CombatCoreEvent->Kind(), e.CombatCoreEvent->ToString(), stack, FrameNumber});
        // The size is read after the push, so the hook gets 1 for the first event.
        if (BeforeFinish)
            BeforeFinish(Events.size());
        if (Play)
            Answer(Adapter, *e.CombatCoreEvent);
        // Finishing inside the send is what makes an event count as shown at once. A held event
        // stays out until the test calls Finish itself.
        if (!Hold || !Hold(Events.size()))
            Finish();
    }

    // The message names no event; it applies to whichever one the adapter currently has out.
    static void Finish() { Ruvadi::Core::StaticCh<EvtFinishedProcessingCombatEvent>::Send({}); }

    // Searches everything recorded so far, so a test that plays a second fight has to clear Events
    // first.
    [[nodiscard]] bool Resolved() const
    {
        return std::any_of(Events.begin(), Events.end(),
                           [](const Shown& e) { return e.Kind == EventKind::CombatResolution; });
    }

    // Replaces the whole fixture. A fight that was already started is not touched, so the order is
    // Load, adjust the record, then StartCombat.
    void Load(const std::string& name)
    {
        auto fixture = Combat::Core::FightDriver::LoadFixture(name, RUVADI_COMBAT_FIXTURE_DIR);
        ASSERT_TRUE(fixture) << fixture.Error().Message;
        Fixture = *fixture;
    }

    [[nodiscard]] std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& e : Events)
            texts.push_back(e.Text);
        return texts;
    }

    // Declared before the adapter, so the loop exists when the adapter is built and is destroyed
    // after it.
    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    CombatAdapter Adapter;
    Combat::Core::FightFixture Fixture;
    int FrameNumber = 0;
    std::vector<Shown> Events;
    // Off by default: the fight then shows its opening events and stops, which is enough for tests
    // about the pump alone.
    bool Play = false;
    // The n-th event (from 1) is held, not finished during its send.
    std::function<bool(std::size_t)> Hold;
    // Runs during the n-th event's send, before it is answered and finished.
    std::function<void(std::size_t)> BeforeFinish;
    // Declared last and so destroyed first, while the events and hooks its callback uses still
    // exist.
    Ruvadi::Core::ChList Listening = Ruvadi::Core::StaticCh<EvtProcessCombatCoreEvent>::Subscribe(
        [this](const EvtProcessCombatCoreEvent& e) { OnEvent(e); });
};

TEST_F(CombatAdapterTest, AFightShownAtOnceIsDrainedFrameByFrameFromSeed25AtOneStackDepth)
{
    Load("first-fight-chances");
    // Any seed other than 25 would do; it makes the check on the active record below show that the
    // adapter replaced it.
    Fixture.Record.RandomSeed = 7;
    Play = true;
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    ASSERT_TRUE(Adapter.IsCombatStarted());
    EXPECT_EQ(Adapter.ActiveCombat().RandomSeed, 25u);
    // The pump is the one entry in the frame loop.
    EXPECT_EQ(Loop.Count(), 1u);
    EXPECT_TRUE(Events.empty()) << "the pump starts with the next frame";

    PlayToTheEnd();

    // The reference gets seed 25 directly, so equal texts show both the seed and that the pump
    // loses, repeats or reorders nothing.
    const auto reference = PlainLoop(Fixture.Record, Fixture.Constants, 25);
    EXPECT_EQ(Texts(), reference.Events);
    EXPECT_NE(reference.Events, PlainLoop(Fixture.Record, Fixture.Constants, 7).Events)
        << "the fixture's fight must depend on its seed for this check to tell";
    EXPECT_TRUE(Resolved());
    EXPECT_TRUE(Adapter.IsEventQueueEmpty());
    EXPECT_FALSE(Adapter.IsEventProcessing());
    // The channel's first delivery after a subscription takes its general path, a few frames deeper; every later
    // event, in the same pump call or a later one, reaches the listener at one depth.
    std::set<std::uintptr_t> depths;
    // Collects the distinct frame numbers on which something was shown.
    std::set<int> frames;
    for (std::size_t i = 0; i < Events.size(); ++i)
    {
        if (i > 0)
            depths.insert(Events[i].Stack);
        frames.insert(Events[i].Frame);
    }
    EXPECT_EQ(depths.size(), 1u) << "every event reached the listener at the same stack depth";
    EXPECT_GT(Events.size(), 100u);
    // Frame numbers run from 1 to FrameNumber, so equal counts mean that no frame passed without
    // an event.
    EXPECT_EQ(static_cast<int>(frames.size()), FrameNumber) << "each frame showed what the move before it queued";
    // Demands more than three events per frame on average: 40 frames would need at least 121
    // events.
    EXPECT_LT(frames.size() * 3, Events.size()) << "most frames showed several events";

    // One more frame after the resolution must add nothing.
    Frame();
    EXPECT_EQ(Events.size(), reference.Events.size());
}

TEST_F(CombatAdapterTest, AHeldEventHoldsEveryLaterEventUntilItsFinish)
{
    // Event 3 is held while 1 and 2 finish during their sends, so one frame covers both the drain
    // and the stop.
    Hold = [](std::size_t n)
    {
        return n == 3;
    };
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);

    Frame();
    ASSERT_EQ(Events.size(), 3u) << "the first two, shown at once, and the held third in the same frame";
    EXPECT_TRUE(Adapter.IsEventProcessing());
    EXPECT_FALSE(Adapter.IsEventQueueEmpty());

    // Two idle frames, to show that time alone does not release a held event.
    Frame();
    Frame();
    EXPECT_EQ(Events.size(), 3u);

    Finish();
    EXPECT_EQ(Events.size(), 3u) << "the next event waits for the next frame";
    Frame();
    EXPECT_GT(Events.size(), 3u);
    // Index 3 is the fourth event. Frame 1 showed three, frames 2 and 3 showed none, and the
    // finish came before frame 4.
    EXPECT_EQ(Events[3].Frame, 4);
    EXPECT_TRUE(Adapter.IsEventQueueEmpty()) << "without answers the start's events run out";
}

TEST_F(CombatAdapterTest, AnInterruptionBegunWhileAnEventIsOutLetsItFinishButHandsOutNothingMore)
{
    // The second event stays out, so the interruption arrives between its send and its finish.
    Hold = [](std::size_t n)
    {
        return n == 2;
    };
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    Frame();
    ASSERT_EQ(Events.size(), 2u);

    Ruvadi::Core::StaticCh<State::Rules::EvtOnInterruptionBegin>::Send({CombatTrigger()});
    EXPECT_TRUE(Adapter.IsInterrupted());
    // The finish is still accepted during the interruption: the adapter stops processing, yet the
    // next frame hands out nothing.
    Finish();
    EXPECT_FALSE(Adapter.IsEventProcessing());
    Frame();
    EXPECT_EQ(Events.size(), 2u);

    // Only the end of a combat trigger's interruptions lets the pump go on.
    Ruvadi::Core::StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Send({QuestTrigger()});
    // Neither a quest trigger's end nor an end without a trigger may release the pump; both are
    // sent before the frame that checks this.
    Ruvadi::Core::StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Send({std::nullopt});
    Frame();
    EXPECT_TRUE(Adapter.IsInterrupted());
    EXPECT_EQ(Events.size(), 2u);

    Ruvadi::Core::StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Send({CombatTrigger()});
    EXPECT_FALSE(Adapter.IsInterrupted());
    Frame();
    EXPECT_GT(Events.size(), 2u);
}

TEST_F(CombatAdapterTest, OnlyACombatTriggerInterrupts)
{
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    // Three inputs that must not interrupt: another kind of trigger, no trigger at all, and a
    // trigger object in which nothing was set.
    for (const std::optional<TriggerProto>& trigger :
         {std::optional<TriggerProto>(QuestTrigger()), std::optional<TriggerProto>(), std::optional(TriggerProto())})
    {
        Ruvadi::Core::StaticCh<State::Rules::EvtOnInterruptionBegin>::Send({trigger});
        EXPECT_FALSE(Adapter.IsInterrupted());
    }
    // A frame is run as well, to show that the pump really goes on and not merely that the flag is
    // clear.
    Frame();
    EXPECT_FALSE(Events.empty());
}

TEST_F(CombatAdapterTest, AnInterruptionBegunDuringAnInstantEventsSendStopsTheDrainAfterIt)
{
    // The interruption comes from inside the send of event 2, which then finishes at once. The
    // drain therefore has to check for interruptions between events and not just at the start of a
    // frame.
    BeforeFinish = [](std::size_t n)
    {
        if (n == 2)
            Ruvadi::Core::StaticCh<State::Rules::EvtOnInterruptionBegin>::Send({CombatTrigger()});
    };
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    Frame();
    EXPECT_EQ(Events.size(), 2u);
    // Event 2 did finish, so nothing is out, while the later events remain queued for after the
    // interruption.
    EXPECT_FALSE(Adapter.IsEventProcessing());
    EXPECT_FALSE(Adapter.IsEventQueueEmpty());
}

TEST_F(CombatAdapterTest, ACleanupDuringASendEndsTheDrain)
{
    // The fight is removed while the adapter is still inside its own send, and the listener's
    // finish then arrives with no fight left. The drain must notice this before it touches the
    // queue again.
    BeforeFinish = [this](std::size_t n)
    {
        if (n == 2)
            Adapter.CleanupCombat();
    };
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    Frame();
    EXPECT_EQ(Events.size(), 2u);
    EXPECT_FALSE(Adapter.IsCombatStarted());
    Frame();
    EXPECT_EQ(Events.size(), 2u);
    // The pump has left the frame loop too, so an ended fight costs no further frames.
    EXPECT_EQ(Loop.Count(), 0u);
}

TEST_F(CombatAdapterTest, WithoutAFightEveryRequestDoesNothing)
{
    // Run twice, before any fight and after a cleaned-up one, since the two states could differ in
    // what is left behind. Null and zero arguments are part of the check.
    const auto requestEverything = [this]
    {
        Adapter.Advance();
        Adapter.BotNextMove(nullptr);
        Adapter.UpdateEnemyFormation();
        Adapter.PerformActionRequest(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1);
        Adapter.SwipeAttack(Gmt::CCOTaskType::CCO_TASK_SWITCH_TARGET_LEFT, 1);
        Adapter.SwapCharacter(1, Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        Adapter.ApplyConsumable(nullptr, 0);
        Adapter.QuitCombat();
        Adapter.ToggleNoDamageMode(true);
        Adapter.KillAllEnemyMinions();
        Adapter.ToggleMaxEnergyMode(true);
        Adapter.TogglePlayerOneShotKill(true);
        Adapter.TogglePlayerNoDamage(true);
        Adapter.ToggleAlwaysBlock(true);
        Adapter.ToggleAlwaysDodge(true);
        Adapter.DefeatCurrentEnemyWave();
    };
    requestEverything();
    // -1 tells no fight apart from a fight without pending results, which gives 0 or more, as
    // checked below.
    EXPECT_EQ(Adapter.GetResultCount(), -1);
    EXPECT_EQ(Adapter.ParseResult(0), nullptr);

    Play = true;
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    Frame();
    EXPECT_GE(Adapter.GetResultCount(), 0);
    Adapter.CleanupCombat();

    EXPECT_FALSE(Adapter.IsCombatStarted());
    EXPECT_FALSE(Adapter.IsEventProcessing());
    EXPECT_EQ(Adapter.GetResultCount(), -1);
    EXPECT_EQ(Adapter.ParseResult(0), nullptr);
    requestEverything();
    // Remembered after the requests, so the next frame shows whether any of them queued something.
    const auto shown = Events.size();
    Frame();
    EXPECT_EQ(Events.size(), shown);
    EXPECT_EQ(Loop.Count(), 0u);
}

TEST_F(CombatAdapterTest, AQuitMakesTeamBTheWinnerThroughThePump)
{
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    Adapter.QuitCombat();
    std::optional<Gmt::CombatTeam> winner;
    // Subscribed after the quit but before the first frame. Nothing is sent until that frame, so
    // the resolution cannot be missed; the fixture's own listener still finishes the events.
    auto listening = Ruvadi::Core::StaticCh<EvtProcessCombatCoreEvent>::Subscribe(
        [&winner](const EvtProcessCombatCoreEvent& e)
        {
            if (e.CombatCoreEvent->Kind() == EventKind::CombatResolution)
                winner = static_cast<const Combat::Core::EventCombatResolution&>(*e.CombatCoreEvent).Winner;
        });
    Frame();
    ASSERT_TRUE(winner.has_value());
    EXPECT_EQ(*winner, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB);
}

TEST_F(CombatAdapterTest, ARecordTheEngineCannotPlayStartsNoFight)
{
    // A default record has nothing to fight with. The start must leave no session and no pump in
    // the loop, and a following frame must show nothing.
    Gmt::CombatCoreDataProto empty;
    Adapter.StartCombat(empty, Fixture.Constants);
    EXPECT_FALSE(Adapter.IsCombatStarted());
    EXPECT_EQ(Loop.Count(), 0u);
    Frame();
    EXPECT_TRUE(Events.empty());
}

TEST_F(CombatAdapterTest, ASecondStartReplacesTheFightBefore)
{
    // The first fight is left with its first event out, the state in which a stale wait could
    // block the next fight.
    Hold = [](std::size_t n)
    {
        return n == 1;
    };
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    Frame();
    ASSERT_TRUE(Adapter.IsEventProcessing());

    Hold = nullptr;
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    Frame();
    // The old pump was replaced, not joined by a second one.
    EXPECT_EQ(Loop.Count(), 1u);
    EXPECT_GT(Events.size(), 1u) << "the new fight does not wait for the old fight's event";
    // Event 0 came from the old fight and event 1 from the new. Both fights use the same record
    // and seed 25, so their first events read the same.
    EXPECT_EQ(Events[1].Text, Events[0].Text) << "the new fight starts from its own first event";
}

// The lines of every fight are kept until shutdown; two fights log more than the adapter keeps.
TEST_F(CombatAdapterTest, KeepsTheLast256LogLines)
{
    Load("typical-fight");
    Play = true;
    for (int fight = 0; fight < 2; ++fight)
    {
        // Without this the first fight's resolution would still be found, and the second fight
        // would be taken as over after one frame.
        Events.clear();
        Adapter.StartCombat(Fixture.Record, Fixture.Constants);
        PlayToTheEnd();
        Adapter.CleanupCombat();
    }
    auto reference = PlainLoop(Fixture.Record, Fixture.Constants, 25).Logs;
    // A copy is needed because a vector must not be given its own range to insert. Both fights are
    // played from seed 25, so the second logs the same lines again.
    const auto second = reference;
    reference.insert(reference.end(), second.begin(), second.end());
    ASSERT_GT(reference.size(), CombatAdapter::kKeptLogLines) << "the fights must log more than is kept";
    // The newest kept lines, oldest first, which is also the order in which the adapter's log is
    // read.
    const std::vector<std::string> last(reference.end() - CombatAdapter::kKeptLogLines, reference.end());
    EXPECT_EQ(std::vector<std::string>(Adapter.Logs().begin(), Adapter.Logs().end()), last);
}

// One ring scenario: lines go in by Added order, and Kept lists what remains, oldest first. A
// capacity of 0 is allowed and keeps nothing.
struct KeptLinesCase
{
    const char* Name;
    std::size_t Capacity;
    std::vector<std::string> Added;
    std::vector<std::string> Kept;
};

class KeptLogLinesRing : public ::testing::TestWithParam<KeptLinesCase>
{
};

// Each slot takes lines longer and shorter than the one it held before, and the ring reads oldest first whatever
// its oldest slot; lines added after a Clear start a ring of their own.
TEST_P(KeptLogLinesRing, KeepsTheLastLinesByteForByte)
{
    const KeptLinesCase& c = GetParam();
    KeptLogLines lines(c.Capacity);
    // Fills a slot with long text before the clear, so any leftover characters would show up in
    // the shorter lines that follow.
    lines.Add("before the clear, longer than any line of the cases");
    lines.Clear();
    EXPECT_TRUE(lines.empty());
    for (const std::string& line : c.Added)
        lines.Add(line);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.Kept);
    // Fatal on a mismatch, because front and back are read next and need a line to exist.
    ASSERT_EQ(lines.size(), c.Kept.size());
    if (!c.Kept.empty())
    {
        EXPECT_EQ(lines.front(), c.Kept.front());
        EXPECT_EQ(lines.back(), c.Kept.back());
    }
}

// A line appended to the string NextLine hands out is kept as Add keeps it, and the string handed out is the newest
// line while the caller writes it.
TEST_P(KeptLogLinesRing, KeepsTheLinesWrittenInPlaceAsItKeepsTheLinesAdded)
{
    const KeptLinesCase& c = GetParam();
    KeptLogLines lines(c.Capacity);
    lines.NextLine().append("before the clear, longer than any line of the cases");
    lines.Clear();
    for (const std::string& line : c.Added)
    {
        std::string& newest = lines.NextLine();
        // A reused slot must be handed out empty; otherwise the append would extend the line it
        // held before.
        EXPECT_TRUE(newest.empty());
        newest.append(line);
        // With capacity 0 the returned string can still be written to, but it is not a kept line,
        // so back is not asked for.
        if (c.Capacity > 0)
            EXPECT_EQ(lines.back(), line);
    }
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.Kept);
    lines.Add("added after");
    if (c.Capacity > 0)
        EXPECT_EQ(lines.back(), "added after");
    // One more line than the case adds: FewerThanItKeeps gives min(3, 2 + 1) = 3, and
    // KeepingNothing gives min(0, 3) = 0.
    EXPECT_EQ(lines.size(), std::min(c.Capacity, c.Added.size() + 1));
}

// Long enough that common string implementations store it on the heap, unlike the short lines that
// share its slots.
const std::string kLong(100, 'x');

// In EmptyLinesAndWrapping, capacity 3 takes five lines: the fourth replaces "one" and the fifth
// replaces the first empty line, leaving "three", "", "five". Names become part of the test names,
// so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Lines, KeptLogLinesRing,
    ::testing::Values(KeptLinesCase{"FewerThanItKeeps", 3, {"a", "bb"}, {"a", "bb"}},
                      KeptLinesCase{"ShorterAfterLonger", 2, {kLong, "m", "s", "t"}, {"s", "t"}},
                      KeptLinesCase{"LongerAfterShorter", 2, {"a", "b", kLong, kLong + "y"}, {kLong, kLong + "y"}},
                      KeptLinesCase{
                          "EmptyLinesAndWrapping", 3, {"one", "", "three", "", "five"}, {"three", "", "five"}},
                      KeptLinesCase{"AroundTheRingTwice", 2, {"1", "22", "333", "4", "55555", "6"}, {"55555", "6"}},
                      KeptLinesCase{"KeepingNothing", 0, {"a", "b"}, {}}),
    [](const ::testing::TestParamInfo<KeptLinesCase>& info) { return std::string(info.param.Name); });

TEST_F(CombatAdapterTest, ShutdownReturnsEverythingToItsFirstValues)
{
    // Brings the adapter into a state where everything is set: an event out, more queued, an
    // interruption and log lines. The assertions confirm it, so the checks after the shutdown mean
    // something.
    Hold = [](std::size_t n)
    {
        return n == 2;
    };
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    Frame();
    Ruvadi::Core::StaticCh<State::Rules::EvtOnInterruptionBegin>::Send({CombatTrigger()});
    ASSERT_TRUE(Adapter.IsEventProcessing());
    ASSERT_FALSE(Adapter.Logs().empty());

    // The pump has to be out of the loop after this call and one frame, before Shutdown itself
    // runs.
    Adapter.BeforeShutdown();
    Frame();
    EXPECT_EQ(Loop.Count(), 0u);
    EXPECT_EQ(Adapter.Shutdown(0.0f), Ruvadi::Core::RepeatCall::Done);

    EXPECT_FALSE(Adapter.IsCombatStarted());
    EXPECT_FALSE(Adapter.IsEventProcessing());
    EXPECT_TRUE(Adapter.IsEventQueueEmpty());
    EXPECT_FALSE(Adapter.IsInterrupted());
    EXPECT_TRUE(Adapter.Logs().empty());
    EXPECT_EQ(Adapter.ActiveCombat(), Gmt::CombatCoreDataProto());
    // The channel outlives the adapter's run, so a message sent now would set the flag again if
    // the adapter were still subscribed.
    Ruvadi::Core::StaticCh<State::Rules::EvtOnInterruptionBegin>::Send({CombatTrigger()});
    EXPECT_FALSE(Adapter.IsInterrupted()) << "no subscription outlives the shutdown";
}

// The switches reach the simulation in a development build only; this program is built as the library is.
TEST_F(CombatAdapterTest, TheDeveloperSwitchesReachTheSimulationOnlyInADevelopmentBuild)
{
    EXPECT_EQ(CombatAdapter::DebugSwitchesForwarded(), RUVADI_DEVELOPMENT_BUILD != 0);
    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    ASSERT_NE(Adapter.CurrentSession(), nullptr);
    // Refers into the current session, so it is valid only while this fight lasts; no case below
    // starts or cleans up a fight.
    const auto& runner = Adapter.CurrentSession()->Runner();
    // Pairs a switch on the adapter with the runner flag it should reach, so each flag is read
    // from the simulation and not from the adapter.
    struct Case
    {
        const char* Name;
        std::function<void(bool)> Toggle;
        std::function<bool()> Flag;
    };
    const std::vector<Case> cases = {
        {"no damage", [this](bool on) { Adapter.ToggleNoDamageMode(on); },
         [&]
         {
             return runner.IsDamageDisabled;
         }},
        {"one-shot kill", [this](bool on) { Adapter.TogglePlayerOneShotKill(on); },
         [&]
         {
             return runner.OneShotKillForPlayer;
         }},
        {"player no damage", [this](bool on) { Adapter.TogglePlayerNoDamage(on); },
         [&]
         {
             return runner.PlayerNoDamage;
         }},
        {"always block", [this](bool on) { Adapter.ToggleAlwaysBlock(on); },
         [&]
         {
             return runner.AlwaysBlock;
         }},
        {"always dodge", [this](bool on) { Adapter.ToggleAlwaysDodge(on); },
         [&]
         {
             return runner.AlwaysDodge;
         }},
        {"full meter", [this](bool on) { Adapter.ToggleMaxEnergyMode(on); },
         [&]
         {
             return runner.IsAbilityMeterAlwaysFull;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The flag must start off, or the check after switching on could pass without the switch
        // having done anything.
        ASSERT_FALSE(c.Flag());
        c.Toggle(true);
        EXPECT_EQ(c.Flag(), CombatAdapter::DebugSwitchesForwarded());
        // Off is expected in both builds: either the switch was forwarded or the flag was not set
        // in the first place.
        c.Toggle(false);
        EXPECT_FALSE(c.Flag());
    }
}

// The player's vault as the adapter asks it: owned records by consume tag, nothing else.
class TaggedVault final : public State::IVaultManager
{
public:
    using Items = std::vector<Protos::Inventory::PlayerVaultItem>;
    Items InCombat;
    // Mutable because the vault's queries are const, yet the test needs to see which tags were
    // asked for and how often.
    mutable std::vector<Protos::Gmt::ConsumableEffectTag> Asked;

    [[nodiscard]] Items GetAllConsumablesWithTag(Protos::Gmt::ConsumableEffectTag tag) const override
    {
        Asked.push_back(tag);
        return tag == Protos::Gmt::ConsumableEffectTag::CONSUMABLE_IN_COMBAT ? InCombat : Items();
    }
    [[nodiscard]] Items GetAllInVaultType(std::string_view) const override { return {}; }
    [[nodiscard]] Items GetAllOfVaultItemClass(std::string_view) const override { return {}; }
    [[nodiscard]] Items GetAllConsumables() const override { return {}; }
    [[nodiscard]] Items GetAllConsumablesWithEffectType(EffectKind, bool) const override { return {}; }
    [[nodiscard]] Items GetAllItemsOfType(ItemKind, bool) const override { return {}; }
    [[nodiscard]] int GetVaultTypeQuantity(std::string_view) const override { return 0; }
    [[nodiscard]] int GetSoftCapacityOfVaultType(std::string_view) const override { return -1; }
    [[nodiscard]] int GetHardCapacityOfVaultType(std::string_view) const override { return -1; }
    [[nodiscard]] int GetNextVaultExpansionAmount(std::string_view) const override { return 0; }
    [[nodiscard]] std::optional<Protos::Gmt::CostItem> GetNextVaultExpansionCost(std::string_view,
                                                                                 bool& exists) const override
    {
        exists = false;
        return std::nullopt;
    }
    [[nodiscard]] const Protos::Gmt::VaultCapIncreaseProto* GetNextVaultExpansionProto(std::string_view) const override
    {
        return nullptr;
    }
    [[nodiscard]] bool CanPlayerAffordCost(const Protos::Gmt::CostBoxProto*) const override { return false; }
    [[nodiscard]] bool CanAfford(const Protos::Gmt::CostItem*) const override { return false; }
    [[nodiscard]] int GetRequiredItemAmountInCostBox(const Protos::Gmt::CostBoxProto*, std::string_view) const override
    {
        return 0;
    }
};

TEST_F(CombatAdapterTest, TheFightStartsWithThePlayersInCombatConsumables)
{
    TaggedVault vault;
    Protos::Inventory::PlayerVaultItem medkits;
    medkits.RefViId = "Medkit";
    medkits.Quantity = 2;
    Protos::Inventory::PlayerVaultItem unknown; // no template: left out
    unknown.RefViId = "Gone";
    unknown.Quantity = 1;
    // One item with a template and one without, to separate what is owned from what the fight can
    // use.
    vault.InCombat = {medkits, unknown};
    auto templates = std::make_shared<State::GmtManager>(std::string());
    // The vault record says "Medkit" and the template "VI_Medkit"; the test expects the adapter to
    // bring the two together.
    Protos::Gmt::RuvadiGMTProto medkit;
    medkit.TemplateId = "VI_Medkit";
    medkit.MutableVaultItem();
    templates->SetTemplates({medkit});
    // Both swaps must be in place before StartCombat, which is when the vault is asked, and they
    // last until the end of the test.
    auto vaultSwap = Ruvadi::Core::Singleton<State::IVaultManager>::Temp(vault);
    auto templatesSwap = Ruvadi::Core::Singleton<State::IGmtManager>::Temp(templates);

    Adapter.StartCombat(Fixture.Record, Fixture.Constants);
    ASSERT_NE(Adapter.CurrentSession(), nullptr);
    EXPECT_EQ(vault.Asked,
              std::vector<Protos::Gmt::ConsumableEffectTag>{Protos::Gmt::ConsumableEffectTag::CONSUMABLE_IN_COMBAT});
    const auto& owned = Adapter.CurrentSession()->PlayerOwnedConsumables();
    // Quantity 2 becomes two separate instances. The item without a template adds none, otherwise
    // there would be three.
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0]->ToString(), "Medkit");
}

TEST(CombatAdapterSystemTest, RegistersItselfWithoutDependenciesAndIsInstalledUnderItsInterface)
{
    Ruvadi::Core::Testing::RecordingSystems systems;
    auto swap = Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Temp(systems);
    // Empties the slot for the test, so the adapter found afterwards can only be the one Create
    // installed.
    auto installed = Ruvadi::Core::Singleton<ICombatAdapter>::Temp(std::shared_ptr<ICombatAdapter>());
    CombatAdapter::Create();
    auto* adapter = dynamic_cast<CombatAdapter*>(Ruvadi::Core::Singleton<ICombatAdapter>::Get());
    ASSERT_NE(adapter, nullptr);
    // Fatal if missing, because the lookup on the next step would throw for an absent name.
    ASSERT_EQ(systems.Systems.count("combat_adapter"), 1u);
    EXPECT_EQ(systems.Systems.at("combat_adapter"), adapter);
    EXPECT_EQ(systems.Dependencies.count("combat_adapter"), 0u);
    EXPECT_TRUE(adapter->IsEventQueueEmpty());
    EXPECT_FALSE(adapter->IsCombatStarted());
}

// A system manager whose busy answer the test sets by hand; the rest does nothing, apart from
// holding on to the systems it is given.
class BusySystems final : public Ruvadi::Core::ISystemManager
{
public:
    bool Busy = true;
    void Register(std::string_view, Ruvadi::Core::ISystem&) override {}
    void AddDependency(Ruvadi::Core::ISystem&, std::string_view) override {}
    void Keep(std::shared_ptr<Ruvadi::Core::ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<Ruvadi::Core::ISystem>> Kept; // the systems no slot holds, kept as the real one does
    [[nodiscard]] bool IsBusy() const override { return Busy; }
    [[nodiscard]] bool IsStopping() const override { return false; }
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    [[nodiscard]] std::vector<Ruvadi::Core::SystemStatusInfo> AllSystemStatusesInfo() const override { return {}; }
    [[nodiscard]] std::vector<std::string> DependenciesOf(std::string_view) const override { return {}; }
    void Dispose() override {}
};

TEST(CombatBootHelperTest, WaitsFrameByFrameUntilTheSystemsAreNoLongerBusy)
{
    BusySystems systems;
    auto swap = Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Temp(systems);
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    // The clock moves before the tick, so the runtime sees a thirtieth of a second pass on each
    // frame.
    const auto frame = [&]
    {
        clock->Advance(1.0 / 30);
        runtime.Tick();
    };
    auto& helper = runtime.CreateObject("boot helper").AddComponent<CombatBootHelper>();
    // More than one frame is run while busy, to show that the wait repeats and does not simply end
    // after the first look.
    frame();
    frame();
    EXPECT_FALSE(helper.IsReady());
    EXPECT_EQ(helper.RunningCount(), 1u);
    systems.Busy = false;
    // A single frame after the systems settle is enough: the helper becomes ready and its running
    // count drops to 0.
    frame();
    EXPECT_TRUE(helper.IsReady());
    EXPECT_EQ(helper.RunningCount(), 0u);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
