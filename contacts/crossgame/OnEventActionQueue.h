#pragma once
// An event that fires once. Actions added before it fires run, in the order added, when it fires; afterwards every
// subscription is dropped and the queue ignores Add, Remove and a second InvokeEvent. A caller that may come after
// the event checks EventInvoked first: an action added after firing never runs. Main thread only.
//
//     const auto id = initialized.Add([this] { Show(); });
//     ...
//     initialized.InvokeEvent();

#include <cstdint>
#include <functional>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class OnEventActionQueue final
{
public:
    using Action = std::function<void()>;
    // Names one subscription for Remove; 0 names none (an absent action, or an Add after firing).
    using ActionId = std::uint64_t;

    // Ignored (0) once fired or for an absent action.
    ActionId Add(Action action);
    // Ignored once fired, or for an id that is not subscribed.
    void Remove(ActionId id);
    // The first call marks the queue fired and runs the subscribed actions; later calls do nothing. An action that
    // adds or removes during the run changes nothing of this run.
    void InvokeEvent();
    [[nodiscard]] bool EventInvoked() const { return m_eventInvoked; }

private:
    struct Subscription
    {
        ActionId Id = 0;
        Action Run;
    };

    bool m_eventInvoked = false;
    ActionId m_nextId = 1;
    std::vector<Subscription> m_actions;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
