/*
 * Keeps channels, scheduled notifications, received handlers and a log of calls behind one mutex.
 * A channel has to be registered before a notification can be scheduled on it; Deliver then looks
 * the notification up by id and posts a copy to the runtime, where Publish hands it to the
 * handlers. Neither the runtime nor a handler is called while the mutex is held.
 */
#include "engine/LocalNotificationService.h"

#include "engine/Runtime.h"

#include <string>
#include <utility>

namespace Ruvadi::Engine
{

LocalNotificationService::LocalNotificationService(Runtime& runtime) : m_runtime(runtime) {}

void LocalNotificationService::RegisterNotificationChannel(NotificationChannel channel)
{
    // Record takes the same non-recursive mutex, so it must run before the lock below and not
    // under it.
    Record("RegisterNotificationChannel(" + channel.Id + ")");
    const std::scoped_lock lock(m_mutex);
    // The key is copied out first because the next call moves the channel into the map.
    auto id = channel.Id;
    m_channels.insert_or_assign(std::move(id), std::move(channel));
}

std::int32_t LocalNotificationService::SendNotification(LocalNotification notification, const std::string& channelId)
{
    std::int32_t id = -1;
    {
        const std::scoped_lock lock(m_mutex);
        if (m_channels.contains(channelId))
        {
            // A refused send uses up no id: after one to an unknown channel returned -1, the first
            // accepted one still gets 1.
            id = m_nextId++;
            m_scheduled.insert_or_assign(id, NotificationIntent{id, std::move(notification), channelId});
        }
    }
    // Logged last because the line contains the id, and outside the block above so that Record can
    // lock.
    Record("SendNotification(" + std::to_string(id) + ", " + channelId + ")");
    return id;
}

void LocalNotificationService::CancelNotification(std::int32_t id)
{
    Record("CancelNotification(" + std::to_string(id) + ")");
    const std::scoped_lock lock(m_mutex);
    m_scheduled.erase(id);
}

void LocalNotificationService::CancelAllNotifications()
{
    Record("CancelAllNotifications()");
    const std::scoped_lock lock(m_mutex);
    // m_nextId keeps counting, so a cancelled id is not handed out again.
    m_scheduled.clear();
}

std::optional<NotificationIntent> LocalNotificationService::GetLastNotificationIntent() const
{
    Record("GetLastNotificationIntent()");
    const std::scoped_lock lock(m_mutex);
    return m_lastIntent;
}

void LocalNotificationService::SetLastNotificationIntent(std::optional<NotificationIntent> intent)
{
    const std::scoped_lock lock(m_mutex);
    m_lastIntent = std::move(intent);
}

LocalNotificationService::HandlerId LocalNotificationService::OnNotificationReceived(ReceivedHandler handler)
{
    const std::scoped_lock lock(m_mutex);
    const HandlerId id = m_nextHandler++;
    m_handlers.emplace_back(id, std::move(handler));
    return id;
}

void LocalNotificationService::RemoveReceivedHandler(HandlerId id)
{
    const std::scoped_lock lock(m_mutex);
    std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
}

void LocalNotificationService::Deliver(std::int32_t id)
{
    std::optional<NotificationIntent> intent;
    {
        const std::scoped_lock lock(m_mutex);
        if (const auto found = m_scheduled.find(id); found != m_scheduled.end())
            intent = found->second;
    }
    if (!intent)
        return;
    // The task owns its copy of the intent, so cancelling the id after this point does not
    // withdraw the event.
    m_runtime.Post([this, intent = std::move(*intent)] { Publish(intent); });
}

void LocalNotificationService::Publish(const NotificationIntent& intent)
{
    // A handler may remove itself or another; the ones present when the event arrives are called.
    std::vector<std::pair<HandlerId, ReceivedHandler>> handlers;
    {
        const std::scoped_lock lock(m_mutex);
        // Calling from a copy with the mutex released lets a handler add or remove handlers
        // without deadlock; one removed by an earlier handler still gets this event.
        handlers = m_handlers;
    }
    for (const auto& [id, handler] : handlers)
        if (handler)
            handler(intent);
}

std::vector<NotificationIntent> LocalNotificationService::Scheduled() const
{
    const std::scoped_lock lock(m_mutex);
    std::vector<NotificationIntent> all;
    all.reserve(m_scheduled.size());
    for (const auto& [id, intent] : m_scheduled)
        all.push_back(intent);
    return all;
}

std::optional<NotificationChannel> LocalNotificationService::Channel(const std::string& id) const
{
    const std::scoped_lock lock(m_mutex);
    const auto found = m_channels.find(id);
    return found != m_channels.end() ? std::optional<NotificationChannel>(found->second) : std::nullopt;
}

std::vector<std::string> LocalNotificationService::Calls() const
{
    const std::scoped_lock lock(m_mutex);
    return m_calls;
}

void LocalNotificationService::Record(std::string call) const
{
    const std::scoped_lock lock(m_mutex);
    m_calls.push_back(std::move(call));
}

} // namespace Ruvadi::Engine
