#pragma once
// A handle to one tween of the library (see PlayableHandle for the shared controls); a default one is inactive.
//
//     library.To<float>(getter, setter, 1.0f, 0.5).SetEase(Ease::OutBack).OnComplete([] { ... });

#include "engine/tween/PlayableHandle.h"

namespace Ruvadi::Engine
{

class TweenHandle final : public PlayableHandle<TweenHandle>
{
public:
    TweenHandle() = default;

    // Starts from this value, applied to the target at once; refused when T is not the tween's value type or
    // the value is not finite.
    template <typename T> TweenHandle& From(T value);
    // Rounds every value to whole units.
    TweenHandle& SetSnapping(bool snapping = true);

private:
    friend class TweenLibrary;
    using PlayableHandle::PlayableHandle;
};

} // namespace Ruvadi::Engine
