/*
 * UpdateEnvironment starts a routine whose step waits for a held load to finish, unloads it and
 * then loads the entry picked by _currentSceneIndex. _loadSceneOp and _currentScene describe the
 * held environment and are cleared together in UnloadHeld; the handle is filled in only when the
 * load succeeds. Enabling the component starts such a change and disabling it drops the held
 * environment, so enabling it again loads the chosen entry afresh.
 */
#include "samples/devscenes/EnvironmentViewer.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("devscenes.environment_viewer", Core::LogLevel::Warning);
    return s_log;
}

} // namespace

std::optional<std::vector<Engine::GameObject*>> EnvironmentViewer::CurrentSceneRoots() const
{
    if (!HoldsLoad())
        return std::nullopt;
    const Engine::Scene* scene = _currentScene != 0 ? GetRuntime().GetSceneByHandle(_currentScene) : nullptr;
    // An empty list means a load is held but has no scene to show, because it is still running or
    // has failed; nullopt means that no load is held at all.
    if (scene == nullptr)
        return std::vector<Engine::GameObject*>{};
    return GetRuntime().RootObjects(*scene);
}

void EnvironmentViewer::OnEnable()
{
    RoutineHost::OnEnable();
    UpdateEnvironment();
}

void EnvironmentViewer::OnDisable()
{
    RoutineHost::OnDisable();
    _updateCR = kRefused;
    if (HoldsLoad())
        UnloadHeld();
}

void EnvironmentViewer::UpdateEnvironment()
{
    if (_updateCR != kRefused)
        StopRoutine(_updateCR);
    _updateCR = kRefused;
    // The first step runs at once, so the id is stored only while the routine still waits.
    const Engine::RoutineId id = StartRoutine([this] { return StepUpdate(); });
    // Storing the id of a routine that has already finished would overwrite the kRefused set by
    // StepUpdate and leave IsUpdating true.
    if (IsRunning(id))
        _updateCR = id;
}

Engine::RoutineWait EnvironmentViewer::StepUpdate()
{
    if (HoldsLoad() && !_loadSceneOp->IsDone())
        return Engine::RoutineWait::NextFrame();
    if (HoldsLoad())
        UnloadHeld();
    if (_currentSceneIndex > 0)
    {
        // With two scenes listed, index 2 picks entry 1, while index 3 gives entry 2, which is
        // past the end and only logs a warning.
        const auto entry = static_cast<std::size_t>(_currentSceneIndex - 1);
        if (entry < _availableScenes.size())
            LoadEntry(_availableScenes[entry]);
        else
            Log().Warning("environment {0} is not in the list of {1}", _currentSceneIndex, _availableScenes.size());
    }
    _updateCR = kRefused;
    return Engine::RoutineWait::Finish();
}

void EnvironmentViewer::UnloadHeld()
{
    // The members are emptied before the unload starts, because StepUpdate may store the next load
    // in them within the same frame; the callback below works on this copy of the handle.
    const SceneLoad load = *_loadSceneOp;
    _loadSceneOp.reset();
    const int sceneHandle = _currentScene;
    _currentScene = 0;
    auto& runtime = GetRuntime();
    if (!load.IsDone() || load.Result() == nullptr || runtime.GetSceneByHandle(sceneHandle) == nullptr)
    {
        // A load still running is given up (it completes as released); a failed one has no scene to unload.
        load.Release();
        return;
    }
    const std::weak_ptr<bool> alive = m_alive;
    runtime.UnloadSceneAsync(sceneHandle)
        .OnCompleted(
            [this, alive, load, &runtime](const Engine::AsyncOperation&)
            {
                // Releasing the load and rebuilding the light probes do not need the viewer, so
                // they run even after it has gone; only the event depends on m_alive.
                load.Release();
                runtime.TetrahedralizeLightProbesAsync();
                if (!alive.expired() && OnEnvUnloaded)
                    OnEnvUnloaded();
            });
}

void EnvironmentViewer::LoadEntry(const Boot::Content::AssetReference& scene)
{
    auto& runtime = GetRuntime();
    const SceneLoad load =
        runtime.Content().LoadSceneAsync(scene.RuntimeKey(), Engine::LoadSceneMode::Additive, true, kLoadPriority);
    _loadSceneOp = load;
    const std::weak_ptr<bool> alive = m_alive;
    load.OnCompleted(
        [this, alive, &runtime](const SceneLoad& done)
        {
            if (alive.expired() || !done.IsValid())
                return;
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
            {
                Log().Warning("environment did not load: {0}", done.Error());
                return;
            }
            runtime.TetrahedralizeLightProbesAsync();
            _currentScene = done.Result()->Handle();
            // Raised after _currentScene is set, so a listener can already ask for
            // CurrentSceneRoots.
            if (OnEnvLoaded)
                OnEnvLoaded();
        });
}

} // namespace Ruvadi::App
