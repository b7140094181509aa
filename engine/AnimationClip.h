#pragma once
// An animation clip: its name, its length, frame rate and wrap mode, keyed curves on the transforms of an object
// tree (each curve drives one local value of the object at a path below the animated root; the empty path is the
// root), its events and its root motion. Sampling sets every curve's value at a time, held at the first and last
// keys. The animation graph (engine/anim/AnimationGraph.h) blends clips for an animator; AnimationClipPlayer plays
// keyed clips on the game clock. Data once built; main thread only.
//
//     auto clip = std::make_shared<AnimationClip>("dolly", 2.0f);
//     clip->SetCurve("", TransformProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 2, 10));
//     clip->SampleAnimation(root, 1.0f);   // root at z = 5

#include "engine/AnimationCurve.h"
#include "engine/AnimationEvent.h"
#include "engine/DataAsset.h"
#include "engine/Vector3.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class GameObject;

// The local transform values a clip can key. Euler angles are in degrees, applied about z, then x, then y.
enum class TransformProperty
{
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
};

enum class ClipWrapMode
{
    Once, // holds the last pose after the end
    Loop, // starts again from the first key
};

class AnimationClip final : public DataAsset
{
public:
    struct TransformCurve
    {
        std::string Path; // below the animated root, "/"-separated; empty for the root
        TransformProperty Property = TransformProperty::LocalPositionX;
        AnimationCurve Curve;
    };

    explicit AnimationClip(std::string name, float lengthSeconds = 0.0f)
        : DataAsset(std::move(name)), m_length(lengthSeconds)
    {
    }
    // The authored length, or the time of the last key of any curve when none was given. Inline: the animation
    // graph asks it of every clip it samples.
    [[nodiscard]] float Length() const { return m_length > 0.0f ? m_length : LastKeyTime(); }

    // Keys a value; a second curve for the same path and property replaces the first.
    void SetCurve(std::string path, TransformProperty property, AnimationCurve curve);
    [[nodiscard]] const std::vector<TransformCurve>& Curves() const { return m_curves; }
    [[nodiscard]] bool HasCurves() const { return !m_curves.empty(); }

    ClipWrapMode WrapMode = ClipWrapMode::Once;
    float FrameRate = 30.0f;
    // Authored on a humanoid rig (its motion is the body's, not a joint's).
    bool HumanMotion = false;
    [[nodiscard]] bool IsLooping() const { return WrapMode == ClipWrapMode::Loop; }

    // Events are kept in time order (events of the same time in the order added).
    void AddEvent(AnimationEvent event);
    [[nodiscard]] const std::vector<AnimationEvent>& Events() const { return m_events; }

    // Root motion: where the clip carries its root, from where it stood at time 0, in the root's space at time 0
    // (the position does not turn with the yaw). Either analytic (a constant velocity and turn rate) or keyed
    // (curves of the position and the yaw in degrees, held outside their keys); setting one replaces the other.
    void SetRootMotion(Vector3 velocityPerSecond, float yawDegreesPerSecond);
    void SetRootMotionCurves(AnimationCurve x, AnimationCurve y, AnimationCurve z, AnimationCurve yawDegrees);
    [[nodiscard]] bool HasRootMotion() const { return m_rootMotion != RootMotionKind::None; }
    struct RootMotionPose
    {
        Vector3 Position;
        float YawDegrees = 0;
    };
    // The root's displacement and turn from time 0 to the time. A clip that plays once holds its end after its
    // length (and its start before 0); a looping clip's whole cycles add up (two and a half cycles: twice the
    // motion of one, then half of one more).
    [[nodiscard]] RootMotionPose RootMotionAt(double time) const;

    // Sets every keyed value of the tree under root at the time (wrapped by the wrap mode). Euler curves of one
    // object replace its whole local rotation, unkeyed angles taken as they stand. Paths that name no object are
    // skipped. A clip with root motion also places the root: its local position is the motion's displacement and
    // its local rotation the motion's yaw.
    void SampleAnimation(GameObject& root, float time) const;

private:
    enum class RootMotionKind
    {
        None,
        Analytic,
        Keyed,
    };
    [[nodiscard]] RootMotionPose RootMotionWithin(double time) const;
    [[nodiscard]] float LastKeyTime() const;

    float m_length;
    std::vector<TransformCurve> m_curves;
    std::vector<AnimationEvent> m_events;
    RootMotionKind m_rootMotion = RootMotionKind::None;
    Vector3 m_rootVelocity;
    float m_rootYawRate = 0;
    AnimationCurve m_rootX;
    AnimationCurve m_rootY;
    AnimationCurve m_rootZ;
    AnimationCurve m_rootYaw;
};

} // namespace Ruvadi::Engine
