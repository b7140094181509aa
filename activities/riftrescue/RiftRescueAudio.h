#pragma once
// The rift rescue's collision sounds:
//   - RiftRescueAudioManager: a component of the rift rescue scene holding the dynamic audio actions and a pool of
//     10 audio objects made from its template when it starts (deleted when it goes).
//   - RiftRescueCollisionAudioEventDispatcher (priority 0): at every touch that reaches it, a pooled audio object at
//     the contact point plays the scene's dynamic audio actions with the hit body as the source; the touched object's
//     type is not looked at. Without an active audio manager, or with its pool empty, nothing plays.
// Main thread only.

#include "activities/riftrescue/IRiftRescueCollisionHandler.h"
#include "cinematics/audio/api/AudioActionList.h"
#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Boot::Services
{
class PoolObject;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueAudioManager final : public Engine::Component
{
public:
    static constexpr int _poolSize = 10;

    RiftRescueAudioManager(Cinematics::Audio::AudioActionList dynamicAudioActions,
                           Boot::Services::PoolObject* audioTemplate)
        : _dynamicAudioActions(std::move(dynamicAudioActions)), m_audioTemplate(audioTemplate)
    {
    }

    [[nodiscard]] const Cinematics::Audio::AudioActionList& DynamicAudioActions() const { return _dynamicAudioActions; }
    // An audio object of the pool (lifetime above -1 replaces its own), or null.
    [[nodiscard]] Boot::Services::PoolObject* GetPooledAudioObject(float lifetime) const;

    // The audio manager of the active rift rescue scene (on its audio object), or null; without an active scene (a
    // development scene, a test) the first active one among the runtime's objects.
    [[nodiscard]] static RiftRescueAudioManager* Active(const Engine::Runtime& runtime);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Cinematics::Audio::AudioActionList _dynamicAudioActions;
    Boot::Services::PoolObject* m_audioTemplate;
    bool m_poolMade = false;
};

class RiftRescueCollisionAudioEventDispatcher final : public Engine::Component, public IRiftRescueCollisionHandler
{
public:
    [[nodiscard]] int Priority() const override { return 0; }
    [[nodiscard]] bool IsTrigger() const override { return false; }
    void OnProjectileCollision(const RiftRescueCollisionData& collisionData) override;
    void OnProjectileTrigger(const RiftRescueCollisionData& /*collisionData*/) override {}

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Activities::RiftRescue
