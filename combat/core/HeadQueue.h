#pragma once
// A first-in first-out list in one vector: the oldest item is taken at a head index, so taking it moves none of the
// others. The vector is emptied (keeping its storage) when its last item is taken, and drops its taken half now
// and then when it never quite runs out. The runner's event queue and its pending results are such lists.

#include <cstddef>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Core
{

template <typename T> class HeadQueue
{
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    void Push(const T& item) { m_items.push_back(item); }

    // The oldest item, removed from the list; T's default when the list is empty. Inline: every event and every
    // shown result is taken here.
    [[nodiscard]] T Take()
    {
        if (m_head == m_items.size())
            return T{};
        T taken = std::move(m_items[m_head++]);
        if (m_head == m_items.size())
            Clear();
        else if (m_head >= kTakenKept && 2 * m_head >= m_items.size())
            DropTaken();
        return taken;
    }

    void Clear()
    {
        m_items.clear();
        m_head = 0;
    }

    [[nodiscard]] std::size_t size() const { return m_items.size() - m_head; }
    [[nodiscard]] bool empty() const { return m_head == m_items.size(); }
    // The i-th item, oldest first.
    [[nodiscard]] const T& operator[](std::size_t i) const { return m_items[m_head + i]; }
    // The items, oldest first.
    [[nodiscard]] const_iterator begin() const
    {
        return m_items.begin() + static_cast<std::ptrdiff_t>(m_head);
    }
    [[nodiscard]] const_iterator end() const { return m_items.end(); }

private:
    // Taken items are dropped only once there are this many, and at least as many as are left.
    static constexpr std::size_t kTakenKept = 64;

    // Out of line: the rare case, kept out of every Take.
    [[gnu::noinline]] void DropTaken()
    {
        m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_head));
        m_head = 0;
    }

    std::vector<T> m_items;
    std::size_t m_head = 0; // the items before it are taken
};

} // namespace Ruvadi::Combat::Core
