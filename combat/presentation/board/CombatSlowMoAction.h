#pragma once
// The animation-event action that opens a combo window: the game slows to _slowMoAmount for _slowMoFrames frames of
// the clip that fired the event (EvtComboWindowStart, its duration in clip seconds at that clip's frame rate).
// _clipFrameRate and _readOnlyTotalRealtimeDuration are for authors: the window's length in real time, as OnValidate
// computes it. Needs no context: it always sends. Shared by every model of its template; main thread only.

#include "animation/events/IAnimEventAction.h"

namespace Ruvadi::Combat::Presentation
{

class CombatSlowMoAction final : public Animation::Events::IAnimEventAction
{
public:
    float _slowMoAmount = 0.2f;
    float _slowMoFrames = 6.0f;
    float _clipFrameRate = 30.0f;
    float _readOnlyTotalRealtimeDuration = 1.0f;

    void OnEvent(Engine::Transform* src, Animation::Events::IAnimEventContextList* ctx,
                 const Engine::FiredAnimationEvent* e, Avatar::Mesh::AttachPoint defaultAttach) const override;

    // Authoring: _readOnlyTotalRealtimeDuration = _slowMoFrames / _clipFrameRate / _slowMoAmount (1.0 s for the
    // defaults). A frame rate or amount of 0 leaves it as it was rather than storing an infinity.
    void OnValidate();

    // The window's length in clip seconds for an event of a clip at clipFrameRate frames per second; without a
    // usable frame rate (none, 0 or not finite) the engine's default of 30.
    [[nodiscard]] float SlowMoDuration(float clipFrameRate) const;
};

} // namespace Ruvadi::Combat::Presentation
