/*
 * Hands the light's colour to the shared ramp as a pair of callbacks, one reading the current
 * colour and one writing the new one, and answers the ramp's state.
 */
#include "cinematics/LightColorAction.h"

namespace Ruvadi::Cinematics
{

std::unique_ptr<AbstractActionInstance> LightColorAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

ActionState LightColorAction::Instance::DoTick(IAttributeList& dest, float frame)
{
    return m_ramp.Tick(
        frame, StartFrame(), m_action._duration, m_action._lightColor,
        [&] { return dest.GetVector3(Attribute::LightColor); },
        [&](Engine::Vector3 value) { dest.Set(Attribute::LightColor, value); });
}

} // namespace Ruvadi::Cinematics
