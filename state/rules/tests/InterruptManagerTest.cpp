/*
 * Drives InterruptManager with fake interruptions and checks the exact sequence of what it does.
 * Each JournalInterruption writes its start and disposal to a journal, and the fixture's channel
 * subscriptions write the begin and resolved events to the same one, so a single list shows how
 * calls and events interleave. A test queues interruptions, starts a run with
 * ProcessTriggerInterruptions, and then calls Complete by hand to let the run advance. The last
 * suite is separate and checks the text that TriggerLabel gives for each type of trigger.
 */
#include "state/rules/InterruptManager.h"

#include "core/ChList.h"
#include "core/StaticCh.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::State::Rules
{
namespace
{

using Proto = Protos::Common::TriggerProto;
using Names = std::vector<std::string>;

// What an interruption does when started.
enum class OnStart
{
    Play,     // runs until Complete()
    Complete, // reports its end from inside the start
    Throw,    // fails to start
};

// Holds the journal by reference, so the journal must outlive the interruption and any manager
// that may still dispose it.
class JournalInterruption final : public IInterruption
{
public:
    JournalInterruption(Names& journal, std::string id, int priority, OnStart onStart = OnStart::Play)
        : m_journal(journal), m_id(std::move(id)), m_priority(priority), m_onStart(onStart)
    {
    }
    std::string Id() const override { return m_id; }
    int Priority() const override { return m_priority; }
    void StartInterruption() override
    {
        // Written before completing or throwing, so an attempted start shows in the journal even
        // when it fails, and comes ahead of any disposal it causes.
        m_journal.push_back("start " + m_id);
        if (m_onStart == OnStart::Complete)
            Complete();
        if (m_onStart == OnStart::Throw)
            throw std::runtime_error("cannot play " + m_id);
    }
    CompleteToken AddOnInterruptionComplete(InterruptionComplete handler) override
    {
        return m_complete.Add(std::move(handler));
    }
    void RemoveOnInterruptionComplete(CompleteToken token) override { m_complete.Remove(token); }
    void Dispose() override { m_journal.push_back("dispose " + m_id); }

    // Raises the event each time it is called and keeps no finished state. Whether a late or
    // repeated end has an effect depends on the manager having removed its handler, which
    // Subscribers makes visible.
    void Complete() const { m_complete.Raise(); }
    [[nodiscard]] std::size_t Subscribers() const { return m_complete.Count(); }

private:
    Names& m_journal;
    std::string m_id;
    int m_priority;
    OnStart m_onStart;
    InterruptionCompleteEvent m_complete;
};

Proto WaveBegin(int wave)
{
    Proto trigger;
    trigger.MutableCombatTrigger().MutableOnWaveBegin().WaveNumberToCompare = wave;
    return trigger;
}

class InterruptManagerTest : public testing::Test
{
protected:
    InterruptManagerTest()
    {
        // The channels are static and shared by all tests in the process. Clearing them first
        // keeps handlers left by earlier tests from being called during this one.
        Core::StaticCh<EvtOnInterruptionBegin>::Clear();
        Core::StaticCh<EvtOnAllInterruptionsResolved>::Clear();
        // The handlers capture this and write to Journal, so they must not stay subscribed after
        // the fixture is gone. An event without a trigger is written as "none".
        m_subscriptions.Move(Core::StaticCh<EvtOnInterruptionBegin>::Subscribe(
            [this](const EvtOnInterruptionBegin& e)
            { Journal.push_back("begin " + (e.Trigger ? e.Trigger->ToString() : std::string("none"))); }));
        m_subscriptions.Move(Core::StaticCh<EvtOnAllInterruptionsResolved>::Subscribe(
            [this](const EvtOnAllInterruptionsResolved& e)
            { Journal.push_back("resolved " + (e.Trigger ? e.Trigger->ToString() : std::string("none"))); }));
    }
    // Unsubscribes before any member is destroyed, so an event raised during teardown cannot reach
    // a half-destroyed fixture.
    ~InterruptManagerTest() override { m_subscriptions.Dispose(); }

    std::shared_ptr<JournalInterruption> Add(std::string id, int priority, OnStart onStart = OnStart::Play)
    {
        auto interruption = std::make_shared<JournalInterruption>(Journal, std::move(id), priority, onStart);
        m_manager.AddInterruption(interruption);
        return interruption;
    }

    // Declared before the manager and so destroyed after it: the manager disposes what is still
    // queued when it goes, and each disposal writes here.
    Names Journal;
    InterruptManager m_manager;
    Core::ChList m_subscriptions;
};

// With priorities A 1, B 5, C 5 the run order is B, C, A: the tie between B and C falls to the one
// added first.
TEST_F(InterruptManagerTest, ARunPlaysHighestPriorityFirstAndEqualOnesInQueueOrder)
{
    const auto a = Add("A", 1);
    const auto b = Add("B", 5);
    const auto c = Add("C", 5);
    const Proto trigger = WaveBegin(2);
    const std::string t = trigger.ToString();

    m_manager.ProcessTriggerInterruptions(&trigger);
    // Only the first one has started; the others wait until the running one reports its end.
    EXPECT_EQ(Journal, (Names{"begin " + t, "start B"}));
    b->Complete();
    c->Complete();
    // B and C are gone and A is running, so the count of 1 is the running interruption itself.
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 1);
    a->Complete();

    EXPECT_EQ(Journal, (Names{"begin " + t, "start B", "dispose B", "start C", "dispose C", "start A", "dispose A",
                              "resolved " + t}));
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 0);
}

// The order is settled when the run begins. D has the highest priority, 9, but still plays after A
// with priority 1, and the resolved event waits for it.
TEST_F(InterruptManagerTest, OneAddedDuringARunRunsLastWhateverItsPriority)
{
    const auto a = Add("A", 1);
    const auto b = Add("B", 5);
    const auto c = Add("C", 5);
    const Proto trigger = WaveBegin(1);
    m_manager.ProcessTriggerInterruptions(&trigger);
    const auto d = Add("D", 9);
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 4); // the running one included

    for (const auto& next : {b, c, a, d})
        next->Complete();

    EXPECT_EQ(Journal, (Names{"begin " + trigger.ToString(), "start B", "dispose B", "start C", "dispose C", "start A",
                              "dispose A", "start D", "dispose D", "resolved " + trigger.ToString()}));
}

// Sorting by priority belongs to runs with a trigger. With a null trigger A goes first despite its
// priority of 1 against 5.
TEST_F(InterruptManagerTest, ARunWithoutTriggerKeepsInsertionOrder)
{
    const auto a = Add("A", 1);
    const auto b = Add("B", 5);
    m_manager.ProcessTriggerInterruptions(nullptr);
    a->Complete();
    b->Complete();
    EXPECT_EQ(Journal, (Names{"begin none", "start A", "dispose A", "start B", "dispose B", "resolved none"}));
}

// With nothing queued there is neither a begin nor a resolved event, so listeners cannot count on
// one pair for each call.
TEST_F(InterruptManagerTest, AnEmptyQueueSendsNothing)
{
    const Proto trigger = WaveBegin(1);
    m_manager.ProcessTriggerInterruptions(&trigger);
    m_manager.ProcessTriggerInterruptions(nullptr);
    EXPECT_TRUE(Journal.empty());
}

// The first one added wins, even when the duplicate has a higher priority. The running
// interruption still holds its id, so adding "A" during its run is refused as well.
TEST_F(InterruptManagerTest, DuplicateIdsAreDisposedAndNotQueued)
{
    const auto a = Add("A", 1);
    const auto again = Add("A", 9);
    EXPECT_EQ(Journal, (Names{"dispose A"}));
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 1);

    m_manager.ProcessTriggerInterruptions(nullptr);
    const auto whileRunning = Add("A", 3);
    // The last "dispose A" belongs to the refused duplicate; the running A has not ended, which
    // the count below confirms.
    EXPECT_EQ(Journal, (Names{"dispose A", "begin none", "start A", "dispose A"}));
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 1);
    EXPECT_EQ(again->Subscribers() + whileRunning->Subscribers(), 0u);
}

// The second request leaves no begin event and does not replace the trigger. B, added meanwhile,
// plays as part of the first run, whose trigger is the one reported as resolved.
TEST_F(InterruptManagerTest, ASecondRunRequestWhileOneRunsIsRefusedAndTheQueueWaits)
{
    const auto a = Add("A", 1);
    const Proto first = WaveBegin(1);
    const Proto second = WaveBegin(2);
    m_manager.ProcessTriggerInterruptions(&first);
    const auto b = Add("B", 1);
    m_manager.ProcessTriggerInterruptions(&second);
    a->Complete();
    b->Complete();
    EXPECT_EQ(Journal, (Names{"begin " + first.ToString(), "start A", "dispose A", "start B", "dispose B",
                              "resolved " + first.ToString()}));
}

TEST_F(InterruptManagerTest, ForceEndingTakesOnlyTheRunningId)
{
    const auto a = Add("A", 5);
    const auto b = Add("B", 1);
    m_manager.ProcessTriggerInterruptions(nullptr);

    // B is queued but not running, so naming it neither ends A nor removes B from the queue.
    m_manager.ForceEndCurrentInterruption("B");
    EXPECT_EQ(Journal, (Names{"begin none", "start A"}));
    m_manager.ForceEndCurrentInterruption("A");
    EXPECT_EQ(Journal, (Names{"begin none", "start A", "dispose A", "start B"}));

    // The forced one is no longer heard: its late end changes nothing.
    EXPECT_EQ(a->Subscribers(), 0u);
    a->Complete();
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 1);
    b->Complete();
    EXPECT_EQ(Journal.back(), "resolved none");
}

// A queued interruption is not a running one: before a run begins, naming its id leaves it queued
// and undisposed.
TEST_F(InterruptManagerTest, ForceEndingWithNothingRunningDoesNothing)
{
    const auto a = Add("A", 1);
    m_manager.ForceEndCurrentInterruption("A");
    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 1);
}

// The manager must have its handler attached before it calls the start, or this end would be
// missed and the run would hang on A. B starts only after A has been disposed.
TEST_F(InterruptManagerTest, AnEndReportedInsideTheStartEndsTheInterruption)
{
    const auto a = Add("A", 5, OnStart::Complete);
    const auto b = Add("B", 1);
    const Proto trigger = WaveBegin(3);
    m_manager.ProcessTriggerInterruptions(&trigger);
    EXPECT_EQ(Journal, (Names{"begin " + trigger.ToString(), "start A", "dispose A", "start B"}));
    b->Complete();
    EXPECT_EQ(Journal.back(), "resolved " + trigger.ToString());
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 0);
}

// The error reaches the caller only after the manager has disposed the broken interruption and
// started the next. A caller that catches it therefore finds the run still going, with B as the
// one pending.
TEST_F(InterruptManagerTest, AStartThatThrowsEndsThatInterruptionThenLetsTheErrorThrough)
{
    const auto broken = Add("Broken", 5, OnStart::Throw);
    const auto b = Add("B", 1);
    const Proto trigger = WaveBegin(1);

    EXPECT_THROW(m_manager.ProcessTriggerInterruptions(&trigger), std::runtime_error);
    EXPECT_EQ(Journal, (Names{"begin " + trigger.ToString(), "start Broken", "dispose Broken", "start B"}));
    EXPECT_EQ(broken->Subscribers(), 0u);
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 1);

    b->Complete();
    EXPECT_EQ(Journal.back(), "resolved " + trigger.ToString());
}

// With nothing left to start, the resolved event is sent before the error leaves the call, and the
// manager is no longer marked as running. Otherwise the second run below would be refused.
TEST_F(InterruptManagerTest, AfterALoneThrowingStartTheNextRunIsNotRefused)
{
    const auto broken = Add("Broken", 1, OnStart::Throw);
    EXPECT_THROW(m_manager.ProcessTriggerInterruptions(nullptr), std::runtime_error);
    EXPECT_EQ(Journal, (Names{"begin none", "start Broken", "dispose Broken", "resolved none"}));
    EXPECT_EQ(m_manager.GetPendingInterruptionCount(), 0);

    Journal.clear();
    const auto next = Add("Next", 1);
    m_manager.ProcessTriggerInterruptions(nullptr);
    next->Complete();
    EXPECT_EQ(Journal, (Names{"begin none", "start Next", "dispose Next", "resolved none"}));
}

// Uses a journal of its own, so the begin event, which goes to the fixture's Journal, does not
// appear in the expected list. The shared pointer keeps A alive past the manager, and its empty
// subscriber list shows that a later Complete cannot call into the destroyed manager.
TEST_F(InterruptManagerTest, TheManagerDisposesWhatIsStillQueuedWhenItGoes)
{
    Names journal;
    auto running = std::make_shared<JournalInterruption>(journal, "A", 1);
    {
        InterruptManager manager;
        manager.AddInterruption(running);
        manager.AddInterruption(std::make_shared<JournalInterruption>(journal, "B", 1));
        manager.ProcessTriggerInterruptions(nullptr);
    }
    EXPECT_EQ(journal, (Names{"start A", "dispose A", "dispose B"}));
    EXPECT_EQ(running->Subscribers(), 0u);
    running->Complete(); // heard by nobody
}

// Set fills an empty trigger with one type, or leaves it alone for the "None" case.
struct LabelCase
{
    const char* Name;
    std::function<void(Proto&)> Set;
    const char* Label;
};

class InterruptionTriggerLabel : public testing::TestWithParam<LabelCase>
{
};

TEST_P(InterruptionTriggerLabel, NamesTheEventOfTheTrigger)
{
    Proto trigger;
    GetParam().Set(trigger);
    EXPECT_EQ(InterruptManager::TriggerLabel(trigger), GetParam().Label);
}

// The label's origin depends on the type: screen triggers add the screen id to a fixed text, rift
// rescue and faction base give the name of the enum value that was set, and combat gives the name
// of its kind. The task and quest giver cases set no field, so their labels come from a trigger
// left at its defaults.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InterruptionTriggerLabel,
    testing::Values(
        LabelCase{"Combat", [](Proto& t) { t.MutableCombatTrigger().MutableOnWaveBegin(); }, "OnWaveBegin"},
        LabelCase{"ScreenOpen", [](Proto& t) { t.MutableScreenOpenTrigger().RefSciScreenInfoId = "store"; },
                  "Screen open: store"},
        LabelCase{"ScreenClose", [](Proto& t) { t.MutableScreenCloseTrigger().RefSciScreenInfoId = "vault"; },
                  "Screen close: vault"},
        LabelCase{"RiftRescue",
                  [](Proto& t)
                  {
                      t.MutableRiftRescueTrigger().RrTriggerType =
                          Protos::Common::RiftRescueTrigger_RiftRescueTriggerType::TRIGGER_RIFT_RESCUE_FAILURE;
                  },
                  "TRIGGER_RIFT_RESCUE_FAILURE"},
        LabelCase{"Task", [](Proto& t) { t.MutableTaskTrigger(); }, "TRIGGER_TASK_PROGRESS"},
        LabelCase{"QuestGiver", [](Proto& t) { t.MutableQuestGiverTrigger(); }, "TRIGGER_QUEST_GIVER_ENTER"},
        LabelCase{"FactionBase",
                  [](Proto& t) {
                      t.MutableFactionBaseTrigger().ActivityType =
                          Protos::Common::FactionBaseTrigger_ActivityType::TRIGGER_POI_EXIT;
                  },
                  "TRIGGER_POI_EXIT"},
        LabelCase{"Vfx", [](Proto& t) { t.MutableVfxTrigger(); }, "VfxTrigger"},
        LabelCase{"None", [](Proto&) {}, "None"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::State::Rules
