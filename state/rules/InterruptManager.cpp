/*
 * Runs queued interruptions one after another. AddInterruption only fills the queue;
 * ProcessTriggerInterruptions orders it and starts the first entry, and from then on the end of
 * each interruption starts the next, until the queue is empty and the resolved event goes out. The
 * running interruption is held both in m_currentInterruption and in the queue, and it leaves both
 * before it is disposed. Since ending, disposing and starting can call back into the manager,
 * state is updated before such calls.
 */
#include "state/rules/InterruptManager.h"

#include "core/Format.h"
#include "core/Guard.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/TypeName.h"
#include "protocol/runtime/EnumNames.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"

#include <algorithm>
#include <exception>

namespace Ruvadi::State::Rules
{
namespace
{

using Kind = Protos::Common::TriggerProto::TriggerTypeOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("interruptor.interrupt_manager", Core::LogLevel::Error);
    return s_log;
}

// An interruption that fails to release itself is logged; the queue goes on without it.
void DisposeGuarded(IInterruption& interruption)
{
    (void)Core::GuardCall(
        Log(), [&] { interruption.Dispose(); },
        [&] { return Core::Format("during Dispose of interruption {0}", interruption.Id()); });
}

} // namespace

InterruptManager::~InterruptManager()
{
    // A late signal of the running interruption must not reach a manager that is gone.
    if (m_currentInterruption)
        m_currentInterruption->RemoveOnInterruptionComplete(m_currentToken);
    // Moved out so that nothing a Dispose does can change the list being walked. The running
    // interruption is still in the queue, so it is disposed here too.
    const auto pending = std::move(m_pendingInterruptions);
    for (const auto& interruption : pending)
        DisposeGuarded(*interruption);
}

void InterruptManager::Create()
{
    Core::Singleton<IInterruptManager>::Set(std::make_shared<InterruptManager>());
}

std::string InterruptManager::TriggerLabel(const Protos::Common::TriggerProto& trigger)
{
    using Protocol::EnumNameOrNumber;
    switch (trigger.TriggerTypeCase())
    {
    case Kind::CombatTrigger:
        return EnumNameOrNumber(trigger.CombatTrigger().TypeCase());
    case Kind::ScreenOpenTrigger:
        return "Screen open: " + trigger.ScreenOpenTrigger().RefSciScreenInfoId;
    case Kind::ScreenCloseTrigger:
        return "Screen close: " + trigger.ScreenCloseTrigger().RefSciScreenInfoId;
    case Kind::RiftRescueTrigger:
        return EnumNameOrNumber(trigger.RiftRescueTrigger().RrTriggerType);
    case Kind::TaskTrigger:
        return EnumNameOrNumber(trigger.TaskTrigger().TaskTriggerType);
    case Kind::QuestGiverTrigger:
        return EnumNameOrNumber(trigger.QuestGiverTrigger().QuestGiverTriggerType);
    case Kind::FactionBaseTrigger:
        return EnumNameOrNumber(trigger.FactionBaseTrigger().ActivityType);
    default:
        return EnumNameOrNumber(trigger.TriggerTypeCase());
    }
}

void InterruptManager::AddInterruption(std::shared_ptr<IInterruption> interruption)
{
    if (!interruption)
    {
        Log().Error("AddInterruption called without an interruption");
        return;
    }
    const std::string id = interruption->Id();
    // The running interruption is in the queue as well, so the loop below would also find it; this
    // check comes first and logs the case apart.
    if (m_currentInterruption && m_currentInterruption->Id() == id)
    {
        Log().Trace("Already processing {0} when trying to add {1}", m_currentInterruption->Id(), id);
        DisposeGuarded(*interruption);
        return;
    }
    for (auto it = m_pendingInterruptions.rbegin(); it != m_pendingInterruptions.rend(); ++it)
    {
        // Ids stay unique in the queue: the one already waiting keeps its place and the newcomer
        // is released.
        if ((*it)->Id() == id)
        {
            DisposeGuarded(*interruption);
            Log().Info("Ignoring interruption {0} since it is attempting to be added back into queue.",
                       Core::TypeNameOf(*interruption));
            return;
        }
    }
    Log().Trace("Adding pending interruption {0}", id);
    m_pendingInterruptions.push_back(std::move(interruption));
}

void InterruptManager::ProcessTriggerInterruptions(const Protos::Common::TriggerProto* triggerProto)
{
    if (triggerProto != nullptr)
        Log().Trace("Process trigger interruptions {0}", Protocol::EnumNameOrNumber(triggerProto->TriggerTypeCase()));
    // A trigger that arrives during a run starts nothing and leaves m_currentTrigger alone. What
    // its listeners queued is still played, because the present run goes on until the queue is
    // empty.
    if (m_currentInterruption)
    {
        Log().Warning("Current Interruption exists {0}. Cannot start another.", m_currentInterruption->Id());
        return;
    }
    // Copied, since the run can go on long after this call has returned and the caller's trigger
    // is gone.
    m_currentTrigger = triggerProto != nullptr ? std::optional(*triggerProto) : std::nullopt;
    if (m_pendingInterruptions.empty())
    {
        // An empty queue sends neither the begin nor the resolved event; only the stored trigger
        // is cleared.
        Reset();
        return;
    }
    OnInterruptionBegin();
    ProcessInterruption();
}

int InterruptManager::GetPendingInterruptionCount() const
{
    return static_cast<int>(m_pendingInterruptions.size());
}

void InterruptManager::ForceEndCurrentInterruption(std::string_view id)
{
    // Only the running interruption can be ended this way; an id that is merely waiting stays
    // queued.
    if (m_currentInterruption && m_currentInterruption->Id() == id)
        OnInterruptionEnd();
}

void InterruptManager::OnInterruptionBegin()
{
    if (m_currentTrigger)
    {
        // Priorities 1, 5, 5 become 5, 5, 1, with the two fives in the order they were queued.
        // Sorting here cannot displace a running interruption, because the caller has already
        // returned if there was one.
        std::stable_sort(m_pendingInterruptions.begin(), m_pendingInterruptions.end(),
                         [](const auto& a, const auto& b) { return a->Priority() > b->Priority(); });
        Log().Info("Processing interruptions for trigger {0}", TriggerLabel(*m_currentTrigger));
    }
    Core::StaticCh<EvtOnInterruptionBegin>::Send(EvtOnInterruptionBegin{m_currentTrigger});
}

void InterruptManager::ProcessInterruption()
{
    if (m_currentInterruption || m_pendingInterruptions.empty())
        return;
    // Held here as well: the interruption may end (and leave the queue) inside its own start.
    const std::shared_ptr<IInterruption> next = m_pendingInterruptions.front();
    // The slot is taken before the start, so a trigger processed from inside StartInterruption is
    // refused and a second interruption with the same id is recognised as a duplicate.
    m_currentInterruption = next;
    Log().Info("Starting Interruption {0}", next->Id());
    // Subscribed before the start, so an end signalled from inside StartInterruption is heard.
    m_currentToken = next->AddOnInterruptionComplete([this, from = next.get()] { OnInterruptionComplete(from); });
    try
    {
        next->StartInterruption();
    }
    catch (...)
    {
        // A start that fails would otherwise hold the running slot for ever and refuse every later run: it counts
        // as ended (the queue moves on), then the failure goes to the caller.
        if (m_currentInterruption == next)
            OnInterruptionEnd();
        throw;
    }
}

void InterruptManager::OnInterruptionComplete(const IInterruption* from)
{
    // The pointer is only compared, never dereferenced, so a signal from an interruption that is
    // no longer the running one is ignored.
    if (m_currentInterruption.get() != from)
        return;
    OnInterruptionEnd();
}

void InterruptManager::OnInterruptionEnd()
{
    if (!m_currentInterruption)
    {
        Log().Error("OnInterruptionEnd called for null current interruption");
        return;
    }
    // Emptying the slot first makes a second end signal harmless and lets ProcessInterruption
    // start the next one. The local pointer keeps the interruption alive through the steps below.
    const std::shared_ptr<IInterruption> ended = std::move(m_currentInterruption);
    m_currentInterruption.reset();
    Log().Info("Interruption ended {0}", ended->Id());
    // Whatever the interruption signals later changes nothing here.
    ended->RemoveOnInterruptionComplete(std::exchange(m_currentToken, 0));
    // Found by identity and erased before Dispose, so the pending count no longer includes it and
    // its id can be queued again.
    const auto found = std::find(m_pendingInterruptions.begin(), m_pendingInterruptions.end(), ended);
    if (found != m_pendingInterruptions.end())
        m_pendingInterruptions.erase(found);
    DisposeGuarded(*ended);
    // With A and B queued, the end of A starts B and only the end of B reaches the event below. If
    // interruptions end inside their own start, these calls nest.
    if (!m_pendingInterruptions.empty())
    {
        ProcessInterruption();
        return;
    }
    // Sent before Reset, because the event carries the trigger that the run began with.
    Core::StaticCh<EvtOnAllInterruptionsResolved>::Send(EvtOnAllInterruptionsResolved{m_currentTrigger});
    Reset();
}

void InterruptManager::Reset()
{
    // A listener of the resolved event may have queued and started a new run; that run keeps its state.
    if (!m_pendingInterruptions.empty())
        return;
    m_currentTrigger.reset();
    m_currentInterruption.reset();
}

} // namespace Ruvadi::State::Rules
