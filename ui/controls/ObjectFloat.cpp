#include "ui/controls/ObjectFloat.h"

#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <cmath>

namespace Ruvadi::UI::Controls
{

namespace
{
bool SameRotation(Engine::Quaternion a, Engine::Quaternion b)
{
    // q and -q are one rotation: a world rotation composed through parents may come out as either.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::abs(dot) > 0.999999f;
}
} // namespace

std::optional<Engine::Vector3> ObjectFloat::FloatOffset(Engine::Quaternion rotation, float amount)
{
    struct Turn
    {
        float Degrees;
        Engine::Vector3 Direction;
    };
    static constexpr Turn kTurns[] = {
        {0.0f, {0.0f, 1.0f, 0.0f}},
        {90.0f, {-1.0f, 0.0f, 0.0f}},
        {180.0f, {0.0f, -1.0f, 0.0f}},
        {-90.0f, {1.0f, 0.0f, 0.0f}},
    };
    for (const Turn& turn : kTurns)
        if (SameRotation(rotation, Engine::Quaternion::Euler({0.0f, 0.0f, turn.Degrees})))
            return turn.Direction * amount;
    return std::nullopt;
}

std::shared_ptr<Engine::Component> ObjectFloat::Clone() const
{
    auto copy = std::make_shared<ObjectFloat>();
    copy->floatAmount = floatAmount;
    copy->minDuration = minDuration;
    copy->maxDuration = maxDuration;
    return copy;
}

void ObjectFloat::OnEnable()
{
    // Back to where the last float began, then gone: a fresh float starts from the resting place.
    if (_seq.IsActive())
        _seq.Rewind();
    Tweens::KillSequence(_seq);
    Engine::RandomSource& random = m_random != nullptr ? *m_random : GetRuntime().Extension<Engine::RandomSource>();
    _floatDuration = random.Range(minDuration, maxDuration);
    Engine::TweenLibrary& tweens = Tweens::SequenceTweens(*this);
    Engine::Transform& transform = Owner().GetTransform();
    _seq = tweens.CreateSequence();
    if (const auto offset = FloatOffset(transform.Rotation(), floatAmount))
        // Linear inside, so that the float as a whole follows the sequence's quadratic ease-in.
        _seq.Append(
            Engine::LocalMove(tweens, transform, transform.LocalPosition + *offset, Tweens::Seconds(_floatDuration))
                .SetEase(Engine::Ease::Linear));
    _seq.SetEase(Engine::Ease::InQuad);
    _seq.SetLoops(-1, Engine::LoopType::Yoyo);
    _seq.Play();
}

void ObjectFloat::OnDestroy()
{
    Tweens::KillSequence(_seq);
}

} // namespace Ruvadi::UI::Controls
