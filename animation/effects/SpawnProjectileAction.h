#pragma once
// The animation-event action that fires a projectile at the model's target: one shot from an attach point (or a
// prop the model holds), or a volley handed to a MultiFire (repeated shots, out and back, or a chain over
// _targetList). It can carry the prop found under the source and run nested actions at launch, at every flight
// step and at impact. The action is the template's own component, shared by every model that uses it: what one
// event decides (shots, interval, pooling, the carried prop) lives in that event's locals and its volley, never in
// the action. Main thread only.
//
//     auto& action = actions.AddComponent<SpawnProjectileAction>();
//     action._projectile = "9b1c...";            // pool type id, or
//     action._projectileToSpawn = &projectileTemplate;
//     action._arcHeight = 2.0f;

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

class MultiFire;

class SpawnProjectileAction final : public TargetedSpawnAction
{
public:
    static constexpr const char* LOG_GROUP = "vfx.spawn_projectile_action";

    // Starts, unless told otherwise, at the attach point the event dispatcher gives.
    SpawnProjectileAction() : TargetedSpawnAction(Avatar::Mesh::AttachPoint::_Use_Default) {}

    std::vector<TransformRef> _targetList; // chain targets, handed to a chain volley
    bool _reverseDirection = false;
    bool _isChainTargeting = false;
    bool _AttachProp = false;
    bool _returnToSource = false;
    Engine::GameObject* _projectileToSpawn = nullptr; // template object (not owned) when no pool serves
    std::string _projectile;                          // pool type id of the projectile
    float _arcHeight = 0.0f;
    float _arcHorizontal = 0.0f;
    float _arcHeightRandomRange = 0.0f;
    float _arcHorizontalRandomRange = 0.0f;
    float _targetSpread = 0.0f;
    float _sourceSpread = 0.0f;
    float _sineFrequency = 1.0f;
    float _sineFrequencyRandomRange = 0.0f;
    Avatar::Mesh::AttachPoint _attachPointToAimAt = Avatar::Mesh::AttachPoint::Prop_Spine3;
    float _travelTime = 1.0f; // seconds
    std::vector<std::shared_ptr<Events::IAnimEventAction>> ActionsToPerformOnImpact;
    std::vector<std::shared_ptr<Events::IAnimEventAction>> ActionsToPerformOnLaunch;
    std::vector<std::shared_ptr<Events::IAnimEventAction>> ActionsToPerformOnUpdate;
    bool PerformImpactOnTarget = false; // kept for content; nothing reads it
    bool _lookAtTarget = false;
    Engine::Vector3 _propForwardDirection{0.0f, 0.0f, 1.0f};
    Engine::Vector3 _propUpDirection{0.0f, 1.0f, 0.0f};
    int _multiFiredInstances = 1;
    float _multiFireInterval = 0.1f; // seconds

    // How close (units) a prop must sit to its attach point to be the one carried.
    static constexpr float kPropSnapDistance = 0.1f;

    void OnEvent(Engine::Transform* src, Events::IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

    // False without a pooling manager; true when it has the pool type _projectile; otherwise a warning and false.
    [[nodiscard]] bool IsPooled() const;
    // A projectile from the pool (pooled) or the template, with this action's arc values, and its attachable (the
    // object's own, or a new VFXAttachable) under a new id. Both null when nothing could be made.
    [[nodiscard]] std::pair<Avatar::Mesh::IAttachable*, Projectile*> CreateProjectile(bool pooled) const;

    // The volley the last event made (null when it made none or it is gone), for tools and tests.
    [[nodiscard]] MultiFire* LastVolley() const;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    mutable TransformRef m_lastVolley; // observation only; no later event reads it
};

} // namespace Ruvadi::Animation::Effects
