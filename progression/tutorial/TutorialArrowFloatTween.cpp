/*
 * Moves the arrow back and forth along one axis with an endless tween sequence. Setup replaces the
 * running sequence, draws a duration and picks the direction from the arrow's rotation. Playing,
 * pausing and killing go through the one handle in _seq, so they act on the latest setup.
 */
#include "progression/tutorial/TutorialArrowFloatTween.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Progression::Tutorial
{
namespace
{

namespace Tweens = UI::Controls::Tweens;

// Whether two rotations are the same, as the arrow's turns are compared.
bool Same(const Engine::Quaternion& a, const Engine::Quaternion& b)
{
    // For unit quaternions the dot is the cosine of half the angle between them, so about 0.16
    // degrees of difference pass. The sign is dropped because q and -q are one rotation: 270 and
    // -90 degrees about z give -1.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    return std::fabs(dot) > 0.999999F;
}

} // namespace

const Core::LogGroup& TutorialArrowFloatTween::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.tutorial_arrow", Core::LogLevel::Error);
    return s_log;
}

void TutorialArrowFloatTween::SetupArrowFloatTween()
{
    // The old loop would otherwise go on moving the same position.
    KillTween();
    Engine::TweenLibrary& tweens = Tweens::SequenceTweens(*this);
    _seq = tweens.CreateSequence();
    const float low = std::min(minDuration, maxDuration);
    const float high = std::max(minDuration, maxDuration);
    // The distribution needs low <= high, hence the sorting above; equal bounds use no draw.
    _floatDuration = low == high ? low : std::uniform_real_distribution<float>(low, high)(m_random);
    Engine::Transform& arrow = Owner().GetTransform();
    const Engine::Vector3 from = arrow.LocalPosition;
    Log().Trace("Arrow has started the tween at position: ({0}, {1}, {2})", from.x, from.y, from.z);

    // With floatAmount 40 an unturned arrow at y 100 swings to 140; at 45 degrees no branch
    // matches and target stays equal to from.
    const Engine::Quaternion rotation = arrow.Rotation();
    Engine::Vector3 target = from;
    if (Same(rotation, Engine::Quaternion::Euler(Engine::Vector3{0.0F, 0.0F, 0.0F})))
        target.y += floatAmount;
    else if (Same(rotation, Engine::Quaternion::Euler(Engine::Vector3{0.0F, 0.0F, 90.0F})))
        target.x -= floatAmount;
    else if (Same(rotation, Engine::Quaternion::Euler(Engine::Vector3{0.0F, 0.0F, 180.0F})))
        target.y -= floatAmount;
    else if (Same(rotation, Engine::Quaternion::Euler(Engine::Vector3{0.0F, 0.0F, -90.0F})))
        target.x += floatAmount;
    _seq.Append(Engine::LocalMove(tweens, arrow, target, Tweens::Seconds(_floatDuration)));
    _seq.SetEase(Engine::Ease::InQuad);
    _seq.SetLoops(-1, Engine::LoopType::Yoyo);
}

void TutorialArrowFloatTween::PlayTween()
{
    _seq.Play();
}

void TutorialArrowFloatTween::PauseTween()
{
    _seq.Pause();
}

void TutorialArrowFloatTween::KillTween()
{
    Tweens::KillSequence(_seq);
}

bool TutorialArrowFloatTween::IsFloating() const
{
    return _seq.IsPlaying();
}

} // namespace Ruvadi::Progression::Tutorial
