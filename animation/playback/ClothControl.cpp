/*
 * Scales how far a cloth's vertices may move and passes wind-like accelerations to it. Start
 * copies the authored coefficients once, and UpdateCloth derives a scaled set from that copy and
 * hands it to the cloth. Update compares SimAmount with the last value seen and calls UpdateCloth
 * only after a change. The force methods bypass the coefficients and go straight to the cloth. A
 * cloth reference that resolves to null turns the calls into no-ops.
 */
#include "animation/playback/ClothControl.h"

#include "core/LogGroup.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"

#include <cmath>
#include <limits>

namespace Ruvadi::Animation::Playback
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("animation.cloth_control", Core::LogLevel::Error);
    return log;
}

} // namespace

void ClothControl::Start()
{
    // Recorded first, so that the first Update does not apply the same amount again.
    _oldSimAmount = SimAmount;
    Engine::Cloth* cloth = _cloth.Get();
    if (cloth == nullptr)
        return;
    // The copy must be taken before UpdateCloth runs, since that call scales from it and
    // overwrites the cloth's own values.
    _originalCoefficients = cloth->Coefficients();
    _modifiedCoefficients = _originalCoefficients;
    UpdateCloth();
    std::vector<Engine::CapsuleCollider*> capsules;
    for (const auto& held : cloth->CapsuleColliders)
        if (Engine::CapsuleCollider* capsule = held.Get())
            capsules.push_back(capsule);
    // The double loop meets each pair in both orders; the test only keeps a capsule from being
    // paired with itself.
    for (Engine::CapsuleCollider* a : capsules)
        for (Engine::CapsuleCollider* b : capsules)
            if (a != b)
                Engine::Physics::IgnoreCollision(*a, *b, true);
}

void ClothControl::UpdateCloth()
{
    Engine::Cloth* cloth = _cloth.Get();
    if (cloth == nullptr)
        return;
    // NaN and infinity fail the finite test and negatives the second; the cloth then keeps what
    // was last set. Amounts above 1 are accepted and widen the distances.
    if (!std::isfinite(SimAmount) || SimAmount < 0.0f)
    {
        Log().Error("{0}: simulation amount {1} refused; the cloth keeps its distances", Owner().Name(), SimAmount);
        return;
    }
    _modifiedCoefficients.resize(_originalCoefficients.size());
    for (std::size_t i = 0; i < _originalCoefficients.size(); ++i)
    {
        // Scaling starts from the authored value and not from the current one, so changes never
        // compound: an authored 0.2 becomes 0.1 at amount 0.5 and returns to 0.2 at amount 1.
        _modifiedCoefficients[i].MaxDistance = _originalCoefficients[i].MaxDistance * SimAmount;
        _modifiedCoefficients[i].CollisionSphereDistance = _originalCoefficients[i].CollisionSphereDistance;
    }
    cloth->SetCoefficients(_modifiedCoefficients);
}

void ClothControl::Update()
{
    // With so small a threshold practically every change counts. A NaN amount makes the comparison
    // false, so it does not reach UpdateCloth from here.
    if (std::abs(SimAmount - _oldSimAmount) > std::numeric_limits<float>::denorm_min())
    {
        UpdateCloth();
        // Stored even when UpdateCloth refused the amount, so a bad value is reported once and not
        // on every frame.
        _oldSimAmount = SimAmount;
    }
}

void ClothControl::Force(Engine::Vector3 direction, float amount)
{
    // Hands over one whole vector per call, without adding to an earlier direction: ForceLeft(2)
    // sends (-2, 0, 0).
    if (Engine::Cloth* cloth = _cloth.Get())
        cloth->SetExternalAcceleration(direction * amount);
}

void ClothControl::ResetForce()
{
    Force({}, 0.0f);
}

void ClothControl::ForceUp(float amount)
{
    Force({0.0f, 1.0f, 0.0f}, amount);
}

void ClothControl::ForceDown(float amount)
{
    Force({0.0f, -1.0f, 0.0f}, amount);
}

void ClothControl::ForceLeft(float amount)
{
    Force({-1.0f, 0.0f, 0.0f}, amount);
}

void ClothControl::ForceRight(float amount)
{
    Force({1.0f, 0.0f, 0.0f}, amount);
}

} // namespace Ruvadi::Animation::Playback
