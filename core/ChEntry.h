#pragma once
// One subscription node of the event channels: linked into its channel's listener list and into the chain of the
// ChList handle that holds it, with the listener stored in the node itself. Nodes come from one process-wide free
// list that starts empty and is never trimmed, so subscribing in steady state allocates no node (a listener too big
// for the node's own storage is kept on the heap). Main thread only.
//
// A node that leaves its channel while any delivery walk is running keeps its forward link and its listener, and is
// not recycled until the outermost walk ends, so a walk that already holds it can step over it safely; from the
// moment it leaves, a call through it does nothing.

#include "core/ChHelper.h"
#include "core/ChListenerResult.h"

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{

class LogGroup;

// Two cache lines: the first holds all that a delivery walk reads (the forward link, the call and the listener's
// own state), so each listener of a walk costs one line; the second the links and names a walk does not touch.
class alignas(64) ChEntry
{
public:
    // Calls the node's listener with a pointer to a message of the channel's type; a listener that answers
    // RemoveListener is released from its channel right there, so the walk tests no answer.
    using Invoker = void (*)(ChEntry& node, const void* message);

    // A listener of up to this size (and at most this alignment) lives in the node; a bigger one on the heap.
    static constexpr std::size_t kInlineSize = 48;
    static constexpr std::size_t kInlineAlign = 16;

    ChEntry() = default;
    ChEntry(const ChEntry&) = delete;
    ChEntry& operator=(const ChEntry&) = delete;
    ~ChEntry() { DestroyListener(); }

    // Takes a node from the free list (or makes one) holding listener, called through invoke (which reaches the
    // listener through Listener<L>()), linked right after prev and held by a handle.
    template <typename L>
    static ChEntry* AllocateListener(L&& listener, Invoker invoke, const std::type_info& listenerType, ChEntry* prev)
    {
        using Stored = std::decay_t<L>;
        ChEntry* node = Take();
        try
        {
            if constexpr (IsInline<Stored>())
                ::new (static_cast<void*>(node->m_storage)) Stored(std::forward<L>(listener));
            else
                ::new (static_cast<void*>(node->m_storage)) Stored*(new Stored(std::forward<L>(listener)));
        }
        catch (...)
        {
            // The listener could not be stored (its move threw, or no memory): the node goes back, nothing changed.
            node->PushFree();
            throw;
        }
        node->m_destroy = &Destroy<Stored>;
        node->m_invoke = invoke;
        node->m_listenerType = &listenerType;
        node->Link(prev);
        return node;
    }

    // Takes a node for a channel's head: no listener, no handle.
    static ChEntry* AllocateHead();

    // The listener stored by AllocateListener<L>.
    template <typename L> [[nodiscard]] L& Listener()
    {
        if constexpr (IsInline<L>())
            return *std::launder(reinterpret_cast<L*>(m_storage));
        else
            return **std::launder(reinterpret_cast<L**>(m_storage));
    }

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

    // Calls the listener; a node that has left its channel calls nothing.
    void Invoke(const void* message) { m_invoke(*this, message); }

    ChEntry* NextInChannel = nullptr;

private:
    Invoker m_invoke = &Skip;
    alignas(kInlineAlign) std::byte m_storage[kInlineSize];

public:
    ChEntry* PrevInChannel = nullptr;
    ChEntry* NextInList = nullptr;

    // Counts delivery walks in progress (any channel); nodes freed meanwhile wait until the outermost ends.
    // Inline, since every delivery walk opens one.
    class WalkScope
    {
    public:
        WalkScope() { ChHelper::EnterWalk(); }
        ~WalkScope()
        {
            if (ChHelper::LeaveWalk())
                RecycleDeferred();
        }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };

    // The outermost walk ended: the nodes freed during it join the free list.
    static void RecycleDeferred();

    // How many nodes were ever made (for tests of recycling and for debug views).
    [[nodiscard]] static std::size_t CreatedCount() { return s_all.size(); }
    [[nodiscard]] static const LogGroup& Log();

private:
    template <typename L> static constexpr bool IsInline()
    {
        return sizeof(L) <= kInlineSize && alignof(L) <= kInlineAlign;
    }

    template <typename L> static void Destroy(ChEntry& node)
    {
        if constexpr (IsInline<L>())
            std::launder(reinterpret_cast<L*>(node.m_storage))->~L();
        else
            delete *std::launder(reinterpret_cast<L**>(node.m_storage));
    }

    static void Skip(ChEntry&, const void*) {}

    static ChEntry* Take();
    void Link(ChEntry* prev);
    void DestroyListener();
    void PushFree();

    void (*m_destroy)(ChEntry& node) = nullptr; // destroys the stored listener; null when none is stored
    const std::type_info* m_listenerType = nullptr;
    bool m_inChannel = false;
    bool m_inChList = false;

    static inline ChEntry* s_freeEntry = nullptr;
    static inline ChEntry* s_deferred = nullptr; // freed during a walk; join the free list when the walk ends
    static inline std::vector<std::unique_ptr<ChEntry>> s_all; // owns every node ever made
};

} // namespace Ruvadi::Core
