#include "ui/controls/tweens/SequenceTweens.h"

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/tween/RuntimeTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

Engine::TweenLibrary& SequenceTweens(const Engine::Component& sequence)
{
    return sequence.GetRuntime().Extension<Engine::RuntimeTweens>().Library();
}

} // namespace Ruvadi::UI::Controls::Tweens
