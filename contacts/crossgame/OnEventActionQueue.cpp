/*
 * Collects actions under numbered subscriptions and runs them once, with m_eventInvoked as the
 * switch that closes the queue for good.
 */
#include "contacts/crossgame/OnEventActionQueue.h"

#include <algorithm>
#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{

OnEventActionQueue::ActionId OnEventActionQueue::Add(Action action)
{
    if (m_eventInvoked || !action)
        return 0;
    // Numbers start at 1 and are not reused, which keeps 0 free for "no subscription".
    const ActionId id = m_nextId++;
    m_actions.push_back({.Id = id, .Run = std::move(action)});
    return id;
}

void OnEventActionQueue::Remove(ActionId id)
{
    if (m_eventInvoked)
        return;
    std::erase_if(m_actions, [id](const Subscription& subscription) { return subscription.Id == id; });
}

void OnEventActionQueue::InvokeEvent()
{
    if (m_eventInvoked)
        return;
    // Set before the run, so an action that calls back into the queue returns at once.
    m_eventInvoked = true;
    // Taken out first: the record is empty from here on whatever the actions do.
    std::vector<Subscription> actions = std::move(m_actions);
    m_actions.clear();
    for (Subscription& subscription : actions)
        subscription.Run();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
