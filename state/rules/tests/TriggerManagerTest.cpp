/*
 * Checks in what order and to whom TriggerManager delivers a trigger, including when listeners
 * throw, activate further triggers or change the registrations during a delivery. Listeners and a
 * recording interruption manager append lines to one shared journal, so a single comparison of the
 * journal covers who was called, how often and in which order. Each test registers its listeners,
 * activates a trigger and compares the journal with the expected lines. Listeners are told apart
 * by name and triggers by their text form.
 */
#include "state/rules/TriggerManager.h"

#include "core/Singleton.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/ITriggerListener.h"

#include <gtest/gtest.h>

#include <array>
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
using Kind = Proto::TriggerTypeOneofCase;
using Names = std::vector<std::string>;

// The element id shows up in the text form, which lets a journal line tell an inner trigger from
// an outer one of the same kind.
Proto Vfx(std::string element)
{
    Proto trigger;
    trigger.MutableVfxTrigger().ElementId = std::move(element);
    return trigger;
}

// The fields keep their defaults; the tests need only the kind.
Proto Poi()
{
    Proto trigger;
    trigger.MutablePoiTrigger().MutableBasicPoiTrigger();
    return trigger;
}

Proto CombatBegin()
{
    Proto trigger;
    trigger.MutableCombatTrigger().SetBasicTrigger(Protos::Common::BasicCombatTrigger::TRIGGER_ON_COMBAT_BEGIN);
    return trigger;
}

// Records every run request into the shared journal.
class JournalInterruptions final : public IInterruptManager
{
public:
    // Keeps a reference, so the journal has to outlive this object.
    explicit JournalInterruptions(Names& journal) : m_journal(journal) {}
    void AddInterruption(std::shared_ptr<IInterruption>) override {}
    void ProcessTriggerInterruptions(const Proto* triggerProto) override
    {
        // The pointer may be null by its type, and that is written as "none" instead of being
        // dereferenced.
        m_journal.push_back("interruptions " + (triggerProto != nullptr ? triggerProto->ToString() : "none"));
    }
    // A fixed answer to complete the interface; no test here depends on it.
    int GetPendingInterruptionCount() const override { return 0; }
    void ForceEndCurrentInterruption(std::string_view) override {}

private:
    Names& m_journal;
};

// Writes its line first and runs the optional action afterwards. Whatever the action sets off is
// therefore journalled after the listener's own line, and a listener that throws has still left
// its mark.
class JournalListener final : public ITriggerListener
{
public:
    JournalListener(Names& journal, std::string name, std::function<void(const Proto&)> action = nullptr)
        : m_journal(journal), m_name(std::move(name)), m_action(std::move(action))
    {
    }
    void TriggerAction(const Proto& triggerProto) override
    {
        m_journal.push_back(m_name + " " + triggerProto.ToString());
        // Without an action the function is empty, and calling an empty std::function throws.
        if (m_action)
            m_action(triggerProto);
    }

private:
    Names& m_journal;
    std::string m_name;
    std::function<void(const Proto&)> m_action;
};

// The order of the members matters: the journal is built first because the recorder refers to it,
// and the recorder is in the locator before the trigger manager is created. Destruction runs the
// other way round.
class TriggerManagerTest : public testing::Test
{
protected:
    // Starts from an empty journal and returns a copy, so each result covers one activation.
    // Actions call ActivateTrigger directly, since going through here would wipe the lines of the
    // delivery in progress.
    [[nodiscard]] Names Heard(const Proto& trigger)
    {
        Journal.clear();
        m_triggers.ActivateTrigger(trigger);
        return Journal;
    }
    // Must build the same text as the recorders do, name, space, trigger, or no comparison could
    // succeed.
    [[nodiscard]] std::string Line(const std::string& who, const Proto& trigger) const
    {
        return who + " " + trigger.ToString();
    }

    Names Journal;
    JournalInterruptions m_interruptions{Journal};
    Core::Singleton<IInterruptManager>::Restore m_interruptionsSwap =
        Core::Singleton<IInterruptManager>::Temp(m_interruptions);
    TriggerManager m_triggers;
};

TEST_F(TriggerManagerTest, ListenersHearTheirKindInRegistrationOrderThenTheInterruptionsRun)
{
    JournalListener a(Journal, "a");
    JournalListener b(Journal, "b");
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, a);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, b);
    // A registration for another kind; if kinds were mixed up, b would appear twice below.
    m_triggers.RegisterTriggerAction(Kind::CombatTrigger, b);

    const Proto trigger = Vfx("burst");
    EXPECT_EQ(Heard(trigger), (Names{Line("a", trigger), Line("b", trigger), Line("interruptions", trigger)}));
}

// Follows the counts. Combat starts with two registrations and VFX with one; the first unregister
// leaves one and none, the second leaves none and none.
TEST_F(TriggerManagerTest, RegisteringTwiceRunsTwiceAndOneUnregisterRemovesOneFromEachKind)
{
    JournalListener a(Journal, "a");
    m_triggers.RegisterTriggerAction(Kind::CombatTrigger, a);
    m_triggers.RegisterActionForAllTriggers(a);
    const Proto combat = CombatBegin();
    const Proto vfx = Vfx("x");
    EXPECT_EQ(Heard(combat), (Names{Line("a", combat), Line("a", combat), Line("interruptions", combat)}));

    m_triggers.UnregisterTriggerAction(a);
    EXPECT_EQ(Heard(combat), (Names{Line("a", combat), Line("interruptions", combat)}));
    EXPECT_EQ(Heard(vfx), (Names{Line("interruptions", vfx)}));

    m_triggers.UnregisterTriggerAction(a);
    // The combat list is empty now but still exists, so the interruptions run even with no
    // listener left.
    EXPECT_EQ(Heard(combat), (Names{Line("interruptions", combat)}));
}

TEST_F(TriggerManagerTest, RegisteringForAllKindsSkipsTheExcludedOnes)
{
    JournalListener a(Journal, "a");
    const std::array excluded{Kind::VfxTrigger, Kind::PoiTrigger};
    m_triggers.RegisterActionForAllTriggers(a, excluded);

    const Proto vfx = Vfx("x");
    EXPECT_TRUE(Heard(vfx).empty()); // no list for the kind: the interruptions are not told either
    const Proto combat = CombatBegin();
    EXPECT_EQ(Heard(combat), (Names{Line("a", combat), Line("interruptions", combat)}));
    // A kind that is neither excluded nor named anywhere else, to show that registering for all
    // really reaches the others.
    Proto task;
    task.MutableTaskTrigger().RefTaTaskId = "t";
    EXPECT_EQ(Heard(task), (Names{Line("a", task), Line("interruptions", task)}));
}

// A list comes into being with the first registration and stays after the last one is removed. The
// same trigger is thus silent at first and reaches the interruptions at the end, with no listener
// called either time.
TEST_F(TriggerManagerTest, AKindNobodyRegisteredSkipsTheInterruptionsUntilItHasAList)
{
    const Proto poi = Poi();
    EXPECT_TRUE(Heard(poi).empty());

    JournalListener a(Journal, "a");
    m_triggers.RegisterTriggerAction(Kind::PoiTrigger, a);
    m_triggers.UnregisterTriggerAction(a);
    EXPECT_EQ(Heard(poi), (Names{Line("interruptions", poi)}));
}

TEST_F(TriggerManagerTest, AThrowingListenerEndsTheDeliveryAndTheBusStaysUsable)
{
    JournalListener a(Journal, "a");
    JournalListener thrower(Journal, "thrower", [](const Proto&) { throw std::runtime_error("listener broke"); });
    JournalListener c(Journal, "c");
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, a);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, thrower);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, c);
    const Proto trigger = Vfx("x");

    // Activated directly so that the exception reaches the macro. The journal is still empty at
    // this point, as nothing has been delivered yet.
    EXPECT_THROW(m_triggers.ActivateTrigger(trigger), std::runtime_error);
    // Neither c nor the interruptions appear: the exception leaves the delivery at once.
    EXPECT_EQ(Journal, (Names{Line("a", trigger), Line("thrower", trigger)}));

    m_triggers.UnregisterTriggerAction(thrower);
    // The next delivery is complete again, so the interrupted one left no state behind that blocks
    // or skips anyone.
    EXPECT_EQ(Heard(trigger), (Names{Line("a", trigger), Line("c", trigger), Line("interruptions", trigger)}));
}

TEST_F(TriggerManagerTest, ATriggerActivatedByAListenerIsDeliveredWholeBeforeTheOuterWalkGoesOn)
{
    const Proto inner = Vfx("inner");
    JournalListener a(Journal, "a",
                      [&](const Proto& t)
                      {
                          // This listener hears the inner trigger too. Without the check it would
                          // activate it again from within its own delivery, without end.
                          if (t.TriggerTypeCase() == Kind::CombatTrigger)
                              m_triggers.ActivateTrigger(inner);
                      });
    JournalListener b(Journal, "b");
    m_triggers.RegisterTriggerAction(Kind::CombatTrigger, a);
    m_triggers.RegisterTriggerAction(Kind::CombatTrigger, b);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, a);

    const Proto outer = CombatBegin();
    // The inner delivery, with its interruptions, sits between a and b of the outer one.
    EXPECT_EQ(Heard(outer), (Names{Line("a", outer), Line("a", inner), Line("interruptions", inner), Line("b", outer),
                                   Line("interruptions", outer)}));
}

TEST_F(TriggerManagerTest, ADeliverySkipsWhomItsListenersRemoveAndCallsWhomTheyAddOnlyNextTime)
{
    JournalListener b(Journal, "b");
    JournalListener c(Journal, "c");
    bool changed = false;
    JournalListener a(Journal, "a",
                      [&](const Proto&)
                      {
                          // The action also runs in the second delivery, where it would otherwise
                          // register c once more.
                          if (changed)
                              return;
                          changed = true;
                          m_triggers.UnregisterTriggerAction(b);
                          m_triggers.RegisterTriggerAction(Kind::VfxTrigger, c);
                      });
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, a);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, b);
    const Proto trigger = Vfx("x");

    // b is gone before its turn, and c, though added to the same list, is not called yet. The
    // second delivery then has a and c.
    EXPECT_EQ(Heard(trigger), (Names{Line("a", trigger), Line("interruptions", trigger)}));
    EXPECT_EQ(Heard(trigger), (Names{Line("a", trigger), Line("c", trigger), Line("interruptions", trigger)}));
}

// The listener that goes is freed before the walk reaches it; the sanitizer sees any call into it.
TEST_F(TriggerManagerTest, AListenerUnregisteredAndDestroyedByAnotherDuringADeliveryIsNotCalled)
{
    auto doomed = std::make_unique<JournalListener>(Journal, "doomed");
    JournalListener closer(Journal, "closer",
                           [&](const Proto&)
                           {
                               if (!doomed)
                                   return;
                               // Unregistering comes first, as it needs the live object; after the
                               // reset there is nothing to refer to.
                               m_triggers.UnregisterTriggerAction(*doomed);
                               doomed.reset();
                           });
    JournalListener last(Journal, "last");
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, closer);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, *doomed);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, last);
    const Proto trigger = Vfx("x");

    // The listener after the removed one is still reached, so the removal does not shift the walk
    // past it.
    EXPECT_EQ(Heard(trigger), (Names{Line("closer", trigger), Line("last", trigger), Line("interruptions", trigger)}));
}

TEST_F(TriggerManagerTest, OneOfTwoRegistrationsRemovedDuringADeliveryLeavesTheOtherRunning)
{
    bool removed = false;
    JournalListener twice(Journal, "twice");
    JournalListener remover(Journal, "remover",
                            [&](const Proto&)
                            {
                                // Acts once only; a second run would take away the remaining
                                // registration as well.
                                if (removed)
                                    return;
                                removed = true;
                                m_triggers.UnregisterTriggerAction(twice); // the first of its two registrations
                            });
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, twice);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, remover);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, twice);
    const Proto trigger = Vfx("x");

    // The first registration had run already; the second, still held, runs.
    EXPECT_EQ(Heard(trigger), (Names{Line("twice", trigger), Line("remover", trigger), Line("twice", trigger),
                                     Line("interruptions", trigger)}));
    // The list went from twice, remover, twice to remover, twice, so the order shows that the
    // front registration was removed.
    EXPECT_EQ(Heard(trigger),
              (Names{Line("remover", trigger), Line("twice", trigger), Line("interruptions", trigger)}));
}

// The removal happens while the POI list is being walked, but it affects the VFX list of the outer
// delivery, so the outer walk has to notice changes made at a deeper level.
TEST_F(TriggerManagerTest, AListenerRemovedByANestedDeliveryIsSkippedByTheOuterOne)
{
    const Proto inner = Poi();
    JournalListener b(Journal, "b");
    JournalListener remover(Journal, "remover", [&](const Proto&) { m_triggers.UnregisterTriggerAction(b); });
    JournalListener a(Journal, "a",
                      [&](const Proto& t)
                      {
                          if (t.TriggerTypeCase() == Kind::VfxTrigger)
                              m_triggers.ActivateTrigger(inner);
                      });
    m_triggers.RegisterTriggerAction(Kind::PoiTrigger, remover);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, a);
    m_triggers.RegisterTriggerAction(Kind::VfxTrigger, b);
    const Proto outer = Vfx("x");

    // b has no line at all: it was unregistered before the outer walk came back to reach it.
    EXPECT_EQ(Heard(outer), (Names{Line("a", outer), Line("remover", inner), Line("interruptions", inner),
                                   Line("interruptions", outer)}));
}

} // namespace
} // namespace Ruvadi::State::Rules
