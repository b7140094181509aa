#pragma once
// A small map keyed by board cell that keeps its keys in the order they were added, so that every scan of the
// board (which actor is found first, which lanes exist) is the same on every run. A board holds a few dozen cells
// at most, so a flat list beats a hashed one. Main thread only.
//
//     BoardMap<CombatActor*> grid;
//     grid.Insert({0, 1}, &actor);            // refused when the cell is already a key
//     if (CombatActor** found = grid.Find({0, 1})) ...

#include "combat/presentation/board/BoardPosition.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

template <typename V> class BoardMap
{
public:
    using Entry = std::pair<BoardPosition, V>;

    [[nodiscard]] V* Find(BoardPosition key)
    {
        const auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [key](const Entry& e) { return e.first == key; });
        return it != m_entries.end() ? &it->second : nullptr;
    }
    [[nodiscard]] const V* Find(BoardPosition key) const
    {
        const auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [key](const Entry& e) { return e.first == key; });
        return it != m_entries.end() ? &it->second : nullptr;
    }
    [[nodiscard]] bool Contains(BoardPosition key) const { return Find(key) != nullptr; }

    // Adds the key at the end; false (and nothing changes) when it is already a key.
    bool Insert(BoardPosition key, V value)
    {
        if (Contains(key))
            return false;
        m_entries.emplace_back(key, std::move(value));
        return true;
    }

    void Clear() { m_entries.clear(); }
    [[nodiscard]] std::size_t Size() const { return m_entries.size(); }
    [[nodiscard]] bool Empty() const { return m_entries.empty(); }

    [[nodiscard]] auto begin() { return m_entries.begin(); }
    [[nodiscard]] auto end() { return m_entries.end(); }
    [[nodiscard]] auto begin() const { return m_entries.begin(); }
    [[nodiscard]] auto end() const { return m_entries.end(); }

private:
    std::vector<Entry> m_entries;
};

} // namespace Ruvadi::Combat::Presentation
