/*
 * Carries a link from the engine message through parsing to the subscriber list, or into a
 * one-link cache while this component has had no registration. After each delivery the Android
 * listener is told as well. The listener object and the context are looked up on first use, and
 * the outcome, even a failed one, is kept.
 */
#include "device/marketing/DeepLinkingService.h"

#include "core/Singleton.h"
#include "device/marketing/DeepLinkingUtil.h"
#include "device/marketing/PlexoLog.h"
#include "engine/AndroidBridge.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Plexo::DeepLinking
{

DeepLinkSubscribers::Id DeepLinkSubscribers::Add(DeepLinkCallback callback)
{
    const std::lock_guard lock(m_mutex);
    // Ids start at 1 and aren't reused, so removing an id twice can't hit a later subscriber.
    const Id id = ++m_nextId;
    m_subscribers.emplace_back(id, std::make_shared<const DeepLinkCallback>(std::move(callback)));
    return id;
}

void DeepLinkSubscribers::Remove(Id id)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_subscribers, [id](const auto& entry) { return entry.first == id; });
}

std::size_t DeepLinkSubscribers::Count() const
{
    const std::lock_guard lock(m_mutex);
    return m_subscribers.size();
}

void DeepLinkSubscribers::Deliver(const DeepLinkEvent& event) const
{
    // Callbacks run on this copy with the mutex released; a subscriber calling Add or Remove under
    // the lock would deadlock, as std::mutex isn't recursive. The shared pointers keep a callback
    // alive if it is removed meanwhile, and it still receives this event.
    std::vector<std::shared_ptr<const DeepLinkCallback>> current;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& entry : m_subscribers)
            current.push_back(entry.second);
    }
    for (const auto& callback : current)
    {
        try
        {
            // Skips an empty std::function, which would throw when called.
            if (*callback)
                (*callback)(event);
        }
        catch (const std::exception& exception)
        {
            PlexoLog::Error("deep link subscriber failed for {0}: {1}", event.ActionName, exception.what());
        }
        catch (...)
        {
            PlexoLog::Error("deep link subscriber failed for {0}: unknown exception", event.ActionName);
        }
    }
}

DeepLinkingService::DeepLinkingService() : m_subscribers(std::make_shared<DeepLinkSubscribers>()) {}

DeepLinkingService::~DeepLinkingService() = default;

void DeepLinkingService::ShareSubscribers(std::shared_ptr<DeepLinkSubscribers> subscribers)
{
    // Ignoring null keeps m_subscribers always set. Callbacks already added to the previous list
    // aren't carried over, so share the list before registering.
    if (subscribers)
        m_subscribers = std::move(subscribers);
}

Ruvadi::Engine::IAndroidJavaObject* DeepLinkingService::Listener()
{
    if (!m_listenerLookedUp)
    {
        // Set before the attempt, so a missing bridge is not retried on later calls.
        m_listenerLookedUp = true;
        // Get: a machine without the Android side has no listener, and links then only come from the app.
        if (auto* bridge = Ruvadi::Core::Singleton<Ruvadi::Engine::IAndroidBridge>::Get())
            m_listener = bridge->NewObject(kListenerClass);
    }
    return m_listener.get();
}

std::shared_ptr<Ruvadi::Engine::AndroidJavaProxy> DeepLinkingService::Context()
{
    if (!m_contextLookedUp)
    {
        m_contextLookedUp = true;
        // Get: without the Android side there is no activity, which is logged below. The stand-in's bridge gives
        // the engine player's current activity, which is its own application context.
        if (auto* bridge = Ruvadi::Core::Singleton<Ruvadi::Engine::IAndroidBridge>::Get())
            m_context = bridge->CurrentActivity();
        if (!m_context)
            PlexoLog::Error("Android Activity is Null.");
    }
    return m_context;
}

void DeepLinkingService::Initialize()
{
    if (auto* listener = Listener())
        listener->Call("configureDeepLinkingListener",
                       {std::string(kObjectName), std::string(kResolveUrlMethod), Context()});
}

void DeepLinkingService::RegisterDeepLinking(DeepLinkCallback callback)
{
    m_subscribers->Add(std::move(callback));
    // Set before the held link goes out, so a link resolved from inside a callback is delivered
    // rather than cached.
    m_callbackRegistrationCompleted = true;
    if (m_cachedDeepLinkEvent)
    {
        // The cache is emptied before delivery; a callback that registers another one would
        // otherwise deliver the same link again.
        const DeepLinkEvent held = std::move(*m_cachedDeepLinkEvent);
        m_cachedDeepLinkEvent.reset();
        InvokeDeepLink(held);
    }
}

void DeepLinkingService::ResolveUrl(std::string_view uri)
{
    if (uri.empty())
    {
        PlexoLog::Warn("DeepLinkingService.ResolveUri was passed a null or empty string.");
        return;
    }
    auto event = DeepLinkingUtil::ParseDeepLinkURL(uri);
    if (!event)
    {
        PlexoLog::Warn("DeepLinkingEvent triggered with bad event");
        return;
    }
    // The flag belongs to this component: subscribers added to a shared list elsewhere don't set
    // it, and the link is still held.
    if (m_callbackRegistrationCompleted)
        InvokeDeepLink(*event);
    else
        m_cachedDeepLinkEvent = std::move(*event);
}

bool DeepLinkingService::ReceiveMessage(std::string_view method, const std::string& argument)
{
    if (method != kResolveUrlMethod)
        return false;
    ResolveUrl(argument);
    // True means the method name matched, even if ResolveUrl dropped the link.
    return true;
}

void DeepLinkingService::InvokeDeepLink(const DeepLinkEvent& event)
{
    m_subscribers->Deliver(event);
    // Runs after the subscribers, even when there are none or one threw.
    if (auto* listener = Listener())
        listener->Call("deepLinkInvoked", {Context()});
}

} // namespace Plexo::DeepLinking
