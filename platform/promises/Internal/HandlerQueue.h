#pragma once
// A FIFO of handlers that is emptied, never freed, so a pooled object keeps its capacity from one use to the next.
// Taking the oldest entry moves it out first, so a handler may push to or clear the queue while it runs.

#include <cstddef>
#include <utility>
#include <vector>

namespace Corvane::Platform::Promises::Internal
{

template <typename F> class HandlerQueue
{
public:
    void Push(F item) { m_items.push_back(std::move(item)); }
    [[nodiscard]] bool Empty() const { return m_head == m_items.size(); }
    [[nodiscard]] std::size_t Size() const { return m_items.size() - m_head; }
    F Pop()
    {
        F item = std::move(m_items[m_head++]);
        if (m_head == m_items.size())
            Clear();
        return item;
    }
    void Clear()
    {
        m_items.clear();
        m_head = 0;
    }

private:
    std::vector<F> m_items;
    std::size_t m_head = 0;
};

} // namespace Corvane::Platform::Promises::Internal
