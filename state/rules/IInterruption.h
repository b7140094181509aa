#pragma once
// Something that takes over the screen for a while in reaction to a trigger (a cinematic, a tutorial step): queued
// with the interrupt manager, started by it one at a time, and reporting its end through OnInterruptionComplete.
// Shared between the manager and whoever plays it. Main thread only.
//
//     class CinematicInterruption final : public IInterruption
//     {
//         ...
//         void OnCinematicEnded() { m_complete.Raise(); }
//         InterruptionCompleteEvent m_complete;
//     };

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::State::Rules
{

// The end signal of one interruption: takes nothing and returns nothing.
using InterruptionComplete = std::function<void()>;

class IInterruption
{
public:
    // The id of one subscription to OnInterruptionComplete; 0 is never handed out.
    using CompleteToken = std::uint64_t;

    virtual ~IInterruption() = default;

    // Identity within the queue.
    [[nodiscard]] virtual std::string Id() const = 0;
    // Higher runs first.
    [[nodiscard]] virtual int Priority() const = 0;
    virtual void StartInterruption() = 0;
    // The event's add and remove: a handler runs each time the interruption reports its end.
    virtual CompleteToken AddOnInterruptionComplete(InterruptionComplete handler) = 0;
    virtual void RemoveOnInterruptionComplete(CompleteToken token) = 0;
    // Releases what the interruption holds; the manager calls it when it drops or ends the interruption.
    virtual void Dispose() = 0;
};

// The handler list behind an implementation's OnInterruptionComplete. Raise calls the handlers added before it
// began, in the order they were added, and touches the event no more once a handler runs, so a handler may drop
// the last reference to the interruption that holds the event.
class InterruptionCompleteEvent
{
public:
    IInterruption::CompleteToken Add(InterruptionComplete handler)
    {
        m_handlers.emplace_back(++m_lastToken, std::move(handler));
        return m_lastToken;
    }
    void Remove(IInterruption::CompleteToken token)
    {
        std::erase_if(m_handlers, [token](const auto& entry) { return entry.first == token; });
    }
    void Raise() const
    {
        const auto handlers = m_handlers;
        for (const auto& [token, handler] : handlers)
            handler();
    }
    [[nodiscard]] std::size_t Count() const { return m_handlers.size(); }

private:
    std::vector<std::pair<IInterruption::CompleteToken, InterruptionComplete>> m_handlers;
    IInterruption::CompleteToken m_lastToken = 0;
};

} // namespace Ruvadi::State::Rules
