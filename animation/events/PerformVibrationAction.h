#pragma once
// The action that makes the phone vibrate: one of the vibration service's four pulses (nothing where the platform
// has no vibrator, nor without the service). Main thread only.

#include "animation/events/IAnimEventAction.h"
#include "cinematics/haptics/api/IHapticsManager.h"

namespace Ruvadi::Animation::Events
{

class PerformVibrationAction final : public IAnimEventAction
{
public:
    using VibrationType = Cinematics::Haptics::VibrationType;

    explicit PerformVibrationAction(VibrationType vibrationType = VibrationType::Small);

    // Small: the light pulse, Medium: the medium one, Large: the hard one, SeriesOf3SmallVibrations: the series;
    // any other value does nothing.
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

private:
    VibrationType _vibrationType;
};

} // namespace Ruvadi::Animation::Events
