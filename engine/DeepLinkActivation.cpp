/*
 * Hands an incoming link to the registered listeners, at once on the main thread and through the
 * runtime's post queue from elsewhere. Ids only grow, so the ordered map keeps listeners in the
 * order they were added.
 */
#include "engine/DeepLinkActivation.h"

#include "engine/EngineLog.h"
#include "engine/Runtime.h"

#include <exception>
#include <string_view>
#include <utility>

namespace Ruvadi::Engine
{

std::uint64_t DeepLinkActivation::AddActivated(Listener listener)
{
    const auto id = m_nextId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void DeepLinkActivation::RemoveActivated(std::uint64_t id)
{
    m_listeners.erase(id);
}

void DeepLinkActivation::Activate(std::string url)
{
    if (m_runtime.IsMainThread())
    {
        Raise(url);
        return;
    }
    // The posted call holds a bare pointer to this object, which must still exist when it runs.
    m_runtime.Post([this, url = std::move(url)] { Raise(url); });
}

void DeepLinkActivation::Raise(const std::string& url)
{
    // A copy: a listener may add or remove listeners while the event runs.
    const auto listeners = m_listeners;
    // Walking the copy means a listener removed during the event is still called, and one added
    // waits for the next link.
    for (const auto& [id, listener] : listeners)
    {
        try
        {
            listener(url);
        }
        catch (const std::exception& error)
        {
            EngineLog::ReportUnhandledException(error.what(), std::string_view());
        }
        catch (...)
        {
            EngineLog::ReportUnhandledException("unknown exception in a deep-link listener", std::string_view());
        }
    }
}

} // namespace Ruvadi::Engine
