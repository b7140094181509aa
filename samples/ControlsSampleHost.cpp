/*
 * Sets up an engine runtime and the services around it in the constructor, then drives one screen
 * through Push, RunFrames and Finish. A single manual clock feeds the runtime, the system manager
 * and the optional sample clock, so time moves only as RunFrames advances it, not with the wall
 * clock. Each service replaces a singleton through a handle kept as a member, which makes the
 * members' declaration order part of the design. Ready has to be checked first, because a
 * constructor that stops early leaves the UI manager and the trigger manager null.
 */
#include "samples/ControlsSampleHost.h"

#include "boot/SceneManager.h"
#include "boot/content/DownloadTracker.h"
#include "boot/services/PoolingManager.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/SystemManager.h"
#include "core/UpdateManager.h"
#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/ClockManager.h"
#include "state/rules/GmtStore.h"
#include "state/rules/TriggerManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIElementProtoIndex.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/manager/UIManager.h"
#include "ui/framework/text/TextManager.h"
#include "ui/screens/PopupManager.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Ruvadi::App
{

namespace Framework = UI::Framework;

const Core::LogGroup& ControlsSampleHost::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app.controls_sample", Core::LogLevel::Info);
    return s_log;
}

ControlsSampleHost::ControlsSampleHost(const AppOptions& options, const char* textTable, std::string_view screenId,
                                       std::string_view scene)
    : m_scene(scene), m_screenId(screenId), m_clock(std::make_shared<Engine::ManualClock>())
{
    Engine::AppInfo app;
    app.FirstScene.clear(); // the engine alone: no boot scene
    app.ContentPath = Engine::ContentBesideExecutable();
    m_runtime = std::make_shared<Engine::Runtime>(m_clock, app, Engine::DeviceInfo{});
    m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_runtime);
    ApplyScreenOption(*m_runtime, options);
    Engine::Renderer::Attach(*m_runtime);
    // Held as an optional because it needs the runtime, which exists only from this point in the
    // constructor body.
    m_screenshot.emplace(*m_runtime, options);

    m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(std::make_shared<Core::SystemManager>(m_clock));
    m_downloadsSwap =
        Core::Singleton<Boot::Content::IDownloadTracker>::Temp(std::make_shared<Boot::Content::DownloadTracker>());
    // The update pass is a component on an object of the persistent scene, so unloading the
    // sample's scene in Finish does not take it away.
    auto& loop = m_runtime->CreateObject(Core::UpdateManager::kObjectName, &m_runtime->PersistentScene())
                     .AddComponent<Core::UpdateManager>();
    m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(loop);
    auto texts = std::make_shared<Framework::Text::TextManager>();
    // A table that does not read ends the constructor here: the services below are not installed
    // and m_ready stays false.
    if (std::string error; !texts->AddTable("UI", textTable, error))
    {
        Log().Error("controls-sample: the text table does not read: {0}", error);
        return;
    }
    m_textsSwap = Core::Singleton<Framework::ITextManager>::Temp(texts);
    Protos::Gmt::RuvadiGMTProto screen;
    // The template ties the screen id to its scene: the id "controls_sample" gives
    // "SCI_controls_sample" with the scene "ControlsSample". Push later names only the screen id.
    screen.TemplateId = "SCI_" + m_screenId;
    screen.MutableScreenInfo().SceneAddressableName = m_scene;
    std::vector<Protos::Gmt::RuvadiGMTProto> templateSet;
    templateSet.push_back(std::move(screen));
    auto templates = std::make_shared<State::Rules::GmtStore>();
    templates->SetTemplates(std::move(templateSet));
    m_templatesSwap = Core::Singleton<State::IGmtManager>::Temp(templates);
    m_scenesSwap = Core::Singleton<Boot::ISceneManager>::Temp(std::make_shared<Boot::SceneManager>(*m_runtime));
    m_triggers = std::make_shared<State::Rules::TriggerManager>();
    m_triggersSwap = Core::Singleton<State::Rules::ITriggerManager>::Temp(m_triggers);
    m_poolsSwap = Core::Singleton<Boot::Services::IPoolingManager>::Temp(
        std::make_shared<Boot::Services::PoolingManager>(*m_runtime));
    m_popupsSwap = Core::Singleton<UI::Framework::IPopupManager>::Temp(std::make_shared<UI::Screens::PopupManager>());
    m_indexSwap =
        Core::Singleton<Framework::IUIElementProtoIndex>::Temp(std::make_shared<Framework::UIElementProtoIndex>());
    // Made before the next two handles, since the element registry that gets installed is the
    // manager's own.
    m_ui = std::make_shared<Framework::UIManager>(Framework::UIManager::Options{});
    m_registrySwap = Core::Singleton<Framework::IElementRegistry>::Temp(m_ui->Registries());
    m_uiSwap = Core::Singleton<Framework::IUIManager>::Temp(m_ui);
    m_ready = true;
}

// Members go in reverse order of declaration: the UI handles first, the runtime and its clock
// last. Moving a member in the header changes this order.
ControlsSampleHost::~ControlsSampleHost() = default;

void ControlsSampleHost::Tell(const std::string& what) const
{
    Log().Info("controls-sample: frame {0} {1}", m_runtime->FrameCount(), what);
}

// Time is counted from this call, so frames already run do not add to it: 40 frames of 0.025 s
// after a call with startMs 5000 give 6000. Rounding to the nearest millisecond absorbs the small
// errors of summed fractions. The time function refers to the host's clock, so the handle must not
// outlive the host.
Core::Singleton<State::IClockManager>::Restore ControlsSampleHost::UseSampleClock(std::int64_t startMs)
{
    Engine::ManualClock& frames = *m_clock;
    const double startSeconds = frames.MonotonicSeconds();
    return Core::Singleton<State::IClockManager>::Temp(std::make_shared<State::ClockManager>(
        [&frames, startSeconds, startMs]
        { return startMs + std::llround((frames.MonotonicSeconds() - startSeconds) * 1000.0); },
        [](std::int64_t) -> std::int64_t { return 0; }));
}

void ControlsSampleHost::CountTweenTimeOuts()
{
    // The tween elements' group and the start of the line their time-out watch writes.
    static constexpr std::string_view kTweenElementGroup = "ui.tween_element";
    static constexpr std::string_view kTimeOutLine = "Tween sequence of ";
    m_tweenTimeOutLines = Core::StaticCh<Core::LogGroup::EvtLog>::Subscribe(
        [this](const Core::LogGroup::EvtLog& line)
        {
            // The match is by group name and message text, so rewording the line where it is
            // written would leave the count at 0 without an error.
            if (line.Group == kTweenElementGroup && line.Message.starts_with(kTimeOutLine))
                ++m_tweenTimeOuts;
        });
}

void ControlsSampleHost::Push()
{
    m_ui->Push(std::make_shared<Framework::UIScreenData>(m_screenId, Framework::UIScreenData::ContextMap{}, true,
                                                         std::nullopt, false, ""));
}

// The quit test comes only at the top of the loop, so a quit made in beforeFrame still lets that
// frame tick. The clock moves before the tick, so the tick sees the new time, while beforeFrame
// still sees the previous one. At 0.025 s, 200 frames cover 5 s.
void ControlsSampleHost::RunFrames(std::int64_t frames, double frameSeconds, const std::function<void()>& beforeFrame)
{
    for (std::int64_t frame = 0; frame < frames && !m_runtime->HasQuit(); ++frame)
    {
        if (beforeFrame)
            beforeFrame();
        m_clock->Advance(frameSeconds);
        m_runtime->Tick();
    }
}

bool ControlsSampleHost::Finish()
{
    // Read before the unload below, after which the scene could no longer be found. The picture is
    // also finished before the unload, while the scene is still there, and is attempted even when
    // the scene is missing.
    const bool shown = m_runtime->GetScene(m_scene) != nullptr;
    if (!shown)
        Log().Error("controls-sample: the sample's scene did not load");
    const bool pictured = m_screenshot->Finish();
    (void)m_runtime->UnloadScene(m_scene);
    return shown && pictured;
}

} // namespace Ruvadi::App
