#pragma once
// The finish callbacks waiting for the end of one free step of the tween library. A free step starts on its own at
// the update after it is built, so a Play that comes later can no longer append its callback to it; the step's
// last callback runs what waits here instead, whenever Play came. Renew makes a new waiting list for the next
// step, so the callbacks of an earlier step still running never run at the end of a later one.

#include "engine/tween/TweenOptions.h"
#include "ui/controls/tweens/ITweenSequence.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{

class StepFinish
{
public:
    void Renew() { m_waiting = std::make_shared<std::vector<SequenceFinished>>(); }
    void Forget() { m_waiting.reset(); }
    [[nodiscard]] bool HasStep() const { return m_waiting != nullptr; }
    void Add(SequenceFinished callback)
    {
        if (m_waiting != nullptr && callback)
            m_waiting->push_back(std::move(callback));
    }
    // What the step runs at its end; does nothing once the step's list has run.
    [[nodiscard]] Engine::TweenHandler Runner() const
    {
        return [waiting = m_waiting]
        {
            if (waiting == nullptr)
                return;
            // Taken out first: a callback may build and play the next step on the same component.
            std::vector<SequenceFinished> callbacks = std::move(*waiting);
            waiting->clear();
            for (auto& callback : callbacks)
                callback();
        };
    }

private:
    std::shared_ptr<std::vector<SequenceFinished>> m_waiting;
};

} // namespace Ruvadi::UI::Controls::Tweens
