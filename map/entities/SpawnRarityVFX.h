#pragma once
// Shows an entity's rarity as a particle effect in the rarity's colour: a fresh effect made from its template above
// the entity, or, without a template, the effect already on the object (the first RarityVFXInstance on it or below
// it), raised above the entity on each configuration. Main thread only.
//
//     auto& vfx = object.AddComponent<SpawnRarityVFX>();
//     vfx.SetEffectTemplate(glowTemplate);
//     vfx.Configure(rarityData);             // a tinted glow 10 m above the entity

#include "engine/Component.h"
#include "map/entities/IRarityVisual.h"

#include <memory>

namespace Ruvadi::Engine
{
class ObjectTemplate;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class RarityVFXInstance;

class SpawnRarityVFX final : public Engine::Component, public IRarityVisual
{
public:
    static constexpr float kDefaultHeightOffset = 10.0f;

    // Authored: the effect to make (may stay unset) and how far above the entity it floats, in metres.
    void SetEffectTemplate(std::shared_ptr<const Engine::ObjectTemplate> effect) { m_vfxPrefab = std::move(effect); }
    void SetHeightOffset(float metres) { _heightOffset = metres; }

    void Configure(const Protos::Gmt::RarityDataProto& data) override;

    // The effect last configured; null before, or when none was found.
    [[nodiscard]] RarityVFXInstance* VfxInstance() const { return _vfxInstance; }

private:
    std::shared_ptr<const Engine::ObjectTemplate> m_vfxPrefab;
    float _heightOffset = kDefaultHeightOffset;
    RarityVFXInstance* _vfxInstance = nullptr;
};

} // namespace Ruvadi::Map::Entities
