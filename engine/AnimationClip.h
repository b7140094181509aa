#pragma once
// An animation clip: its name, its length and, for clips the engine plays itself, keyed curves on the transforms
// of an object tree (each curve drives one local value of the object at a path below the animated root; the empty
// path is the root). Sampling sets every curve's value at a time, held at the first and last keys. What plays a
// character's clips is the animator (engine/tween/Animator.h); AnimationClipPlayer plays keyed clips on the game
// clock. Data once built; main thread only.
//
//     auto clip = std::make_shared<AnimationClip>("dolly", 2.0f);
//     clip->SetCurve("", TransformProperty::LocalPositionZ, AnimationCurve::Linear(0, 0, 2, 10));
//     clip->SampleAnimation(root, 1.0f);   // root at z = 5

#include "engine/AnimationCurve.h"
#include "engine/DataAsset.h"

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
    // The authored length, or the time of the last key of any curve when none was given.
    [[nodiscard]] float Length() const;

    // Keys a value; a second curve for the same path and property replaces the first.
    void SetCurve(std::string path, TransformProperty property, AnimationCurve curve);
    [[nodiscard]] const std::vector<TransformCurve>& Curves() const { return m_curves; }
    [[nodiscard]] bool HasCurves() const { return !m_curves.empty(); }

    ClipWrapMode WrapMode = ClipWrapMode::Once;

    // Sets every keyed value of the tree under root at the time (wrapped by the wrap mode). Euler curves of one
    // object replace its whole local rotation, unkeyed angles taken as they stand. Paths that name no object are
    // skipped.
    void SampleAnimation(GameObject& root, float time) const;

private:
    float m_length;
    std::vector<TransformCurve> m_curves;
};

} // namespace Ruvadi::Engine
