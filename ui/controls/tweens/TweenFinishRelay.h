#pragma once
// The finish callbacks a tween control hands its sequences. A sequence may keep a callback longer than the control
// lives, or call it after the control has called the play off, so a callback holds no pointer to the control: it
// names a slot of a process-wide table and the slot's generation when it was made. It reaches the control only while
// the slot still has that generation: Invalidate (a stop, a rewind) and the relay's destruction move the generation
// on. A callback is small enough to sit inside the std::function without a heap block, and slots are reused, so
// steady plays allocate nothing. Main thread only.
//
//     TweenFinishRelay m_relay{TweenFinishRelay::For<&SeriesTweensUIControl::StartSequence>(*this)};
//     (void)child.Play(m_relay.Callback());
//     ...
//     m_relay.Invalidate(); // on STOP: finishes of the plays so far reach nothing

#include "ui/controls/tweens/ITweenSequence.h"

#include <cstdint>

namespace Ruvadi::UI::Controls::Tweens
{

class TweenFinishRelay
{
public:
    using Receiver = void (*)(void* control);

    TweenFinishRelay(void* control, Receiver receiver);
    ~TweenFinishRelay();
    TweenFinishRelay(const TweenFinishRelay&) = delete;
    TweenFinishRelay& operator=(const TweenFinishRelay&) = delete;

    // A relay calling the member function void (C::*)() of control.
    template <auto Method, typename C> [[nodiscard]] static TweenFinishRelay For(C& control)
    {
        return TweenFinishRelay(&control, [](void* target) { (static_cast<C*>(target)->*Method)(); });
    }

    // A callback that reaches the control until the next Invalidate or the relay's end.
    [[nodiscard]] SequenceFinished Callback() const;
    // The callbacks made so far reach nothing any more.
    void Invalidate();

private:
    static void Fire(std::uint32_t slot, std::uint32_t generation);

    std::uint32_t m_slot = 0;
};

} // namespace Ruvadi::UI::Controls::Tweens
