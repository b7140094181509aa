#pragma once
// The cloth level-of-detail control of a model: each of its simulated cloths (cape, coat, hair, sashes, skirt) is a
// component with one cloth per level of detail, finest first. A level switch enables only that level's cloth (the
// last one for levels beyond the list) and gives every cloth the component's simulation amount; a simulation amount
// changed in between reaches the enabled cloth on the next frame. The cloths are the cloth simulation's, of which
// the control uses only the enabled flag and the blend weight. Main thread only.
//
//     control.AddClothComponent(MagicaClothControl::ClothType::Cape, cape0, false);
//     control.AddClothComponent(MagicaClothControl::ClothType::Cape, cape1, true);   // the cape's next level
//     control.SetCurrentLOD(1);   // cape1 simulates, cape0 is off

#include "engine/Cloth.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Ruvadi::Animation
{

class MagicaClothControl : public Engine::Component
{
public:
    enum class ClothType
    {
        Cape = 0,
        Coat = 1,
        Hair = 2,
        WaistSash = 3,
        HeadSash = 4,
        Skirt = 5,
    };

    struct ClothComponent
    {
        ClothType clothType = ClothType::Cape;
        std::vector<Engine::WeakRef<Engine::Cloth>> clothBases; // one per level of detail, finest first
        float simAmount = 1.0f;                                 // the blend weight the cloths get
        int ComponentLOD = 0;                                   // the level now enabled
        float OldSimAmount = 1.0f;                              // the amount last applied
    };

    std::vector<ClothComponent> clothComponents;

    [[nodiscard]] int CurrentLOD() const { return _currentLOD; }

    // With mergeCloth and a component of the type already there, the cloth becomes that component's next level;
    // otherwise it is a new component of its own (simulation amount 1).
    void AddClothComponent(ClothType clothType, Engine::Cloth* baseCloth, bool mergeCloth)
    {
        if (mergeCloth)
            if (ClothComponent* existing = GetClothComponentByType(clothType))
            {
                existing->clothBases.push_back(Engine::MakeWeakRef(baseCloth));
                return;
            }
        clothComponents.push_back({clothType, {Engine::MakeWeakRef(baseCloth)}, 1.0f, 0, 1.0f});
    }

    // The first component of the type, in list order, or null.
    [[nodiscard]] ClothComponent* GetClothComponentByType(ClothType clothType)
    {
        for (auto& component : clothComponents)
            if (component.clothType == clothType)
                return &component;
        return nullptr;
    }
    [[nodiscard]] std::vector<ClothComponent*> GetClothComponentsByType(ClothType clothType)
    {
        std::vector<ClothComponent*> found;
        for (auto& component : clothComponents)
            if (component.clothType == clothType)
                found.push_back(&component);
        return found;
    }
    // Each component's finest cloth (level 0), in list order; a cloth already gone is left out.
    [[nodiscard]] std::vector<Engine::Cloth*> GetAllBaseCloths() const
    {
        std::vector<Engine::Cloth*> found;
        for (const auto& component : clothComponents)
            if (!component.clothBases.empty())
                if (Engine::Cloth* cloth = component.clothBases.front().Get())
                    found.push_back(cloth);
        return found;
    }

    // The amount reaches the enabled cloth on the next frame; the other levels get it at the next level switch.
    static void SetComponentSimAmount(ClothComponent* component, int newSimAmount)
    {
        if (component != nullptr)
            component->simAmount = static_cast<float>(newSimAmount);
    }
    void SetTypeSimAmount(ClothType clothType, int newSimAmount)
    {
        for (ClothComponent* component : GetClothComponentsByType(clothType))
            SetComponentSimAmount(component, newSimAmount);
    }

    // Nothing when the level is the current one. A level below 0 counts as 0, so a bad level never reads before the
    // list; a component without cloths is left alone.
    void SetCurrentLOD(int newLOD)
    {
        if (newLOD == _currentLOD)
            return;
        _currentLOD = newLOD;
        for (auto& component : clothComponents)
        {
            const int count = static_cast<int>(component.clothBases.size());
            if (count == 0)
                continue;
            const int index = std::clamp(newLOD, 0, count - 1);
            for (int i = 0; i < count; ++i)
                if (Engine::Cloth* cloth = component.clothBases[static_cast<std::size_t>(i)].Get())
                {
                    cloth->SetEnabled(i == index);
                    cloth->SetBlendWeight(component.simAmount);
                }
            component.ComponentLOD = index;
        }
    }

protected:
    // The authored amounts count as applied.
    void Start() override
    {
        for (auto& component : clothComponents)
            component.OldSimAmount = component.simAmount;
    }
    void Update() override
    {
        for (auto& component : clothComponents)
        {
            if (!(std::abs(component.simAmount - component.OldSimAmount) > std::numeric_limits<float>::denorm_min()))
                continue;
            const auto level = static_cast<std::size_t>(component.ComponentLOD);
            if (level < component.clothBases.size())
                if (Engine::Cloth* cloth = component.clothBases[level].Get())
                    cloth->SetBlendWeight(component.simAmount);
            component.OldSimAmount = component.simAmount;
        }
    }

private:
    int _currentLOD = 0;
};

} // namespace Ruvadi::Animation
