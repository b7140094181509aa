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
#include <deque>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Ruvadi::Core::ChInternal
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

template <typename T> class ChannelCore
{
public:
    // A static channel writes trace lines to "core.static_ch"; an instance channel writes none and logs to "core.ch".
    constexpr explicit ChannelCore(bool isStatic) : m_isStatic(isStatic) {}
    ChannelCore(const ChannelCore&) = delete;
    ChannelCore& operator=(const ChannelCore&) = delete;

    void Send(const T& message)
    {
        ChHelper::EnterSend();
        if (m_isStatic)
            Log().Trace("{0} send {1}", TypeName<T>(), message);
        if (HasListeners())
        {
            // The listeners get a copy, as from the queue: a listener that changes the sender's object does not
            // change what the later listeners see.
            T copy(message);
            if (CanDeliverAtOnce())
            {
                // The outermost Send with nothing waiting: the queue would hold only this message and the pass
                // would run first, so deliver it here without the round trip through the queue.
                ChHelper::LeaveSendWithoutPasses();
                RunDirectPass(copy);
                ChHelper::RunPending();
                return;
            }
            if (!m_queue)
                m_queue = std::make_unique<std::deque<T>>();
            m_queue->push_back(std::move(copy));
            QueueDeferred();
        }
        ChHelper::LeaveSend();
    }

    void Set(const T& state)
    {
        m_state = state;
        ChHelper::EnterSend();
        if (m_isStatic)
            Log().Trace("{0} set {1}", TypeName<T>(), state);
        QueueDeferred();
        ChHelper::LeaveSend();
    }

    [[nodiscard]] T Get() const { return m_state ? *m_state : T{}; }
    [[nodiscard]] bool DidSet() const { return m_state.has_value(); }

    void Clear()
    {
        m_state.reset();
        Log().Trace("{0} clear", TypeName<T>());
    }

    ChList SubscribeCall(ChEntry::Call call, const std::type_info& listenerType)
    {
        ChEntry* node = ChEntry::Allocate(std::move(call), &listenerType, Head());
        if (m_state)
        {
            const T value = *m_state;
            ChEntry::WalkScope walk;
            if (CallOne(Log(), *node, value) == ChListenerResult::RemoveListener)
            {
                node->ReleaseFromChList();
                return ChList();
            }
        }
        return ChList(node);
    }

    template <typename F>
    requires(!std::is_base_of_v<IChListener<T>, std::decay_t<F>>) ChList Subscribe(F listener)
    {
        using L = std::decay_t<F>;
        if constexpr (ResultListener<L, T>)
            return SubscribeCall(
                [f = std::move(listener)](const void* m) mutable { return f(*static_cast<const T*>(m)); }, typeid(L));
        else
        {
            static_assert(VoidListener<L, T>, "a listener takes the message and returns nothing or ChListenerResult");
            return SubscribeCall(
                [f = std::move(listener)](const void* m) mutable
                {
                    f(*static_cast<const T*>(m));
                    return ChListenerResult::KeepListener;
                },
                typeid(L));
        }
    }

    ChList Subscribe(IChListener<T>& listener)
    {
        return SubscribeCall([l = &listener](const void* m) { return l->OnChannel(*static_cast<const T*>(m)); },
                             typeid(listener));
    }

    // Starts afresh: new head, no value, no queue. The old listener nodes are abandoned, not released.
    void Reset()
    {
        m_listener = nullptr;
        m_state.reset();
        m_queue.reset();
        m_isQueued = false;
    }

    // Removes every listener and the head node; a pending pass does nothing afterwards.
    void Dispose()
    {
        if (m_disposed)
            return;
        m_disposed = true;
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
    }

private:
    [[nodiscard]] const LogGroup& Log() const { return m_isStatic ? StaticLog() : InstanceLog(); }

    ChEntry* Head()
    {
        if (m_listener == nullptr)
            m_listener = ChEntry::Allocate(ChEntry::Call(), nullptr, nullptr);
        return m_listener;
    }

    [[nodiscard]] bool HasListeners() const
    {
        return !m_disposed && m_listener != nullptr && m_listener->NextInChannel != nullptr;
    }

    void QueueDeferred()
    {
        if (!HasListeners() || m_isQueued)
            return;
        m_isQueued = true;
        ChHelper::AddDirty(ChHelper::Process{&ChannelCore::RunPass, this});
    }

    static void RunPass(void* self) { static_cast<ChannelCore*>(self)->OnQueue(); }

    // Whether a Send may skip the queue: it is the outermost one (its copy sent nothing either), no pass of any
    // channel waits, and this channel holds no state and no queued message.
    [[nodiscard]] bool CanDeliverAtOnce() const
    {
        return ChHelper::SetSendDepth() == 1 && !ChHelper::HasPending() && !m_isQueued && !m_state &&
               (!m_queue || m_queue->empty());
    }

    // The pass OnQueue would run for a queue holding only message: messages sent to this channel by its listeners
    // meanwhile follow it in the same pass.
    void RunDirectPass(const T& message)
    {
        m_isQueued = false;
        Deliver(message);
        if (!m_disposed)
            DrainQueue();
    }

    void OnQueue()
    {
        m_isQueued = false;
        if (m_disposed)
            return;
        if (m_state)
        {
            // A listener may Set again; the rest of this pass still delivers the value it started with.
            const T value = *m_state;
            Deliver(value);
            return;
        }
        DrainQueue();
    }

    void DrainQueue()
    {
        while (m_queue && !m_queue->empty())
        {
            const T message = std::move(m_queue->front());
            m_queue->pop_front();
            Deliver(message);
        }
    }

    void Deliver(const T& message)
    {
        ChEntry::WalkScope walk;
        // Looked up once per walk: a lookup per listener cost as much as the call itself.
        const LogGroup& log = Log();
        ChEntry* node = m_listener != nullptr ? m_listener->NextInChannel : nullptr;
        while (node != nullptr)
        {
            ChEntry* next = node->NextInChannel;
            if (node->IsInChannel())
                CallOne(log, *node, message);
            node = next;
        }
    }

    ChListenerResult CallOne(const LogGroup& log, ChEntry& node, const T& message)
    {
        const auto result = GuardCall(
            log, [&] { return node.Invoke(&message); },
            [&] { return Format("during call of {0} with {1}", node.ListenerName(), message); });
        if (result && *result == ChListenerResult::RemoveListener)
        {
            node.ReleaseFromChannel();
            return ChListenerResult::RemoveListener;
        }
        return ChListenerResult::KeepListener;
    }

    ChEntry* m_listener = nullptr;
    std::optional<T> m_state;
    std::unique_ptr<std::deque<T>> m_queue;
    bool m_isQueued = false;
    bool m_disposed = false;
    bool m_isStatic;
};

} // namespace Ruvadi::Core::ChInternal
