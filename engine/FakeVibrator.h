#pragma once
// Fakes of the Java side of the phone's vibrator, installed into a bridge: the engine player class with its static
// "currentActivity", the activity's getSystemService("vibrator"), the vibrator service (vibrate(long),
// vibrate(long[], int), vibrate(VibrationEffect), cancel()), "android.os.VibrationEffect" with its static
// DEFAULT_AMPLITUDE (-1), createOneShot(long, int), createWaveform(long[], int) and createWaveform(long[], int[],
// int) from API level 26 on, and "android.os.Build$VERSION" with its SDK_INT. Methods are matched by name and
// argument types, as Java matches them; a call that matches none is recorded and fails. Every call and field read is
// recorded as a line, in order. Any thread: the record is locked.
//
//     FakeVibrator vibrator(bridge, 26);
//     ...                                    // the code under test vibrates
//     vibrator.Calls();                      // {"VibrationEffect.createOneShot(100L, -1)", "Vibrator.vibrate(...)"}

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class AndroidBridge;

class FakeVibrator
{
public:
    static constexpr const char* kVibrationEffectClass = "android.os.VibrationEffect";
    static constexpr const char* kVibratorService = "vibrator";
    static constexpr std::int32_t kDefaultAmplitude = -1;
    // The API level from which VibrationEffect exists.
    static constexpr std::int32_t kVibrationEffectApiLevel = 26;

    // Installs the classes into the bridge for a device of that API level (a negative level: SDK_INT cannot be read).
    FakeVibrator(AndroidBridge& bridge, std::int32_t apiLevel);
    FakeVibrator(const FakeVibrator&) = delete;
    FakeVibrator& operator=(const FakeVibrator&) = delete;
    // Takes the classes out of the bridge again.
    ~FakeVibrator();

    // Every call and field read so far, in order: "EnginePlayer.currentActivity", "Activity.getSystemService(
    // \"vibrator\")", "Build$VERSION.SDK_INT", "VibrationEffect.DEFAULT_AMPLITUDE", "VibrationEffect.createOneShot(
    // 100L, -1)", "VibrationEffect.createWaveform(long[]{0, 50, 50, 50}, -1)", "Vibrator.vibrate(100L)",
    // "Vibrator.vibrate(long[]{0, 50, 50, 50}, -1)", "Vibrator.vibrate(OneShot(100L, -1))", "Vibrator.cancel()".
    [[nodiscard]] std::vector<std::string> Calls() const;
    // Only the vibrator service's calls ("Vibrator." lines).
    [[nodiscard]] std::vector<std::string> VibratorCalls() const;
    void ClearCalls();

    struct Shared; // the record and the API level, shared with the fake Java objects

private:
    AndroidBridge& m_bridge;
    std::shared_ptr<Shared> m_shared;
};

} // namespace Ruvadi::Engine
