#pragma once
// One subscription node of the event channels: linked into its channel's listener list and into the chain of the
// ChList handle that holds it. Nodes come from one process-wide free list that starts empty and is never trimmed,
// so subscribing in steady state allocates no node. Main thread only.
//
// A node that leaves its channel while any delivery walk is running keeps its forward link and is not recycled
// until the outermost walk ends, so a walk that already holds it can step over it safely.

#include "core/ChListenerResult.h"

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Ruvadi::Core
{

class LogGroup;

// Aligned to a cache line, with what a delivery walk reads (the forward link, the callback, whether the node is in
// its channel) in its first line, so each listener of a walk costs one line.
class alignas(64) ChEntry
{
public:
    // The type-erased listener: takes a pointer to the message of the channel's type.
    using Call = std::function<ChListenerResult(const void* message)>;

    ChEntry() = default;
    ChEntry(const ChEntry&) = delete;
    ChEntry& operator=(const ChEntry&) = delete;

    // Takes a node from the free list (or makes one). With a callback it is a subscription node, linked right after
    // prev and held by a handle; without one it is a channel's head node.
    static ChEntry* Allocate(Call callback, const std::type_info* listenerType, ChEntry* prev);

    // Leaves the channel; back to the free list unless a handle still holds it.
    void ReleaseFromChannel();
    // Leaves its handle; back to the free list if it has already left its channel.
    void ReleaseFromChList();
    // A channel's head node going away.
    void ReleaseSentinel();

    [[nodiscard]] bool IsInChannel() const { return m_inChannel; }
    [[nodiscard]] bool IsInChList() const { return m_inChList; }
    // The listener's type, for log lines.
    [[nodiscard]] std::string ListenerName() const;

    ChListenerResult Invoke(const void* message) { return Callback(message); }

    ChEntry* NextInChannel = nullptr;
    Call Callback;
    ChEntry* PrevInChannel = nullptr;
    ChEntry* NextInList = nullptr;

    // Counts delivery walks in progress (any channel); nodes freed meanwhile wait until the outermost ends.
    // Inline, since every delivery walk opens one.
    class WalkScope
    {
    public:
        WalkScope() { ++s_walkDepth; }
        ~WalkScope()
        {
            if (--s_walkDepth == 0 && s_deferred != nullptr)
                RecycleDeferred();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };

    // How many nodes were ever made (for tests of recycling and for debug views).
    [[nodiscard]] static std::size_t CreatedCount() { return s_all.size(); }
    [[nodiscard]] static const LogGroup& Log();

private:
    bool m_inChannel = false;
    bool m_inChList = false;

    void PushFree();
    // The outermost walk ended: the nodes freed during it join the free list.
    static void RecycleDeferred();

    const std::type_info* m_listenerType = nullptr;

    static inline ChEntry* s_freeEntry = nullptr;
    static inline ChEntry* s_deferred = nullptr; // freed during a walk; join the free list when the walk ends
    static inline int s_walkDepth = 0;
    static inline std::vector<std::unique_ptr<ChEntry>> s_all; // owns every node ever made
};

} // namespace Ruvadi::Core
