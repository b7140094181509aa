#pragma once
// A beam: a visual line between two moving ends, its head and its tail, two projectiles under the beam's object.
// The head flies from the start point to the aim point and after a delay the tail follows the same path, so the
// line grows, travels and shrinks. LifeTime seconds (game time) after it is enabled the ends come home and a pooled
// beam goes back to its pool (a beam that is not pooled is destroyed then). The line material's tiling
// ("_CoreTileH", "_HaloTileH") follows the beam's length every frame. Flamethrower keeps a flame emitter aimed at
// the head and scales its particles' start speed with the length; Tethervault stretches a joint chain from the
// tail to the head and pins its joints onto the hit character's bones. Main thread only.
//
// Head and Tail, when not set, are the projectiles on the children named "Head" and "Tail" (a copy of a template
// finds its own).
//
//     auto& beam = object.AddComponent<Beam>();
//     beam.Head = Engine::MakeWeakRef(&head);   // projectiles on children
//     beam.Tail = Engine::MakeWeakRef(&tail);
//     beam.MoveBeamHead(start, end, 1.0f, nullptr);

#include "animation/effects/Projectile.h"
#include "engine/WeakRef.h"
#include "engine/tween/SequenceHandle.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Boot::Services
{
class PoolObject;
} // namespace Ruvadi::Boot::Services

namespace Ruvadi::Engine
{
class AnimationClip;
class Animator;
class LineRenderer;
class Material;
class ParticleSystem;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Effects
{

class Beam : public Engine::Component
{
public:
    static constexpr std::string_view kCoreTile = "_CoreTileH";
    static constexpr std::string_view kHaloTile = "_HaloTileH";
    static constexpr std::string_view kHeadName = "Head";
    static constexpr std::string_view kTailName = "Tail";

    bool _isPooled = false;
    Engine::WeakRef<Projectile> Head;
    Engine::WeakRef<Projectile> Tail;
    float LifeTime = 1.0f; // seconds
    float _coreTileStart = 1.0f;
    float _haloTileStart = 0.0f;
    float _matteTileStart = 0.0f; // carried for the content; no step applies it
    float _compensationAdjustment = 1.0f;
    float _beamLength = 1.0f;

    // Launch the head or the tail from origin to target; endGO (possibly none) is the world aim object destroyed
    // with the beam.
    void MoveBeamHead(Engine::Transform& origin, Engine::Transform& target, float travelTime,
                      Engine::GameObject* endGO);
    void MoveBeamTail(Engine::Transform& origin, Engine::Transform& target, float travelTime,
                      Engine::GameObject* endGO);
    // Head and tail come home under parent; the aim object goes; a pooled beam goes back to its pool.
    void CleanupHeadTail(Projectile* head, Projectile* tail, Engine::Transform& parent);
    // The beam's clean-up routine, started when it is enabled: after lifetime seconds of game time,
    // CleanupHeadTail(Head, Tail, the beam's transform). A new start replaces the running one.
    void CleanUpAfterLifetime(float lifetime);
    // The tiling of the line material follows the distance between the ends, times the adjustment.
    void StretchCompensation(const Projectile& head, const Projectile& tail, float adjustment);

    // Listeners an event put on the ends, removed when the beam goes back to its pool or is disabled, so that a
    // beam taken again does not run an earlier event's actions.
    void TrackListener(ProjectileEvent& event, ProjectileEvent::ListenerId id);
    void RemoveEventListeners();
    [[nodiscard]] std::size_t TrackedListenerCount() const { return m_listeners.size(); }

    [[nodiscard]] Engine::Material* LineMaterial() const { return _lineMaterial.get(); }
    [[nodiscard]] Engine::GameObject* EndObject() const;
    [[nodiscard]] Boot::Services::PoolObject* PoolObject() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
    void CopyBeamTo(Beam& copy) const;
    void BeamStart();
    void BeamUpdate();
    void BeamDestroy();
    [[nodiscard]] std::weak_ptr<const void> Life() const { return m_life; }

private:
    void SetEnd(Engine::GameObject* endGO);
    void ResolveEnds();

    Engine::WeakRef<Boot::Services::PoolObject> _poolObject;
    std::shared_ptr<Engine::Material> _lineMaterial;
    TransformRef _endGO;
    Engine::SequenceHandle m_cleanUp;
    std::vector<std::pair<ProjectileEvent*, ProjectileEvent::ListenerId>> m_listeners;
    std::weak_ptr<const void> m_life;
};

class Flamethrower final : public Beam
{
public:
    TransformRef _flameThrower;
    Engine::WeakRef<Engine::ParticleSystem> _core;
    Engine::WeakRef<Engine::ParticleSystem> _glow;
    float _flamethrowerShutOffTime = 1.0f; // seconds
    float _speedAdjust = 1.0f;
    float _initialPSSpeed = 0.0f;

    // Stops the emitters and takes the flame emitter back under the flamethrower.
    void FlamethrowerShutOff();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    Engine::SequenceHandle m_shutOff;
};

class Tethervault final : public Beam
{
public:
    static constexpr std::string_view defaultClipName = "Take 001_ANIM";
    static constexpr std::string_view kWebState = "Base Layer.Web_Anim";

    std::shared_ptr<const Engine::AnimationClip> webClip;
    bool targetAttachPoints = false; // carried for the content; no step reads it
    bool attachWebHeadToJoints = true;
    TransformRef m_tetherVaulter;
    TransformRef m_source;
    std::vector<TransformRef> m_tethervaultJointList;
    TransformRef m_webTarget;
    std::vector<TransformRef> m_characterJointList;
    std::vector<std::pair<TransformRef, TransformRef>> m_matchedBoneList; // (chain joint, character joint)
    float m_travelTime = 0.0f;

    // Every chain joint whose character joint still exists goes under it at zero local position.
    void MatchJoints(const std::vector<std::pair<TransformRef, TransformRef>>& pairs);
    // The impact routine: after the head's travel time, MatchJoints of the matched pairs.
    void AttachWebJointsOnImpact();
    // After lifetime × 0.95 seconds the chain joints come back under the tether.
    void CleanUp(float lifetime);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    void ReleaseJoints(bool keepWorld);

    Engine::SequenceHandle m_impact;
    Engine::SequenceHandle m_release;
    Engine::WeakRef<Engine::Animator> m_webAnimator;
};

// Every frame, the line renderer on the same object takes the world positions of the listed transforms that still
// exist, in order, as its points; its point count stays as authored.
class LineRendererBetweenTransforms final : public Engine::Component
{
public:
    std::vector<TransformRef> positionsToConnect;

protected:
    void Awake() override;
    void Update() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    Engine::WeakRef<Engine::LineRenderer> _lineRenderer;
};

} // namespace Ruvadi::Animation::Effects
