#pragma once
// The ids of the actors an ability would hit, as the input display lists them: ascending, each once, like a
// std::set<int>, but a few ids long, so held inline (every shown input lists them for each character's two
// abilities). Main thread only.

#include "combat/core/SmallVector.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>

namespace Ruvadi::Combat::Core
{

class TargetIdSet
{
public:
    using const_iterator = const int*;

    TargetIdSet() = default;
    TargetIdSet(std::initializer_list<int> ids)
    {
        for (int id : ids)
            insert(id);
    }

    // Adds id in its place; an id already held is not added again.
    void insert(int id)
    {
        const int* at = std::lower_bound(m_ids.begin(), m_ids.end(), id);
        if (at != m_ids.end() && *at == id)
            return;
        const auto index = static_cast<std::size_t>(at - m_ids.begin());
        m_ids.push_back(id);
        std::rotate(m_ids.begin() + index, m_ids.end() - 1, m_ids.end());
    }
    [[nodiscard]] bool contains(int id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }
    [[nodiscard]] std::size_t size() const { return m_ids.size(); }
    [[nodiscard]] bool empty() const { return m_ids.empty(); }
    [[nodiscard]] const_iterator begin() const { return m_ids.begin(); }
    [[nodiscard]] const_iterator end() const { return m_ids.end(); }
    friend bool operator==(const TargetIdSet& a, const TargetIdSet& b) { return a.m_ids == b.m_ids; }

private:
    SmallVector<int, 4> m_ids;
};

} // namespace Ruvadi::Combat::Core
