#pragma once
// A list of listeners a control raises (a click, a changed value): add returns an id to remove it with; invoking
// calls a copy of the list, so a listener may add or remove listeners, each behind the toolkit's fault boundary.
// Main thread only.
//
//     button.OnClick().AddListener([] { ... });

#include "engine/ui/UiCheck.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

template <typename... Args> class UiEvent
{
public:
    using Listener = std::function<void(Args...)>;

    std::uint64_t AddListener(Listener listener)
    {
        const std::uint64_t id = m_nextId++;
        m_listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(std::uint64_t id)
    {
        std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    [[nodiscard]] std::size_t ListenerCount() const { return m_listeners.size(); }
    void Invoke(Args... args) const
    {
        const auto listeners = m_listeners;
        for (const auto& entry : listeners)
        {
            const Listener& listener = entry.second;
            GuardedCall("ui event listener", [&listener, &args...] { listener(args...); });
        }
    }

private:
    std::vector<std::pair<std::uint64_t, Listener>> m_listeners;
    std::uint64_t m_nextId = 1;
};

} // namespace Ruvadi::Engine
