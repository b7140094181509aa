#pragma once
// The flying effect object: a component that flies its object from a source transform to a target transform in a
// fixed travel time along a straight line bent by a sine-shaped arc (world X and Y), and raises OnLaunch, OnUpdate
// at every flight step and OnImpact. It can carry a prop and hand it back at the end of a chain, spawn a launch
// and an impact effect (pooled when the pooling manager has them), and stick to the target on impact. A projectile
// that is not pooled destroys itself LifeTime() seconds after impact. The beams are built from two of them.
// Source, target and prop are held through weak handles: what a late step finds destroyed is left alone.
// Main thread only.
//
//     auto& projectile = object.AddComponent<Projectile>();
//     projectile._arcHeight = 2.0f;
//     projectile.OnImpact.AddListener([] { ... });
//     projectile.MoveProjectile(source, target, 1.0f);

#include "engine/GameObject.h"
#include "engine/Vector3.h"
#include "engine/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{
class PropInfo;
} // namespace Ruvadi::Animation::Events

namespace Ruvadi::Animation::Effects
{

class Glob;

// A transform that does not keep its object: reads as null once the object is destroyed.
class TransformRef
{
public:
    TransformRef() = default;
    TransformRef(Engine::Transform* transform); // NOLINT: converts like a pointer

    [[nodiscard]] Engine::Transform* Get() const;
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    // Whether both name the same transform (a destroyed one compares by its old address).
    [[nodiscard]] bool Is(const Engine::Transform* transform) const { return m_transform == transform; }

private:
    Engine::Transform* m_transform = nullptr;
    std::weak_ptr<const void> m_life;
};

// A list of listeners without arguments. A listener may add or remove listeners (itself included) while the list is
// raised: what is removed is not called afterwards, what is added is first called at the next raise.
class ProjectileEvent
{
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener);
    // Whether it was there.
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners();
    void Invoke();
    [[nodiscard]] std::size_t Count() const;

private:
    struct Entry
    {
        ListenerId Id = 0;
        std::shared_ptr<Listener> Call;
    };
    std::vector<Entry> m_entries;
    ListenerId m_nextId = 1;
};

class Projectile : public Engine::Component
{
public:
    static constexpr const char* LOG_GROUP = "vfx.projectile";

    // Authored fields.
    bool _reverseDirection = false; // fly from the target back to the source (set by the spawner)
    bool _attachToTarget = true;    // on impact the projectile becomes a child of the target
    float _travelTime = 0.0f;       // seconds: flight time of the last launch
    float _arcHeight = 0.0f;        // amplitude of the vertical arc
    float _arcHorizontal = 0.0f;    // amplitude of the horizontal (world X) arc
    float _targetSpread = 0.0f;     // half-width of the random X and Z offset of the target position
    float _sourceSpread = 0.0f;     // the same for the source position
    float _arcHeightRandomRange = 0.0f;
    float _arcHorizontalRandomRange = 0.0f;
    float _sineFrequency = 1.0f; // half sine waves over the flight
    float _sineFrequencyRandomRange = 0.0f;
    float _projectileLifeTime = 5.0f;    // seconds: life of spawned effects and delay of the clean-up
    bool _moveOnAwake = false;           // kept for content; nothing reads it
    bool _motionFollowsStart = false;    // start from the source's current position at every step
    bool _motionFollowsEnd = true;       // end at the target's current position at every step
    bool _lookAtTarget = true;           // turn towards the target once at launch, and the effects too
    bool _isPooled = false;              // belongs to a pool: never destroyed here
    bool _AttachProp = false;            // carries _propInstance
    bool _isEndOfChain = false;          // at impact the carried prop goes back to its attach point
    bool _isLastTargetTheSource = false; // this shot returns to the source: no impact effect

    ProjectileEvent OnLaunch;
    ProjectileEvent OnUpdate;
    ProjectileEvent OnImpact;

    std::shared_ptr<Engine::ObjectTemplate> LaunchVfx; // instantiated when the pool has none
    std::string OnLaunchVFX;                           // pool type id of the launch effect; empty: none
    std::shared_ptr<Engine::ObjectTemplate> ImpactVfx;
    std::string OnImpactVFX;

    // Run-time values (read by tests, the beams and the volley).
    Engine::Vector3 _initialOriginPos;
    Engine::Vector3 _initialTargetPos;
    Engine::Vector3 _initialLocalPos;
    bool _projectileFinished = false;
    TransformRef _childLaunchVfx;
    TransformRef _childImpactVfx;
    float _verticalPostion = 0.0f;
    float _horizontalPostion = 0.0f;
    float _randomArc = 0.0f;
    float _randomHorizontalArc = 0.0f;
    float _randomFrequencyRange = 0.0f;
    Engine::Vector3 _targetOffset;
    Engine::Vector3 _sourceOffset;
    Engine::Vector3 _spreadTargetPosition;
    Engine::Vector3 _spreadInitialTargetPosition;
    Engine::Vector3 _spreadInitialSourcePosition;
    Glob* _glob = nullptr; // of the last spawned effect
    std::vector<TransformRef> _kids;
    Events::PropInfo* _propInstance = nullptr;
    TransformRef _propAttachpointTransform;

    [[nodiscard]] float LifeTime() const { return _projectileLifeTime; }
    void SetLifeTime(float seconds) { _projectileLifeTime = seconds; }
    [[nodiscard]] Engine::Transform* Origin() const { return m_origin.Get(); }
    [[nodiscard]] Engine::Transform* Target() const { return m_target.Get(); }
    // Flying: launched and not yet at its impact.
    [[nodiscard]] bool IsFlying() const { return m_flying; }

    // Launches: unparents the projectile (keeping its world placement), records the start, turns it to the target
    // (with _lookAtTarget), starts the flight tween on the runtime's tween library, raises OnLaunch and spawns the
    // launch effect. A new launch replaces a flight in progress.
    void MoveProjectile(Engine::Transform& origin, Engine::Transform& target, float travelTime);
    // One flight step at tween value t (0 at the source, 1 at the target); what the tween calls every frame.
    void FlightStep(float t);
    // The impact (the tween's completion); a second call after the first does nothing.
    void ImpactStep();
    // The clean-up of a projectile that is not pooled, started by its impact: after its lifetime of game time, when
    // it still exists, it is unparented (when it stuck to the target) and destroyed unless it became pooled meanwhile.
    void WaitAndCleanup();

    // The prop becomes a child of the projectile at zero local position.
    void AttachProp(Events::PropInfo& prop);
    // The prop becomes a child of the attach point at zero local position with the point's world rotation.
    void ReturnPropToAttachPoint(Events::PropInfo& prop, Engine::Transform& attachPoint);
    // The effect of the pool type assetGUID (with that lifetime) or else an instance of the template; inactive,
    // placed at parent's world position and rotation, turned to the target with _lookAtTarget. Null when neither
    // gives one. A pooled effect marks the projectile pooled; a non-pooled one without a Glob is destroyed after
    // lifeTime seconds.
    Engine::GameObject* SpawnEffect(const Engine::ObjectTemplate* effectTemplate, const std::string& assetGUID,
                                    float lifeTime, Engine::Transform* target, Engine::Transform& parent);

    // The draws of a projectile that becomes active (arc, horizontal arc, frequency, target and source offsets).
    void DrawRandomValues();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void KillFlight();

    TransformRef m_origin;
    TransformRef m_target;
    Engine::TweenHandle m_flight;
    bool m_flying = false;
    std::weak_ptr<const void> m_life; // of this projectile's object, for completions and clean-ups that come late
};

// Sets the transform's parent keeping its world position and rotation.
void SetParentKeepWorld(Engine::Transform& transform, Engine::Transform* parent);

} // namespace Ruvadi::Animation::Effects
