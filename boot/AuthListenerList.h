#pragma once
// The login system's external auth listeners: an immutable list replaced by compare-and-swap, so listeners may be
// added and removed from any thread while a call goes to the snapshot of the moment, in the order added. The list
// is the boundary of its listeners: one that fails is logged and the others are still called.
//
//     const auto id = listeners.Add([](AuthEvent e) { Show(e); });
//     listeners.Call(AuthEvent::Authorized);
//     listeners.Remove(id);

#include "platform/mirrin/AuthEvent.h"
#include "platform/native/AtomicEvent.h"

#include <cstdint>
#include <functional>

namespace Ruvadi::Boot
{

class AuthListenerList
{
public:
    using Listener = std::function<void(Corvane::Platform::Mirrin::AuthEvent)>;

    // The id Remove takes.
    std::int64_t Add(Listener listener);
    // An unknown id does nothing.
    void Remove(std::int64_t id);
    void Call(Corvane::Platform::Mirrin::AuthEvent authEvent) const;

private:
    Corvane::Platform::NativeUtil::AtomicEvent<Corvane::Platform::Mirrin::AuthEvent> m_listeners;
};

} // namespace Ruvadi::Boot
