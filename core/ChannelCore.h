#pragma once
// The one mechanism behind StaticCh<T> and Ch<T>: the listener list, the stored state, the queue of messages waiting
// for delivery and the delivery pass. Not used directly. Main thread only.

#include "core/ChEntry.h"
#include "core/ChHelper.h"
#include "core/ChList.h"
#include "core/Format.h"
#include "core/Guard.h"
#include "core/IChListener.h"
#include "core/LogGroup.h"

#include <concepts>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Ruvadi::Core::Detail
{

// "core.static_ch" and "core.ch". Inline, because a static channel's Send tests the trace level of its group each
// time, and a call out of line cost more than the test.
[[nodiscard]] inline const LogGroup& StaticLog()
{
    static const LogGroup& s_log = LogGroup::Create("core.static_ch", LogLevel::Error);
    return s_log;
}

[[nodiscard]] inline const LogGroup& InstanceLog()
{
    static const LogGroup& s_log = LogGroup::Create("core.ch", LogLevel::Error);
    return s_log;
}

template <typename F, typename T>
concept ResultListener =
    std::invocable<F&, const T&> && std::same_as<std::invoke_result_t<F&, const T&>, ChListenerResult>;

template <typename F, typename T>
concept VoidListener = std::invocable<F&, const T&> && std::is_void_v<std::invoke_result_t<F&, const T&>>;

// A static channel (StaticCh) lives as long as the program and writes trace lines to "core.static_ch"; an instance
// channel (Ch) may be destroyed by one of its own listeners, writes no trace lines and logs to "core.ch".
enum class ChannelKind : std::uint8_t
{
    Static,
    Instance,
};

template <typename T, ChannelKind Kind> class ChannelCore
{
public:
    constexpr ChannelCore() : m_flags(static_cast<std::uint8_t>(kNoHead | (kIsStatic ? kTraceUnresolved : 0))) {}
    ChannelCore(const ChannelCore&) = delete;
    ChannelCore& operator=(const ChannelCore&) = delete;
    // A listener may destroy an instance channel while a delivery runs: the delivery learns it from its marks and
    // reads nothing of the channel afterwards.
    ~ChannelCore()
    {
        for (LifeMark* mark = m_marks; mark != nullptr; mark = mark->Outer)
            mark->Gone = true;
        ChHelper::ForgetIdleWalk(this);
    }

    // The common case inline: the channels idle and this channel holding listeners and nothing else (no state,
    // nothing queued, no trace lines). Its bookkeeping is one test on entry (the activity word and the channel's
    // flags together), two plain stores of the activity word around the walk and one test after it; anything else
    // takes the general path out of line.
    void Send(const T& message) { SendFrom(message); }
    // A message the sender gives up: the listeners' copy is moved from it (for a message holding a shared pointer,
    // no count changes hands). The rest is as above.
    void Send(T&& message) { SendFrom(std::move(message)); }

    void Set(const T& state)
    {
        m_state = state;
        m_flags |= kHasState;
        ChHelper::EnterSend();
        TraceInSend("{0} set {1}", state);
        QueueDeferred();
        ChHelper::LeaveSend();
    }

    [[nodiscard]] T Get() const { return m_state ? *m_state : T{}; }
    [[nodiscard]] bool DidSet() const { return m_state.has_value(); }

    void Clear()
    {
        m_state.reset();
        m_flags &= static_cast<std::uint8_t>(~kHasState);
        Log().Trace("{0} clear", TypeName<T>());
    }

    template <typename F>
    requires(!std::is_base_of_v<IChListener<T>, std::decay_t<F>>) ChList Subscribe(F listener)
    {
        using L = std::decay_t<F>;
        static_assert(ResultListener<L, T> || VoidListener<L, T>,
                      "a listener takes the message and returns nothing or ChListenerResult");
        return Attach(ChEntry::AllocateListener(std::move(listener), &CallListener<L>, typeid(L), Head()));
    }

    ChList Subscribe(IChListener<T>& listener)
    {
        return Attach(ChEntry::AllocateListener(&listener, &CallInterface, typeid(listener), Head()));
    }

    // Removes every listener and the head node; a pending pass does nothing afterwards.
    void Dispose()
    {
        if ((m_flags & kDisposed) != 0)
            return;
        m_flags |= kDisposed;
        ChHelper::Forget(this);
        if (m_listener != nullptr)
        {
            ChEntry* node = m_listener->NextInChannel;
            while (node != nullptr)
            {
                ChEntry* next = node->NextInChannel;
                node->ReleaseFromChannel();
                node = next;
            }
            m_listener->ReleaseSentinel();
            m_listener = nullptr;
        }
        m_queue.reset();
        m_flags &= static_cast<std::uint8_t>(~kHasQueue);
    }

private:
    // What makes a Send leave the inline path, one bit each.
    static constexpr std::uint8_t kNoHead = 1;           // no head node yet (no listener ever)
    static constexpr std::uint8_t kDisposed = 2;         // disposed: sends do nothing
    static constexpr std::uint8_t kQueued = 4;           // the channel's pass waits in the pending list
    static constexpr std::uint8_t kHasState = 8;         // a stored value (Set)
    static constexpr std::uint8_t kHasQueue = 16;        // messages wait in the queue
    static constexpr std::uint8_t kTraceUnresolved = 32; // a static channel that has not looked at its trace level yet
    static constexpr std::uint8_t kTrace = 64;           // a static channel whose group writes trace lines
    static constexpr std::uint8_t kTraceBits = kTraceUnresolved | kTrace;

    static constexpr bool kIsStatic = Kind == ChannelKind::Static;

    [[nodiscard]] static const LogGroup& Log() { return kIsStatic ? StaticLog() : InstanceLog(); }

    // Set on the stack by a delivery of an instance channel for as long as it may read the channel after calling a
    // listener; the destructor marks every mark set. Marks nest: a delivery inside a delivery of the same channel
    // sets its own.
    struct LifeMark
    {
        LifeMark* Outer = nullptr;
        bool Gone = false;
    };

    class LifeScope
    {
    public:
// g++ cannot see that the destructor takes the mark back off the channel.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit LifeScope(ChannelCore& channel) : m_channel(channel), m_mark{channel.m_marks}
        {
            channel.m_marks = &m_mark;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        LifeScope(const LifeScope&) = delete;
        LifeScope& operator=(const LifeScope&) = delete;
        ~LifeScope()
        {
            if (!m_mark.Gone)
                m_channel.m_marks = m_mark.Outer;
        }
        [[nodiscard]] bool Gone() const
        {
            return m_mark.Gone;
        }
        [[nodiscard]] auto Alive() const
        {
            return [this]
            {
                return !m_mark.Gone;
            };
        }

    private:
        ChannelCore& m_channel;
        LifeMark m_mark;
    };

    // A static channel outlives every delivery, so its deliveries set no mark.
    class StaticLife
    {
    public:
        explicit StaticLife(ChannelCore& /*channel*/) {}
        StaticLife(const StaticLife&) = delete;
        StaticLife& operator=(const StaticLife&) = delete;
        [[nodiscard]] static bool Gone() { return false; }
        [[nodiscard]] static auto Alive()
        {
            return []
            {
                return true;
            };
        }
    };

    using Life = std::conditional_t<kIsStatic, StaticLife, LifeScope>;

    template <typename L> static void CallListener(ChEntry& node, const void* message)
    {
        L& listener = node.Listener<L>();
        if constexpr (ResultListener<L, T>)
            Answer(node, listener(*static_cast<const T*>(message)));
        else
            listener(*static_cast<const T*>(message));
    }

    static void CallInterface(ChEntry& node, const void* message)
    {
        Answer(node, node.Listener<IChListener<T>*>()->OnChannel(*static_cast<const T*>(message)));
    }

    static void Answer(ChEntry& node, ChListenerResult result)
    {
        if (result == ChListenerResult::RemoveListener)
            node.ReleaseFromChannel();
    }

    // A new subscriber gets the stored value at once.
    ChList Attach(ChEntry* node)
    {
        if ((m_flags & kHasState) != 0)
        {
            const T value = *m_state;
            ChEntry::WalkScope walk;
            if (CallOne(*node, value) == ChListenerResult::RemoveListener)
            {
                node->ReleaseFromChList();
                return ChList();
            }
        }
        return ChList(node);
    }

    ChEntry* Head()
    {
        if (m_listener == nullptr)
        {
            m_listener = ChEntry::AllocateHead();
            m_flags &= static_cast<std::uint8_t>(~kNoHead);
        }
        return m_listener;
    }

    [[nodiscard]] bool HasListeners() const
    {
        return (m_flags & kDisposed) == 0 && m_listener != nullptr && m_listener->NextInChannel != nullptr;
    }

    // The level of "core.static_ch" is fixed once the group exists, so a static channel reads it once.
    [[nodiscard]] bool IsTracing()
    {
        if ((m_flags & kTraceUnresolved) != 0)
        {
            m_flags &= static_cast<std::uint8_t>(~kTraceUnresolved);
            if (StaticLog().IsEnabled(LogLevel::Trace))
                m_flags |= kTrace;
        }
        return (m_flags & kTrace) != 0;
    }

    // Inside EnterSend: a trace line or a copy that throws leaves the Send as if it had sent nothing (the passes
    // queued meanwhile, by the copy for example, still run when it was the outermost) and the failure goes on to
    // the sender; the channels stay usable.
    template <typename... Args> void TraceInSend(std::string_view format, const Args&... args)
    {
        if (!IsTracing())
            return;
        try
        {
            Log().Trace(format, TypeName<T>(), args...);
        }
        catch (...)
        {
            ChHelper::LeaveSend();
            throw;
        }
    }

    // Send's body, for a message to copy (M is const T&) or to move from (M is T).
    template <typename M> [[gnu::always_inline]] inline void SendFrom(M&& message)
    {
        if ((ChHelper::Activity() | m_flags) != 0) [[unlikely]]
        {
            // A Send from a listener of another delivery (a reply to what it was told) is common enough for a
            // path of its own: inside walks only, with nothing else going on.
            if ((ChHelper::Activity() & ~ChHelper::kWalkMask) == 0 && m_flags == 0)
                return SendInWalk(std::forward<M>(message));
            return SendGeneral(std::forward<M>(message));
        }
        ChEntry* const first = m_listener->NextInChannel;
        if (first == nullptr)
            return;
        ChHelper::EnterSend();
        // The listeners get a copy, as from the queue: a listener that changes the sender's object does not
        // change what the later listeners see.
        T copy = CopyInSend(std::forward<M>(message));
        // A copy that runs code may have sent, subscribed or disposed: then the general path decides.
        if (ChHelper::Activity() != ChHelper::kSendUnit || m_flags != 0) [[unlikely]]
            return RouteCopy(std::move(copy));
        // The outermost Send with nothing waiting: the queue would hold only this message and the pass would run
        // first, so deliver it here without the round trip through the queue. Leaving the Send and entering the
        // walk is one store.
        // The first node is read before the stores, which the compiler could not otherwise move it past.
        ChEntry* const start = m_listener->NextInChannel;
        ChHelper::BeginIdleWalk(this);
        Walk(start, copy, [this] { return ChHelper::IdleWalkChannel() == this; });
        // What a listener may have left for the end of the pass shows in the activity word alone: freed nodes,
        // and passes that wait (a message queued on this channel always has one; see QueueDeferred). So the
        // channel itself is not read again unless something was left, and then only while it lives.
        if (ChHelper::EndIdleWalk()) [[unlikely]]
            FinishIdleWalk(this);
    }

    // The listeners' copy of a Send's message: copied (M is const T&) or moved (M is T).
    template <typename M> static T CopyInSend(M&& message)
    {
        if constexpr (std::is_nothrow_constructible_v<T, M&&>)
            return T(std::forward<M>(message));
        else
        {
            try
            {
                return T(std::forward<M>(message));
            }
            catch (...)
            {
                ChHelper::LeaveSend();
                throw;
            }
        }
    }

    template <typename M> [[gnu::noinline, gnu::cold]] void SendGeneral(M&& message)
    {
        ChHelper::EnterSend();
        TraceInSend("{0} send {1}", std::as_const(message));
        if (!HasListeners())
            return ChHelper::LeaveSend();
        RouteCopy(CopyInSend(std::forward<M>(message)));
    }

    // A Send inside walks of deliveries and nothing else (no Send or Set copying, no pass waiting, no node waiting),
    // to a channel holding listeners and nothing else: what the general path does then (the direct pass, as
    // RouteCopy takes it) without its tests of what cannot be so. A copy that ran code sends its message the
    // general way; a trivial copy runs none, so it is made outside a Send and what the caller saw still holds.
    template <typename M> [[gnu::noinline]] void SendInWalk(M&& message)
    {
        if (m_listener->NextInChannel == nullptr)
            return;
        if constexpr (std::is_trivially_constructible_v<T, M&&> && std::is_trivially_destructible_v<T>)
        {
            const T copy(std::forward<M>(message));
            return DeliverInWalk(copy);
        }
        else
        {
            ChHelper::EnterSend();
            T copy = CopyInSend(std::forward<M>(message));
            if ((ChHelper::Activity() & ~ChHelper::kWalkMask) != ChHelper::kSendUnit || m_flags != 0) [[unlikely]]
                return RouteCopy(std::move(copy));
            ChHelper::LeaveSendWithoutPasses();
            DeliverInWalk(copy);
        }
    }

    // SendInWalk's direct pass, with the copy made and outside the Send.
    [[gnu::always_inline]] inline void DeliverInWalk(const T& copy)
    {
        {
            Life life(*this);
            if (Deliver(copy, life) && (m_flags & kHasQueue) != 0)
                DrainQueue();
        }
        ChHelper::RunPending();
    }

    // Inside EnterSend, with the copy made: delivers it at once when the queue would hold only it and its pass
    // would run first, else queues it.
    [[gnu::noinline, gnu::cold]] void RouteCopy(T&& copy)
    {
        if (CanDeliverAtOnce())
        {
            ChHelper::LeaveSendWithoutPasses();
            RunDirectPass(copy);
            ChHelper::RunPending();
            return;
        }
        if (HasListeners())
        {
            if (!m_queue)
                m_queue = std::make_unique<std::deque<T>>();
            m_queue->push_back(std::move(copy));
            m_flags |= kHasQueue;
            QueueDeferred();
        }
        ChHelper::LeaveSend();
    }

    // A channel whose pass waits has its entry, not yet taken, in the pending list, so the activity word shows a
    // pass waiting for as long as the channel is marked queued; a message pushed to the queue is always followed
    // by this call (the inline Send relies on both).
    void QueueDeferred()
    {
        if (!HasListeners() || (m_flags & kQueued) != 0)
            return;
        m_flags |= kQueued;
        ChHelper::AddDirty(ChHelper::Process{&ChannelCore::RunPass, this});
    }

    static void RunPass(void* self)
    {
        static_cast<ChannelCore*>(self)->OnQueue();
    }

    // Whether a Send may skip the queue: it is the outermost one (its copy sent nothing either), no pass of any
    // channel waits, and this channel has listeners and holds no state and no queued message.
    [[nodiscard]] bool CanDeliverAtOnce() const
    {
        return ChHelper::SetSendDepth() == 1 && !ChHelper::HasPending() &&
               (m_flags & (kDisposed | kQueued | kHasState | kHasQueue)) == 0 && HasListeners();
    }

    // The pass OnQueue would run for a queue holding only message: messages sent to this channel by its listeners
    // meanwhile follow it in the same pass.
    void RunDirectPass(const T& message)
    {
        m_flags &= static_cast<std::uint8_t>(~kQueued);
        Life life(*this);
        if (Deliver(message, life) && (m_flags & kDisposed) == 0)
            DrainQueue();
    }

    // The end of an inline Send whose listeners left something over (freed nodes, queued passes), after its walk
    // left the activity word: the rest of the direct pass, as RunDirectPass ends. The channel is read only if no
    // listener destroyed it.
    [[gnu::noinline, gnu::cold]] static void FinishIdleWalk(ChannelCore* channel)
    {
        const bool alive = ChHelper::IdleWalkChannel() == channel;
        if ((ChHelper::Activity() & ChHelper::kDeferred) != 0)
            ChEntry::RecycleDeferred();
        if (alive && (channel->m_flags & kDisposed) == 0)
            channel->DrainQueue();
        ChHelper::RunPending();
    }

    void OnQueue()
    {
        m_flags &= static_cast<std::uint8_t>(~kQueued);
        if ((m_flags & kDisposed) != 0)
            return;
        if (m_state)
        {
            // A listener may Set again; the rest of this pass still delivers the value it started with.
            const T value = *m_state;
            Life life(*this);
            (void)Deliver(value, life);
            return;
        }
        DrainQueue();
    }

    // Out of line: the sends that reach it are rare, and inlined it would cost every direct pass its registers.
    [[gnu::noinline]] void DrainQueue()
    {
        Life life(*this);
        while ((m_flags & kHasQueue) != 0)
        {
            const T message = std::move(m_queue->front());
            m_queue->pop_front();
            if (m_queue->empty())
                m_flags &= static_cast<std::uint8_t>(~kHasQueue);
            if (!Deliver(message, life))
                return;
        }
    }

    // Delivers message to every listener; false when one of them destroyed the channel.
    [[nodiscard]] bool Deliver(const T& message, const Life& life)
    {
        if (m_listener == nullptr)
            return true;
        ChEntry::WalkScope walk;
        Walk(m_listener->NextInChannel, message, life.Alive());
        return !life.Gone();
    }

    // Calls each listener from node on, in order, inside one fault boundary that stays out of the loop: a
    // listener that throws is logged and the walk goes on with the next. A node that left its channel during the
    // walk keeps its forward link and calls nothing (a destroyed channel's nodes have all left). alive() tells the
    // fault report whether the channel may still be read.
    template <typename Alive> void Walk(ChEntry* node, const T& message, const Alive& alive)
    {
        while (node != nullptr)
        {
            try
            {
                do
                {
                    ChEntry* const next = node->NextInChannel;
                    node->Invoke(&message);
                    node = next;
                } while (node != nullptr);
                return;
            }
            catch (...)
            {
                ReportFailure(alive() ? Log() : InstanceLog(), *node, message);
                node = node->NextInChannel;
            }
        }
    }

    // Calls one listener inside the fault boundary; RemoveListener when it left its channel (or destroyed it).
    ChListenerResult CallOne(ChEntry& node, const T& message)
    {
        Life life(*this);
        try
        {
            node.Invoke(&message);
        }
        catch (...)
        {
            ReportFailure(life.Gone() ? InstanceLog() : Log(), node, message);
        }
        return node.IsInChannel() ? ChListenerResult::KeepListener : ChListenerResult::RemoveListener;
    }

    // Inside a catch block: the listener of node threw. A channel that is gone was an instance channel (static
    // ones live as long as the program), so its group is known without reading it.
    [[gnu::noinline, gnu::cold]] static void ReportFailure(const LogGroup& log, const ChEntry& node, const T& message)
    {
        LogCaught(log, [&] { return Format("during call of {0} with {1}", node.ListenerName(), message); });
    }

    // Read by every Send, side by side.
    ChEntry* m_listener = nullptr;
    std::uint8_t m_flags;
    std::unique_ptr<std::deque<T>> m_queue;
    std::optional<T> m_state;
    LifeMark* m_marks = nullptr;
};

} // namespace Ruvadi::Core::Detail
