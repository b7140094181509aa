/*
 * Answers an animation event by building a separate shaker object, which then runs on its own. The
 * action only copies its values over and keeps no reference, so events that follow closely give
 * several shakes at once, whose offsets CameraShakePose adds up.
 */
#include "animation/effects/CameraShakeAction.h"

#include "animation/effects/CombatCameraShake.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Animation::Effects
{

void CameraShakeAction::OnEvent(Engine::Transform* /*src*/, Events::IAnimEventContextList* /*ctx*/,
                                const Engine::FiredAnimationEvent* /*e*/,
                                Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    // Inactive while it is configured, so the shake starts with these values and not the drawn seed.
    Engine::GameObject& shaker = GetRuntime().CreateObject("CameraShaker");
    shaker.SetActive(false);
    auto& shake = shaker.AddComponent<CombatCameraShake>();
    shake.shakeSpeed = shakeSpeed;
    shake.randomSeed = randomSeed;
    shake.intensity = intensity;
    shake.intensityExponent = intensityExponent;
    shake.shakeDuration = shakeDuration;
    // Activation comes last because CombatCameraShake reads its seed in Awake and its intensity in
    // OnEnable. A seed of NaN still makes it draw a random one.
    shaker.SetActive(true);
}

std::shared_ptr<Engine::Component> CameraShakeAction::Clone() const
{
    auto copy = std::make_shared<CameraShakeAction>();
    copy->shakeSpeed = shakeSpeed;
    copy->randomSeed = randomSeed;
    copy->intensity = intensity;
    copy->intensityExponent = intensityExponent;
    copy->shakeDuration = shakeDuration;
    return copy;
}

} // namespace Ruvadi::Animation::Effects
