#pragma once
// A volley: a component on a scene object of its own that fires repeated shots from a source at a target, shots
// out and back, or a chain from target to target, then destroys its object. Shots come from the pool type
// _poolObjectTypeId, or, when there is none (or the pool gives none), from a new instance of m_projectileTemplate
// per shot. Waits count game time. A shot whose source or target is gone fires nothing but still counts. Main
// thread only.

#include "animation/effects/Projectile.h"
#include "engine/Component.h"
#include "engine/Vector3.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Events
{
class PropInfo;
} // namespace Ruvadi::Animation::Events

namespace Ruvadi::Animation::Effects
{

class MultiFire final : public Engine::Component
{
public:
    static constexpr const char* LOG_GROUP = "vfx.multifire";

    bool _reverseDirection = false;
    float _arcHeight = 0.0f;
    float _arcHorizontal = 0.0f;
    float _arcHeightRandomRange = 0.0f;
    float _arcHorizontalRandomRange = 0.0f;
    float _targetSpread = 0.0f;
    float _sourceSpread = 0.0f;
    float _sineFrequency = 1.0f;
    float _sineFrequencyRandomRange = 0.0f;
    std::vector<TransformRef> _targetList; // chain targets, in order
    bool _isChainTargeting = false;
    bool _returnToSource = false;
    TransformRef _source;
    TransformRef _target;
    int _multiFiredInstances = 1;
    float _multiFireInterval = 0.1f; // seconds
    float _travelTime = 1.0f;        // seconds
    std::string _poolObjectTypeId;
    TransformRef _propAttachpointTransform;
    Events::PropInfo* _propInstance = nullptr;
    bool _AttachProp = false;
    bool _isPooled = true;
    bool _isEndOfChain = false;
    bool _lookAtTarget = true;
    Engine::Vector3 _propForwardDirection{0.0f, 0.0f, 1.0f};
    Engine::Vector3 _propUpDirection{0.0f, 1.0f, 0.0f};
    int _roundCount = 0; // shots still to fire
    // The template a shot is made from when no pool serves (not owned; the loaded action template's).
    Engine::GameObject* m_projectileTemplate = nullptr;

    // Shots fired so far (those that found their ends), for tools and tests.
    [[nodiscard]] int ShotsFired() const { return m_shotsFired; }

    // The volley routine: its first shot now, the next ones from the per-frame steps.
    void StartFiring(float interval, const std::vector<TransformRef>& targetList, Engine::Transform* source,
                     Engine::Transform* target);
    // One shot from the launch point (the target when reversed, else the source) to the other end; null when an end
    // is gone or no projectile could be made.
    Projectile* FireProjectile(Engine::Transform* source, Engine::Transform* target, bool isLastTargetTheSource);

    void Start() override;
    void Update() override;

private:
    enum class Form
    {
        Repeat,
        OutAndBack,
        Chain,
    };
    void Advance();

    Form m_form = Form::Repeat;
    bool m_running = false;
    float m_waitLeft = 0.0f;
    bool m_waiting = false;
    std::size_t m_chainIndex = 0;
    int m_shotsFired = 0;
};

} // namespace Ruvadi::Animation::Effects
