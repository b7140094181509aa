/*
 * Gives a projectile's touch its sound. The manager makes a pool from its template on start; at
 * each touch the dispatcher looks the manager up afresh, borrows a player from that pool, moves it
 * to the contact point, wakes it and runs the manager's action list on it. A touch before the pool
 * exists has no player to borrow.
 */
#include "activities/riftrescue/RiftRescueAudio.h"

#include "activities/riftrescue/RiftRescueMovers.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "cinematics/audio/api/AudioActionListExtension.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Activities::RiftRescue
{

RiftRescueAudioManager* RiftRescueAudioManager::Active(const Engine::Runtime& runtime)
{
    // An active scene's answer is final: if it has no audio object, or that object has no manager,
    // the result is null and the scan below is not tried.
    if (const RiftRescueScene* scene = ActiveRiftRescueScene())
    {
        const Engine::GameObject* object = scene->AudioManager();
        return object != nullptr ? object->GetComponent<RiftRescueAudioManager>() : nullptr;
    }
    for (const Engine::GameObject* object : runtime.AllObjects())
        if (object->ActiveInHierarchy())
            if (auto* manager = object->GetComponent<RiftRescueAudioManager>())
                return manager;
    return nullptr;
}

void RiftRescueAudioManager::Start()
{
    if (m_audioTemplate == nullptr)
        return;
    Core::Singleton<Boot::Services::IPoolingManager>::Require().CreatePoolType(*m_audioTemplate, _poolSize);
    // Set only once the pool has been requested, so OnDestroy leaves the pool type alone when
    // Start had no template or never ran.
    m_poolMade = true;
}

void RiftRescueAudioManager::OnDestroy()
{
    // Get: an object the runtime destroys as it goes, after the services' slots were emptied, finds no pools left.
    auto* pools = Core::Singleton<Boot::Services::IPoolingManager>::Get();
    if (m_poolMade && m_audioTemplate != nullptr && pools != nullptr)
        pools->DeletePoolType(*m_audioTemplate);
    m_poolMade = false;
}

Boot::Services::PoolObject* RiftRescueAudioManager::GetPooledAudioObject(float lifetime) const
{
    if (m_audioTemplate == nullptr)
        return nullptr;
    return Core::Singleton<Boot::Services::IPoolingManager>::Require().GetPooledObject(m_audioTemplate->PoolTypeId(),
                                                                                       lifetime);
}

void RiftRescueCollisionAudioEventDispatcher::OnProjectileCollision(const RiftRescueCollisionData& collisionData)
{
    const RiftRescueAudioManager* audio = RiftRescueAudioManager::Active(GetRuntime());
    Engine::Transform* source = collisionData.Hit.BodyTransform();
    if (audio == nullptr || source == nullptr)
        return;
    // A lifetime of -1 is not above -1, so the player keeps its template's own.
    Boot::Services::PoolObject* player = audio->GetPooledAudioObject(-1.0f);
    if (player == nullptr)
        return;
    Engine::GameObject& object = player->Owner();
    // Moved while still to be activated, so it wakes at the contact point; its rotation is kept.
    object.GetTransform().SetPositionAndRotation(collisionData.Hit.Point, object.GetTransform().Rotation());
    object.SetActive(true);
    player->Init();
    Cinematics::Audio::AudioActionListExtension::Execute(&audio->DynamicAudioActions(), source, &object);
}

std::shared_ptr<Engine::Component> RiftRescueCollisionAudioEventDispatcher::Clone() const
{
    // The dispatcher has no fields of its own, so a new one has nothing to copy.
    return std::make_shared<RiftRescueCollisionAudioEventDispatcher>();
}

} // namespace Ruvadi::Activities::RiftRescue
