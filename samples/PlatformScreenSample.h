#pragma once
// What the platform libraries' screen samples (--contact-screen, --crossgame-screen) run on: the engine alone (no
// boot scene, no plug-in) on a manual clock with the renderer and the screenshot option, the app's content and
// streaming assets beside the executable, a device speaking the given language (the engine's default without one),
// and a root canvas scaled from the reference phone (1080x2340, expanding) on which the sample shows its screen.
// Main thread; one sample per process.
//
//     PlatformScreenSample sample(options, "CrossGameSocial", Engine::SystemLanguage::Thai);
//     ... build the screen under sample.Canvas() ...
//     return sample.RunAndFinish() ? 0 : 1;

#include "app/common/AppOptions.h"
#include "app/common/AppScreenshot.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/SystemLanguage.h"

#include <functional>
#include <memory>
#include <optional>

namespace Ruvadi::App
{

class PlatformScreenSample
{
public:
    PlatformScreenSample(const AppOptions& options, const char* canvasName,
                         std::optional<Engine::SystemLanguage> language = std::nullopt);
    PlatformScreenSample(const PlatformScreenSample&) = delete;
    PlatformScreenSample& operator=(const PlatformScreenSample&) = delete;

    [[nodiscard]] Engine::Runtime& Runtime() { return m_runtime; }
    [[nodiscard]] Engine::GameObject& Canvas() const { return *m_canvas; }

    // Runs the frames the options ask for (30 by default; fewer when the run quits), perFrame(frame) after each, then
    // takes the picture; false when a picture or dump was asked for and failed.
    [[nodiscard]] bool RunAndFinish(const std::function<void(int)>& perFrame = {});

private:
    const AppOptions& m_options;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime;
    std::optional<AppScreenshot> m_screenshot;
    Engine::GameObject* m_canvas = nullptr;
};

} // namespace Ruvadi::App
