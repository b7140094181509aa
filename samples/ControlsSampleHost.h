#pragma once
// What every controls sample (--controls-sample NAME) runs on: the engine alone (no boot, no plug-in) on a fixed-step
// clock with the renderer and the screenshot option, and the services its controls reach, each installed for the
// run only (the update pass, a text manager over the sample's fixture table "UI", the template set holding the
// sample's screen on its scene, the scene, trigger and pooling managers, the popup stand-in, the UI manager). The
// system manager only takes the managers' registrations: no system is started. The services go, in reverse order,
// with the host. Main thread; one host per process at a time.
//
//     ControlsSampleHost host(options, kTextTable, kScreenId, kScene);
//     if (!host.Ready()) return 1;
//     host.UI().RegisterController(controller);
//     host.Push();
//     host.RunFrames(frames, frameSeconds, [&] { /* before each frame */ });
//     const bool pictured = host.Finish();

#include "app/common/AppOptions.h"
#include "app/common/AppScreenshot.h"
#include "core/ChList.h"
#include "core/Singleton.h"
#include "state/api/IClockManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Boot
{
class ISceneManager;
namespace Content
{
class IDownloadTracker;
}
namespace Services
{
class IPoolingManager;
}
} // namespace Ruvadi::Boot
namespace Ruvadi::Core
{
class ISystemManager;
class IUpdateManager;
class LogGroup;
} // namespace Ruvadi::Core
namespace Ruvadi::Engine
{
class ManualClock;
class Runtime;
} // namespace Ruvadi::Engine
namespace Ruvadi::State
{
class IGmtManager;
namespace Rules
{
class ITriggerManager;
class TriggerManager;
} // namespace Rules
} // namespace Ruvadi::State
namespace Ruvadi::UI
{
namespace Framework
{
class IElementRegistry;
class IPopupManager;
class ITextManager;
class IUIManager;
class IUIElementProtoIndex;
class UIManager;
} // namespace Framework
} // namespace Ruvadi::UI

namespace Ruvadi::App
{

class ControlsSampleHost
{
public:
    // textTable: the fixture table "UI" in its JSON form; the screen screenId shows the scene.
    ControlsSampleHost(const AppOptions& options, const char* textTable, std::string_view screenId,
                       std::string_view scene);
    ~ControlsSampleHost();
    ControlsSampleHost(const ControlsSampleHost&) = delete;
    ControlsSampleHost& operator=(const ControlsSampleHost&) = delete;

    // False when the text table did not read (logged).
    [[nodiscard]] bool Ready() const { return m_ready; }
    [[nodiscard]] Engine::Runtime& Runtime() { return *m_runtime; }
    [[nodiscard]] Engine::ManualClock& Clock() { return *m_clock; }
    [[nodiscard]] UI::Framework::UIManager& UI() { return *m_ui; }
    [[nodiscard]] State::Rules::TriggerManager& Triggers() { return *m_triggers; }
    // "controls-sample: frame F WHAT" in the samples' log group "app.controls_sample".
    void Tell(const std::string& what) const;
    [[nodiscard]] static const Core::LogGroup& Log();

    // Installs the sample clock for as long as the handle lives: the clock manager over a time function that starts
    // at startMs (milliseconds of UTC time) and follows the frames. Controls that count time or watch a sequence
    // read it.
    [[nodiscard]] Core::Singleton<State::IClockManager>::Restore UseSampleClock(std::int64_t startMs);
    // Starts counting the tween elements' time-out lines ("Tween sequence of ..."), which a sample of staged
    // sequences reports at its end: none when every sequence ended by itself.
    void CountTweenTimeOuts();
    [[nodiscard]] int TweenTimeOuts() const { return m_tweenTimeOuts; }
    // Pushes the sample's screen through the UI manager.
    void Push();
    // Runs the frames (fewer when the runtime quits), each of frameSeconds; beforeFrame (when set) runs before
    // each frame's tick.
    void RunFrames(std::int64_t frames, double frameSeconds, const std::function<void()>& beforeFrame = {});
    // After the frames: writes the picture when one was asked and unloads the scene while the services its
    // controls leave are still installed. False when the scene never loaded (logged) or the picture failed.
    [[nodiscard]] bool Finish();

private:
    std::string m_scene;
    std::string m_screenId;
    bool m_ready = false;
    std::shared_ptr<Engine::ManualClock> m_clock;
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    std::optional<AppScreenshot> m_screenshot;
    int m_tweenTimeOuts = 0;
    Core::ChList m_tweenTimeOutLines;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap;
    Core::Singleton<Boot::Content::IDownloadTracker>::Restore m_downloadsSwap;
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap;
    Core::Singleton<UI::Framework::ITextManager>::Restore m_textsSwap;
    Core::Singleton<State::IGmtManager>::Restore m_templatesSwap;
    Core::Singleton<Boot::ISceneManager>::Restore m_scenesSwap;
    std::shared_ptr<State::Rules::TriggerManager> m_triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap;
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolsSwap;
    Core::Singleton<UI::Framework::IPopupManager>::Restore m_popupsSwap;
    Core::Singleton<UI::Framework::IUIElementProtoIndex>::Restore m_indexSwap;
    std::shared_ptr<UI::Framework::UIManager> m_ui;
    Core::Singleton<UI::Framework::IElementRegistry>::Restore m_registrySwap;
    Core::Singleton<UI::Framework::IUIManager>::Restore m_uiSwap;
};

} // namespace Ruvadi::App
