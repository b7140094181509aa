#pragma once
// The application's frame pacing, the screen's sleep timer and the way the device is held
// (Runtime::Extension<DisplaySettings>()): what a device applies to its display loop and power settings and reports
// of its screen; the headless runtime keeps them for the features that set, restore and read them. Main thread only.
//
//     auto& display = runtime.Extension<DisplaySettings>();
//     const int saved = std::exchange(display.TargetFrameRate, 30);

namespace Ruvadi::Engine
{

class Runtime;

// How the device is held, as the platform reports it (the values are the platform's).
enum class ScreenOrientation
{
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,  // turned a quarter anticlockwise from portrait
    LandscapeRight = 4, // turned a quarter clockwise from portrait
};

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
    // Portrait until the platform (or a test) says otherwise.
    ScreenOrientation Orientation = ScreenOrientation::Portrait;
};

} // namespace Ruvadi::Engine
