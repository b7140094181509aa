#pragma once
// The cloth control component that switches a model's cloth simulation by level of detail: each of the model's
// cloth components holds one cloth per level, and a level switch enables only that level's cloth (the last one for
// levels beyond the list) and sets every cloth's blend weight to the component's simulation amount. Main thread
// only.
//
//     control.ClothComponents.push_back({{cape0, cape1}, 1.0f});
//     control.SetCurrentLOD(1);   // cape1 simulates, cape0 is off

#include "engine/Cloth.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <algorithm>
#include <vector>

namespace Ruvadi::Animation
{

class ClothControl : public Engine::Component
{
public:
    struct ClothComponent
    {
        std::vector<Engine::WeakRef<Engine::Cloth>> Cloths; // one per level of detail, finest first
        float SimulationAmount = 1.0f;                      // the blend weight every cloth gets
        int CurrentLOD = 0;                                 // the index last enabled
    };

    std::vector<ClothComponent> ClothComponents;

    [[nodiscard]] int CurrentLOD() const { return m_currentLOD; }

    // Nothing when the level is the current one. A level below 0 counts as 0, so a bad level never reads before the
    // list; a component without cloths is left alone.
    void SetCurrentLOD(int newLOD)
    {
        if (newLOD == m_currentLOD)
            return;
        m_currentLOD = newLOD;
        for (auto& component : ClothComponents)
        {
            const int count = static_cast<int>(component.Cloths.size());
            if (count == 0)
                continue;
            const int index = std::clamp(newLOD, 0, count - 1);
            for (int i = 0; i < count; ++i)
                if (Engine::Cloth* cloth = component.Cloths[static_cast<std::size_t>(i)].Get())
                {
                    cloth->SetEnabled(i == index);
                    cloth->SetBlendWeight(component.SimulationAmount);
                }
            component.CurrentLOD = index;
        }
    }

private:
    int m_currentLOD = 0;
};

} // namespace Ruvadi::Animation
