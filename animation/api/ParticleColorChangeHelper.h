#pragma once
// Recolours particle effects. An effect that knows its own systems carries a component of this interface (the
// effects library's ParticleColorChangeHelper, which sets the start colour on its authored list of systems); for an
// effect without one, the class-wide form sets the start colour on every active particle system below a parent,
// the parent's own included. Main thread only.
//
//     if (auto* helper = effect.GetComponent<IParticleColorChangeHelper>())
//         helper->ChangeColor(tint);
//     else
//         IParticleColorChangeHelper::ChangeColor(effect.GetTransform(), tint);

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"

namespace Ruvadi::Animation
{

class IParticleColorChangeHelper : public Engine::Component
{
public:
    // The start colour of the effect's own systems.
    virtual void ChangeColor(Engine::Color color) = 0;

    // The start colour of one system.
    static void ChangeColor(Engine::ParticleSystem& system, Engine::Color color) { system.Main.StartColor = color; }
    // The start colour of every active particle system under the parent, the parent's own included.
    static void ChangeColor(Engine::Transform& parent, Engine::Color color)
    {
        for (auto* system : parent.Owner().GetComponentsInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::No))
            ChangeColor(*system, color);
    }
};

} // namespace Ruvadi::Animation
