/*
 * Turns a fired animation event into a combo window message, converting the authored frame count
 * into seconds. The sent duration uses the firing clip's frame rate; the authored rate serves only
 * OnValidate's read-out.
 */
#include "combat/presentation/board/CombatSlowMoAction.h"

#include "combat/presentation/board/CombatAnimEvents.h"
#include "core/StaticCh.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"

#include <cmath>

namespace Ruvadi::Combat::Presentation
{

namespace
{
// The frame rate of an event that comes without its clip.
constexpr float kDefaultClipFrameRate = 30.0f;
} // namespace

void CombatSlowMoAction::OnEvent(Engine::Transform* /*src*/, Animation::Events::IAnimEventContextList* /*ctx*/,
                                 const Engine::FiredAnimationEvent* e,
                                 Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    const float clipFrameRate = e != nullptr && e->Clip != nullptr ? e->Clip->FrameRate : kDefaultClipFrameRate;
    Ruvadi::Core::StaticCh<EvtComboWindowStart>::Send(
        EvtComboWindowStart{SlowMoDuration(clipFrameRate), _slowMoAmount});
}

float CombatSlowMoAction::SlowMoDuration(float clipFrameRate) const
{
    // Zero, negative, infinite and NaN rates fall back to 30. With 6 frames, a 60 fps clip gives
    // 0.1 s and a rate of 0 gives 6 / 30 = 0.2 s.
    const float rate = std::isfinite(clipFrameRate) && clipFrameRate > 0.0f ? clipFrameRate : kDefaultClipFrameRate;
    return _slowMoFrames / rate;
}

void CombatSlowMoAction::OnValidate()
{
    // Both values are divisors below.
    if (_clipFrameRate == 0.0f || _slowMoAmount == 0.0f)
        return;
    _readOnlyTotalRealtimeDuration = _slowMoFrames / _clipFrameRate / _slowMoAmount;
}

} // namespace Ruvadi::Combat::Presentation
