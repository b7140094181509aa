#pragma once
// An event whose handler list is replaced by compare-and-swap, so subscribing and unsubscribing are safe from any
// thread and raising never blocks. Raise calls the handlers of the list current at that moment, in order.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Corvane::Platform::NativeUtil
{

template <typename... Args> class AtomicEvent
{
public:
    using Handler = std::function<void(Args...)>;

    // The id for Unsubscribe.
    std::int64_t Subscribe(Handler handler)
    {
        const auto id = m_nextId.fetch_add(1);
        Replace([&](List& list) { list.push_back({id, handler}); });
        return id;
    }
    void Unsubscribe(std::int64_t id)
    {
        Replace([&](List& list) { std::erase_if(list, [&](const Entry& e) { return e.Id == id; }); });
    }
    [[nodiscard]] bool HasSubscribers() const
    {
        const auto list = m_list.load();
        return list && !list->empty();
    }
    template <typename... A> void Raise(A&&... args) const
    {
        ForEach([&](const Handler& handler) { handler(args...); });
    }
    // Hands every handler of the list current at this moment to visit, in order (a raise with a rule of its own,
    // such as a guard around each call).
    template <typename Visitor> void ForEach(Visitor&& visit) const
    {
        const auto list = m_list.load();
        if (!list)
            return;
        for (const auto& entry : *list)
            visit(entry.Call);
    }

private:
    struct Entry
    {
        std::int64_t Id;
        Handler Call;
    };
    using List = std::vector<Entry>;

    template <typename Edit> void Replace(Edit&& edit)
    {
        auto current = m_list.load();
        for (;;)
        {
            auto next = std::make_shared<List>(current ? *current : List());
            edit(*next);
            if (m_list.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> m_list{};
    std::atomic<std::int64_t> m_nextId{1};
};

} // namespace Corvane::Platform::NativeUtil
