/*
 * Keeps subscriptions as a chain of nodes linked through NextInList: moving a handle passes on the
 * head pointer, and merging joins two chains without allocating.
 */
#include "core/ChList.h"

#include "core/ChEntry.h"
#include "core/LogGroup.h"

#include <utility>

namespace Ruvadi::Core
{

const LogGroup& ChList::Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.ch_list", LogLevel::Error);
    return s_log;
}

ChList::ChList(ChList&& other) noexcept : m_first(std::exchange(other.m_first, nullptr)) {}

ChList& ChList::operator=(ChList&& other) noexcept
{
    if (this != &other)
    {
        Dispose();
        m_first = std::exchange(other.m_first, nullptr);
    }
    return *this;
}

ChList::~ChList()
{
    Dispose();
}

ChList& ChList::Move(ChList&& other)
{
    return Move(other);
}

ChList& ChList::Move(ChList& other)
{
    // Joining a chain to itself would close it into a loop and lose its head.
    if (&other == this || other.m_first == nullptr)
        return *this;
    if (m_first == nullptr)
    {
        m_first = std::exchange(other.m_first, nullptr);
        return *this;
    }
    ChEntry* last = m_first;
    while (last->NextInList != nullptr)
        last = last->NextInList;
    last->NextInList = std::exchange(other.m_first, nullptr);
    return *this;
}

void ChList::Dispose()
{
    ChEntry* node = std::exchange(m_first, nullptr);
    while (node != nullptr)
    {
        // Read first: the release clears this link or reuses it for the free list.
        ChEntry* next = node->NextInList;
        // Channel first: the node still counts as held, so only the second call recycles it.
        node->ReleaseFromChannel();
        node->ReleaseFromChList();
        node = next;
    }
}

void ChList::Detach()
{
    ChEntry* node = std::exchange(m_first, nullptr);
    while (node != nullptr)
    {
        ChEntry* next = node->NextInList;
        // A node still in its channel stays subscribed and is recycled once it leaves.
        node->ReleaseFromChList();
        node = next;
    }
}

} // namespace Ruvadi::Core
