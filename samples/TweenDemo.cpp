/*
 * Plays a looping tween sequence on a runtime stepped by hand and turns its completion into an
 * exit code. Run attaches the tween library and adds a DemoScene, which builds its objects in
 * Update and reports in LateUpdate. The completion frame is the state they share: the sequence's
 * handler sets it, LateUpdate uses it to time the quit, and Run reads it after the loop.
 */
#include "samples/TweenDemo.h"

#include "app/common/AppOptions.h"
#include "app/common/AppScreenshot.h"
#include "engine/AppInfo.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstdio>
#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

using Engine::Ease;
using Engine::LoopType;

// Used when no frame count is given. At 1/60 s a frame the 2.5 s sequence needs about 150 frames,
// so this leaves ample room.
constexpr std::int64_t kDefaultFrameBudget = 100'000;

class DemoScene final : public Engine::Component
{
public:
    explicit DemoScene(Engine::TweenLibrary& tweens) : m_tweens(tweens) {}

    // Zero stands for not completed yet.
    [[nodiscard]] bool Completed() const { return m_completedFrame > 0; }

protected:
    void Update() override
    {
        // Makes the setup below run once: the first Update finds an inactive handle, and later
        // ones find the sequence active or completed.
        if (m_sequence.IsActive() || Completed())
            return;
        Engine::Runtime& runtime = GetRuntime();
        m_mover = &runtime.CreateObject("TweenDemoObject").GetTransform();
        auto& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        auto& imageObject = runtime.CreateObject("Image");
        imageObject.GetTransform().SetParent(&canvas.GetTransform());
        imageObject.AddComponent<Engine::RectTransform>();
        imageObject.AddComponent<Engine::Image>();
        m_image = imageObject.GetComponentShared<Engine::Image>();
        // One pass lasts 1.25 s: the 1 s move with the 0.5 s fade joined at its start, then the
        // 0.25 s interval. Two passes make 2.5 s, the second running backwards. At 0.5 s OutQuad
        // gives x = 100 * (1 - 0.5 * 0.5) = 75, and alpha has just reached 0.
        m_sequence = m_tweens.CreateSequence()
                         .SetHeld()
                         .Append(Engine::LocalMoveAxis(m_tweens, *m_mover, Engine::Axis::X, 100.0f, 1.0)
                                     .From(0.0f)
                                     .SetEase(Ease::OutQuad))
                         .Join(Engine::GraphicFade(m_tweens, *m_image, 0.0f, 0.5).From(1.0f).SetEase(Ease::Linear))
                         .AppendInterval(0.25)
                         .SetLoops(2, LoopType::Yoyo)
                         .OnComplete(
                             [this]
                             {
                                 m_completedFrame = GetRuntime().FrameCount();
                                 Print("tween-demo complete");
                             })
                         .Play();
        m_firstFrame = runtime.FrameCount();
    }

    // After the tween step of the frame.
    void LateUpdate() override
    {
        const std::int64_t frame = GetRuntime().FrameCount();
        if (Completed())
        {
            // Completed at frame 150, the scene stays silent in 151 and quits in 152.
            if (frame >= m_completedFrame + 2)
                GetRuntime().Quit();
            return;
        }
        // Skips the frame that built the sequence. The completing frame has already returned
        // above, so it prints only the handler's line.
        if (frame > m_firstFrame && m_sequence.IsPlaying())
            Print("tween-demo");
    }

private:
    void Print(const char* prefix) const
    {
        // snprintf cuts a longer line to 127 characters and still ends it with a null.
        char line[128];
        std::snprintf(line, sizeof line, "%s t=%.3f x=%.3f alpha=%.3f", prefix, m_sequence.Elapsed(),
                      m_mover->LocalPosition.x, m_image->Color().a);
        Engine::EngineLog::WriteConsole(Engine::LogType::Log, line);
    }

    Engine::TweenLibrary& m_tweens;
    Engine::SequenceHandle m_sequence;
    // Null until the first Update; Print dereferences it, so it may be called only once the
    // sequence exists.
    Engine::Transform* m_mover = nullptr;
    std::shared_ptr<Engine::Image> m_image;
    std::int64_t m_firstFrame = 0;
    std::int64_t m_completedFrame = 0;
};

} // namespace

// Only a missing count takes the default. An explicit 0 is kept: the loop then never ticks and Run
// returns 1.
TweenDemo::TweenDemo(double frameSeconds, std::optional<std::int64_t> frames)
    : m_frameSeconds(frameSeconds), m_frameBudget(frames.value_or(kDefaultFrameBudget))
{
}

int TweenDemo::Run()
{
    return Run(AppOptions{});
}

int TweenDemo::Run(const AppOptions& options)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    Engine::Runtime runtime(clock, app, Engine::DeviceInfo{});
    ApplyScreenOption(runtime, options);
    Engine::Renderer::Attach(runtime);
    AppScreenshot screenshot(runtime, options);
    Engine::TweenLibrary tweens;
    tweens.Init();
    // Attached before the scene is added, so the library is in place when the first Update creates
    // the sequence.
    tweens.AttachTo(runtime);
    auto& host = runtime.CreateObject("[TweenDemo]");
    host.AddComponent<DemoScene>(tweens);
    // Shared: quitting destroys the host object, and the scene is asked about afterwards.
    const auto scene = host.GetComponentShared<DemoScene>();
    for (std::int64_t frame = 0; frame < m_frameBudget && !runtime.HasQuit(); ++frame)
    {
        clock->Advance(m_frameSeconds);
        runtime.Tick();
    }
    // Checked first, so when the picture fails the message about an unfinished sequence is not
    // printed.
    if (!screenshot.Finish())
        return 1;
    if (!scene->Completed())
    {
        Engine::EngineLog::WriteErrorConsole(Engine::LogType::Error,
                                             "tween-demo: the sequence did not complete within the frame budget");
        return 1;
    }
    return 0;
}

} // namespace Ruvadi::App
