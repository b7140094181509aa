#pragma once
// The head target of a character model: in each inverse-kinematics pass of the model's animator it points the look
// at a world spot (x and z as set, at the height of the head bone) with the weights set. The stand-in animator
// records the overall look-at weight and position; the body and head shares are kept here. Main thread only.
//
//     model.AddComponent<LookAt>().SetLookAt({target.x, target.z}, 0.8f, 0.9f);

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace Ruvadi::Engine
{
class Animator;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class LookAt final : public Engine::Component
{
public:
    // The spot's world x and z, the overall weight and the head's share (the body gets the rest).
    void SetLookAt(Engine::Vector2 target, float weight, float headWeight);

    [[nodiscard]] Engine::Vector2 TargetPosition() const { return _targetPosition; }
    [[nodiscard]] float Weight() const { return _weight; }
    [[nodiscard]] float HeadWeight() const { return _headWeight; }
    [[nodiscard]] float BodyWeight() const { return 1.0f - _headWeight; }
    // The joint whose height the look takes: the first object named "Head" below the model, else the model.
    [[nodiscard]] Engine::Transform* HeadBone() const { return m_headBone; }

    // One inverse-kinematics pass of the animator.
    void OnAnimatorIK(int layerIndex);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Animator* _animator = nullptr; // a component of the same object
    Engine::Vector2 _targetPosition;
    float _weight = 0.0f;
    float _headWeight = 0.0f;
    Engine::Transform* m_headBone = nullptr;
};

} // namespace Ruvadi::Animation::Playback
