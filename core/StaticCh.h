#pragma once
// The one global event channel of message type T. Used either as a stream (Send: each message reaches the
// listeners subscribed at that moment, once) or as a state (Set/Get/Clear: the stored value reaches the current
// listeners once and every later subscriber at the moment it subscribes), never both for one type.
// Delivery is synchronous: when the outermost Send or Set returns, every listener has been called. The newest
// subscriber is called first. Main thread only.
// A stored value lives until it is cleared: each Set is recorded in the slot journal that records now (core/
// SlotJournal.h), so the services owner clears the values stored during its run with the slots it filled, and a
// second run in the same process starts without the first run's values.
//
//     ChList m_subscriptions = StaticCh<EvtLogin>::Subscribe([this](const EvtLogin& e) { OnLogin(e); });
//     StaticCh<EvtLogin>::Send(EvtLogin{playerId});
//     StaticCh<Location>::Set(fix);  // sticky: later subscribers get it at once

#include "core/ChannelCore.h"
#include "core/SlotJournal.h"
#include "core/TypeName.h"

#include <utility>

namespace Ruvadi::Core
{

template <typename T> class StaticCh
{
public:
    StaticCh() = delete;

    static void Send(const T& message) { s_channel.Send(message); }
    // The listeners' copy is moved from a message the sender gives up.
    static void Send(T&& message) { s_channel.Send(std::move(message)); }
    static void Set(const T& state)
    {
        s_channel.Set(state);
        SlotJournal::Note({TypeName<T>(), &s_channel, &StaticCh::Clear, &StaticCh::HasValue});
    }
    // The stored value, or T's default when none is stored.
    [[nodiscard]] static T Get() { return s_channel.Get(); }
    [[nodiscard]] static bool HasValue() { return s_channel.DidSet(); }
    // Forgets the stored value; listeners are not called.
    static void Clear() { s_channel.Clear(); }

    // A callable taking const T& and returning nothing (always kept) or ChListenerResult.
    template <typename F>
    requires(!std::is_base_of_v<IChListener<T>, std::decay_t<F>>) [[nodiscard]] static ChList Subscribe(F listener)
    {
        return s_channel.Subscribe(std::move(listener));
    }
    [[nodiscard]] static ChList Subscribe(IChListener<T>& listener) { return s_channel.Subscribe(listener); }

private:
    // The channel's own global slot (constant-initialised).
    static inline Detail::ChannelCore<T, Detail::ChannelKind::Static> s_channel;
};

} // namespace Ruvadi::Core
