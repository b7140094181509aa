#pragma once
// The vibration service: four fixed pulses of the phone's vibrator. Installed at start-up under IHapticsManager
// (the app installs a recording stand-in on this machine, which has no vibrator: HasVibrations is false there, as on
// any platform that is not a phone). On a platform without a vibrator every pulse does nothing. Main thread only.
//
//     if (auto* haptics = Singleton<IHapticsManager>::Get()) haptics->PlayVibrateLightPulse();

#include <cstdint>

namespace Ruvadi::Cinematics::Haptics
{

// The pulse an animation-event vibration asks for; the values are stored in authored actions.
enum class VibrationType : std::int32_t
{
    Small = 0,                    // the light pulse: one shot of 50 ms
    Medium = 1,                   // the medium pulse: 75 ms
    Large = 2,                    // the hard pulse: 100 ms
    SeriesOf3SmallVibrations = 3, // the series: 50 ms on, 50 off, 50 on
};

class IHapticsManager
{
public:
    virtual ~IHapticsManager() = default;

    // True exactly on a mobile platform.
    [[nodiscard]] virtual bool HasVibrations() const = 0;
    virtual void PlayVibrateLightPulse() = 0;
    virtual void PlayVibrateMediumPulse() = 0;
    virtual void PlayVibrateHardPulse() = 0;
    virtual void PlayVibrateSeriesSmallPulses() = 0;
};

} // namespace Ruvadi::Cinematics::Haptics
