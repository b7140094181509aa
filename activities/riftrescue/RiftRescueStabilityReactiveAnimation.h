#pragma once
// An animated piece of the environment that speeds up as the rift weakens: it plays its clip on the Default layer
// of the model's simple animation component (added when the model has none) and eases the clip's speed towards
// 1 - stability × _maxSpeed over _stabilitySmoothTime seconds after every change. Without a clip or a model it
// plays nothing and ignores the stability. Main thread only.
//
//     auto& pulse = rift.AddComponent<RiftRescueStabilityReactiveAnimation>();
//     pulse.SetAnimatedObject(&riftModel);
//     pulse._animClip = riftPulseClip;

#include "activities/riftrescue/RiftRescueBaseStabilityListener.h"

#include <memory>

namespace Ruvadi::Animation::Playback
{
class AnimationClipData;
class SimpleAnimationComponent;
} // namespace Ruvadi::Animation::Playback
namespace Ruvadi::Engine
{
class AnimationClip;
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueStabilityReactiveAnimation final : public RiftRescueBaseStabilityListener
{
public:
    // The model the clip plays on (the environment piece's model; set before the component wakes).
    void SetAnimatedObject(Engine::GameObject* model) { m_model = model; }
    void SetStability(float stability) override;

    // The clip's speed now; 0 while nothing plays.
    [[nodiscard]] float ClipSpeed() const;

    std::shared_ptr<const Engine::AnimationClip> _animClip;
    float _maxSpeed = 3.0F;
    float _stabilitySmoothTime = 2.0F;

protected:
    void Awake() override;

private:
    Engine::GameObject* m_model = nullptr;
    Animation::Playback::SimpleAnimationComponent* _animator = nullptr;
    std::shared_ptr<Animation::Playback::AnimationClipData> _clipData;
};

} // namespace Ruvadi::Activities::RiftRescue
