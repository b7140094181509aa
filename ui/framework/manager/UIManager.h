#pragma once
// The UI manager, the system "ui_manager": every screen change goes through its Push and Pop. It keeps the screen
// history (the top is the current screen) and the history-less records among it, loads each pushed screen's scenes
// through the scene manager and announces every opened and closed screen on EvtScreenOpened and EvtScreenClosed and
// to the trigger bus. While a player experience queue runs, only the queue's pushes and pops take effect. It also
// owns the UI registries (controllers, floating elements, kill switches, frame-delayed actions), loads the colour
// table and the missing-picture indicator, instantiates the popup templates at start-up and tells which game feature
// is shown. Main thread only; nothing is locked, and a listener of its events may push or pop inside a push or pop.
//
//     UIManager::Create(controllerTable);   // the boot row: installs IUIManager and IElementRegistry
//     ui.Push(std::make_shared<UIScreenData>("store", UIScreenData::ContextMap{}, true, std::nullopt, false, ""));
//     ui.Pop(false);                         // back to the screen below, or to "map" when there is none

#include "core/ChList.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "engine/AsyncOperationHandle.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/manager/ControllerRegistrar.h"
#include "ui/framework/manager/UIRegistries.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class GameObject;
class Sprite;
class TextAsset;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework
{

class UIManager final : public Core::ISystem, public IUIManager
{
public:
    static constexpr std::string_view kSystemName = "ui_manager";
    // The systems it starts after, in the order declared.
    static constexpr std::array<std::string_view, 8> kDependencies{
        "auth_manager", "gmt_manager",      "text_manager",      "pooling_manager",
        "asset_loader", "settings_manager", "telemetry_manager", "inventory_manager"};
    // The popup templates instantiated at every start-up, in this order.
    static constexpr std::array<std::string_view, 3> PopupPrefabIds{"prefab_popup", "prefab_reward", "prefab_prompt"};
    // The screen a pop opens when the history runs out.
    static constexpr std::string_view kHomeScreenId = "map";
    // A screen template's scene name that names no scene: the screen lives in the scenes already shown.
    static constexpr std::string_view kNoSceneName = "environment";

    struct Options
    {
        // The controller table, in creation order: walked once, at the first completed start-up.
        std::span<const ControllerRegistrar> Controllers;
        // How long start-up waits for the colour table (real seconds) before it goes on with the default colours.
        double ColorConfigWaitSeconds = 10.0;
    };
    struct RegisterAsSystem
    {
    };

    // A manager that registers no system (tools, tests); it starts when Startup is called.
    explicit UIManager(Options options);
    // The running game's manager: registers the system "ui_manager" with its dependencies.
    UIManager(RegisterAsSystem, Options options);
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;
    ~UIManager() override;

    // At boot: makes the running game's manager over the controller table and installs it as IUIManager, its
    // registries as the elements' IElementRegistry and a template index as IUIElementProtoIndex.
    static void Create(std::span<const ControllerRegistrar> controllers);

    // --- The system
    // The first call (0 s) starts loading the colour table and the missing-picture indicator; the call after the
    // colour table has loaded, failed or waited too long creates the controllers (once in the run), starts the
    // popups' instantiation and answers Done.
    Core::RepeatCall Startup(float deltaTime) override;
    // Releases the loads, destroys the popups, empties both stacks, the floating table and the delayed actions. The
    // controllers, the kill switches and the feature override stay, so a restart does not make controllers again.
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    // Takes the delayed actions' frame step out of the frame loop.
    void BeforeShutdown() override;
    // Disposes every disposable component of the popups that still exist and destroys them.
    void Dispose() override;

    // --- IUIManager
    void Pop(bool isPlayerExperienceQueue) override;
    void Push(std::shared_ptr<UIScreenData> screenData) override;
    [[nodiscard]] std::shared_ptr<UIScreenData> CurrScreen() const override;
    Core::Result<void> RegisterUIControl(IUIControl& uiControl,
                                         const Protos::Gmt::UIElementProto* uiElementProto) override;
    void UnregisterUIControl(IUIControl& uiControl) override;
    [[nodiscard]] const Framework::ColorConfig* ColorConfig() const override { return _colorConfig.get(); }
    [[nodiscard]] IController* GetController(std::string_view id) const override;
    void SetCurrentFeature(State::FeatureState currentFeature) override { _featureOverride = currentFeature; }
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override;
    void RegisterController(std::shared_ptr<IController> ctrl) override;
    void RegisterFloatingElement(std::shared_ptr<IElementId> element) override;
    void RemoveFloatingElement(const IElementId& element) override;
    void InvokeActionOnUIControlOnDelay(int frameDelay, std::function<void()> callback) override;
    [[nodiscard]] std::vector<std::string> ScreenIds() const override;
    [[nodiscard]] std::size_t ControllerCount() const override { return m_registries->ControllerCount(); }

    // --- Read by tests
    // The screen ids of the history-less records among the history, in push order.
    [[nodiscard]] std::vector<std::string> IgnoredScreenIds() const;
    // The record a pop opens when the history runs out: one object for the run.
    [[nodiscard]] const std::shared_ptr<UIScreenData>& DefaultHomeScreen() const { return _defaultHomeScreen; }
    [[nodiscard]] bool IsRunningPlayerExperienceQueue() const { return _isRunningPlayerExperienceQueue; }
    // The popup instances made at the last start-up that still exist.
    [[nodiscard]] std::size_t LivePopupCount() const;
    [[nodiscard]] UIRegistries& Registries() { return *m_registries; }
    [[nodiscard]] const UIRegistries& Registries() const { return *m_registries; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    // What a push's completion step runs on, taken when the step is attached. The records are held weakly: the step
    // lives in the record's own completion actions, and a record that left every stack was closed or replaced.
    struct Completion
    {
        std::weak_ptr<UIScreenData> Record;
        std::weak_ptr<UIScreenData> Previous;
        bool TriggerTutorialOnScreenOpen = false;
        bool AddToHistory = true;
    };

    void StartLoads();
    void OnColorConfigLoaded(const Engine::TextAsset& asset);
    void OnColorConfigFailed();
    void LoadPopup(std::string_view id);
    void ReleaseLoads();
    // The popup instance of that id while it exists.
    [[nodiscard]] static Engine::GameObject* LivePopup(std::uint64_t instanceId);

    // Pops the top of the history with its ignore entry, when the ignore stack's top has the same screen id.
    std::shared_ptr<UIScreenData> PopTop();
    // Closes, from the top down, every history-less record that is on top.
    void CleanIgnoredScreens();
    // The completion step of a push: run by the scene manager when the record's scenes are up.
    void CompletePush(const Completion& completion);
    void SendScreenCloseEventAndTrigger(const UIScreenData* screenToClose);
    void SendScreenOpenEventAndTrigger(const UIScreenData* screenToOpen, bool activateTrigger);
    void OnPlayerExperienceQueue(bool running) { _isRunningPlayerExperienceQueue = running; }

    const Options m_options;
    Engine::AsyncOperationHandle<Engine::Sprite> _spriteOpHandle;
    Engine::AsyncOperationHandle<Engine::TextAsset> _colorConfigOpHandle;
    // The registries (the kill-switch map, the controllers, the floating table and the delayed actions); shared so
    // that the locator's element registry slot can share it.
    std::shared_ptr<UIRegistries> m_registries;
    Core::ChList _chList;
    // The popup instances of the last start-up, by the engine's instance id (a destroyed one is found no more).
    std::vector<std::uint64_t> _popupPrefabs;
    std::vector<Engine::AsyncOperationHandle<Engine::GameObject>> m_popupLoads;
    State::FeatureState _featureOverride = State::FeatureState::None;
    std::vector<std::shared_ptr<UIScreenData>> _screenStack;     // bottom first
    std::vector<std::shared_ptr<UIScreenData>> _screensToIgnore; // push order
    const std::shared_ptr<UIScreenData> _defaultHomeScreen;
    const std::shared_ptr<UIScreenData> _emptyScreenData;
    EvtScreenOpened _evtScreenOpened;
    EvtScreenClosed _evtScreenClosed;
    std::shared_ptr<const Framework::ColorConfig> _colorConfig;
    bool _markStartupComplete = false;
    bool _isRunningPlayerExperienceQueue = false;
    // Held while this start-up's loads may still report: a load that reports after the shutdown (or after the
    // wait gave up on it) finds its token gone and changes nothing.
    std::shared_ptr<int> m_loadToken;
    std::shared_ptr<int> m_popupToken;
    double m_loadsStartedAt = 0; // real seconds, when this start-up's colour table load began
};

} // namespace Ruvadi::UI::Framework
