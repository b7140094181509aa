#pragma once
// A change listener of a data element: a member function without arguments bound to a component (a view control)
// that the element does not keep. The element holds the callback longer than the control may live, so the callback
// holds only a weak handle: once the engine has destroyed the control, or freed it, the callback calls nothing and
// the element drops it. Two callbacks are the same listener when they have the same receiver and the same function.
// Main thread only.
//
//     element.RegisterCallback(ElementCallback::Of<&TextControl::OnElementUpdated>(*this));

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <concepts>
#include <memory>
#include <utility>

namespace Ruvadi::UI::Framework
{

class ElementCallback
{
public:
    using Thunk = void (*)(Engine::Component& receiver);

    ElementCallback() = default;

    // A member function void (R::*)() of a component that its object owns (none bound when it is on no object or
    // already destroyed).
    template <auto Method, std::derived_from<Engine::Component> R> [[nodiscard]] static ElementCallback Of(R& receiver)
    {
        return ElementCallback(Engine::MakeWeakRef<Engine::Component>(&receiver), &receiver, &Call<Method, R>);
    }
    // The same for a component held in a shared pointer (which its object shares).
    template <auto Method, std::derived_from<Engine::Component> R>
    [[nodiscard]] static ElementCallback Of(const std::shared_ptr<R>& receiver)
    {
        return ElementCallback(Engine::WeakRef<Engine::Component>(std::shared_ptr<Engine::Component>(receiver)),
                               receiver.get(), &Call<Method, R>);
    }

    // Calls the function when the receiver is still there; false, calling nothing, when it is gone.
    bool operator()() const
    {
        Engine::Component* receiver = m_receiver.Get();
        if (receiver == nullptr)
            return false;
        m_thunk(*receiver);
        return true;
    }
    [[nodiscard]] bool IsAlive() const { return m_receiver.IsAlive(); }
    explicit operator bool() const { return m_thunk != nullptr; }
    // Compared by identity only: the receiver's address and the function, whether the receiver lives or not.
    bool operator==(const ElementCallback& other) const
    {
        return m_address == other.m_address && m_thunk == other.m_thunk;
    }

private:
    // One function per bound member, whichever way the receiver was given, so that both forms compare equal.
    template <auto Method, typename R> static void Call(Engine::Component& target)
    {
        (static_cast<R&>(target).*Method)();
    }

    ElementCallback(Engine::WeakRef<Engine::Component> receiver, const Engine::Component* address, Thunk thunk)
        : m_receiver(std::move(receiver)), m_address(address), m_thunk(thunk)
    {
    }

    Engine::WeakRef<Engine::Component> m_receiver;
    const Engine::Component* m_address = nullptr; // the identity; never dereferenced
    Thunk m_thunk = nullptr;
};

} // namespace Ruvadi::UI::Framework
