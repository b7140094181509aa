#pragma once
// The vibration service on this machine, which is no phone: HasVibrations is false and no pulse vibrates anything,
// as on any platform that is not mobile; each pulse asked for is kept, in order, for tests and the road. Installed
// by a boot method under Cinematics::IHapticsManager. Main thread only.

#include "cinematics/api/IHapticsManager.h"

#include <vector>

namespace Ruvadi::App
{

class HapticsManagerStandIn final : public Cinematics::IHapticsManager
{
public:
    enum class Pulse
    {
        Light,
        Medium,
        Hard,
        SeriesSmall,
    };

    // The boot method: installs the stand-in.
    static void Create();

    [[nodiscard]] bool HasVibrations() const override { return false; }
    void PlayVibrateLightPulse() override { m_pulses.push_back(Pulse::Light); }
    void PlayVibrateMediumPulse() override { m_pulses.push_back(Pulse::Medium); }
    void PlayVibrateHardPulse() override { m_pulses.push_back(Pulse::Hard); }
    void PlayVibrateSeriesSmallPulses() override { m_pulses.push_back(Pulse::SeriesSmall); }

    [[nodiscard]] const std::vector<Pulse>& Pulses() const { return m_pulses; }

private:
    std::vector<Pulse> m_pulses;
};

} // namespace Ruvadi::App
