/*
 * Plays or stops the particle systems found on each attachable held under one id, looked up
 * through the attach point provider on the source's object. A stopped object that carries a pool
 * component then goes back to the pooling manager.
 */
#include "animation/events/PlayStopVFXAction.h"

#include "animation/events/PropData.h"
#include "avatar/mesh/IAttachPointProvider.h"
#include "avatar/mesh/IAttachable.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/ParticleSystem.h"

#include <utility>

namespace Ruvadi::Animation::Events
{

PlayStopVFXAction::PlayStopVFXAction(VFXActionType actionType, Boot::Content::AssetReference attachable,
                                     Avatar::Mesh::AttachPoint attachableAttachPoint)
    : _actionType(actionType), _attachable(std::move(attachable)), _attachableAttachPoint(attachableAttachPoint)
{
}

void PlayStopVFXAction::OnEvent(Engine::Transform* src, IAnimEventContextList* /*ctx*/,
                                const Engine::FiredAnimationEvent* /*e*/,
                                Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    // A null source and a source without a provider both end here quietly, with nothing logged.
    auto* provider = src != nullptr ? src->Owner().GetComponent<Avatar::Mesh::IAttachPointProvider>() : nullptr;
    if (provider == nullptr)
        return;
    for (Avatar::Mesh::IAttachable* attachable :
         provider->GetAttachablesWithId(GetAttachableId(_attachable.AssetGUID, _attachableAttachPoint)))
    {
        if (attachable == nullptr)
            continue;
        Engine::GameObject& object = attachable->AttachTransform().Owner();
        // Only components on the attachable's own object are gathered, so effects on child objects
        // are left alone.
        const auto systems = object.GetComponents<Engine::ParticleSystem>();
        for (Engine::ParticleSystem* system : systems)
            if (_actionType == VFXActionType::PlayVFX)
                system->Play();
            else
                system->Stop();
        // Once per object, however many systems it has: a second return would hand the pool the same object twice.
        if (_actionType == VFXActionType::StopVFX && !systems.empty())
            if (auto* pooled = object.GetComponent<Boot::Services::PoolObject>())
                if (auto* pooling = Core::Singleton<Boot::Services::IPoolingManager>::Get()) // none: nothing pools
                    pooling->ReturnPooledObject(*pooled);
    }
}

} // namespace Ruvadi::Animation::Events
