/*
 * Turns the action's vibration type into one call on the haptics service, whatever the source,
 * context or event.
 */
#include "animation/events/PerformVibrationAction.h"

#include "core/Singleton.h"

namespace Ruvadi::Animation::Events
{

PerformVibrationAction::PerformVibrationAction(VibrationType vibrationType) : _vibrationType(vibrationType) {}

void PerformVibrationAction::OnEvent(Engine::Transform* /*src*/, IAnimEventContextList* /*ctx*/,
                                     const Engine::FiredAnimationEvent* /*e*/,
                                     Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    // Looked up on each event rather than stored, so the action holds no pointer that could
    // outlive the service.
    auto* haptics = Core::Singleton<Cinematics::Haptics::IHapticsManager>::Get(); // none: a build without the service
    if (haptics == nullptr)
        return;
    // There is no default case, which lets compilers that check enum switches report a newly added
    // type; until it has a case here, it plays nothing.
    switch (_vibrationType)
    {
    case VibrationType::Small:
        haptics->PlayVibrateLightPulse();
        break;
    case VibrationType::Medium:
        haptics->PlayVibrateMediumPulse();
        break;
    case VibrationType::Large:
        haptics->PlayVibrateHardPulse();
        break;
    case VibrationType::SeriesOf3SmallVibrations:
        haptics->PlayVibrateSeriesSmallPulses();
        break;
    }
}

} // namespace Ruvadi::Animation::Events
