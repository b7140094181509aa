/*
 * Keeps a list of listeners per trigger kind and hands a fired trigger to them in registration
 * order, then to the interrupt manager. Registrations are numbered from one counter, and a
 * delivery uses that number to tell whether an entry of its copied list still stands. Registering,
 * unregistering and delivering share the map without a lock, so they belong on one thread.
 */
#include "state/rules/TriggerManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/runtime/EnumNames.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/ITriggerListener.h"

#include <algorithm>
#include <memory>

namespace Ruvadi::State::Rules
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("trigger.trigger_manager", Core::LogLevel::Error);
    return s_log;
}

} // namespace

void TriggerManager::Create()
{
    Core::Singleton<ITriggerManager>::Set(std::make_shared<TriggerManager>());
}

void TriggerManager::RegisterTriggerAction(TriggerTypeOneofCase triggerType, ITriggerListener& triggerListener)
{
    // The counter is raised first, so numbers start at 1 and none is reused. A listener removed
    // and registered again during a delivery gets a new number, and its old entry no longer
    // matches.
    m_triggerListenerMap[triggerType].push_back(Registration{&triggerListener, ++m_lastNumber});
}

void TriggerManager::RegisterActionForAllTriggers(ITriggerListener& triggerListener,
                                                  std::span<const TriggerTypeOneofCase> excludeList)
{
    for (int kind = kFirstKind; kind <= kLastKind; ++kind)
    {
        const auto triggerType = static_cast<TriggerTypeOneofCase>(kind);
        if (std::find(excludeList.begin(), excludeList.end(), triggerType) == excludeList.end())
            RegisterTriggerAction(triggerType, triggerListener);
    }
}

void TriggerManager::UnregisterTriggerAction(ITriggerListener& triggerListener)
{
    // At most one registration goes per kind and call. An emptied list stays in the map, so a kind
    // that once had listeners does not reach the warning in ActivateTrigger.
    for (auto& [kind, listeners] : m_triggerListenerMap)
    {
        const auto found =
            std::find_if(listeners.begin(), listeners.end(),
                         [&](const Registration& registration) { return registration.Listener == &triggerListener; });
        if (found != listeners.end())
            listeners.erase(found);
    }
}

void TriggerManager::ActivateTrigger(const Protos::Common::TriggerProto& triggerProto)
{
    const auto found = m_triggerListenerMap.find(triggerProto.TriggerTypeCase());
    if (found == m_triggerListenerMap.end())
    {
        Log().Warning("There are no trigger listeners for trigger type case: {0}",
                      Protocol::EnumNameOrNumber(triggerProto.TriggerTypeCase()));
        // A kind that was never registered ends here, before the interrupt manager is asked.
        return;
    }
    // The walk runs over the registrations of its start, each looked up again before its call: a listener may
    // unregister another (and destroy it) from inside its own call, and the walk must not reach it then.
    const auto triggerType = found->first;
    const std::vector<Registration> registrations = found->second;
    for (const Registration& registration : registrations)
        if (StillRegistered(triggerType, registration.Number))
            registration.Listener->TriggerAction(triggerProto);
    if (auto* interruptions = Core::Singleton<IInterruptManager>::Get()) // Get: a bus tested alone has no queue
        interruptions->ProcessTriggerInterruptions(&triggerProto);
}

// Compares numbers and not pointers, since a new listener may sit at the address of a destroyed
// one.
bool TriggerManager::StillRegistered(TriggerTypeOneofCase triggerType, std::uint64_t number) const
{
    const auto found = m_triggerListenerMap.find(triggerType);
    return found != m_triggerListenerMap.end() &&
           std::any_of(found->second.begin(), found->second.end(),
                       [number](const Registration& registration) { return registration.Number == number; });
}

} // namespace Ruvadi::State::Rules
