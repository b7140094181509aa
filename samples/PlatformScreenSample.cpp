/*
 * The constructor sets up a runtime with content, renderer, screenshot and a scaled root canvas,
 * and RunAndFinish drives it and returns the screenshot's result. The caller builds its screen
 * under the canvas between the two. Both work on the one clock that the runtime was given, which
 * RunAndFinish moves by FrameSeconds before each tick.
 */
#include "samples/PlatformScreenSample.h"

#include "app/common/AppLog.h"
#include "engine/AppInfo.h"
#include "engine/ContentFolder.h"
#include "engine/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>

namespace Ruvadi::App
{

namespace
{
constexpr int kDefaultFrames = 30;

Engine::AppInfo SampleApp()
{
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    app.ContentPath = Engine::ContentBesideExecutable();
    app.StreamingAssetsPath = Engine::StreamingAssetsBesideExecutable();
    return app;
}

Engine::DeviceInfo SampleDevice(std::optional<Engine::SystemLanguage> language)
{
    Engine::DeviceInfo device;
    if (language)
        device.SystemLanguage = static_cast<std::int32_t>(*language);
    return device;
}
} // namespace

// Keeps a reference to options and reads it again in RunAndFinish, so the caller's object must
// outlive the sample. m_clock is declared before m_runtime in the class and therefore exists when
// the runtime takes it; swapping the two members would break this.
PlatformScreenSample::PlatformScreenSample(const AppOptions& options, const char* canvasName,
                                           std::optional<Engine::SystemLanguage> language)
    : m_options(options), m_runtime(m_clock, SampleApp(), SampleDevice(language))
{
    ApplyScreenOption(m_runtime, options);
    // The content's files by their keys, as the boot registers them, so that the screens' pictures load.
    if (const std::string& folder = m_runtime.App().ContentPath; !folder.empty())
    {
        std::string error;
        (void)Engine::LayoutContent::RegisterFolder(m_runtime.Content(), folder, &error,
                                                    Engine::ContentFolder::Keys::AlsoWithoutExtension);
        // An error here does not stop the set-up: it is logged and the sample goes on to its
        // renderer and canvas.
        if (!error.empty())
            AppLog().Error("{0}", error);
    }
    Engine::Renderer::Attach(m_runtime);
    m_screenshot.emplace(m_runtime, options);
    m_canvas = &m_runtime.CreateObject(canvasName);
    m_canvas->AddComponent<Engine::RectTransform>();
    m_canvas->AddComponent<Engine::Canvas>();
    auto& scaler = m_canvas->AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    (void)scaler.SetReferenceResolution({1080, 2340});
    scaler.SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
}

bool PlatformScreenSample::RunAndFinish(const std::function<void(int)>& perFrame)
{
    const int frames = static_cast<int>(m_options.Frames.value_or(kDefaultFrames));
    // HasQuit is tested before a tick, so perFrame still runs for the frame in which the run
    // quits, and the screenshot is finished in that case too.
    for (int frame = 0; frame < frames && !m_runtime.HasQuit(); ++frame)
    {
        m_clock->Advance(m_options.FrameSeconds);
        m_runtime.Tick();
        if (perFrame)
            perFrame(frame);
    }
    return m_screenshot->Finish();
}

} // namespace Ruvadi::App
