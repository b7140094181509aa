/*
 * Runs the stack of open screens and the start-up they depend on. Startup is repeated until the
 * colour table is loaded or given up, then has the controllers made and the popups instantiated;
 * Shutdown undoes this and leaves the object ready for another Startup. Push settles _screenStack
 * and _screensToIgnore and hands the scene list to the scene manager, whose completion comes back
 * through CompletePush to announce the screen. Pop closes the top screen and goes through Push
 * again for the one below. The colour and popup load callbacks check a weak token before they
 * touch the manager.
 */
#include "ui/framework/manager/UIManager.h"

#include "boot/ISceneManager.h"
#include "boot/content/AssetLoadingExtensions.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/constants/UIConfigConstants.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/world/Ui.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/FeatureStateHelper.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/ITriggerManager.h"
#include "telemetry/api/IRuvadiTelemetry.h"
#include "ui/framework/api/EvtPlayerExperienceQueueFinished.h"
#include "ui/framework/api/EvtPlayerExperienceQueueStarted.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/controls/UIElementProtoIndex.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/events/ApplicationFocus.h"
#include "ui/screens/api/PopupCameraHelper.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::UI::Framework
{

namespace
{

constexpr std::string_view kQueueRunning =
    "Player Experience Queue is running and scene transition tried to happen automatically";

std::shared_ptr<UIScreenData> MakeRecord(std::string_view screenId)
{
    return std::make_shared<UIScreenData>(std::string(screenId), UIScreenData::ContextMap{}, true, std::nullopt, false,
                                          "");
}

// A record's contextual data as the traces write it: empty when it has none.
std::string ContextText(const UIScreenData& record)
{
    std::string text;
    for (const auto& [key, value] : record.ContextualData())
    {
        // The separator goes before each entry but the first: keys a and b whose values print as 1
        // and 2 give "a: 1, b: 2".
        if (!text.empty())
            text += ", ";
        text += key + ": " + value.ToString();
    }
    return text;
}

// The trigger's copy of the record's contextual data.
Protos::Common::ScreenContextualData ContextOf(const UIScreenData& record)
{
    Protos::Common::ScreenContextualData context;
    for (const auto& [key, value] : record.ContextualData())
        context.Data.Set(key, value);
    return context;
}

Engine::Runtime& TheRuntime()
{
    // For the paths that need an engine; Create asks with Get instead, because it can run without
    // one.
    return Core::Singleton<Engine::Runtime>::Require();
}

} // namespace

const Core::LogGroup& UIManager::Log()
{
    return UIRegistries::Log();
}

UIManager::UIManager(Options options)
    : m_options(options), m_registries(std::make_shared<UIRegistries>()), _defaultHomeScreen(MakeRecord(kHomeScreenId)),
      _emptyScreenData(MakeRecord(""))
{
    // Made here rather than at the first start-up, so that a push or pop that comes earlier works as later ones do.
    _chList.Move(Core::StaticCh<EvtPlayerExperienceQueueStarted>::Subscribe(
        [this](const EvtPlayerExperienceQueueStarted&) { OnPlayerExperienceQueue(true); }));
    // Shutdown leaves both subscriptions in _chList, so they still serve after a restart. The
    // callbacks hold a plain this, so the list must not outlive the manager.
    _chList.Move(Core::StaticCh<EvtPlayerExperienceQueueFinished>::Subscribe(
        [this](const EvtPlayerExperienceQueueFinished&) { OnPlayerExperienceQueue(false); }));
}

UIManager::UIManager(RegisterAsSystem, Options options) : UIManager(options)
{
    // Only the constructor with the tag registers the manager as a system; one made with the plain
    // constructor has to be started and shut down by its owner.
    Core::SystemHelper::Register(*this, kSystemName);
    for (const std::string_view dependency : kDependencies)
        Core::SystemHelper::AddDependency(*this, dependency);
}

UIManager::~UIManager()
{
    // A load that reports after this must find nothing to write to.
    m_loadToken.reset();
}

void UIManager::Create(std::span<const ControllerRegistrar> controllers)
{
    // The span is kept, not the rows: Startup reads it later, and again after a restart, so the
    // table behind it must outlive the manager.
    auto manager = std::make_shared<UIManager>(RegisterAsSystem{}, Options{.Controllers = controllers});
    // The registries are published from the manager before the last Set moves the pointer away;
    // after that move the local manager is empty.
    Core::Singleton<IElementRegistry>::Set(manager->m_registries);
    Core::Singleton<IUIElementProtoIndex>::Set(std::make_shared<UIElementProtoIndex>());
    Core::Singleton<IUIManager>::Set(std::move(manager));
    // The focus changes reach the screens as EvtApplicationFocus from one component kept for the run.
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // a boot test has no engine
        ApplicationFocus::InstallPersistent(*runtime);
}

// --- The system

Core::RepeatCall UIManager::Startup(float /*deltaTime*/)
{
    // The token also marks that the loads are under way, so the repeated calls start them once.
    // Shutdown clears both the token and the flag, and the next Startup then loads afresh.
    if (m_loadToken == nullptr && !_markStartupComplete)
        StartLoads();
    // Tested again because a load may have reported while it was being started. Otherwise the call
    // repeats: with loads started at 12 s and a wait of 5 s, it returns Again until the clock
    // reads 17 s.
    if (!_markStartupComplete)
    {
        // A load whose handle became invalid reports nothing: the wait is bounded, and start-up goes on with the
        // default colours.
        if (TheRuntime().RealtimeSinceStartup() - m_loadsStartedAt < m_options.ColorConfigWaitSeconds)
            return Core::RepeatCall::Again;
        // Dropped before the defaults go in, so that a colour load reporting late finds its token
        // expired and cannot replace the table once the controllers exist.
        m_loadToken.reset();
        OnColorConfigFailed();
    }

    // Reached only when _colorConfig has been set, from the asset or from the defaults, so
    // controllers are made with a colour table in place.
    m_registries->GetAndCreateControllers(m_options.Controllers);
    // Has to exist before LoadPopup runs, since each popup callback takes a weak reference to it;
    // Dispose drops it to disown the loads still running.
    m_popupToken = std::make_shared<int>(0);
    for (const std::string_view id : PopupPrefabIds)
        LoadPopup(id);
    return Core::RepeatCall::Done;
}

void UIManager::StartLoads()
{
    m_loadToken = std::make_shared<int>(0);
    m_loadsStartedAt = TheRuntime().RealtimeSinceStartup();
    // Start-up does not wait for this load; only the colour table decides when it goes on. The
    // handle is kept for ReleaseLoads.
    _spriteOpHandle = Boot::Content::AssetLoadingExtensions::SetMissingSpriteIndicator();
    // The callbacks hold the token weakly, so they do not keep it alive: once the manager resets
    // it or is destroyed, they return without using this.
    const std::weak_ptr<int> token = m_loadToken;
    _colorConfigOpHandle = Boot::Content::AssetLoadingExtensions::LoadAssetAsync<Engine::TextAsset>(
        Core::Constants::UIConfigConstants::COLOR_CONFIG_ASSET_ID,
        [this, token](Engine::TextAsset& asset)
        {
            if (!token.expired())
                OnColorConfigLoaded(asset);
        },
        [this, token](const std::string&)
        {
            if (!token.expired())
                OnColorConfigFailed();
        });
}

void UIManager::OnColorConfigLoaded(const Engine::TextAsset& asset)
{
    // A text with damaged entries still makes a table: those entries keep their defaults, each logged.
    std::vector<std::string> errors;
    _colorConfig = Framework::ColorConfig::FromJson(asset.Text(), errors);
    Log().Trace("Color config loaded.");
    _markStartupComplete = true;
}

void UIManager::OnColorConfigFailed()
{
    // Serves both a load that reports failure and a wait that ran out. Either way a default table
    // is installed, so _colorConfig is not left null after start-up.
    Log().Error("Color config could not be loaded.");
    _colorConfig = std::make_shared<Framework::ColorConfig>();
    _markStartupComplete = true;
}

void UIManager::LoadPopup(std::string_view id)
{
    auto& runtime = TheRuntime();
    auto load = runtime.Content().InstantiateAsync(id, nullptr, false);
    // The runtime and a copy of the id are captured beside this, so the branch for an expired
    // token can release the instance without reading a manager that may be gone.
    load.OnCompleted(
        [this, &runtime, token = std::weak_ptr<int>(m_popupToken),
         key = std::string(id)](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
        {
            // The result is read only after success; any other status counts as no instance and
            // ends in the log entry below, with the other popups unaffected.
            Engine::GameObject* instance =
                done.Status() == Engine::AsyncOperationStatus::Succeeded ? done.Result() : nullptr;
            if (token.expired())
            {
                // Made after the shutdown that gave it up: it goes at once.
                if (instance != nullptr)
                    runtime.Content().ReleaseInstance(*instance);
                return;
            }
            if (instance == nullptr)
            {
                Log().Fatal("Prefab with id {0} could not be instantiated.", key);
                return;
            }
            runtime.DontDestroyOnLoad(*instance);
            // Controls on inactive children are included, here and in Dispose, so both walk the
            // same set. One that fails to register is logged and the rest still go on.
            for (IUIControl* control : instance->GetComponentsInChildren<IUIControl>(Engine::IncludeInactive::Yes))
                if (auto registered = control->Register(false); !registered)
                    Log().Error("popup {0}: control {1} not registered: {2}", key, control->Id(),
                                registered.Error().Message);
            // The id is kept rather than the pointer, because the object can be destroyed
            // elsewhere; LivePopup looks it up at each use.
            _popupPrefabs.push_back(instance->InstanceId());
            if (auto* helper = instance->GetComponent<Screens::PopupCameraHelper>())
                Core::Singleton<Framework::IPopupManager>::Require().AddCameraHelperReference(*helper);
        });
    // Kept so that Dispose can release a load that has not finished.
    m_popupLoads.push_back(std::move(load));
}

Core::RepeatCall UIManager::Shutdown(float /*deltaTime*/)
{
    // The loads go first, so no colour callback can set the start-up flag again after it is
    // cleared below. The popups' controls are disposed before the registries shut down.
    ReleaseLoads();
    Dispose();
    // The stacks are emptied without close events or triggers: a shutdown does not count as
    // closing the screens.
    _screenStack.clear();
    _screensToIgnore.clear();
    m_registries->Shutdown();
    _markStartupComplete = false;
    _isRunningPlayerExperienceQueue = false;
    return Core::RepeatCall::Done;
}

void UIManager::ReleaseLoads()
{
    // The token goes before the handles, so a callback caused by a release is already ignored. The
    // handles are then set to empty ones, and a second call releases nothing.
    m_loadToken.reset();
    if (_spriteOpHandle.IsValid())
        Boot::Content::AssetLoadingExtensions::ReleaseMissingSpriteIndicator(_spriteOpHandle);
    _spriteOpHandle = {};
    if (_colorConfigOpHandle.IsValid())
        _colorConfigOpHandle.Release();
    _colorConfigOpHandle = {};
}

void UIManager::BeforeShutdown()
{
    m_registries->BeforeShutdown();
}

void UIManager::Dispose()
{
    // Expired before any release, so a popup load that still completes takes the branch that gives
    // its instance back instead of adding it to _popupPrefabs.
    m_popupToken.reset();
    for (const auto& load : m_popupLoads)
        if (load.IsValid() && load.Status() == Engine::AsyncOperationStatus::None)
            load.Release(); // not made yet: it is not made at all
    m_popupLoads.clear();

    for (const std::uint64_t popup : _popupPrefabs)
    {
        Engine::GameObject* instance = LivePopup(popup);
        if (instance == nullptr)
            continue;
        // The controls are disposed while their object still exists; releasing the instance comes
        // after.
        for (IUIControl* control : instance->GetComponentsInChildren<IUIControl>(Engine::IncludeInactive::Yes))
            control->Dispose();
        TheRuntime().Content().ReleaseInstance(*instance);
    }
    // The destroyed instances would only be skipped from now on.
    _popupPrefabs.clear();
}

Engine::GameObject* UIManager::LivePopup(std::uint64_t instanceId)
{
    Engine::GameObject* instance = TheRuntime().FindByInstanceId(instanceId);
    // An object can still be found by its id after it was marked destroyed, so both conditions are
    // tested.
    return instance != nullptr && !instance->IsDestroyed() ? instance : nullptr;
}

std::size_t UIManager::LivePopupCount() const
{
    // Loads still running are not counted, and neither are popups destroyed elsewhere, whose ids
    // stay in the list until Dispose.
    return static_cast<std::size_t>(std::count_if(_popupPrefabs.begin(), _popupPrefabs.end(),
                                                  [](std::uint64_t popup) { return LivePopup(popup) != nullptr; }));
}

// --- The screen stack

void UIManager::Push(std::shared_ptr<UIScreenData> pushedScreen)
{
    if (pushedScreen == nullptr)
        return;
    // Copied: a listener called below may push or pop, and nothing read from either stack is held across a send.
    const std::string screenId = pushedScreen->ScreenId();

    // Every call is recorded, also those refused below.
    if (auto* telemetry = Core::Singleton<Telemetry::IRuvadiTelemetry>::Get())
    {
        // A record without scene data is reported with an empty list and no loading screen. On a
        // first push the list does not yet hold the screen's own scene, which is added further
        // down.
        const auto& data = pushedScreen->SceneLoadData();
        telemetry->RecordUIScreenTelemetry(
            screenId, pushedScreen->IsPlayerExperienceQueue(), pushedScreen->ExperienceId(),
            data ? std::span<const std::string>(data->SceneNames) : std::span<const std::string>(),
            data && data->ShowLoadingScreen);
    }
    // While the queue runs, only records marked as its own pass. Others are dropped, not kept for
    // later, and the stack stays as it was.
    if (_isRunningPlayerExperienceQueue && !pushedScreen->IsPlayerExperienceQueue())
    {
        Log().Trace("{0}", kQueueRunning);
        return;
    }
    Log().Trace("{0}", "Pushing screen " + screenId);
    const bool addToHistory = pushedScreen->AddToHistory();

    // Looked up before either list is changed, so an unknown id leaves the stack, the ignore list
    // and the running tutorial untouched.
    const auto* screenInfo =
        Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::ScreenInfoProto>(screenId);
    if (screenInfo == nullptr)
    {
        Log().Error("Screen with id -{0}- could not be found.", screenId);
        return;
    }
    // Taken now: a template reload replaces the record read here.
    const std::string sceneName = screenInfo->SceneAddressableName;
    const bool triggerTutorialOnScreenOpen = screenInfo->TriggerTutorialOnScreenOpen;

    // Stays null for the first screen and for a duplicate, whose closes are sent in the loop
    // below; CompletePush then has no previous screen to close.
    std::shared_ptr<UIScreenData> previous;
    bool duplicatePush = false;
    const auto sameId = [&screenId](const std::shared_ptr<UIScreenData>& record)
    {
        return record->ScreenId() == screenId;
    };
    const auto duplicate = std::find_if(_screenStack.begin(), _screenStack.end(), sameId);
    if (_screenStack.empty())
    {
        _screenStack.push_back(pushedScreen);
        Log().Trace("[Push] Added screen with ID : {0} to screen stack, contextual data : {1}", screenId,
                    ContextText(*pushedScreen));
    }
    else if (duplicate == _screenStack.end())
    {
        previous = _screenStack.back();
        _screenStack.push_back(pushedScreen);
        Log().Trace("[Push] Go to screen - ID : {0}, contextual data : {1}", screenId, ContextText(*pushedScreen));
    }
    else
    {
        // An id appears on the stack once. With A, B, C on it, pushing A closes C, then B, takes
        // the old A off without a close and puts the new record there, leaving only A.
        duplicatePush = true;
        Log().Trace("[Push] Started closing screens from _screenStack in between until we reach the duplicate screen");
        // The screens above the duplicate close from the top down. A close listener may push or pop: each round
        // reads the stack afresh and closes whatever is above the duplicate then, until it is on top or gone.
        while (!_screenStack.empty() && !sameId(_screenStack.back()) &&
               std::any_of(_screenStack.begin(), _screenStack.end(), sameId))
        {
            // Taken off before its close is sent, so a listener that reads the stack no longer
            // finds the screen that is closing.
            const std::shared_ptr<UIScreenData> closed = _screenStack.back();
            _screenStack.pop_back();
            Log().Trace(
                "[Push] Removed screen with ID : {0} to screen stack, contextual data : {1} because this was in "
                "between duplicate screens",
                closed->ScreenId(), ContextText(*closed));
            // Ignore entries are added in the order of their screens on the stack, so comparing
            // the last one is enough.
            if (!_screensToIgnore.empty() && _screensToIgnore.back()->ScreenId() == closed->ScreenId())
            {
                _screensToIgnore.pop_back();
                Log().Trace("[Push] Removed the closed screen in between duplicate from _screensToIgnore list");
            }
            SendScreenCloseEventAndTrigger(closed.get());
        }
        Log().Trace("[Push] Finished closing screens in _screenStack. The duplicate screen should be the latest screen "
                    "on _screenStack now");
        // No close is sent for the record replaced.
        if (!_screenStack.empty() && sameId(_screenStack.back()))
        {
            // Skipped when a close listener has removed the duplicate itself; the new record is
            // then simply added on top.
            const std::shared_ptr<UIScreenData> replaced = _screenStack.back();
            _screenStack.pop_back();
            Log().Trace("[Push] Removed the duplicate screen from _screenStack list -  Removed screen ID : {0} to "
                        "screen stack, contextual data : {1}",
                        replaced->ScreenId(), ContextText(*replaced));
        }
        // The old mark must go even if the new record belongs to the history: left behind, it
        // would match by id, and the next clean-up would close the screen as ignored.
        if (!_screensToIgnore.empty() && sameId(_screensToIgnore.back()))
        {
            _screensToIgnore.pop_back();
            Log().Trace("[Push] Removed the duplicate screen from _screensToIgnore list");
        }
        _screenStack.push_back(pushedScreen);
        Log().Trace("[Push] Go to screen - ID : {0}, contextual data : {1}", screenId, ContextText(*pushedScreen));
    }
    if (!addToHistory)
    {
        // The screen is on both lists while it is open; the mark makes CleanIgnoredScreens pass
        // over it when a pop goes back through the stack.
        _screensToIgnore.push_back(pushedScreen);
        Log().Trace("[Push] Add screen to _screensToIgnore - ID : {0}, contextual data : {1}", screenId,
                    ContextText(*pushedScreen));
    }

    // A reference into the record, so what is added here stays with it. When Pop pushes the same
    // record again, the search below finds the scene and does not list it twice.
    auto& data = pushedScreen->SceneLoadData();
    if (!data)
        data.emplace(std::vector<std::string>{}, false);
    // The list a caller passed gains the screen's own scene as its first entry.
    if (sceneName != kNoSceneName &&
        std::find(data->SceneNames.begin(), data->SceneNames.end(), sceneName) == data->SceneNames.end())
        data->SceneNames.insert(data->SceneNames.begin(), sceneName);

    // A record pushed again from the history keeps the completion step of its first push.
    if (!(duplicatePush && addToHistory && data->OnLoaded.HasAny()))
    {
        // Only a push that gets a new completion step ends the tutorial; a return to a history
        // record that keeps its step leaves it running.
        if (auto* tutorials = Core::Singleton<Progression::ITutorialManager>::Get()) // Get: the samples have none
        {
            // Only an interruption of the running tutorial's id ends; without a tutorial there is no such id.
            if (const std::optional<std::string> tutorialId = tutorials->CurrentTutorialId())
                Core::Singleton<State::Rules::IInterruptManager>::Require().ForceEndCurrentInterruption(*tutorialId);
            tutorials->ClearTutorial();
        }
        // One step of this manager per record: a record pushed anew (the home record, each time a pop finds the
        // history empty) has its earlier step replaced, so each load of it opens it once.
        data->OnLoaded.RemoveFrom(this);
        // Record and previous screen are held weakly. The step is stored inside the record's own
        // scene data, so a shared pointer to the record would make it keep itself alive.
        const Completion completion{pushedScreen, previous, triggerTutorialOnScreenOpen, addToHistory};
        data->OnLoaded.Add([this, completion] { CompletePush(completion); }, this);
        if (data->ShowLoadingScreen)
            SendScreenCloseEventAndTrigger(previous.get());
    }

    // The scene manager takes its own copy; when every scene is loaded already it runs the completion at once.
    Core::Singleton<Boot::ISceneManager>::Require().Load(*pushedScreen->SceneLoadData());
}

void UIManager::CompletePush(const Completion& completion)
{
    // The scene manager's copy of the step can outlive the record. If the record is gone by then,
    // nothing is opened or closed.
    const std::shared_ptr<UIScreenData> record = completion.Record.lock();
    if (record == nullptr)
        return;
    const std::shared_ptr<UIScreenData> previous = completion.Previous.lock();
    // With a loading screen the previous screen was closed before the loading began.
    if (!record->SceneLoadData() || !record->SceneLoadData()->ShowLoadingScreen)
        SendScreenCloseEventAndTrigger(previous.get());
    SendScreenOpenEventAndTrigger(record.get(), completion.TriggerTutorialOnScreenOpen);
    // A history-less record gets a fresh step at its next push.
    if (!completion.AddToHistory && record->SceneLoadData())
        record->SceneLoadData()->OnLoaded.Clear();
}

void UIManager::Pop(bool isPlayerExperienceQueue)
{
    if (_isRunningPlayerExperienceQueue && !isPlayerExperienceQueue)
    {
        Log().Trace("{0}", kQueueRunning);
        return;
    }
    Log().Trace("[Pop] Started cleaning ignored screen before popping");
    // With A, B, C on the stack and B ignored, nothing goes here since C is on top. C is closed,
    // the second clean-up closes B, and A is pushed again.
    CleanIgnoredScreens();
    if (_screenStack.empty())
    {
        Log().Trace("[Pop] No more screen found in _screenStack, returning default screen early ");
        Push(_defaultHomeScreen);
        return;
    }
    const std::shared_ptr<UIScreenData> closed = PopTop();
    SendScreenCloseEventAndTrigger(closed.get());

    Log().Trace("[Pop] Started cleaning ignored screen before pushing previous screen");
    CleanIgnoredScreens();
    if (_screenStack.empty())
    {
        Log().Trace("[Pop] No more screen found in _screenStack, returning default screen");
        Push(_defaultHomeScreen);
        return;
    }
    // Held by its own pointer, because Push takes this record off the stack and puts it back. As
    // it is already on top, that duplicate push closes no other screen.
    const std::shared_ptr<UIScreenData> below = _screenStack.back();
    Log().Trace("[Pop] Move to previous screen - ID : {0}, contextual data : {1}", below->ScreenId(),
                ContextText(*below));
    Push(below);
    if (below->SceneLoadData() && below->SceneLoadData()->ShowLoadingScreen)
        Core::Singleton<Boot::ISceneManager>::Require().HideLoadingScreen();
}

std::shared_ptr<UIScreenData> UIManager::PopTop()
{
    // The stack must not be empty; both callers test that first.
    std::shared_ptr<UIScreenData> top = _screenStack.back();
    _screenStack.pop_back();
    // An ignore entry leaves together with its stack entry.
    if (!_screensToIgnore.empty() && _screensToIgnore.back()->ScreenId() == top->ScreenId())
        _screensToIgnore.pop_back();
    return top;
}

void UIManager::CleanIgnoredScreens()
{
    Log().Trace("[CleanIgnoredScreens] Started cleaning screenStack from ignoredScreens");
    // Stops at the first top screen that is not the last ignored one. Both lists are read again
    // each round, since a close listener may have changed them.
    while (!_screenStack.empty() && !_screensToIgnore.empty() &&
           _screenStack.back()->ScreenId() == _screensToIgnore.back()->ScreenId())
    {
        const std::shared_ptr<UIScreenData> closed = PopTop();
        Log().Trace("[CleanIgnoredScreens] Removed screen with ID : {0}, contextual data : {1} because this exist in "
                    "_screensToIgnore",
                    closed->ScreenId(), ContextText(*closed));
        SendScreenCloseEventAndTrigger(closed.get());
    }
    Log().Trace("[CleanIgnoredScreens] Finished cleaning screenStack from ignoredScreens. The latest screen in "
                "screenStack should not exist in _screensToIgnore or screen stack should be empty");
}

void UIManager::SendScreenCloseEventAndTrigger(const UIScreenData* screenToClose)
{
    // Null is an ordinary case: a first screen has no previous one, and a weakly held previous
    // record may have gone.
    if (screenToClose == nullptr)
    {
        Log().Trace("[SendScreenCloseEventAndTrigger] Can't SendScreenCloseEventAndTrigger because screenToClose is "
                    "null");
        return;
    }
    const std::string screenId = screenToClose->ScreenId();
    Protos::Common::TriggerProto trigger;
    auto& close = trigger.MutableScreenCloseTrigger();
    close.RefSciScreenInfoId = screenId;
    // Trigger and trace text are filled before the event is sent, so a listener that changes the
    // record does not alter what the trigger reports.
    close.Context = ContextOf(*screenToClose);
    const std::string context = ContextText(*screenToClose);

    _evtScreenClosed.ScreenId = screenId;
    Core::StaticCh<EvtScreenClosed>::Send(_evtScreenClosed);
    Core::Singleton<State::Rules::ITriggerManager>::Require().ActivateTrigger(trigger);
    Log().Trace("[SendScreenCloseEventAndTrigger] Send screen close trigger for screen with Id : {0} , contextual data "
                ": {1}",
                screenId, context);
}

void UIManager::SendScreenOpenEventAndTrigger(const UIScreenData* screenToOpen, bool activateTrigger)
{
    if (screenToOpen == nullptr)
    {
        Log().Trace("[SendScreenOpenEventAndTrigger] Can't SendScreenOpenEventAndTrigger because screenToOpen is null");
        return;
    }
    const std::string screenId = screenToOpen->ScreenId();
    Protos::Common::TriggerProto trigger;
    // Without the flag the opened event is still sent; only the trigger and its trace are left
    // out.
    if (activateTrigger)
    {
        auto& open = trigger.MutableScreenOpenTrigger();
        open.RefSciScreenInfoId = screenId;
        open.Context = ContextOf(*screenToOpen);
    }
    const std::string context = activateTrigger ? ContextText(*screenToOpen) : std::string();

    _evtScreenOpened.ScreenId = screenId;
    Core::StaticCh<EvtScreenOpened>::Send(_evtScreenOpened);
    if (!activateTrigger)
        return;
    Core::Singleton<State::Rules::ITriggerManager>::Require().ActivateTrigger(trigger);
    Log().Trace("[SendScreenOpenEventAndTrigger] Send screen open trigger for screen with Id : {0} , contextual data : "
                "{1}",
                screenId, context);
}

std::shared_ptr<UIScreenData> UIManager::CurrScreen() const
{
    if (_screenStack.empty())
    {
        Log().Warning("Screen stack is empty");
        // Callers get a record with an empty id instead of null. It is one shared object, so a
        // change made to it would show in later calls too.
        return _emptyScreenData;
    }
    return _screenStack.back();
}

std::vector<std::string> UIManager::ScreenIds() const
{
    // Bottom of the stack first, so the current screen's id is the last entry.
    std::vector<std::string> ids;
    ids.reserve(_screenStack.size());
    for (const auto& record : _screenStack)
        ids.push_back(record->ScreenId());
    return ids;
}

std::vector<std::string> UIManager::IgnoredScreenIds() const
{
    std::vector<std::string> ids;
    ids.reserve(_screensToIgnore.size());
    for (const auto& record : _screensToIgnore)
        ids.push_back(record->ScreenId());
    return ids;
}

State::FeatureState UIManager::GetCurrentFeature() const
{
    // An override wins over the stack; with neither, the feature is worked out from an empty
    // screen id.
    if (_featureOverride != State::FeatureState::None)
        return _featureOverride;
    return State::Rules::FeatureStateHelper::GetFeatureStateBasedOnScreen(
        _screenStack.empty() ? std::string_view() : std::string_view(_screenStack.back()->ScreenId()));
}

// --- The registries

Core::Result<void> UIManager::RegisterUIControl(IUIControl& uiControl,
                                                const Protos::Gmt::UIElementProto* uiElementProto)
{
    // Create publishes this same object as the IElementRegistry, so registrations made through the
    // manager and through that interface end up in one place.
    return m_registries->RegisterUIControl(uiControl, uiElementProto);
}

void UIManager::UnregisterUIControl(IUIControl& uiControl)
{
    m_registries->UnregisterUIControl(uiControl);
}

IController* UIManager::GetController(std::string_view id) const
{
    // The caller gets a plain pointer and no share in the controller's ownership.
    return m_registries->GetController(id);
}

void UIManager::RegisterController(std::shared_ptr<IController> ctrl)
{
    m_registries->RegisterController(std::move(ctrl));
}

void UIManager::RegisterFloatingElement(std::shared_ptr<IElementId> element)
{
    m_registries->RegisterFloatingElement(std::move(element));
}

void UIManager::RemoveFloatingElement(const IElementId& element)
{
    m_registries->RemoveFloatingElement(element);
}

void UIManager::InvokeActionOnUIControlOnDelay(int frameDelay, std::function<void()> callback)
{
    m_registries->InvokeActionOnUIControlOnDelay(frameDelay, std::move(callback));
}

} // namespace Ruvadi::UI::Framework
