#pragma once
// A multicast callback of the rift rescue: listeners are called in the order they were added. Raising allocates
// nothing (shots are raised every volley), and a listener may add or remove listeners while it runs: one added
// then is first called at the next raise, one removed then is not called again. A listener that throws is logged
// and the others still run. Main thread only.
//
//     RiftRescueEvent<int> gameComplete;
//     const auto id = gameComplete.Add([](int stars) { ... });
//     gameComplete.Invoke(3);
//     gameComplete.Remove(id);

#include "core/LogGroup.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{

template <typename... Args> class RiftRescueEvent
{
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId Add(Listener listener)
    {
        const ListenerId id = m_nextId++;
        m_listeners.push_back({id, std::move(listener)});
        return id;
    }
    // True when a listener of that id was there.
    bool Remove(ListenerId id)
    {
        for (auto& entry : m_listeners)
        {
            if (entry.Id == id && entry.Call)
            {
                entry.Call = nullptr;
                m_removedWhileRaising = m_raising > 0;
                if (m_raising == 0)
                    Compact();
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] std::size_t Count() const
    {
        std::size_t count = 0;
        for (const auto& entry : m_listeners)
            count += entry.Call ? 1 : 0;
        return count;
    }
    void Invoke(Args... args)
    {
        ++m_raising;
        const std::size_t count = m_listeners.size(); // listeners added now wait for the next raise
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!m_listeners[i].Call)
                continue;
            try
            {
                // A copy: the list may grow (and move) or this listener be removed inside the call.
                const Listener call = m_listeners[i].Call;
                call(args...);
            }
            catch (const std::exception& e)
            {
                s_log.Error("rift rescue listener failed: {0}", e.what());
            }
            catch (...)
            {
                s_log.Error("rift rescue listener failed: unknown exception");
            }
        }
        if (--m_raising == 0 && m_removedWhileRaising)
            Compact();
    }

private:
    struct Entry
    {
        ListenerId Id = 0;
        Listener Call;
    };

    static inline Core::LogGroup& s_log = Core::LogGroup::Create("riftrescue.event", Core::LogLevel::Error);
    void Compact()
    {
        std::erase_if(m_listeners, [](const Entry& entry) { return !entry.Call; });
        m_removedWhileRaising = false;
    }

    std::vector<Entry> m_listeners;
    ListenerId m_nextId = 1;
    int m_raising = 0;
    bool m_removedWhileRaising = false;
};

} // namespace Ruvadi::Activities::RiftRescue
