#pragma once
// The handle of one subscription to telemetry settings changes. Destroying it unsubscribes; it waits for a
// delivery in progress, so after the handle is gone its handler is never called, even if the downloader lives on
// or goes first. Keep it as a member of the subscriber. Move-only.

#include "protocol/telemetry/ClientTelemetrySettings.msg.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

using SettingsUpdatedDelegate = std::function<void(const ClientTelemetryClientSettingsProto& oldSettings,
                                                   const ClientTelemetryClientSettingsProto& newSettings)>;

// The subscriber list, shared between the downloader and the handles.
class SettingsSubscribers
{
public:
    std::int64_t Add(SettingsUpdatedDelegate handler)
    {
        std::lock_guard lock(m_lock);
        m_handlers.emplace(++m_lastId, std::move(handler));
        return m_lastId;
    }
    void Remove(std::int64_t id)
    {
        std::lock_guard lock(m_lock);
        m_handlers.erase(id);
    }
    void Clear()
    {
        std::lock_guard lock(m_lock);
        m_handlers.clear();
    }
    // Held for the whole delivery, so a handle going away on another thread waits for it to end. Recursive: a
    // handler may subscribe or unsubscribe from inside its call.
    template <typename Call> void ForEach(Call&& call)
    {
        std::lock_guard lock(m_lock);
        std::vector<std::int64_t> ids;
        for (const auto& [id, handler] : m_handlers)
            ids.push_back(id);
        for (const auto id : ids)
        {
            const auto found = m_handlers.find(id);
            if (found != m_handlers.end())
                call(found->second);
        }
    }

private:
    std::recursive_mutex m_lock;
    std::int64_t m_lastId = 0;
    std::map<std::int64_t, SettingsUpdatedDelegate> m_handlers;
};

class [[nodiscard]] SettingsSubscription
{
public:
    SettingsSubscription() = default;
    SettingsSubscription(std::weak_ptr<SettingsSubscribers> subscribers, std::int64_t id)
        : m_subscribers(std::move(subscribers)), m_id(id)
    {
    }
    SettingsSubscription(const SettingsSubscription&) = delete;
    SettingsSubscription& operator=(const SettingsSubscription&) = delete;
    SettingsSubscription(SettingsSubscription&& other) noexcept
        : m_subscribers(std::move(other.m_subscribers)), m_id(std::exchange(other.m_id, 0))
    {
    }
    SettingsSubscription& operator=(SettingsSubscription&& other) noexcept
    {
        if (this != &other)
        {
            Dispose();
            m_subscribers = std::move(other.m_subscribers);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    ~SettingsSubscription() { Dispose(); }

    void Dispose()
    {
        if (auto subscribers = m_subscribers.lock(); subscribers && m_id != 0)
            subscribers->Remove(m_id);
        m_subscribers.reset();
        m_id = 0;
    }

private:
    std::weak_ptr<SettingsSubscribers> m_subscribers;
    std::int64_t m_id = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
