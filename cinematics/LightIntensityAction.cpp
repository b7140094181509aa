/*
 * Runs the light's intensity through the shared ramp, which gets one callback to read the current
 * value and one to write the new one, and answers the ramp's state.
 */
#include "cinematics/LightIntensityAction.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> LightIntensityAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState LightIntensityAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    return m_ramp.Tick(
        frame, StartFrame(), m_action._duration, m_action._intensity,
        [&] { return dest.GetFloat(Attribute::LightIntensity); },
        [&](float value) { dest.Set(Attribute::LightIntensity, value); });
}

} // namespace Ruvadi::Cinematics
