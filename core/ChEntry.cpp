#include "core/ChEntry.h"

#include "core/LogGroup.h"
#include "core/TypeName.h"

namespace Ruvadi::Core
{

const LogGroup& ChEntry::Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.ch_entry", LogLevel::Error);
    return s_log;
}

ChEntry* ChEntry::Allocate(Call callback, const std::type_info* listenerType, ChEntry* prev)
{
    ChEntry* node = s_freeEntry;
    if (node != nullptr)
        s_freeEntry = node->NextInList;
    else
        node = s_all.emplace_back(std::make_unique<ChEntry>()).get();

    const bool isListener = static_cast<bool>(callback);
    node->Callback = std::move(callback);
    node->m_listenerType = listenerType;
    node->NextInList = nullptr;
    node->m_inChList = isListener;
    node->m_inChannel = isListener;
    if (prev != nullptr)
    {
        node->PrevInChannel = prev;
        node->NextInChannel = prev->NextInChannel;
        if (prev->NextInChannel != nullptr)
            prev->NextInChannel->PrevInChannel = node;
        prev->NextInChannel = node;
    }
    else
    {
        node->PrevInChannel = nullptr;
        node->NextInChannel = nullptr;
    }
    return node;
}

void ChEntry::ReleaseFromChannel()
{
    if (!m_inChannel)
        return;
    m_inChannel = false;
    if (PrevInChannel != nullptr && PrevInChannel->NextInChannel == this)
        PrevInChannel->NextInChannel = NextInChannel;
    if (NextInChannel != nullptr && NextInChannel->PrevInChannel == this)
        NextInChannel->PrevInChannel = PrevInChannel;
    PrevInChannel = nullptr;
    // A walk that already holds this node steps on through its forward link; it is cleared when recycled.
    if (s_walkDepth == 0)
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

void ChEntry::PushFree()
{
    if (s_walkDepth > 0)
    {
        NextInList = s_deferred;
        s_deferred = this;
        return;
    }
    // The callback may own captured state; it goes now that no walk can be inside it.
    Callback = nullptr;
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
        node->PushFree();
    }
}

} // namespace Ruvadi::Core
