#pragma once
// The animation-event action that shakes the camera: every event makes a new "CameraShaker" object whose shake
// starts with this action's values and destroys its object after its duration. Shared by every model that loads the
// template; keeps no state between events. Main thread only.

#include "animation/events/IAnimEventAction.h"

namespace Ruvadi::Animation::Effects
{

class CameraShakeAction final : public Events::IAnimEventAction
{
public:
    float shakeSpeed = 25.0f;
    float randomSeed = 0.0f;
    float intensity = 1.0f;
    float intensityExponent = 2.0f;
    float shakeDuration = 1.5f; // seconds

    void OnEvent(Engine::Transform* src, Events::IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Animation::Effects
