#pragma once
// The store library's "a new catalogue snapshot" event. Subscribe returns a handle that unsubscribes when it goes
// (it may outlive the event). Raise calls the listeners subscribed when it starts, in subscription order; a listener
// may subscribe or unsubscribe from inside. Main thread.
//
//     m_refreshed = manager.SubscribeStoreInfoCacheRefreshed([this](const auto& info) { Show(*info); });

#include "economy/storelibrary/StoreInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Corvane::Platform::InAppPurchases
{

using StoreInfoListener = std::function<void(const std::shared_ptr<const StoreInfo>&)>;

class StoreInfoCacheRefreshedEvent
{
    struct Listeners
    {
        std::vector<std::pair<std::uint64_t, StoreInfoListener>> Entries;
        std::uint64_t NextId = 1;
    };

public:
    class [[nodiscard]] Subscription
    {
    public:
        Subscription() = default;
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        Subscription(Subscription&& other) noexcept
            : m_listeners(std::move(other.m_listeners)), m_id(std::exchange(other.m_id, 0))
        {
        }
        Subscription& operator=(Subscription&& other) noexcept
        {
            if (this != &other)
            {
                Dispose();
                m_listeners = std::move(other.m_listeners);
                m_id = std::exchange(other.m_id, 0);
            }
            return *this;
        }
        ~Subscription() { Dispose(); }

        void Dispose()
        {
            if (const auto listeners = m_listeners.lock())
                std::erase_if(listeners->Entries, [this](const auto& entry) { return entry.first == m_id; });
            m_listeners.reset();
            m_id = 0;
        }
        [[nodiscard]] bool IsActive() const { return !m_listeners.expired(); }

    private:
        friend class StoreInfoCacheRefreshedEvent;
        Subscription(std::weak_ptr<Listeners> listeners, std::uint64_t id) : m_listeners(std::move(listeners)), m_id(id)
        {
        }
        std::weak_ptr<Listeners> m_listeners;
        std::uint64_t m_id = 0;
    };

    Subscription Subscribe(StoreInfoListener listener)
    {
        const auto id = m_listeners->NextId++;
        m_listeners->Entries.emplace_back(id, std::move(listener));
        return Subscription(m_listeners, id);
    }

    void Raise(const std::shared_ptr<const StoreInfo>& info) const
    {
        const auto entries = m_listeners->Entries; // a listener may change the list
        for (const auto& [id, listener] : entries)
            listener(info);
    }

    [[nodiscard]] std::size_t ListenerCount() const { return m_listeners->Entries.size(); }

private:
    std::shared_ptr<Listeners> m_listeners = std::make_shared<Listeners>();
};

} // namespace Corvane::Platform::InAppPurchases
