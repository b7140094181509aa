// The data element's notifications: deferred requests coalesced into one per update pass, immediate ones at once,
// and what each does to the other, with listeners that re-enter, change the list, fail or lose their receiver.

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "ui/framework/api/ElementCallback.h"
#include "ui/framework/elements/BaseElement.h"
#include "ui/framework/tests/ElementProbe.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::CounterElement;
using Testing::Redraw;

// The tests read two things about an element: its flag (IsDirty) and whether the loop holds a step
// for it. A notification in a pass needs both, and the two can come apart, which is what most of
// the edge cases here turn on.
class ElementNotification : public testing::Test
{
protected:
    // Runs before the members are destroyed, so the registry is emptied while the loop, the
    // runtime and both swaps are still in place.
    void TearDown() override { m_registry->Clear(); }

    // A redraw component on an object of its own; each call records its name and the record it read.
    Redraw& Listener(const std::string& name, const std::shared_ptr<CounterElement>& element)
    {
        // One object per listener lets a test destroy a single listener's control and leave the
        // others alone.
        Engine::GameObject& object = m_runtime.CreateObject(name);
        auto& redraw = object.AddComponent<Redraw>();
        // Held weakly, because the component outlives the test's own pointer: a shared pointer
        // here would keep the element alive after a test resets it.
        std::weak_ptr<CounterElement> watched = element;
        redraw.OnRedraw = [this, name, watched]
        {
            // The value is read when the call arrives, not when the change was requested, so "a3"
            // means listener a ran and found 3 in the record.
            if (auto e = watched.lock())
                m_seen.push_back(name + std::to_string(e->GetData().Value));
        };
        // Registration order is call order, so the order of Listener calls in a test decides the
        // order in m_seen. The returned reference lets a test swap OnRedraw later without
        // registering again.
        element->RegisterCallback(ElementCallback::Of<&Redraw::OnElementUpdated>(redraw));
        return redraw;
    }
    // The listener's first redraw fails, recording nothing; later ones record nothing either.
    static void FailingOnce(Redraw& listener)
    {
        // Replaces the recording function that Listener installed. The flag lives in the lambda,
        // hence mutable, and is cleared before the throw, so the second call returns normally.
        listener.OnRedraw = [fail = true]() mutable
        {
            if (std::exchange(fail, false))
                throw std::runtime_error("redraw broke");
        };
    }
    std::shared_ptr<CounterElement> Element(const std::string& id = "txt_body")
    {
        return MakeElement<CounterElement>(id, "Generic_Player_Message_Controller");
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    std::shared_ptr<Testing::ReadableFrameLoop> m_loop = std::make_shared<Testing::ReadableFrameLoop>();
    // Declared after the loop it installs, so the swap is undone before this fixture lets go of
    // the loop. The registry and its swap below follow the same order.
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    std::shared_ptr<Testing::ListingRegistry> m_registry = std::make_shared<Testing::ListingRegistry>();
    Core::Singleton<IElementRegistry>::Restore m_registrySwap = Core::Singleton<IElementRegistry>::Temp(m_registry);
    std::vector<std::string> m_seen;
};

// A script of steps on one element with one listener "a": d writes the next value and asks for a deferred
// notification, i writes the next value and notifies at once, p runs an update pass, u unregisters the element.
struct ScriptCase
{
    const char* Name;
    // Read one letter at a time; a letter other than d, i or p is taken as u.
    const char* Steps;
    std::vector<std::string> Seen; // the notifications, each with the value its listener read
    // Together with StepPending this names the state: clean is false and false, pending true and
    // true, absorbed false with a step, stale true without one.
    bool Dirty;                    // the flag afterwards
    bool StepPending;              // the step still registered afterwards
};

TEST_F(ElementNotification, FollowsTheNotificationStateTable)
{
    // For example "didp": d writes 1 and leaves the element pending, i writes 2 and notifies (a2)
    // but leaves the step, d writes 3 and sets the flag again, and p runs that step (a3).
    const std::vector<ScriptCase> cases = {
        // clean -> pending -> clean; requests coalesce and the listener reads the last change.
        {"three deferred, one notification", "dddp", {"a3"}, false, false},
        {"pending", "d", {}, true, true},
        {"immediate on a clean element", "i", {"a1"}, false, false},
        // pending -> absorbed -> clean: the immediate notification is the only one.
        {"deferred then immediate: absorbed", "di", {"a2"}, false, true},
        {"deferred then immediate, then the pass", "dip", {"a2"}, false, false},
        {"absorbed then deferred is pending again", "didp", {"a2", "a3"}, false, false},
        {"absorbed then unregistered is clean", "diu", {"a2"}, false, false},
        // immediate then deferred: two notifications.
        {"immediate then deferred", "idp", {"a1", "a2"}, false, false},
        // pending -> stale: the unregistration cancels the notification and the flag stays.
        {"unregister with one pending", "dup", {}, true, false},
        {"stale then immediate is clean", "dui", {"a2"}, false, false},
        {"stale then deferred is pending again", "dudp", {"a2"}, false, false},
    };
    for (const ScriptCase& c : cases)
    {
        m_seen.clear();
        m_registry->RegisterController("Generic_Player_Message_Controller");
        // The cases share one registry, so each element gets an id of its own.
        auto element = Element(std::string("txt_") + c.Name);
        Listener("a", element);
        int value = 0;
        for (const char* step = c.Steps; *step != '\0'; ++step)
        {
            switch (*step)
            {
            case 'd':
                // Incremented before the write, so the number in an expected entry is the position
                // of that write among the d and i steps.
                element->Write(++value);
                element->Deferred();
                break;
            case 'i':
                element->Write(++value);
                element->Immediate();
                break;
            case 'p':
                m_loop->Frame();
                break;
            default:
                element->UnregisterElement();
                break;
            }
        }
        // These three checks come before the extra pass below, which would itself change the
        // state.
        EXPECT_EQ(m_seen, c.Seen) << c.Name;
        EXPECT_EQ(element->IsDirty(), c.Dirty) << c.Name;
        EXPECT_EQ(m_loop->StepPending(element.get()), c.StepPending) << c.Name;
        // The next pass notifies only a pending element: absorbed has a step but nothing to announce, stale has
        // something to announce but no step.
        m_seen.clear();
        m_loop->Frame();
        // "d" ends pending and gives one more notification; "di" ends absorbed and "dup" ends
        // stale, and both give none. The pass also clears a step left by this case before the next
        // one starts.
        EXPECT_EQ(m_seen.size(), c.Dirty && c.StepPending ? 1U : 0U) << c.Name;
    }
}

TEST_F(ElementNotification, WithoutListenersNobodyIsCalledAndTheFlagIsCleared)
{
    auto deferred = Element("txt_deferred");
    deferred->Deferred();
    m_loop->Frame();
    EXPECT_FALSE(deferred->IsDirty());
    EXPECT_FALSE(m_loop->StepPending(deferred.get()));

    auto immediate = Element("txt_immediate");
    // Makes the element pending first, so the immediate notification has a flag to clear even
    // though there is nobody to call.
    immediate->Deferred();
    immediate->Immediate();
    EXPECT_FALSE(immediate->IsDirty());
}

TEST_F(ElementNotification, ACallbackRegisteredTwiceRunsOnceAfterTheOnesRegisteredBetween)
{
    auto element = Element();
    Redraw& a = Listener("a", element);
    Listener("b", element);
    // Registering a again moves it to the end instead of adding a second entry: the list goes from
    // a, b to b, a and the count stays at 2.
    element->RegisterCallback(ElementCallback::Of<&Redraw::OnElementUpdated>(a));
    EXPECT_EQ(element->ListenerCount(), 2U);
    element->Write(1);
    element->Immediate();
    EXPECT_EQ(m_seen, (std::vector<std::string>{"b1", "a1"}));

    // The same receiver and function, once held through a shared pointer, is the same listener.
    element->RegisterCallback(ElementCallback::Of<&Redraw::OnElementUpdated>(a.Owner().GetComponentShared<Redraw>()));
    // Listeners are matched by receiver and function, not by how the receiver is held, so code
    // that registers one way cannot end up listed twice by also using the other.
    EXPECT_EQ(element->ListenerCount(), 2U);
}

TEST_F(ElementNotification, UnregisteringACallbackThatIsNotListedChangesNothing)
{
    auto element = Element();
    Listener("a", element);
    Listener("b", element);
    auto& stranger = m_runtime.CreateObject("stranger").AddComponent<Redraw>();
    // Same function but another receiver: a match on the function alone would take a or b out of
    // the list.
    element->UnRegisterCallback(ElementCallback::Of<&Redraw::OnElementUpdated>(stranger));
    EXPECT_EQ(element->ListenerCount(), 2U);
    element->Immediate();
    // Nothing was written, so both read the starting value 0; a notification does not depend on
    // the record having changed.
    EXPECT_EQ(m_seen, (std::vector<std::string>{"a0", "b0"}));
    EXPECT_EQ(stranger.Calls, 0);
}

// A deferred notification clears the flag before it calls the listeners. A request made from
// inside sets it again, but finds the step still registered; the step then leaves when its run
// ends, so the flag stays set with nothing to act on it.
TEST_F(ElementNotification, ARequestDuringItsOwnDeferredNotificationIsStale)
{
    auto element = Element();
    Redraw& a = Listener("a", element);
    bool reenter = true;
    a.OnRedraw = [&]
    {
        m_seen.push_back("a");
        // Only the first call asks again; a later call just records itself, so the counts below
        // show notifications started by the test.
        if (std::exchange(reenter, false))
            element->Deferred();
    };
    element->Deferred();
    m_loop->Frame();
    EXPECT_EQ(m_seen, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(element->IsDirty()) << "the flag stays set";
    EXPECT_FALSE(m_loop->StepPending(element.get())) << "the running step was still registered, so nothing was added";
    m_loop->Frame();
    EXPECT_EQ(m_seen.size(), 1U) << "no further notification until the next request";
    // The flag is already set at this point, so a request has to register its step whatever the
    // flag says; stopping early on a set flag would leave the element silent.
    element->Deferred();
    m_loop->Frame();
    EXPECT_EQ(m_seen.size(), 2U);
}

// An immediate notification clears the flag after its listeners have run, the reverse of the
// deferred one. The flag set by a request from inside is therefore wiped, while the step that
// request registered remains and finds nothing to announce.
TEST_F(ElementNotification, ARequestDuringAnImmediateNotificationIsAbsorbed)
{
    // Starting clean or pending must end the same: in the first case the listener's request adds
    // the step, in the second it was already there.
    for (const bool pendingBefore : {false, true})
    {
        m_seen.clear();
        auto element = Element(pendingBefore ? "txt_pending" : "txt_clean");
        Redraw& a = Listener("a", element);
        a.OnRedraw = [&]
        {
            m_seen.push_back("a");
            element->Deferred();
        };
        if (pendingBefore)
            element->Deferred();
        element->Immediate();
        EXPECT_FALSE(element->IsDirty()) << pendingBefore;
        EXPECT_TRUE(m_loop->StepPending(element.get())) << pendingBefore;
        m_loop->Frame();
        EXPECT_EQ(m_seen, (std::vector<std::string>{"a"})) << "no further notification; pending " << pendingBefore;
        EXPECT_FALSE(m_loop->StepPending(element.get())) << pendingBefore;
    }
}

// The loop picks up a step that is added while a pass is running, so a change passed from one
// element to another arrives within the same Frame call.
TEST_F(ElementNotification, ARequestFromInsideThePassIsNotifiedLaterInThatPass)
{
    auto first = Element("txt_first");
    auto second = Element("txt_second");
    Redraw& a = Listener("a", first);
    Listener("b", second);
    a.OnRedraw = [&]
    {
        m_seen.push_back("a");
        // Written before the listener of the second element runs, so b reads 7 rather than the
        // starting 0.
        second->Write(7);
        second->Deferred();
    };
    first->Deferred();
    m_loop->Frame();
    EXPECT_EQ(m_seen, (std::vector<std::string>{"a", "b7"}));
    EXPECT_FALSE(m_loop->StepPending(second.get()));
}

TEST_F(ElementNotification, ANotificationCallsTheListThatWasCurrentWhenItBegan)
{
    auto element = Element();
    Redraw& a = Listener("a", element);
    Redraw& b = Listener("b", element);
    // Not registered yet; the first listener adds it while the notification is under way.
    auto& c = m_runtime.CreateObject("c").AddComponent<Redraw>();
    c.OnRedraw = [&]
    {
        m_seen.push_back("c");
    };
    a.OnRedraw = [&]
    {
        m_seen.push_back("a");
        // By now the call list for this notification is fixed as a, b. Removing b and adding c
        // changes the element's list to a, c, which counts from the next notification on.
        element->UnRegisterCallback(ElementCallback::Of<&Redraw::OnElementUpdated>(b));
        element->RegisterCallback(ElementCallback::Of<&Redraw::OnElementUpdated>(c));
    };
    element->Immediate();
    EXPECT_EQ(m_seen, (std::vector<std::string>{"a", "b0"})) << "b not reached yet, c added during it";
    m_seen.clear();
    // From here a leaves the list alone, so the second notification shows the list as the first
    // one left it.
    a.OnRedraw = [&]
    {
        m_seen.push_back("a");
    };
    element->Deferred();
    m_loop->Frame();
    EXPECT_EQ(m_seen, (std::vector<std::string>{"a", "c"}));
}

// A listener whose control is gone: destroyed by the engine and freed, or destroyed while something still holds
// the component. It calls nothing and leaves the list; the other listener still hears every change.
TEST_F(ElementNotification, AListenerWhoseReceiverIsGoneRemovesItselfAndRunsNothing)
{
    // In one round the component's memory is gone, in the other it still exists but its object is
    // destroyed, so a check for a freed receiver alone would not cover both.
    for (const bool stillHeld : {false, true})
    {
        m_seen.clear();
        auto element = Element(stillHeld ? "txt_held" : "txt_freed");
        Redraw& gone = Listener("gone", element);
        Listener("b", element);
        std::shared_ptr<Redraw> holder = stillHeld ? gone.Owner().GetComponentShared<Redraw>() : nullptr;
        m_runtime.Destroy(gone.Owner()); // outside a frame: at once
        // Destroying a control does not touch the element's list. The dead entry stays until the
        // next notification reaches it, so ListenerCount can include receivers that are gone.
        ASSERT_EQ(element->ListenerCount(), 2U);

        element->Write(1);
        element->Deferred();
        m_loop->Frame();
        EXPECT_EQ(m_seen, (std::vector<std::string>{"b1"})) << "held " << stillHeld;
        EXPECT_EQ(element->ListenerCount(), 1U) << "held " << stillHeld;

        element->Write(2);
        element->Immediate();
        EXPECT_EQ(m_seen, (std::vector<std::string>{"b1", "b2"})) << "held " << stillHeld;
        if (holder != nullptr)
        {
            // The component can only be read in the round that holds it; zero calls shows the
            // callback stopped before entering it.
            EXPECT_EQ(holder->Calls, 0);
        }
    }
}

TEST_F(ElementNotification, AReceiverDestroyedDuringTheNotificationIsNotCalled)
{
    auto element = Element();
    Redraw& a = Listener("a", element);
    Redraw& b = Listener("b", element);
    // The first listener destroys the second one's control before it is reached.
    a.OnRedraw = [&]
    {
        m_runtime.Destroy(b.Owner());
    };
    // b was in the list when this notification began, so liveness has to be tested as each entry
    // is reached, not once at the start. The dead entry is also dropped within the same
    // notification, which leaves a count of 1.
    element->Immediate();
    EXPECT_EQ(element->ListenerCount(), 1U);
    // The replaced function of a records nothing, so an entry here could only come from b.
    EXPECT_TRUE(m_seen.empty());
}

// The exception leaves the element's step and is caught by the loop. Because the flag was cleared
// before the listeners were called, the change counts as announced although b did not hear it.
TEST_F(ElementNotification, AFailingListenerInTheDeferredNotificationEndsItAndIsLoggedByThePass)
{
    auto element = Element();
    FailingOnce(Listener("a", element));
    Listener("b", element);
    element->Deferred();
    m_loop->Frame();
    EXPECT_TRUE(m_seen.empty()) << "the listener after it is not called";
    EXPECT_FALSE(element->IsDirty());
    EXPECT_FALSE(m_loop->StepPending(element.get()));
    EXPECT_EQ(m_log.Containing("during IUpdateManager call of").size(), 1U);
    m_loop->Frame();
    EXPECT_TRUE(m_seen.empty()) << "the change is not announced again";

    // The failed step is over: the next request registers it anew.
    element->Write(5);
    element->Deferred();
    m_loop->Frame();
    // a has used up its one failure, so this time the notification gets past it and b reads 5.
    EXPECT_EQ(m_seen, (std::vector<std::string>{"b5"}));
}

// Here the exception reaches the caller, and the clearing that follows the listeners is skipped.
// Flag and step both survive, so the element is still pending and the pass delivers the change to
// b.
TEST_F(ElementNotification, AFailingListenerInTheImmediateNotificationLeavesAPendingOneToCome)
{
    auto element = Element();
    FailingOnce(Listener("a", element));
    Listener("b", element);
    element->Write(1);
    element->Deferred();
    EXPECT_THROW(element->Immediate(), std::runtime_error);
    EXPECT_TRUE(m_seen.empty());
    EXPECT_TRUE(element->IsDirty());
    m_loop->Frame();
    EXPECT_EQ(m_seen, (std::vector<std::string>{"b1"}));
}

TEST_F(ElementNotification, AnElementThatGoesWithAPendingStepIsNotCalledByThePass)
{
    auto element = Element();
    Listener("a", element);
    // With the registry's entry gone, the reset below destroys the element; while it was listed,
    // dropping the test's pointer might not be enough.
    element->UnregisterElement(); // no table lists it now
    element->Deferred();
    ASSERT_TRUE(m_loop->StepPending(element.get()));
    // Kept only as a key to ask the loop about; it is not dereferenced once the element is gone.
    const ElementBase* address = element.get();
    element.reset();
    EXPECT_FALSE(m_loop->StepPending(address));
    m_loop->Frame();
    EXPECT_TRUE(m_seen.empty());
}

TEST_F(ElementNotification, APulseHoldsItsValueForOneImmediateNotificationAlsoWhenAListenerFails)
{
    m_registry->RegisterController("Generic_Player_Message_Controller");
    auto element = Element();
    Listener("a", element);
    // The first number is what listeners read during the notification, the second what the record
    // holds afterwards: a reads 5, and then the record shows -1.
    element->PulseValue(5, -1);
    EXPECT_EQ(m_seen, std::vector<std::string>{"a5"});
    EXPECT_EQ(element->GetData().Value, -1);
    EXPECT_FALSE(element->IsDirty());

    FailingOnce(Listener("b", element));
    // a runs first and b throws after it. The exception still reaches the caller, but the value is
    // put back on the way out, so 7 does not linger in the record.
    EXPECT_THROW(element->PulseValue(7, -1), std::runtime_error);
    EXPECT_EQ(element->GetData().Value, -1); // reset all the same
}

TEST(ElementProbe, TellsTheDeferredNotificationsFromTheOnesWithinAnOperation)
{
    Testing::ElementFixture fixture;
    auto element = fixture.Make<CounterElement>("txt_body");
    auto& probe = fixture.Probe(element);
    element->Write(1);
    element->Deferred();
    element->Write(2);
    // Two requests before one pass give a single "deferred" entry carrying the later value, 2.
    element->Deferred();
    fixture.Pass();
    element->PulseValue(9, 3);
    EXPECT_EQ(probe.Kinds(), (std::vector<std::string>{"deferred", "immediate"}));
    EXPECT_EQ(probe.Notifications[0].Data.Value, 2);
    // The probe keeps the record as it was at the call: 9 is the pulsed value, although the
    // element itself already holds 3.
    EXPECT_EQ(probe.Notifications[1].Data.Value, 9);
    EXPECT_EQ(element->GetData().Value, 3);
}

TEST_F(ElementNotification, ARecordIsACopyUnlessItIsHeldByReference)
{
    auto counter = Element();
    counter->Write(1);
    const Testing::CounterData copy = counter->GetData();
    counter->Write(2);
    EXPECT_EQ(copy.Value, 1);

    auto shared = MakeElement<Testing::SharedCounterElement>("qr_code", "Generic_Player_Message_Controller");
    shared->Write(1);
    // This element hands out a shared pointer to its record, and Write changes that object in
    // place. Whoever keeps the pointer sees later values, here 2, and must copy the record to
    // remember an earlier one.
    const std::shared_ptr<Testing::SharedCounterData> held = shared->GetData();
    shared->Write(2);
    EXPECT_EQ(held->Value, 2);
}

} // namespace
} // namespace Ruvadi::UI::Framework
