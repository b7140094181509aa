#pragma once
// The root-motion player: plays a clip on the Default layer and moves the character along the clip's root motion,
// stretched and turned so that the clip ends exactly on a requested pose (combat characters stepping to their
// board places, the map hero walking to a map event). Its graph is evaluated manually, by its own per-frame step,
// which then moves the animated transform (or the override's). Main thread only.
//
//     auto move = mover.PlayAnimationWithScalingRootMotion(walkClip, 0.2f, boardPlace, nullptr);
//     move->Events.OnAnimationEnd = [] { ... };   // the character stands on the board place

#include "animation/playback/SimpleAnimationComponent.h"
#include "core/geometry/Xform.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class ScaledRootMotAnimComponent : public SimpleAnimationComponent
{
public:
    using Xform = Core::Geometry::Xform;

    // The base graph, switched to manual evaluation; the graph moves nothing by itself (the animator's own root
    // motion is switched off), this component moves the character.
    void Init() override;
    // Starts the clip on Default and prepares the scaling towards the pose; the instance, whose end is the move's.
    ClipDataPtr PlayAnimationWithScalingRootMotion(const ClipPtr& clip, float blendDuration, const Xform& inXform,
                                                   const PlayAnimationData* animationData);
    // The world pose the animated transform would have at the time of the clip without a parent; the transform is
    // left as it was.
    [[nodiscard]] Xform SampleAnimationAtTime(float time);
    // The transform moved instead of the animator's (the map hero moves its map entity); null for the animator's.
    void SetRootMotionOverride(Engine::Transform* transform) { m_objectToApplyRootMotionTo = transform; }
    // The move is taken over by someone else: no placement on the target at the clip's end.
    void CancelRootMotion() { m_animationInterrupted = true; }
    void Update() override;

    ClipPtr RootMotionClip;
    ClipDataPtr RootmotionClipData;

    [[nodiscard]] Engine::Vector3 DeltaAnimPos() const { return m_deltaAnimPos; }
    [[nodiscard]] float DeltaAnimYRot() const { return m_deltaAnimYRot; }
    [[nodiscard]] Engine::Vector3 DesiredDeltaPos() const { return m_desiredDeltaPos; }
    [[nodiscard]] float DesiredDeltaYRot() const { return m_desiredDeltaYRot; }

private:
    [[nodiscard]] Engine::Transform* AnimatedTransform() const;

    Engine::Vector3 m_deltaAnimPos;
    float m_deltaAnimYRot = 0.0f; // degrees, -180..180
    Engine::Vector3 m_desiredDeltaPos;
    float m_desiredDeltaYRot = 0.0f; // degrees, -180..180
    Engine::Quaternion m_rotBtwnAnimAndDesired;
    Xform m_rootMotionTarget;
    Xform m_startingPosition;
    Engine::Vector3 m_currentPos;
    Engine::Transform* m_objectToApplyRootMotionTo = nullptr; // borrowed from the scene
    bool m_animationInterrupted = false;
};

} // namespace Ruvadi::Animation::Playback
