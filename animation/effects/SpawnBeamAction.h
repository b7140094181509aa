#pragma once
// The animation-event action that spans a beam from an attach point of the model to its target: the head flies at
// once, the tail after _delayBeforeTailTravel seconds on the runtime's unscaled clock, and nested actions run at
// the launch and the impact of each end. The action is the template's own component, shared by every model that
// uses it: what one event makes (the world aim object, the flamethrower) belongs to that event's beam, which
// destroys the aim object with itself, and the listeners an event adds leave the beam when it goes back to its
// pool. Main thread only.
//
//     auto& action = actions.AddComponent<SpawnBeamAction>();
//     action._beamToSpawn = &beamTemplate;   // a Beam with Head and Tail projectiles
//     action._headTravelTime = 0.5f;

#include "animation/effects/Projectile.h"
#include "animation/effects/TargetedSpawnAction.h"
#include "avatar/mesh/AttachPoint.h"
#include "engine/Vector3.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
class IAttachable;
}

namespace Ruvadi::Animation::Effects
{

class Beam;

class SpawnBeamAction final : public TargetedSpawnAction
{
public:
    static constexpr const char* LOG_GROUP = "vfx.spawn_beam_action";

    // Starts, unless told otherwise, at the spine.
    SpawnBeamAction() : TargetedSpawnAction(Avatar::Mesh::AttachPoint::Prop_Spine3) {}

    bool _isPooled = false;
    bool _reverseDirection = false;
    Engine::GameObject* _beamToSpawn = nullptr; // template object (not owned); its PoolObject names the pool type
    Avatar::Mesh::AttachPoint _attachPointToAimAt = Avatar::Mesh::AttachPoint::Prop_Spine3;
    Engine::Vector3 _targetPositionOffset;
    bool _worldSpaceAim = false;
    float _headTravelTime = 1.0f;        // seconds
    float _tailTravelTime = 1.0f;        // seconds
    float _delayBeforeTailTravel = 1.0f; // seconds, unscaled
    std::vector<std::shared_ptr<Events::IAnimEventAction>> ActionsToPerformOnHeadImpact;
    std::vector<std::shared_ptr<Events::IAnimEventAction>> ActionsToPerformOnHeadLaunch;
    std::vector<std::shared_ptr<Events::IAnimEventAction>> ActionsToPerformOnTailImpact;
    std::vector<std::shared_ptr<Events::IAnimEventAction>> ActionsToPerformOnTailLaunch;

    void OnEvent(Engine::Transform* src, Events::IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

    // A beam from its pool (pooled, with the lifetime of the three times) or from the template, and its attachable
    // (the object's own, or a new VFXAttachable) under a new id. Both null when nothing could be made.
    [[nodiscard]] std::pair<Avatar::Mesh::IAttachable*, Beam*> CreateBeam() const;

    // The beam the last event made (null when it made none or it is gone), for tools and tests; no event reads it.
    [[nodiscard]] Beam* LastBeam() const;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    [[nodiscard]] std::string PoolTypeId() const;

    mutable TransformRef m_lastBeam;
};

} // namespace Ruvadi::Animation::Effects
