/*
 * Gives tween sequences the runtime's own tween library, reached through the component, and turns
 * float times into doubles of whole microseconds.
 */
#include "ui/controls/tweens/SequenceTweens.h"

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/tween/RuntimeTweens.h"

#include <cmath>

namespace Ruvadi::UI::Controls::Tweens
{

Engine::TweenLibrary& SequenceTweens(const Engine::Component& sequence)
{
    return sequence.GetRuntime().Extension<Engine::RuntimeTweens>().Library();
}

double Seconds(float seconds)
{
    if (!std::isfinite(seconds))
        return static_cast<double>(seconds); // the library refuses it with its own error
    // 0.6f times 1e6 is about 600000.024, which rounds to 600000 and divides back to 0.6.
    return std::round(static_cast<double>(seconds) * 1e6) / 1e6;
}

} // namespace Ruvadi::UI::Controls::Tweens
