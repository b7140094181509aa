/*
 * Runs the haptics manager against a fake Android vibrator and compares, call by call, what it
 * asks of the Java side. The manager looks up the vibrator in its constructor, and only when the
 * platform facts say mobile. At level 25 durations go straight to vibrate, while from level 26
 * they are first wrapped in a VibrationEffect.
 */
#include "cinematics/haptics/HapticsManager.h"

#include "engine/AndroidBridge.h"
#include "engine/AppInfo.h"
#include "engine/FakeVibrator.h"
#include "engine/ManualClock.h"
#include "engine/PlatformFacts.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Haptics
{
namespace
{

class HapticsManagerTest : public testing::Test
{
protected:
    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::PlatformFacts& m_facts = Engine::PlatformFacts::Of(m_runtime);
    Engine::AndroidBridge m_bridge;
};

// The Android calls each pulse makes, by API level; the set-up reads are cleared first.
TEST_F(HapticsManagerTest, EachPulseMakesItsCallsForTheDevicesApiLevel)
{
    using Pulse = std::function<void(HapticsManager&)>;
    const Pulse light = [](HapticsManager& h)
    {
        h.PlayVibrateLightPulse();
    };
    const Pulse medium = [](HapticsManager& h)
    {
        h.PlayVibrateMediumPulse();
    };
    const Pulse hard = [](HapticsManager& h)
    {
        h.PlayVibrateHardPulse();
    };
    const Pulse series = [](HapticsManager& h)
    {
        h.PlayVibrateSeriesSmallPulses();
    };
    struct Case
    {
        const char* Name;
        // -1 plays the part of a level that could not be read, which has to end up on the same
        // path as 25.
        std::int32_t ApiLevel;
        Pulse Play;
        std::vector<std::string> Calls; // after the level read of the pulse
    };
    // The pattern {0, 50, 50, 50} alternates pause and pulse: no wait, 50 ms on, 50 ms off, 50 ms
    // on. Its closing -1 means no repeat, whereas the -1 of createOneShot is the default
    // amplitude.
    const std::vector<Case> cases{
        {"light, 25", 25, light, {"Vibrator.vibrate(50L)"}},
        {"medium, 25", 25, medium, {"Vibrator.vibrate(75L)"}},
        {"hard, 25", 25, hard, {"Vibrator.vibrate(100L)"}},
        {"series, 25", 25, series, {"Vibrator.vibrate(long[]{0, 50, 50, 50}, -1)"}},
        {"unreadable level: the old calls", -1, hard, {"Vibrator.vibrate(100L)"}},
        {"light, 26", 26, light, {"VibrationEffect.createOneShot(50L, -1)", "Vibrator.vibrate(OneShot(50L, -1))"}},
        {"hard, 26", 26, hard, {"VibrationEffect.createOneShot(100L, -1)", "Vibrator.vibrate(OneShot(100L, -1))"}},
        {"series, 30",
         30,
         series,
         {"VibrationEffect.createWaveform(long[]{0, 50, 50, 50}, -1)",
          "Vibrator.vibrate(Waveform(long[]{0, 50, 50, 50}, -1))"}},
    };
    // Flag and bridge must be set before a manager is built, because its constructor already makes
    // the set-up calls.
    m_facts.SetMobilePlatform(true);
    m_facts.SetBridge(&m_bridge);
    for (const auto& c : cases)
    {
        // Each case gets its own device and manager, so no level or call carries over from the
        // case before. The device is declared first and so outlives the manager that calls it.
        Engine::FakeVibrator device(m_bridge, c.ApiLevel);
        HapticsManager haptics(&m_facts);
        EXPECT_TRUE(haptics.HasVibrations()) << c.Name;
        // Must stand between construction and the pulse, or the set-up calls would be counted as
        // the pulse's own.
        device.ClearCalls();
        c.Play(haptics);
        std::vector<std::string> calls;
        // rfind with position 0 can match only at the very start, so this drops just the calls
        // that begin with "Build$VERSION", the level read.
        for (const auto& call : device.Calls())
            if (call.rfind("Build$VERSION", 0) != 0)
                calls.push_back(call);
        EXPECT_EQ(calls, c.Calls) << c.Name;
    }
}

TEST_F(HapticsManagerTest, SetsUpTheVibratorOnceAndTheEffectClassOnlyFromLevel26)
{
    m_facts.SetMobilePlatform(true);
    m_facts.SetBridge(&m_bridge);
    {
        // The inner scope ends this device before the level 26 one is attached to the same bridge.
        Engine::FakeVibrator device(m_bridge, 25);
        const HapticsManager haptics(&m_facts);
        EXPECT_EQ(device.Calls(),
                  (std::vector<std::string>{"EnginePlayer.currentActivity", "Activity.getSystemService(\"vibrator\")",
                                            "Build$VERSION.SDK_INT"}));
    }
    Engine::FakeVibrator device(m_bridge, 26);
    const HapticsManager haptics(&m_facts);
    // The amplitude read comes after the level read, since the level decides whether the effect
    // class is touched at all.
    EXPECT_EQ(device.Calls(),
              (std::vector<std::string>{"EnginePlayer.currentActivity", "Activity.getSystemService(\"vibrator\")",
                                        "Build$VERSION.SDK_INT", "VibrationEffect.DEFAULT_AMPLITUDE"}));
}

TEST_F(HapticsManagerTest, OffAMobilePlatformNoPulseMakesAnyAndroidCall)
{
    // The bridge is set but the mobile flag is left as it starts, so it is the flag alone that
    // keeps the pulses quiet with a working device in place.
    m_facts.SetBridge(&m_bridge);
    Engine::FakeVibrator device(m_bridge, 26);
    HapticsManager haptics(&m_facts);
    haptics.PlayVibrateLightPulse();
    haptics.PlayVibrateMediumPulse();
    haptics.PlayVibrateHardPulse();
    haptics.PlayVibrateSeriesSmallPulses();
    haptics.Vibrate(20);
    EXPECT_FALSE(haptics.HasVibrations());
    EXPECT_TRUE(device.Calls().empty());
    // Null facts are accepted and count as a platform without vibration; the pulse must simply
    // return.
    HapticsManager noPlatform(nullptr);
    noPlatform.PlayVibrateHardPulse();
    EXPECT_FALSE(noPlatform.HasVibrations());
}

} // namespace
} // namespace Ruvadi::Cinematics::Haptics
