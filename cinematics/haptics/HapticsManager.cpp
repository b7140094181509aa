/*
 * Drives the Android vibrator through Java handles that the constructor looks up. A pulse passes
 * the mobile check, then the API level decides between building a VibrationEffect and calling
 * vibrate with plain timings. Both routes end in CallVibrator, which logs a missing service or a
 * refused call, so callers get no result back.
 */
#include "cinematics/haptics/HapticsManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/PlatformFacts.h"
#include "engine/Runtime.h"

#include <string>
#include <variant>

namespace Ruvadi::Cinematics::Haptics
{
namespace
{

// The pulses' lengths in ms, and the series: no delay, 50 on, 50 off, 50 on; never repeated.
constexpr std::int64_t kLightMs = 50;
constexpr std::int64_t kMediumMs = 75;
constexpr std::int64_t kHardMs = 100;
const std::vector<std::int64_t> kSeriesTimings{0, 50, 50, 50};
// Android reads -1 as no repeat; a value from 0 up is the index in the timings to repeat from.
constexpr std::int32_t kNoRepeat = -1;

// Folds an absent result and a value of another type into null, so callers test once.
std::shared_ptr<Engine::IAndroidJavaObject> AsObject(const std::optional<Engine::AndroidValue>& value)
{
    if (!value.has_value())
        return nullptr;
    if (const auto* object = std::get_if<std::shared_ptr<Engine::IAndroidJavaObject>>(&*value))
        return *object;
    return nullptr;
}

} // namespace

const Core::LogGroup& HapticsManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("haptics_manager", Core::LogLevel::Error);
    return s_log;
}

void HapticsManager::Create()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: a boot without an engine
    // The manager is installed even without a runtime; null facts then make its pulses do nothing.
    const Engine::PlatformFacts* facts = runtime != nullptr ? &Engine::PlatformFacts::Of(*runtime) : nullptr;
    Core::Singleton<IHapticsManager>::Set(std::make_shared<HapticsManager>(facts));
}

HapticsManager::HapticsManager(const Engine::PlatformFacts* facts) : m_facts(facts)
{
    // Past this point m_facts is not null, because IsMobile has tested it. Off mobile the handles
    // stay null.
    if (!IsMobile())
        return;
    Engine::AndroidBridge* bridge = m_facts->Bridge();
    const auto player = bridge != nullptr ? bridge->FindClass(Engine::AndroidBridge::kPlayerClass) : nullptr;
    // Covers a missing bridge as well, which is why bridge can be used below without another test.
    if (player == nullptr)
    {
        Log().Error("No Android player class: the vibrator cannot be reached");
        return;
    }
    m_currentActivity = AsObject(player->GetStatic("currentActivity"));
    if (m_currentActivity != nullptr)
        m_vibrator = AsObject(m_currentActivity->CallForResult("getSystemService", {std::string(kVibratorService)}));
    // Not a return: the effect class is still looked up, and each later pulse logs the missing
    // service.
    if (m_vibrator == nullptr)
        Log().Error("The vibrator system service could not be had from the current activity");
    // VibrationEffect came with level 26, so below it there is no class to find. An unreadable
    // level, -1, stops here too.
    if (AndroidVersion() < kVibrationEffectApiLevel)
        return;
    m_vibrationEffectClass = bridge->FindClass(kVibrationEffectClass);
    if (m_vibrationEffectClass == nullptr)
    {
        Log().Error("No class {0} on API level {1}", kVibrationEffectClass, AndroidVersion());
        return;
    }
    const auto amplitude = m_vibrationEffectClass->GetStatic("DEFAULT_AMPLITUDE");
    // If the field is absent or not a 32-bit integer, the member keeps -1, which is also Android's
    // value for the default amplitude.
    if (const auto* value = amplitude.has_value() ? std::get_if<std::int32_t>(&*amplitude) : nullptr)
        m_defaultAmplitude = *value;
}

bool HapticsManager::IsMobile() const
{
    return m_facts != nullptr && m_facts->IsMobilePlatform();
}

bool HapticsManager::HasVibrations() const
{
    return IsMobile();
}

std::int32_t HapticsManager::AndroidVersion() const
{
    // -1 lies below 26, so an unknown level takes the older vibrate calls.
    return m_facts != nullptr ? m_facts->AndroidApiLevel() : -1;
}

void HapticsManager::PlayVibrateLightPulse()
{
    if (IsMobile())
        Vibrate(kLightMs);
}

void HapticsManager::PlayVibrateMediumPulse()
{
    if (IsMobile())
        Vibrate(kMediumMs);
}

void HapticsManager::PlayVibrateHardPulse()
{
    if (IsMobile())
        Vibrate(kHardMs);
}

void HapticsManager::PlayVibrateSeriesSmallPulses()
{
    if (IsMobile())
        CreateWaveform(kSeriesTimings, kNoRepeat);
}

void HapticsManager::Vibrate(std::int64_t milliseconds)
{
    // Repeated here because Vibrate can be called directly; the CreateOneShot and CreateWaveform
    // overloads make no platform check.
    if (IsMobile())
        CreateOneShot(milliseconds);
}

void HapticsManager::CreateOneShot(std::int64_t milliseconds)
{
    if (AndroidVersion() < kVibrationEffectApiLevel)
        OldVibrate(milliseconds);
    else
        CreateOneShot(milliseconds, m_defaultAmplitude);
}

// Below level 26 the amplitude is dropped, since the older call takes only a length. Android's
// createOneShot takes a long and an int, matching the two widths here.
void HapticsManager::CreateOneShot(std::int64_t milliseconds, std::int32_t amplitude)
{
    if (AndroidVersion() < kVibrationEffectApiLevel)
        OldVibrate(milliseconds);
    else
        CreateVibrationEffect("createOneShot", {milliseconds, amplitude});
}

void HapticsManager::CreateWaveform(const std::vector<std::int64_t>& timings, std::int32_t repeat)
{
    if (AndroidVersion() < kVibrationEffectApiLevel)
        OldVibrate(timings, repeat);
    else
        CreateVibrationEffect("createWaveform", {timings, repeat});
}

// Android expects one amplitude for each timing; the lengths are passed on unchecked.
void HapticsManager::CreateWaveform(const std::vector<std::int64_t>& timings,
                                    const std::vector<std::int32_t>& amplitudes, std::int32_t repeat)
{
    if (AndroidVersion() < kVibrationEffectApiLevel)
        OldVibrate(timings, repeat); // the levels before VibrationEffect know no amplitudes
    else
        CreateVibrationEffect("createWaveform", {timings, amplitudes, repeat});
}

void HapticsManager::OldVibrate(std::int64_t milliseconds)
{
    CallVibrator("vibrate", {milliseconds});
}

void HapticsManager::OldVibrate(const std::vector<std::int64_t>& pattern, std::int32_t repeat)
{
    CallVibrator("vibrate", {pattern, repeat});
}

void HapticsManager::CreateVibrationEffect(std::string_view function, const Engine::AndroidArgs& arguments)
{
    // Null when the constructor stopped early or did not find the class.
    if (m_vibrationEffectClass == nullptr)
    {
        Log().Error("No {0} to call {1} on", kVibrationEffectClass, function);
        return;
    }
    // Two steps: the static factory named by function builds the effect, then the vibrator plays
    // it. A null effect must not reach vibrate.
    const auto effect = AsObject(m_vibrationEffectClass->CallStatic(function, arguments));
    if (effect == nullptr)
    {
        Log().Error("{0}.{1} gave no effect", kVibrationEffectClass, function);
        return;
    }
    CallVibrator("vibrate", {effect});
}

void HapticsManager::Cancel()
{
    // No mobile check comes first, so without a vibrator this logs an error.
    CallVibrator("cancel", {});
}

void HapticsManager::CallVibrator(std::string_view method, const Engine::AndroidArgs& arguments)
{
    if (m_vibrator == nullptr)
    {
        Log().Error("No vibrator service for {0}", method);
        return;
    }
    if (!m_vibrator->Call(method, arguments))
        Log().Error("The vibrator refused {0}", method);
}

} // namespace Ruvadi::Cinematics::Haptics
