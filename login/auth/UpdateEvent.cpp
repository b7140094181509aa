/*
 * Calls the listeners in the order they were added and logs an exception from one before going on
 * to the next.
 */
#include "login/auth/UpdateEvent.h"

#include "login/auth/AuthLog.h"

#include <exception>

namespace Corvane::Platform::Auth
{

void UpdateEvent::Raise(const char* hostName)
{
    // A copy, because a listener may add or clear listeners while it runs, which would invalidate
    // a loop over the member.
    const auto listeners = m_listeners;
    for (const auto& listener : listeners)
    {
        try
        {
            listener();
        }
        catch (const std::exception& e)
        {
            AuthLog::Error("{0}: per-frame listener failed: {1}", hostName, e.what());
        }
        catch (...)
        {
            AuthLog::Error("{0}: per-frame listener failed: unknown exception", hostName);
        }
    }
}

} // namespace Corvane::Platform::Auth
