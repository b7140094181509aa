/*
 * Finds or makes the particle effect of an entity, lifts it and tints it in the rarity's colour.
 * The RarityVFXInstance marker links the two halves of Configure: the first ends with a marker or
 * none, the second colours the object that carries it.
 */
#include "map/entities/SpawnRarityVFX.h"

#include "animation/api/ParticleColorChangeHelper.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Transform.h"
#include "map/entities/RarityVFXInstance.h"
#include "map/entities/SpawnRarityMesh.h"

namespace Ruvadi::Map::Entities
{
namespace
{

// Moves along the world's up axis from the current position: at height 2, raising by 10 gives 12.
void Raise(Engine::Transform& transform, float metres)
{
    transform.SetPositionAndRotation(transform.Position() + Engine::Vector3{0.0f, metres, 0.0f}, transform.Rotation());
}

} // namespace

void SpawnRarityVFX::Configure(const Protos::Gmt::RarityDataProto& data)
{
    auto& transform = Owner().GetTransform();
    if (m_vfxPrefab != nullptr)
    {
        auto& effect = m_vfxPrefab->Instantiate(GetRuntime(), &transform, Engine::InstantiateSpace::KeepLocalPose);
        Raise(effect.GetTransform(), _heightOffset);
        _vfxInstance = effect.GetComponent<RarityVFXInstance>();
        // A template without the marker gets one here, so this branch never ends with null.
        if (_vfxInstance == nullptr)
            _vfxInstance = &effect.AddComponent<RarityVFXInstance>();
    }
    else
    {
        _vfxInstance = Owner().GetComponent<RarityVFXInstance>();
        // The object itself is asked first; inactive children count too, so an effect that is
        // switched off is still found.
        if (_vfxInstance == nullptr)
            _vfxInstance = Owner().GetComponentInChildren<RarityVFXInstance>(Engine::IncludeInactive::Yes);
        if (_vfxInstance != nullptr)
            Raise(_vfxInstance->Owner().GetTransform(), _heightOffset);
    }

    if (_vfxInstance == nullptr)
    {
        RarityRendererLog().Error("Could not find vfx rarity instances on object {0}:{1}", Owner().Name(),
                                  Owner().InstanceId());
        return;
    }
    const Engine::Color color = RarityColor(data);
    auto& effect = _vfxInstance->Owner();
    // A helper on the effect itself takes precedence; otherwise the static call works from the
    // effect's transform.
    if (auto* helper = effect.GetComponent<Animation::IParticleColorChangeHelper>())
        helper->ChangeColor(color);
    else
        Animation::IParticleColorChangeHelper::ChangeColor(effect.GetTransform(), color);
}

} // namespace Ruvadi::Map::Entities
