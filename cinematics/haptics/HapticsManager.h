#pragma once
// The vibration service: four fixed pulses of the phone's vibrator through the engine's Android bridge, with
// VibrationEffect from API level 26 on and the older vibrate calls below it (the level read anew on each pulse).
// Off a mobile platform every pulse does nothing and no Android call is made. The Android handles are fetched once,
// at creation. Installed at boot under Cinematics::Haptics::IHapticsManager; main thread only.
//
//     HapticsManager haptics(PlatformFacts::Of(runtime));
//     haptics.PlayVibrateHardPulse();   // level 25: vibrate(100); level 26: a one-shot effect of 100 ms

#include "cinematics/haptics/api/IHapticsManager.h"
#include "engine/AndroidBridge.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}
namespace Ruvadi::Engine
{
class PlatformFacts;
}

namespace Ruvadi::Cinematics::Haptics
{

class HapticsManager final : public IHapticsManager
{
public:
    static constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";
    static constexpr const char* kVibratorService = "vibrator";
    static constexpr std::int32_t kVibrationEffectApiLevel = 26;

    // The boot method: a manager over the running engine's platform facts (none: no platform, nothing vibrates).
    static void Create();

    // facts: kept, not owned (the runtime's extension outlives the manager). Null counts as no mobile platform.
    explicit HapticsManager(const Engine::PlatformFacts* facts);

    [[nodiscard]] bool HasVibrations() const override;
    void PlayVibrateLightPulse() override;
    void PlayVibrateMediumPulse() override;
    void PlayVibrateHardPulse() override;
    void PlayVibrateSeriesSmallPulses() override;

    [[nodiscard]] static bool IsAndroid() { return true; }
    // The device's API level as the platform reads it now; -1 when it cannot be read.
    [[nodiscard]] std::int32_t AndroidVersion() const;

    void Vibrate(std::int64_t milliseconds);
    void CreateOneShot(std::int64_t milliseconds);
    void CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude);
    void CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat);
    void CreateWaveform(const std::vector<std::int64_t>& timings, const std::vector<std::int32_t>& amplitudes,
                        std::int32_t repeat);
    void OldVibrate(std::int64_t milliseconds);
    void OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat);
    void CreateVibrationEffect(std::string_view function, const Engine::AndroidArgs& arguments);
    void Cancel();

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    [[nodiscard]] bool IsMobile() const;
    void CallVibrator(std::string_view method, const Engine::AndroidArgs& arguments);

    const Engine::PlatformFacts* m_facts;
    std::shared_ptr<Engine::IAndroidJavaObject> m_currentActivity;
    std::shared_ptr<Engine::IAndroidJavaObject> m_vibrator;
    std::shared_ptr<Engine::IAndroidJavaClass> m_vibrationEffectClass;
    std::int32_t m_defaultAmplitude = -1;
};

} // namespace Ruvadi::Cinematics::Haptics
