#pragma once
// An event of the telemetry service whose subscriber list may change on any thread: the list is replaced whole by
// a compare-and-swap loop, and a raise calls the handlers of the list it read. Handles are numbers.
//
//     const auto id = service.OnPlayerExternalUaIdChanged().Add([](bool optedOut, const std::string& id) { ... });
//     service.OnPlayerExternalUaIdChanged().Remove(id);

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

template <typename... Args> class TelemetryIdEvent
{
public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::int64_t;

    TelemetryIdEvent() = default;
    TelemetryIdEvent(const TelemetryIdEvent&) = delete;
    TelemetryIdEvent& operator=(const TelemetryIdEvent&) = delete;

    HandlerId Add(Handler handler)
    {
        const HandlerId id = m_nextId.fetch_add(1) + 1;
        auto current = m_handlers.load();
        while (true)
        {
            auto next = std::make_shared<List>(current ? *current : List{});
            next->emplace_back(id, handler);
            if (m_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return id;
        }
    }
    // Removing a handler that is not subscribed does nothing.
    void Remove(HandlerId id)
    {
        auto current = m_handlers.load();
        while (current)
        {
            auto next = std::make_shared<List>(*current);
            std::erase_if(*next, [id](const auto& entry) { return entry.first == id; });
            if (next->size() == current->size())
                return;
            if (m_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }
    [[nodiscard]] bool HasSubscribers() const
    {
        const auto current = m_handlers.load();
        return current && !current->empty();
    }
    void Raise(const Args&... args) const
    {
        const auto current = m_handlers.load();
        if (!current)
            return;
        for (const auto& [id, handler] : *current)
            handler(args...);
    }

private:
    using List = std::vector<std::pair<HandlerId, Handler>>;
    std::atomic<std::shared_ptr<const List>> m_handlers;
    std::atomic<HandlerId> m_nextId{0};
};

} // namespace Corvane::Platform::Analytics::Telemetry
