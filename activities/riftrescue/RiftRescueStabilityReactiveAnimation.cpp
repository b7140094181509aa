/*
 * Plays a looked-up model's clip and lets the rift's stability steer its speed. Play has to find
 * the loaded mesh first; until then SetStability has no effect. Afterwards each stability change
 * eases the clip's speed toward a new target.
 */
#include "activities/riftrescue/RiftRescueStabilityReactiveAnimation.h"

#include "activities/riftrescue/RiftRescueEnvObjectLoader.h"
#include "animation/playback/SimpleAnimationComponent.h"
#include "avatar/mesh/IMeshInstance.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"

namespace Ruvadi::Activities::RiftRescue
{

void RiftRescueStabilityReactiveAnimation::Awake()
{
    RiftRescueBaseStabilityListener::Awake();
    Play();
}

void RiftRescueStabilityReactiveAnimation::Start()
{
    RiftRescueBaseStabilityListener::Start();
    Play();
}

// Called from both Awake and Start, as the mesh may not be there at the first call. A set
// _animator marks the work as done, so the clip is not started twice.
void RiftRescueStabilityReactiveAnimation::Play()
{
    if (_animator != nullptr || _animClip == nullptr || _objectLoader == nullptr ||
        _objectLoader->MeshInstance() == nullptr)
        return;
    Engine::GameObject* model = _objectLoader->MeshInstance()->Mesh();
    if (model == nullptr)
        return;
    // Reuses the model's own animation component and adds one only if it has none.
    _animator = model->GetComponent<Animation::Playback::SimpleAnimationComponent>();
    if (_animator == nullptr)
        _animator = &model->AddComponent<Animation::Playback::SimpleAnimationComponent>();
    _animator->Init();
    _clipData = _animator->PlayAnimationClip(_animClip, nullptr, 0.0F,
                                             Animation::Playback::SimpleAnimationComponentLayer::Default);
}

float RiftRescueStabilityReactiveAnimation::ClipSpeed() const
{
    return _animator != nullptr && _clipData != nullptr ? _animator->GetClipSpeed(*_clipData) : 0.0F;
}

void RiftRescueStabilityReactiveAnimation::SetStability(float stability)
{
    if (_animator == nullptr || _clipData == nullptr)
        return;
    // The change is given a getter and a setter, so it begins at the speed the clip has now.
    SmoothChange(
        _stabilitySmoothTime, [this] { return ClipSpeed(); }, 1.0F - stability * _maxSpeed,
        [this](float speed) { _animator->SetClipSpeed(*_clipData, speed); });
}

} // namespace Ruvadi::Activities::RiftRescue
