/*
 * Keeps the external auth listeners and hands an auth event to them in turn, shielding the login
 * code from what a listener throws.
 */
#include "boot/AuthListenerList.h"

#include "boot/AuthManager.h"
#include "core/LogGroup.h"

#include <exception>
#include <utility>

namespace Ruvadi::Boot
{

std::int64_t AuthListenerList::Add(Listener listener)
{
    return m_listeners.Subscribe(std::move(listener));
}

void AuthListenerList::Remove(std::int64_t id)
{
    m_listeners.Unsubscribe(id);
}

void AuthListenerList::Call(Corvane::Platform::Mirrin::AuthEvent authEvent) const
{
    m_listeners.ForEach(
        [authEvent](const Listener& listener)
        {
            // The try wraps one listener, not the whole round: with three listeners and a throw
            // from the first, the exception ends here and ForEach goes on to the second and third.
            try
            {
                listener(authEvent);
            }
            catch (const std::exception& e)
            {
                AuthManager::Log().Exception(e, "in an external auth listener for {0}",
                                             Corvane::Platform::Mirrin::ToString(authEvent));
            }
            catch (...)
            {
                AuthManager::Log().Error("an external auth listener failed for {0}: unknown exception",
                                         Corvane::Platform::Mirrin::ToString(authEvent));
            }
        });
}

} // namespace Ruvadi::Boot
