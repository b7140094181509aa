#include "activities/riftrescue/RiftRescueStabilityReactiveAnimation.h"

#include "animation/playback/SimpleAnimationComponent.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"

namespace Ruvadi::Activities::RiftRescue
{

void RiftRescueStabilityReactiveAnimation::Awake()
{
    RiftRescueBaseStabilityListener::Awake();
    if (_animClip == nullptr || m_model == nullptr)
        return;
    _animator = m_model->GetComponent<Animation::Playback::SimpleAnimationComponent>();
    if (_animator == nullptr)
        _animator = &m_model->AddComponent<Animation::Playback::SimpleAnimationComponent>();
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
    SmoothChange(
        _stabilitySmoothTime, [this] { return ClipSpeed(); }, 1.0F - stability * _maxSpeed,
        [this](float speed) { _animator->SetClipSpeed(*_clipData, speed); });
}

} // namespace Ruvadi::Activities::RiftRescue
