/*
 * Writes the final scale in one tick, or ramps to it over several, keeping the start scale between
 * ticks.
 */
#include "cinematics/SetScaleAction.h"

#include "cinematics/api/IAttributeList.h"

#include <algorithm>

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> SetScaleAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState SetScaleAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    const SetScaleAction& a = m_action;
    // Handled apart because the ramp below divides by the duration.
    if (a._duration == 0)
    {
        dest.Set(Attribute::Scale, a._scale);
        return ActionState::Done;
    }
    if (_startScale < 0.0f)
        _startScale = dest.GetFloat(Attribute::Scale);
    // From scale 1 to 2 over 10 frames, 5 frames in: t is 0.5 and the scale 1.5. The clamp keeps a
    // late tick from overshooting.
    const float t = std::clamp((frame - StartFrame()) / static_cast<float>(a._duration), 0.0f, 1.0f);
    dest.Set(Attribute::Scale, _startScale + (a._scale - _startScale) * t);
    return t < 1.0f ? ActionState::Running : ActionState::Done;
}

} // namespace Ruvadi::Cinematics
