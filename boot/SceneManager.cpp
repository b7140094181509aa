/*
 * Moves the game between sets of scenes and keeps records of the loaded ones, keyed by lower-case
 * name. Load sorts the current scenes into kept and unwanted, LoadScenes brings up the requested
 * ones, directly or after the loading screen, and RetireScenesToUnload takes down the rest.
 * Activate and Retire are the two transitions of a record; both call the scene's root and send
 * events. Engine callbacks hold a copy of m_alive and check it before touching the manager.
 * Startup and Shutdown are repeated until they return Done, and BeforeShutdown queues the unloads
 * that Shutdown waits for.
 */
#include "boot/SceneManager.h"

#include "boot/BuiltInScenes.h"
#include "boot/EvtLoadingSceneTelemetryData.h"
#include "boot/EvtSceneTelemetryData.h"
#include "boot/ISceneRoot.h"
#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IDownloadTracker.h"
#include "core/EvtSceneLoading.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/UpdateFunc.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Ruvadi::Boot
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.scene_manager", Core::LogLevel::Error);
    return s_log;
}

// Gives the key form used for m_entries, m_assetLists and name comparisons, so "Login" and "LOGIN"
// both become "login". The lambda takes unsigned char because std::tolower is undefined for
// negative char values.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const auto& name : names)
    {
        if (!joined.empty())
            joined += ", ";
        joined += name;
    }
    return joined;
}

} // namespace

// The shadow distance is read here, before a scene root can change it through Activate; a root
// that asks for -1 gets this value back.
SceneManager::SceneManager(Engine::Runtime& runtime)
    : m_runtime(runtime), m_initialShadowDistance(runtime.ShadowDistance())
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "addressables_manager");
}

// Callbacks still in flight share the m_alive flag, so they can read false from it after this
// object is gone. ProgressStep is bound to this object and has to leave the update manager before
// the object is destroyed.
SceneManager::~SceneManager()
{
    *m_alive = false;
    if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: may be gone when services are cleared
        updates->Remove(Core::UpdateFunc::Of<&SceneManager::ProgressStep>(*this));
}

// The runtime must already be installed as a singleton. The built-in scenes are registered with it
// before the manager can be asked to load one.
void SceneManager::Create()
{
    auto& runtime = Core::Singleton<Engine::Runtime>::Require();
    BuiltInScenes::Register(runtime);
    Core::Singleton<ISceneManager>::Set(std::make_shared<SceneManager>(runtime));
}

// Builds a record in status Loaded but does not store it: the caller puts it in m_entries and the
// current list. Components of the scene's root objects are searched, not those of their children.
// The first ISceneRoot found wins and later ones are logged as errors.
SceneManager::EntryPtr SceneManager::MakeEntry(Engine::Scene& scene) const
{
    auto entry = std::make_shared<Entry>();
    entry->Scene = scene.Handle();
    entry->SceneName = scene.Name();
    for (Engine::GameObject* object : m_runtime.RootObjects(scene))
        for (const auto& component : object->Components())
        {
            auto* root = dynamic_cast<ISceneRoot*>(component.get());
            if (root == nullptr)
                continue;
            if (entry->Root == nullptr)
            {
                entry->Root = root;
                entry->RootComponent = component;
                continue;
            }
            Log().Error("Scene '{0}' contains secondary ISceneRoot '{1}' next to '{2}'", scene.Name(), object->Name(),
                        entry->RootComponent.lock()->Owner().Name());
        }
    return entry;
}

// Entry::Root is a raw pointer, so it is handed out only while the component is alive and the
// runtime still owns its object. Callers must accept null, both for a scene without a root and for
// one whose root was destroyed.
ISceneRoot* SceneManager::RootOf(const Entry& entry) const
{
    const auto component = entry.RootComponent.lock();
    if (component == nullptr || !m_runtime.Owns(&component->Owner()))
        return nullptr;
    return entry.Root;
}

void SceneManager::Report(const Entry& entry, EvtSceneReport::Change change, UnloadScope scope)
{
    Core::StaticCh<EvtSceneReport>::Send(EvtSceneReport{entry.SceneName, change, scope});
}

// Makes the scene the engine's active one, calls its root and marks the record. It does not touch
// m_currentScenes or check the status, so a second call runs OnLoaded again and restarts the
// telemetry time.
void SceneManager::Activate(Entry& entry)
{
    if (Engine::Scene* scene = m_runtime.GetSceneByHandle(entry.Scene))
        m_runtime.SetActiveScene(*scene);
    if (ISceneRoot* root = RootOf(entry))
    {
        root->OnLoaded();
        // Read after OnLoaded, so the root can still settle its value there. With an initial
        // distance of 40, a root returning -1 gives 40 and one returning 25 gives 25. A scene
        // without a root leaves the current distance as it is.
        const float wanted = root->ShadowDistance();
        m_runtime.SetShadowDistance(wanted == -1.0f ? m_initialShadowDistance : wanted);
    }
    entry.Status = SceneStatus::Active;
    // Retire subtracts this timestamp to get the time spent in the scene.
    entry.SceneTelemetryData.LoadedTimestamp = m_runtime.Time();
    const auto* tracker = Core::Singleton<Content::IDownloadTracker>::Get(); // Get: no tracker, no bytes
    entry.SceneTelemetryData.BytesDownloadedBeforeScene =
        tracker != nullptr ? tracker->GetSessionTotalDownloadedBytes() : 0;
    Report(entry, EvtSceneReport::Change::Activated, UnloadScope::PARTIAL);
}

// Takes a scene down and returns how far it went. The caller handles the bookkeeping: on FULL,
// RetireScenesToUnload drops the record and its asset list. Without a live root there is no cost
// to ask for, and the scope stays PARTIAL.
UnloadScope SceneManager::Retire(Entry& entry)
{
    Log().Trace("Scene unload for {0}", entry.SceneName);
    UnloadScope scope = UnloadScope::PARTIAL;
    if (ISceneRoot* root = RootOf(entry))
    {
        root->OnUnload();
        // For whole-number costs this means 50 or more: 50 > 49 unloads, 49 > 49 does not. The
        // prefix test is case-sensitive and uses the engine's spelling of the name, not the
        // lower-case key.
        if (root->SceneCost() > m_sceneUnloadCostThreshold - 1 || entry.SceneName.starts_with("Env_"))
        {
            m_unloadOperations.push_back(m_runtime.UnloadSceneAsync(entry.Scene));
            scope = UnloadScope::FULL;
        }
    }
    // Hands the active role to the fallback scene when the retiring scene holds it. This comes
    // before the telemetry below, because the loading-screen event carries the name of the scene
    // that is active at that moment.
    if (m_runtime.ActiveScene().Handle() == entry.Scene)
        if (Engine::Scene* fallback = m_runtime.GetSceneByHandle(m_nullScene))
            m_runtime.SetActiveScene(*fallback);
    entry.Status = SceneStatus::Loaded;
    // Activated at 12.0 and retired at 20.0 gives 8.0.
    const float spent = m_runtime.Time() - entry.SceneTelemetryData.LoadedTimestamp;
    if (entry.SceneName == LOADING_SCREEN_NAME)
        Core::StaticCh<EvtLoadingSceneTelemetryData>::Send(EvtLoadingSceneTelemetryData{
            m_runtime.ActiveScene().Name(), spent, entry.SceneTelemetryData.BytesDownloadedBeforeScene});
    else
        Core::StaticCh<EvtSceneTelemetryData>::Send(EvtSceneTelemetryData{entry.SceneName, spent});
    Report(entry, EvtSceneReport::Change::Retired, scope);
    return scope;
}

// Ignores case and returns null for an unknown name. A record can be found here without being
// current, which is how a partially retired scene comes back without a load.
SceneManager::EntryPtr SceneManager::Find(std::string_view sceneName) const
{
    const auto found = m_entries.find(Lower(sceneName));
    return found != m_entries.end() ? found->second : nullptr;
}

// The raw pointer stays valid while m_entries or another holder keeps the record, so it should not
// be stored across a retire, a shutdown or a reload of the same scene.
const SceneManager::Entry* SceneManager::FindEntry(std::string_view sceneName) const
{
    return Find(sceneName).get();
}

// Does not look for duplicates; a caller that may add a record twice has to check first.
void SceneManager::AddCurrent(const EntryPtr& entry)
{
    m_currentScenes.push_back(entry);
}

// Compares by identity, not by name: a record made by a later load of the same scene does not
// match an older one.
void SceneManager::RemoveCurrent(const Entry& entry)
{
    std::erase_if(m_currentScenes, [&entry](const EntryPtr& current) { return current.get() == &entry; });
}

bool SceneManager::IsCurrent(const Entry& entry) const
{
    return std::any_of(m_currentScenes.begin(), m_currentScenes.end(),
                       [&entry](const EntryPtr& current) { return current.get() == &entry; });
}

std::vector<std::string> SceneManager::CurrentSceneNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : m_currentScenes)
        names.push_back(entry->SceneName);
    return names;
}

// The flags are bits, so the two start scenes may arrive in either order: Login (1) | LoadScreen
// (2) gives LoginAndLoad (3), the value Startup waits for.
void SceneManager::SetFlag(InitialLoadedScenes flag)
{
    m_initialLoaded = static_cast<InitialLoadedScenes>(static_cast<int>(m_initialLoaded) | static_cast<int>(flag));
}

Core::RepeatCall SceneManager::Startup(float /*deltaTime*/)
{
    // The block runs once per start; later calls only test the flags below. BeforeShutdown resets
    // m_started so that the next start runs it again.
    if (!m_started)
    {
        m_started = true;
        // The first start takes whichever scene the engine has active. A later start reuses the
        // remembered name, and BeforeShutdown keeps the "Boot" record for that purpose.
        if (m_initialScene.empty())
        {
            Engine::Scene& active = m_runtime.ActiveScene();
            m_initialScene = Lower(active.Name());
            m_entries[m_initialScene] = MakeEntry(active);
        }
        const EntryPtr initial = m_entries[m_initialScene];
        AddCurrent(initial);
        Activate(*initial);

        // Login becomes current but is not activated: its status stays Loaded and its root's
        // OnLoaded has not run yet.
        m_runtime.LoadSceneAsync(LOGIN_SCREEN_NAME)
            .OnCompleted(
                [this, alive = m_alive](const Engine::AsyncOperationHandle<Engine::Scene>& done)
                {
                    if (!*alive || done.Result() == nullptr)
                        return;
                    const EntryPtr entry = MakeEntry(*done.Result());
                    m_entries[Lower(entry->SceneName)] = entry;
                    AddCurrent(entry);
                    SetFlag(InitialLoadedScenes::Login);
                });

        if (Engine::Scene* fallback = m_runtime.GetSceneByHandle(m_nullScene))
        {
            // A previous start left the fallback scene loaded. It comes back as it was, and "Login" is loaded as
            // on every start, so that both start scenes are there and the manager comes up.
            m_runtime.SetActiveScene(*fallback);
            const EntryPtr entry = MakeEntry(*fallback);
            m_entries[Lower(fallback->Name())] = entry;
            AddCurrent(entry);
            Activate(*entry);
            SetFlag(InitialLoadedScenes::LoadScreen);
        }
        else
        {
            m_runtime.LoadSceneAsync(LOADING_SCREEN_NAME)
                .OnCompleted(
                    [this, alive = m_alive](const Engine::AsyncOperationHandle<Engine::Scene>& done)
                    {
                        if (!*alive || done.Result() == nullptr)
                            return;
                        Engine::Scene& scene = *done.Result();
                        // Remembered as the scene that Retire falls back to. Only the engine's
                        // active scene changes here; the record stays Loaded, so that
                        // ActivateLoadedScene can still activate it when a request first wants the
                        // screen.
                        m_nullScene = scene.Handle();
                        m_runtime.SetActiveScene(scene);
                        const EntryPtr entry = MakeEntry(scene);
                        m_entries[Lower(scene.Name())] = entry;
                        AddCurrent(entry);
                        SetFlag(InitialLoadedScenes::LoadScreen);
                    });
        }
    }
    return m_initialLoaded == InitialLoadedScenes::LoginAndLoad ? Core::RepeatCall::Done : Core::RepeatCall::Again;
}

void SceneManager::Load(SceneLoadData data)
{
    // The list is rebuilt from the current scenes for this request.
    m_scenesToUnload.clear();
    std::vector<std::string> requested;
    for (const auto& name : data.SceneNames)
        requested.push_back(Lower(name));
    for (const EntryPtr& entry : m_currentScenes)
    {
        if (std::find(requested.begin(), requested.end(), Lower(entry->SceneName)) != requested.end())
        {
            Log().Warning("Trying to load {0} but it's already loaded", entry->SceneName);
            continue;
        }
        // A requested loading screen stays up through the change instead of being taken down and
        // shown again.
        if (entry->SceneName == LOADING_SCREEN_NAME && data.ShowLoadingScreen)
            continue;
        Log().Trace("adding unload for {0}", entry->SceneName);
        m_scenesToUnload.push_back(entry);
    }
    // With "A" and "B" current, a request for "b" and "a" leaves nothing to unload and the counts
    // match at 2, so the completion actions run at once and nothing is loaded or activated.
    if (m_scenesToUnload.empty() && data.SceneNames.size() == m_currentScenes.size())
    {
        Log().Warning("all scenes that are trying to be loaded are already loaded");
        data.OnLoaded.RunAll(Log(), Joined(data.SceneNames));
        return;
    }
    std::string unloading;
    for (const EntryPtr& entry : m_scenesToUnload)
        unloading += (unloading.empty() ? "" : ", ") + entry->SceneName;
    Log().Trace("Trying to load {0} Scenes to unload {1}", Joined(data.SceneNames), unloading);
    // Cleared only after the early return above. Kept scenes are added again by LoadOne, which
    // finds their records, and the loading screen by ShowBehindLoadingScreen; unwanted ones live
    // on in m_scenesToUnload.
    m_currentScenes.clear();
    if (!data.ShowLoadingScreen)
        LoadScenes(data);
    else
        ShowBehindLoadingScreen(data);
}

// The order matters: the loading screen is activated first, then its callback runs, then the new
// loads start, and only then are the old scenes retired. Retiring does not wait for the new loads,
// because the screen already covers the change.
void SceneManager::ShowBehindLoadingScreen(const SceneLoadData& data)
{
    const EntryPtr existing = Find(LOADING_SCREEN_NAME);
    if (existing == nullptr)
    {
        const std::string key = std::string(SCENE_PREFIX) + LOADING_SCREEN_NAME;
        // Taken when no record of the loading screen exists. The callback captures the request by
        // value, since the caller's object is gone by the time a later completion runs.
        Content::AssetLoadingExtensions::LoadSceneAsync(key, Engine::LoadSceneMode::Additive)
            .OnCompleted(
                [this, alive = m_alive, data](const Engine::AsyncOperationHandle<Engine::Scene>& done)
                {
                    // A loading screen that does not load leaves the request there, as it always did.
                    if (!*alive || done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
                        return;
                    const EntryPtr entry = MakeEntry(*done.Result());
                    m_entries[Lower(entry->SceneName)] = entry;
                    AddCurrent(entry);
                    Activate(*entry);
                    if (data.OnLoadingSceneLoaded)
                        data.OnLoadingSceneLoaded();
                    LoadScenes(data);
                    RetireScenesToUnload();
                    m_runtime.TetrahedralizeLightProbesAsync();
                    m_runtime.UnloadUnusedAssets();
                });
        return;
    }
    if (existing->SceneName != LOADING_SCREEN_NAME)
        Log().Warning("Loading screen entry is named {0}, not {1}", existing->SceneName, LOADING_SCREEN_NAME);
    // Does nothing if the screen is already Active, so its root is not told twice. It does not
    // make the scene current, hence the separate AddCurrent.
    ActivateLoadedScene(LOADING_SCREEN_NAME);
    AddCurrent(existing);
    if (data.OnLoadingSceneLoaded)
        data.OnLoadingSceneLoaded();
    LoadScenes(data);
    RetireScenesToUnload();
    m_runtime.UnloadUnusedAssets();
}

// Starts the requested loads and gathers what must finish before the completion actions run.
// Example for the busy count: two scenes, one already recorded, and a non-empty asset list go 2,
// then 1 for the recorded scene, then 2 with the list, and reach 0 when the other scene and the
// list are done.
void SceneManager::LoadScenes(const SceneLoadData& data)
{
    m_pendingTasks.clear();
    m_busyCount = static_cast<int>(data.SceneNames.size());
    // The asset list goes to the first scene alone, which ties its lifetime to that scene. A
    // recorded scene returns no task, as there is nothing to wait for.
    for (std::size_t i = 0; i < data.SceneNames.size(); ++i)
        if (auto task = LoadOne(data.SceneNames[i], i == 0 ? data.AssetList : nullptr))
            m_pendingTasks.push_back(*task);
    // An empty list is not loaded and does not raise the busy count.
    if (data.AssetList != nullptr && data.AssetList->AssetCount() > 0)
    {
        auto task = data.AssetList->Load();
        task.OnCompleted(
            [this, alive = m_alive](const Engine::AsyncOperation&)
            {
                if (*alive)
                    --m_busyCount;
            });
        m_pendingTasks.push_back(task);
        ++m_busyCount;
    }
    // Captures copies, because data is a reference that may not outlive this call.
    auto finish = [this, alive = m_alive, show = data.ShowLoadingScreen, onLoaded = data.OnLoaded,
                   names = Joined(data.SceneNames)]
    {
        if (!*alive)
            return;
        // Without a loading screen the old scenes stay up until the new ones are ready, which
        // avoids a gap. With one, ShowBehindLoadingScreen has already retired them.
        if (!show)
            RetireScenesToUnload();
        Log().Debug("Scenemgr busy count = {0}", m_busyCount);
        onLoaded.RunAll(Log(), names);
    };
    Content::AssetLoadingExtensions::AwaitAssetList(m_pendingTasks, std::move(finish));
}

std::optional<Engine::AsyncOperation> SceneManager::LoadOne(const std::string& name,
                                                            std::shared_ptr<Content::IAssetList> assetList)
{
    Log().Trace("Attempting to additively load scene: {0}", name);
    // The scene is still in memory, so it is made current and activated directly. A scene kept
    // from the previous set also passes here, and its root gets OnLoaded again. The lookup ignores
    // case, so a different spelling works but is logged.
    if (const EntryPtr existing = Find(name))
    {
        if (existing->SceneName != name)
            Log().Warning("Scene {0} was asked for as {1}", existing->SceneName, name);
        AddCurrent(existing);
        Activate(*existing);
        --m_busyCount;
        return std::nullopt;
    }
    // The key uses the name as given, for example "scene_Lobby" for "Lobby"; unlike the map keys,
    // it is not lower-cased.
    auto load = Content::AssetLoadingExtensions::LoadSceneAsync(SCENE_PREFIX + name, Engine::LoadSceneMode::Additive);
    // Drops an older handle of the same name, so that ProgressStep sends one fraction per scene
    // name.
    std::erase_if(m_sceneLoadingHandles, [&name](const auto& pair) { return pair.first == name; });
    m_sceneLoadingHandles.emplace_back(name, load);
    Core::Singleton<Core::IUpdateManager>::Require().Add(Core::UpdateFunc::Of<&SceneManager::ProgressStep>(*this));

    // The request waits for this task, not for the engine's load: a scene that fails to load still finishes it.
    Engine::AsyncOperation task;
    load.OnCompleted(
        [this, alive = m_alive, name, assetList = std::move(assetList),
         task](const Engine::AsyncOperationHandle<Engine::Scene>& done)
        {
            // The manager is gone, so no member may be touched; the task is still completed to
            // release whoever waits for it.
            if (!*alive)
            {
                task.Complete(nullptr);
                return;
            }
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
            {
                Log().Fatal("Scene '{0}' not found", name);
                // A failed load gives back its share of the busy count; otherwise IsBusy would
                // stay true.
                --m_busyCount;
                task.Complete(nullptr);
                return;
            }
            Engine::Scene& scene = *done.Result();
            if (scene.Name() != name)
                Log().Warning("Scene {0} was asked for as {1}", scene.Name(), name);
            m_runtime.TetrahedralizeLightProbesAsync();
            // Lowered before Activate, so the root's OnLoaded sees a count that no longer includes
            // its own scene.
            --m_busyCount;
            const EntryPtr entry = MakeEntry(scene);
            const std::string key = Lower(scene.Name());
            m_entries[key] = entry;
            if (assetList != nullptr)
            {
                // If an earlier list with assets is still tied to this scene, it is unloaded
                // before the new one takes its place.
                if (const auto tied = m_assetLists.find(key);
                    tied != m_assetLists.end() && tied->second != nullptr && tied->second->AssetCount() > 0)
                    tied->second->Unload();
                m_assetLists[key] = assetList;
            }
            AddCurrent(entry);
            Activate(*entry);
            // Completed last, so that the scene is recorded, current and active when the request's
            // completion actions run.
            task.Complete(nullptr);
        });
    return task;
}

// Handles that have finished stay in the list and keep being reported until the slowest is done:
// at 1.0 and 0.4 both are sent again next frame. Once each is at 1.0 or more, the list is emptied
// and the callback ends.
Core::RepeatCall SceneManager::ProgressStep(float /*frameTime*/)
{
    bool allDone = true;
    for (const auto& [name, handle] : m_sceneLoadingHandles)
    {
        const float fraction = handle.PercentComplete();
        Core::StaticCh<Core::EvtSceneLoading>::Send(Core::EvtSceneLoading{name, fraction});
        allDone = allDone && fraction >= 1.0f;
    }
    if (!allDone)
        return Core::RepeatCall::Again;
    m_sceneLoadingHandles.clear();
    return Core::RepeatCall::Done;
}

void SceneManager::RetireScenesToUnload()
{
    // Moved out first, so the loop works on its own list while Retire calls into scene roots and
    // event listeners.
    const auto scenes = std::move(m_scenesToUnload);
    m_scenesToUnload.clear();
    for (const EntryPtr& entry : scenes)
    {
        // A PARTIAL scene keeps its record and its asset list, so a later request can activate it
        // without loading. A FULL one loses both.
        if (Retire(*entry) != UnloadScope::FULL)
            continue;
        const std::string key = Lower(entry->SceneName);
        m_entries.erase(key);
        if (const auto tied = m_assetLists.find(key); tied != m_assetLists.end())
        {
            if (tied->second != nullptr)
                tied->second->Unload();
            m_assetLists.erase(tied);
        }
    }
}

// Goes by the current list, not by SceneStatus: "Login" counts as active after start-up although
// its status is still Loaded.
bool SceneManager::IsSceneActive(std::string_view scene) const
{
    const EntryPtr entry = Find(scene);
    return entry != nullptr && IsCurrent(*entry);
}

void SceneManager::HideLoadingScreen()
{
    const EntryPtr entry = Find(LOADING_SCREEN_NAME);
    if (entry == nullptr || !IsCurrent(*entry))
        return;
    // Removed before Retire, so listeners to the retire events already see the scene as not
    // current. The record stays in m_entries, where the next covered request finds it.
    RemoveCurrent(*entry);
    (void)Retire(*entry);
}

// Activates a recorded scene without adding it to the current list. Unknown and already active
// scenes are logged and left alone.
void SceneManager::ActivateLoadedScene(std::string_view sceneName)
{
    const std::string name = Lower(sceneName);
    const EntryPtr entry = Find(name);
    if (entry == nullptr)
        Log().Info("Did not activate {0} - Not present in entries.", name);
    else if (entry->Status == SceneStatus::Active)
        Log().Info("Did not activate {0} - Already active", name);
    else
        Activate(*entry);
}

// Adds a scene next to the current ones and retires nothing. The load goes straight to the runtime
// under the lower-case name, and it does not raise the busy count.
void SceneManager::LoadSceneAdditively(std::string_view sceneName)
{
    const std::string name = Lower(sceneName);
    if (const EntryPtr entry = Find(name))
    {
        if (entry->Status == SceneStatus::Active)
        {
            Log().Info("Did not activate {0} - Already active", name);
            return;
        }
        AddCurrent(entry);
        Activate(*entry);
        return;
    }
    m_runtime.LoadSceneAsync(name).OnCompleted(
        [this, alive = m_alive](const Engine::AsyncOperationHandle<Engine::Scene>& done)
        {
            if (!*alive || done.Result() == nullptr)
                return;
            const EntryPtr entry = MakeEntry(*done.Result());
            m_entries[Lower(entry->SceneName)] = entry;
            if (!IsCurrent(*entry))
                AddCurrent(entry);
            Activate(*entry);
        });
}

void SceneManager::UnloadBootScene()
{
    // A copy, because RemoveCurrent erases from m_currentScenes during the loop.
    const auto scenes = m_currentScenes;
    for (const EntryPtr& entry : scenes)
        if (entry->SceneName == BOOT_SCREEN_NAME)
        {
            RemoveCurrent(*entry);
            (void)Retire(*entry);
        }
}

void SceneManager::BeforeShutdown()
{
    // The current scenes are retired first, so their roots get OnUnload before the loop below
    // unloads the scenes themselves. The explicit clear is needed because a moved-from vector has
    // no guaranteed content.
    const auto scenes = std::move(m_currentScenes);
    m_currentScenes.clear();
    for (const EntryPtr& entry : scenes)
        (void)Retire(*entry);
    // "Boot" keeps its record for the next Startup. The iterator advances by hand, since erase
    // already returns the next position.
    for (auto it = m_entries.begin(); it != m_entries.end();)
    {
        if (it->second->SceneName == BOOT_SCREEN_NAME)
        {
            ++it;
            continue;
        }
        m_unloadOperations.push_back(m_runtime.UnloadSceneAsync(it->second->Scene));
        it = m_entries.erase(it);
    }
    // Both resets are needed for a restart: stale flags would let Startup report Done before the
    // start scenes are loaded again.
    m_initialLoaded = InitialLoadedScenes::None;
    m_started = false;
}

// Repeated until the queued unloads are done, including those Retire queued while the game ran;
// the list is emptied only here.
Core::RepeatCall SceneManager::Shutdown(float /*deltaTime*/)
{
    // A system step runs on the frame loop.
    Core::Singleton<Core::IUpdateManager>::Require().Remove(Core::UpdateFunc::Of<&SceneManager::ProgressStep>(*this));
    m_sceneLoadingHandles.clear();
    const bool unfinished = std::any_of(m_unloadOperations.begin(), m_unloadOperations.end(),
                                        [](const Engine::AsyncOperation& op) { return !op.IsDone(); });
    if (unfinished)
        return Core::RepeatCall::Again;
    m_unloadOperations.clear();
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::Boot
