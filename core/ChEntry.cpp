#include "core/ChEntry.h"

#include "core/LogGroup.h"
#include "core/TypeName.h"

namespace Ruvadi::Core
{

static_assert(sizeof(ChEntry) == 128, "a walk reads the first of the node's two lines");

const LogGroup& ChEntry::Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.ch_entry", LogLevel::Error);
    return s_log;
}

ChEntry* ChEntry::Take()
{
    ChEntry* node = s_freeEntry;
    if (node != nullptr)
        s_freeEntry = node->NextInList;
    else
        node = s_all.emplace_back(std::make_unique<ChEntry>()).get();
    node->NextInList = nullptr;
    return node;
}

ChEntry* ChEntry::AllocateHead()
{
    ChEntry* node = Take();
    node->m_listenerType = nullptr;
    node->m_inChList = false;
    node->m_inChannel = false;
    node->PrevInChannel = nullptr;
    node->NextInChannel = nullptr;
    return node;
}

void ChEntry::Link(ChEntry* prev)
{
    m_inChList = true;
    m_inChannel = true;
    PrevInChannel = prev;
    NextInChannel = prev->NextInChannel;
    if (prev->NextInChannel != nullptr)
        prev->NextInChannel->PrevInChannel = this;
    prev->NextInChannel = this;
}

void ChEntry::ReleaseFromChannel()
{
    if (!m_inChannel)
        return;
    m_inChannel = false;
    // A walk that still reaches this node calls nothing through it from now on.
    m_invoke = &Skip;
    if (PrevInChannel != nullptr && PrevInChannel->NextInChannel == this)
        PrevInChannel->NextInChannel = NextInChannel;
    if (NextInChannel != nullptr && NextInChannel->PrevInChannel == this)
        NextInChannel->PrevInChannel = PrevInChannel;
    PrevInChannel = nullptr;
    // A walk that already holds this node steps on through its forward link; it is cleared when recycled.
    if (!ChHelper::IsWalking())
        NextInChannel = nullptr;
    if (!m_inChList)
        PushFree();
}

void ChEntry::ReleaseFromChList()
{
    NextInList = nullptr;
    m_inChList = false;
    if (!m_inChannel)
        PushFree();
}

void ChEntry::ReleaseSentinel()
{
    PushFree();
}

std::string ChEntry::ListenerName() const
{
    return m_listenerType != nullptr ? TypeNameOf(*m_listenerType) : std::string("channel head");
}

void ChEntry::DestroyListener()
{
    // Cleared first: the listener's destructor may unsubscribe others, which reach this node's neighbours.
    if (auto* const destroy = std::exchange(m_destroy, nullptr))
        destroy(*this);
}

void ChEntry::PushFree()
{
    if (ChHelper::IsWalking())
    {
        NextInList = s_deferred;
        s_deferred = this;
        ChHelper::SetDeferred(true);
        return;
    }
    // The listener may own captured state; it goes now that no walk can be inside it, before the node is free
    // to take (its destructor may subscribe).
    DestroyListener();
    m_invoke = &Skip;
    PrevInChannel = nullptr;
    NextInChannel = nullptr;
    NextInList = s_freeEntry;
    s_freeEntry = this;
}

void ChEntry::RecycleDeferred()
{
    while (s_deferred != nullptr)
    {
        ChEntry* node = s_deferred;
        s_deferred = node->NextInList;
        if (s_deferred == nullptr)
            ChHelper::SetDeferred(false);
        node->PushFree();
    }
}

} // namespace Ruvadi::Core
