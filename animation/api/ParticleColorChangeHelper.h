#pragma once
// Recolours particle effects: a component on an effect's object that remembers the particle systems below it when
// it wakes and sets their start colour on request, and the class-wide form for an effect without one, which sets it
// on every particle system below a parent. Main thread only.
//
//     if (auto* helper = effect.GetComponent<ParticleColorChangeHelper>())
//         helper->ChangeColor(tint);
//     else
//         ParticleColorChangeHelper::ChangeColor(effect.GetTransform(), tint);

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "engine/tween/ParticleSystem.h"

#include <vector>

namespace Ruvadi::Animation
{

class ParticleColorChangeHelper final : public Engine::Component
{
public:
    // The start colour of every remembered system that still exists.
    void ChangeColor(Engine::Color color)
    {
        Remember();
        for (auto& system : m_systems)
            if (auto* live = system.Get())
                live->Main.StartColor = color;
    }
    // The start colour of every particle system under the parent, inactive ones included.
    static void ChangeColor(Engine::Transform& parent, Engine::Color color)
    {
        for (auto* system :
             parent.Owner().GetComponentsInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::Yes))
            system->Main.StartColor = color;
    }

protected:
    void Awake() override { Remember(); }

private:
    void Remember()
    {
        if (m_remembered)
            return;
        m_remembered = true;
        for (auto* system : Owner().GetComponentsInChildren<Engine::ParticleSystem>(Engine::IncludeInactive::Yes))
            m_systems.push_back(Engine::MakeWeakRef(system));
    }

    std::vector<Engine::WeakRef<Engine::ParticleSystem>> m_systems;
    bool m_remembered = false;
};

} // namespace Ruvadi::Animation
