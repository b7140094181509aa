#pragma once
// The application's frame pacing and the screen's sleep timer (Runtime::Extension<DisplaySettings>()): what a
// device applies to its display loop and power settings; the headless runtime keeps them for the features that set
// and restore them. Main thread only.
//
//     auto& display = runtime.Extension<DisplaySettings>();
//     const int saved = std::exchange(display.TargetFrameRate, 30);

namespace Ruvadi::Engine
{

class Runtime;

class DisplaySettings
{
public:
    // The platform's default pace (-1) or frames per second.
    static constexpr int kPlatformDefaultFrameRate = -1;
    // The sleep timeout: never sleep, or the device's own setting; otherwise seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    explicit DisplaySettings(Runtime& /*runtime*/) {}
    DisplaySettings(const DisplaySettings&) = delete;
    DisplaySettings& operator=(const DisplaySettings&) = delete;

    int TargetFrameRate = kPlatformDefaultFrameRate;
    int SleepTimeout = kSystemSetting;
};

} // namespace Ruvadi::Engine
