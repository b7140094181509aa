#pragma once
// An animated piece of the environment that speeds up as the rift weakens: it plays its clip on the Default layer
// of the simple animation component (added when there is none) of the model its environment object loader made
// (_objectLoader's MeshInstance), and eases the clip's speed towards 1 - stability × _maxSpeed over
// _stabilitySmoothTime seconds after every change. It starts the clip when created, or when it starts if the
// loader had not made its model yet. Without a clip or a model it plays nothing and ignores the stability. Main
// thread only.
//
//     auto& pulse = rift.AddComponent<RiftRescueStabilityReactiveAnimation>();
//     pulse._objectLoader = &riftLoader;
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

class RiftRescueEnvObjectLoader;

class RiftRescueStabilityReactiveAnimation final : public RiftRescueBaseStabilityListener
{
public:
    void SetStability(float stability) override;

    // The clip's speed now; 0 while nothing plays.
    [[nodiscard]] float ClipSpeed() const;

    // The loader whose model the clip plays on (the environment piece's; lives as long as this).
    RiftRescueEnvObjectLoader* _objectLoader = nullptr;
    std::shared_ptr<const Engine::AnimationClip> _animClip;
    float _maxSpeed = 3.0F;
    float _stabilitySmoothTime = 2.0F;

protected:
    void Awake() override;
    void Start() override;

private:
    // Plays the clip on the loader's model once there is one.
    void Play();

    Animation::Playback::SimpleAnimationComponent* _animator = nullptr;
    std::shared_ptr<Animation::Playback::AnimationClipData> _clipData;
};

} // namespace Ruvadi::Activities::RiftRescue
