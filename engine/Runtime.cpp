/*
 * Drives the frame and carries scenes, objects and components from creation to destruction. Tick
 * reads the clock, then alternates between the steps registered for a stage, run by RunStage, and
 * walks over a LiveComponents snapshot that call each component through Invoke. Exceptions from
 * component callbacks, stage steps, posted tasks and scene builders are caught at the call and
 * logged, so the work after them goes on. Inside a frame, Destroy and Quit only record the
 * request; FlushDestroyed and FinishQuit carry it out at fixed points, while outside a frame both
 * act at once.
 */
#include "engine/Runtime.h"

#include "engine/EngineLog.h"
#include "engine/FixedStepPass.h"
#include "engine/TextAsset.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <unordered_set>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kBuiltInContentManifest =
    R"({"majorContentVersion":1,"minorContentVersion":0,"buildTime":"0","buildPipelineJobId":"0","contentEnvironment":1})";

std::filesystem::path PrefsFile(const AppInfo& app)
{
    // Without a data folder the result is an empty path, not a bare file name that would resolve
    // against the working directory.
    if (app.PersistentDataPath.empty())
        return {};
    return std::filesystem::path(app.PersistentDataPath) / PlayerPrefs::kFileName;
}

std::string TypeText(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = (status == 0 && demangled != nullptr) ? demangled : type.name();
    // The demangler allocates its result with malloc, so it needs free rather than delete; on
    // failure the pointer is null, which free accepts. The text was copied before this.
    std::free(demangled);
    return text;
}

// Indexes the table with the numeric value of Runtime::Callback, without a range check. Both lists
// must keep the same order: OnUnfocus is 12 and reads "OnApplicationFocus", the name it shares
// with OnFocus at 11. A new enumerator needs its name at the same position.
const char* CallbackName(int callback)
{
    static constexpr const char* kNames[] = {"Awake",
                                             "OnEnable",
                                             "Start",
                                             "Update",
                                             "LateUpdate",
                                             "OnApplicationPause",
                                             "OnApplicationPause",
                                             "OnApplicationQuit",
                                             "OnDisable",
                                             "OnDestroy",
                                             "OnGUI",
                                             "OnApplicationFocus",
                                             "OnApplicationFocus",
                                             "OnTransformParentChanged",
                                             "OnTransformChildrenChanged"};
    return kNames[callback];
}

// Call it only from inside a catch block: the bare throw rethrows the exception being handled, and
// with none active it ends the process. Throwing again lets one helper sort exceptions by type for
// all the catch (...) handlers.
std::string CurrentExceptionText()
{
    try
    {
        throw;
    }
    catch (const std::exception& e)
    {
        return TypeText(typeid(e)) + ": " + e.what();
    }
    catch (...)
    {
        return "unknown exception";
    }
}

} // namespace

// Members are built in their order of declaration, so the preferences path is taken from m_app,
// which is already filled, and not from the moved-from parameter. AssetTable receives the runtime
// before the members declared after it exist, so its constructor may store the reference but must
// not use those.
Runtime::Runtime(std::shared_ptr<IClock> clock, AppInfo app, DeviceInfo device)
    : m_clock(std::move(clock)), m_app(std::move(app)), m_device(std::move(device)), m_prefs(PrefsFile(m_app)),
      m_mainThread(std::this_thread::get_id()), m_content(std::make_unique<AssetTable>(*this))
{
    m_startSeconds = m_clock->MonotonicSeconds();
    // The persistent scene takes handle 0 and the first slot of m_scenes; loaded scenes count from
    // 1. SceneNames and UnloadSceneNow rely on it staying in that slot.
    m_scenes.push_back(std::make_unique<Scene>(Scene::kPersistentName, 0));
    m_persistentScene = m_scenes.back().get();
    m_activeScene = m_persistentScene;
    // The content version manifest that ships inside the application.
    RegisterResource("AddressableVersionManifest-Android",
                     std::make_shared<TextAsset>("AddressableVersionManifest-Android", kBuiltInContentManifest));
    // Load logs what it found wrong with the file and how it went on.
    (void)m_prefs.Load();
}

Runtime::~Runtime()
{
    // Objects go before the extensions, so their OnDisable and OnDestroy can still reach the
    // services they use.
    if (!m_hasQuit)
        FinishQuit();
    // An extension that asks for another in its own constructor is entered after that one, and so
    // is destroyed before the one it depends on. The list is read afresh each time round, which
    // also covers an extension first requested by another's destructor.
    while (!m_extensionOrder.empty())
    {
        const auto found = m_extensions.find(m_extensionOrder.back());
        m_extensionOrder.pop_back();
        if (found == m_extensions.end())
            continue;
        const std::shared_ptr<void> extension = std::move(found->second);
        m_extensions.erase(found);
        // The extension's destructor runs here, when it can no longer be found.
    }
}

void Runtime::Tick()
{
    // Returning before the clock is read leaves m_lastFrameSeconds as it was, so the first frame
    // after a pause spans it: last frame at 10 s, resumed at 70 s, gives a delta of 60 s.
    if (m_hasQuit || m_paused)
        return;
    const double now = m_clock->MonotonicSeconds();
    // With a time scale of 0.5 and frames at 2.00 s and 2.10 s, the unscaled delta is 0.10 and the
    // scaled one 0.05. Both are fixed here for the whole frame, which is why a new scale shows
    // only in the next one.
    m_unscaledDeltaSeconds = m_frameCount == 0 ? 0.0 : now - m_lastFrameSeconds;
    m_unscaledDeltaTime = static_cast<float>(m_unscaledDeltaSeconds);
    m_deltaSeconds = m_unscaledDeltaSeconds * m_timeScale;
    m_deltaTime = static_cast<float>(m_deltaSeconds);
    m_lastFrameSeconds = now;
    m_time += m_unscaledDeltaTime;
    m_gameTime += m_deltaSeconds;
    ++m_frameCount;

    // From here until the flag is cleared, Destroy and Quit defer their work, because the walks
    // below still hold the objects.
    m_inFrame = true;
    RunStage(FrameStage::Input);
    // The first scene loads before the posted tasks run, so they already find it. It is made
    // active explicitly because an additive load takes over only from the persistent scene.
    if (m_frameCount == 1 && !m_app.FirstScene.empty())
        SetActiveScene(LoadScene(m_app.FirstScene));
    m_queue.Drain([this](MainThreadQueue::Task& task) { RunTask(task); });
    // Taken after the tasks, so components they created can start in this frame. One created by
    // another's Start is not in this list; it waits for the next frame, and the m_started checks
    // below keep Update from reaching it first.
    const auto starting = LiveComponents();
    for (const auto& component : *starting)
        if (component->m_onEnableCalled && !component->m_started && component->IsActiveAndEnabled())
        {
            // Set before the call, so a Start that throws is logged once and not repeated every
            // frame.
            component->m_started = true;
            Invoke(*component, Callback::Start);
        }
    // The fixed-step pass: its receivers exist only once the pass was asked for.
    if (auto* fixedSteps = FindExtension<FixedStepPass>())
        fixedSteps->Run(m_deltaSeconds);
    RunStage(FrameStage::UiEvents);
    // Event handlers may have destroyed objects: they are marked, and skipped by IsActiveAndEnabled.
    const auto live = LiveComponents();
    // The same snapshot serves Update, LateUpdate and OnGUI. The state is tested again before each
    // call because an earlier callback may have disabled the component or destroyed its object.
    const ComponentList& components = *live;
    for (const auto& component : components)
        if (component->m_started && component->IsActiveAndEnabled())
            Invoke(*component, Callback::Update);
    RunStage(FrameStage::Routines);
    RunStage(FrameStage::Tween);
    RunStage(FrameStage::Animation);
    for (const auto& component : components)
        if (component->m_started && component->IsActiveAndEnabled())
            Invoke(*component, Callback::LateUpdate);
    m_gui.BeginPass();
    for (const auto& component : components)
        if (component->m_started && component->IsActiveAndEnabled())
            Invoke(*component, Callback::OnGUI);
    // Destroyed objects leave before the canvas update and rendering, so those stages work on what
    // remains.
    FlushDestroyed();
    RunStage(FrameStage::CanvasUpdate);
    RunStage(FrameStage::Render);
    RunStage(FrameStage::EndOfFrame);
    // Cleared before the second flush, which takes what the last three stages destroyed. A Destroy
    // called from one of its callbacks therefore acts at once, whereas during the first flush it
    // is queued.
    m_inFrame = false;

    FlushDestroyed();
    if (m_quitRequested)
        FinishQuit();
}

bool Runtime::SetTimeScale(float scale)
{
    // Zero is accepted and freezes game time: DeltaTime becomes 0 while UnscaledDeltaTime keeps
    // running.
    if (!std::isfinite(scale) || scale < 0.0f)
    {
        EngineLog::Write(LogType::Error, "time scale refused: " + std::to_string(scale));
        return false;
    }
    m_timeScale = scale;
    return true;
}

bool Runtime::SetScreen(ScreenInfo screen)
{
    // The finiteness test is needed beside the comparison, since a NaN density would pass "Dpi <=
    // 0" as false.
    if (screen.Width <= 0 || screen.Height <= 0 || !std::isfinite(screen.Dpi) || screen.Dpi <= 0.0f)
    {
        EngineLog::Write(LogType::Error, "screen refused: " + std::to_string(screen.Width) + "x" +
                                             std::to_string(screen.Height) + " at " + std::to_string(screen.Dpi) +
                                             " dpi");
        return false;
    }
    m_screen = screen;
    return true;
}

void Runtime::SetFocused(bool focused)
{
    if (m_focused == focused || m_hasQuit)
        return;
    // Stored before the callbacks, so a component that asks IsFocused sees the new state. The
    // early return above means that repeated reports of the same state call nobody.
    m_focused = focused;
    const auto live = LiveComponents();
    for (const auto& component : *live)
        if (component->IsActiveAndEnabled())
            Invoke(*component, focused ? Callback::OnFocus : Callback::OnUnfocus);
}

Runtime::StageId Runtime::AddFrameStage(FrameStage stage, std::string name, std::function<void()> step)
{
    const StageId id = m_nextStageId++;
    // The step is held by shared pointer so that RunStage's copy shares it: a step that removes
    // itself stays alive until its call returns.
    m_stages.push_back({id, stage, std::move(name), std::make_shared<std::function<void()>>(std::move(step))});
    return id;
}

void Runtime::RemoveFrameStage(StageId id)
{
    std::erase_if(m_stages, [id](const Stage& stage) { return stage.Id == id; });
}

void Runtime::RunStage(FrameStage where)
{
    // A copy: a step may add or remove steps; a removed one that has not run yet is skipped.
    const auto stages = m_stages;
    for (const auto& stage : stages)
    {
        if (stage.Where != where ||
            std::none_of(m_stages.begin(), m_stages.end(), [&stage](const Stage& s) { return s.Id == stage.Id; }))
            continue;
        try
        {
            (*stage.Step)();
        }
        catch (...)
        {
            EngineLog::ReportUnhandledException(CurrentExceptionText(), "frame stage " + stage.Name);
        }
    }
}

void Runtime::NotifyParentChanged(GameObject& object)
{
    if (object.m_destroyed)
        return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree is told, since a new parent changes the ancestors of every descendant.
    // Disabled components are told too, provided they have been awoken. Each component list is
    // copied because a callback may add or remove components.
    for (auto* member : subtree)
        for (const auto& component : std::vector<std::shared_ptr<Component>>(member->m_components))
            if (component->m_awoken && !component->m_destroyed)
                Invoke(*component, Callback::OnParentChanged);
}

void Runtime::NotifyChildrenChanged(GameObject& object)
{
    if (object.m_destroyed)
        return;
    // Unlike a parent change, this concerns only the object itself and not its descendants.
    for (const auto& component : std::vector<std::shared_ptr<Component>>(object.m_components))
        if (component->m_awoken && !component->m_destroyed)
            Invoke(*component, Callback::OnChildrenChanged);
}

void Runtime::SetPaused(bool paused)
{
    if (m_paused == paused || m_hasQuit)
        return;
    // The callbacks run here, outside any Tick. Posted tasks stay queued while paused, because
    // Tick returns before draining them.
    m_paused = paused;
    const auto live = LiveComponents();
    for (const auto& component : *live)
        if (component->IsActiveAndEnabled())
            Invoke(*component, paused ? Callback::OnPause : Callback::OnResume);
}

int Runtime::WebRequestsInFlight() const
{
    std::lock_guard lock(m_webMutex);
    return m_webInFlight;
}

bool Runtime::WaitForWebRequests(std::chrono::milliseconds bound) const
{
    std::unique_lock lock(m_webMutex);
    // Returns the condition's final value, so a count that reaches zero just as the bound expires
    // still reads as true. The wait releases the mutex, which lets worker threads end their
    // transfers meanwhile.
    return m_webIdle.wait_for(lock, bound, [this] { return m_webInFlight == 0; });
}

void Runtime::BeginWebRequest()
{
    std::lock_guard lock(m_webMutex);
    ++m_webInFlight;
}

// Call it after the completion has been posted: once the count is zero a waiting main thread may
// start its next frame, which would otherwise miss that completion.
void Runtime::EndWebRequest()
{
    {
        std::lock_guard lock(m_webMutex);
        --m_webInFlight;
    }
    // Notified after the lock is released, so the woken waiter does not block on it straight away.
    m_webIdle.notify_all();
}

void Runtime::Quit()
{
    if (m_inFrame)
        m_quitRequested = true;
    else if (!m_hasQuit)
        FinishQuit();
}

Scene& Runtime::LoadScene(std::string_view name, LoadSceneMode mode)
{
    if (mode == LoadSceneMode::Single)
    {
        // SceneNames returns copies, so unloading does not disturb the loop. Two scenes named "A"
        // appear twice in the list, and each call removes the first one left. The unloading is
        // immediate, even inside a frame.
        for (const auto& sceneName : SceneNames())
            if (sceneName != Scene::kPersistentName)
                UnloadScene(sceneName);
    }
    m_scenes.push_back(std::make_unique<Scene>(std::string(name), m_nextSceneHandle++));
    Scene& scene = *m_scenes.back();
    // An additive load keeps the active scene unless that is the persistent one. This comes before
    // the builder so that objects it creates without naming a scene land in the active one; a
    // builder loaded additively beside another scene must pass its own scene to CreateObject.
    if (mode == LoadSceneMode::Single || m_activeScene == m_persistentScene)
        m_activeScene = &scene;
    if (const auto builder = m_sceneBuilders.find(name); builder != m_sceneBuilders.end())
    {
        // A builder that throws leaves the scene loaded with whatever it had made so far, and the
        // listener is still told.
        try
        {
            builder->second(*this, scene);
        }
        catch (...)
        {
            EngineLog::ReportUnhandledException(CurrentExceptionText(), "scene builder " + scene.Name());
        }
    }
    if (m_sceneLoaded)
        m_sceneLoaded(scene);
    return scene;
}

void Runtime::RegisterResource(std::string name, std::shared_ptr<Object> resource)
{
    // A name registered again replaces the earlier resource. A raw pointer from LoadResource then
    // stays valid only if someone else shares ownership.
    m_resources[std::move(name)] = std::move(resource);
}

Object* Runtime::LoadResource(std::string_view name) const
{
    const auto found = m_resources.find(name);
    return found != m_resources.end() ? found->second.get() : nullptr;
}

std::shared_ptr<Object> Runtime::LoadResourceShared(std::string_view name) const
{
    const auto found = m_resources.find(name);
    return found != m_resources.end() ? found->second : nullptr;
}

std::vector<Object*> Runtime::Resources() const
{
    std::vector<Object*> resources;
    for (const auto& [name, resource] : m_resources)
        if (resource != nullptr)
            resources.push_back(resource.get());
    return resources;
}

std::vector<GameObject*> Runtime::AllObjects() const
{
    std::vector<GameObject*> objects;
    objects.reserve(m_objects.size());
    for (const auto& object : m_objects)
        if (!object->IsDestroyed())
            objects.push_back(object.get());
    return objects;
}

void Runtime::RegisterSceneBuilder(std::string name, SceneBuilder builder)
{
    m_sceneBuilders[std::move(name)] = std::move(builder);
}

AsyncOperationHandle<Scene> Runtime::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    AsyncOperationHandle<Scene> handle;
    // The name is copied into the task because the caller's view may be gone by the time it runs.
    Post([this, handle, name = std::string(name), mode] { handle.Complete(&LoadScene(name, mode)); });
    return handle;
}

AsyncOperation Runtime::UnloadSceneAsync(int sceneHandle)
{
    AsyncOperation handle;
    Post(
        [this, handle, sceneHandle]
        {
            // Looked up when the task runs, not when it is posted, since the scene may go in
            // between. Handles count upwards and are not reissued, so a stale one finds nothing
            // rather than a newer scene.
            Scene* scene = GetSceneByHandle(sceneHandle);
            if (scene == nullptr || scene->IsPersistent())
            {
                handle.Complete(nullptr, "scene not loaded: " + std::to_string(sceneHandle));
                return;
            }
            UnloadSceneNow(*scene);
            handle.Complete(nullptr);
        });
    return handle;
}

Scene* Runtime::GetSceneByHandle(int sceneHandle) const
{
    for (const auto& scene : m_scenes)
        if (scene->Handle() == sceneHandle)
            return scene.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::RootObjects(const Scene& scene) const
{
    std::vector<GameObject*> roots;
    for (const auto& object : m_objects)
        if (!object->m_destroyed && object->GetScene() == &scene && object->GetTransform().Parent() == nullptr)
            roots.push_back(object.get());
    return roots;
}

GameObject* Runtime::FindByInstanceId(std::uint64_t id) const
{
    const auto found = m_byInstanceId.find(id);
    // An object marked destroyed stays in the map until DestroyNow frees it, hence the extra test.
    return found != m_byInstanceId.end() && !found->second->m_destroyed ? found->second : nullptr;
}

bool Runtime::Owns(const GameObject* object) const
{
    // Never dereferences the argument, so a pointer to a freed object may be passed. Objects
    // marked destroyed still count until they are freed.
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [object](const auto& candidate) { return candidate.get() == object; });
}

bool Runtime::UnloadScene(std::string_view name)
{
    Scene* scene = GetScene(name);
    if (scene == nullptr || scene->IsPersistent())
        return false;
    UnloadSceneNow(*scene);
    return true;
}

void Runtime::UnloadSceneNow(Scene& target)
{
    Scene* scene = &target;
    // The roots are gathered first because DestroyNow erases from m_objects; children go with
    // their root.
    std::vector<GameObject*> doomed;
    for (const auto& object : m_objects)
        if (object->GetScene() == scene && object->GetTransform().Parent() == nullptr)
            doomed.push_back(object.get());
    for (auto* object : doomed)
        DestroyNow(*object);
    std::erase_if(m_scenes, [scene](const auto& s) { return s.get() == scene; });
    // With the persistent scene, A and B loaded and A active, unloading A activates B, the latest
    // loaded; unloading B then leaves only the persistent scene.
    if (m_activeScene == scene)
        m_activeScene = m_scenes.size() > 1 ? m_scenes.back().get() : m_persistentScene;
}

Scene* Runtime::GetScene(std::string_view name) const
{
    for (const auto& scene : m_scenes)
        if (scene->Name() == name)
            return scene.get();
    return nullptr;
}

std::vector<std::string> Runtime::SceneNames() const
{
    std::vector<std::string> names;
    // Starts at 1 to pass over the persistent scene, which is appended at the end instead.
    for (std::size_t i = 1; i < m_scenes.size(); ++i)
        names.push_back(m_scenes[i]->Name());
    names.push_back(m_persistentScene->Name());
    return names;
}

GameObject& Runtime::CreateObject(std::string name, Scene* scene)
{
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name), scene != nullptr ? scene : m_activeScene));
    // The object is held by pointer, so this reference and the one in the id map survive growth of
    // the vector, until DestroyNow frees the object.
    GameObject& object = *m_objects.back();
    object.m_instanceId = m_nextInstanceId++;
    m_byInstanceId.emplace(object.m_instanceId, &object);
    return object;
}

void Runtime::DontDestroyOnLoad(GameObject& object)
{
    if (object.GetTransform().Parent() != nullptr)
    {
        EngineLog::Write(LogType::Warning, "DontDestroyOnLoad only works for root objects: " + object.Name());
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Every member is moved, not just the root. UnloadSceneNow picks roots by their scene, so
    // unloading the old scene now passes this object by.
    for (auto* member : subtree)
        member->m_scene = m_persistentScene;
}

void Runtime::Destroy(GameObject& object)
{
    if (object.m_destroyed)
        return;
    if (!m_inFrame)
    {
        DestroyNow(object);
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    ForgetLiveComponents();
    // Marking at once hides the subtree from Find and the remaining walks, and makes a second
    // Destroy do nothing. OnDisable and OnDestroy wait for the flush, and only the root is queued
    // because DestroyNow collects the rest.
    for (auto* member : subtree)
        member->m_destroyed = true;
    m_pendingDestroy.push_back(&object);
}

void Runtime::Destroy(Component& component)
{
    if (component.IsDestroyed())
        return;
    if (!m_inFrame)
    {
        DestroyNow(component);
        return;
    }
    // Queued without being marked, so a component destroyed in Update can still receive LateUpdate
    // and OnGUI in this frame. The weak pointer lets the flush notice one that has already gone,
    // including one queued twice.
    for (const auto& held : component.Owner().m_components)
        if (held.get() == &component)
            m_pendingComponentDestroy.push_back(held);
}

void Runtime::DestroyNow(Component& component)
{
    if (component.IsDestroyed())
        return;
    // Held while its callbacks run: leaving the object's list may drop the last owner.
    std::shared_ptr<Component> keep;
    auto& list = component.Owner().m_components;
    for (const auto& held : list)
        if (held.get() == &component)
            keep = held;
    DisableIfEnabled(component);
    const bool awoken = component.m_awoken;
    // Marked before OnDestroy runs, so a Destroy on itself from there returns at once. A component
    // that was never awoken gets no OnDestroy.
    component.m_destroyed = true;
    if (awoken)
        Invoke(component, Callback::OnDestroy);
    // Forgotten after the callbacks, since they may have caused a new list to be built that still
    // contains this component.
    ForgetLiveComponents();
    std::erase_if(list, [&component](const std::shared_ptr<Component>& held) { return held.get() == &component; });
}

GameObject* Runtime::Find(std::string_view name) const
{
    for (const auto& object : m_objects)
        if (!object->m_destroyed && object->Name() == name)
            return object.get();
    return nullptr;
}

void Runtime::Invoke(Component& component, Callback callback)
{
    try
    {
        switch (callback)
        {
        case Callback::Awake:
            component.Awake();
            break;
        case Callback::OnEnable:
            component.OnEnable();
            break;
        case Callback::Start:
            component.Start();
            break;
        case Callback::Update:
            component.Update();
            break;
        case Callback::LateUpdate:
            component.LateUpdate();
            break;
        case Callback::OnPause:
            component.OnApplicationPause(true);
            break;
        case Callback::OnResume:
            component.OnApplicationPause(false);
            break;
        case Callback::OnApplicationQuit:
            component.OnApplicationQuit();
            break;
        case Callback::OnDisable:
            component.OnDisable();
            break;
        case Callback::OnDestroy:
            component.OnDestroy();
            break;
        case Callback::OnGUI:
            component.OnGUI();
            break;
        case Callback::OnFocus:
            component.OnApplicationFocus(true);
            break;
        case Callback::OnUnfocus:
            component.OnApplicationFocus(false);
            break;
        case Callback::OnParentChanged:
            component.OnTransformParentChanged();
            break;
        case Callback::OnChildrenChanged:
            component.OnTransformChildrenChanged();
            break;
        }
    }
    catch (...)
    {
        // Names the component's dynamic type, as in "Demo::Door.Update ()". The exception ends
        // here and the component stays enabled, so it is called again next time.
        EngineLog::ReportUnhandledException(CurrentExceptionText(), TypeText(typeid(component)) + "." +
                                                                        CallbackName(static_cast<int>(callback)) +
                                                                        " ()");
    }
}

void Runtime::RunTask(MainThreadQueue::Task& task)
{
    try
    {
        task();
    }
    catch (...)
    {
        EngineLog::ReportUnhandledException(CurrentExceptionText(), "main thread task");
    }
}

void Runtime::EnableIfActive(Component& component)
{
    if (component.m_destroyed || component.m_onEnableCalled || !component.IsActiveAndEnabled())
        return;
    if (!component.m_awoken)
    {
        // Set before the call, so Awake runs once in a component's life, even if it throws or is
        // disabled and enabled again.
        component.m_awoken = true;
        Invoke(component, Callback::Awake);
        // Awake may have disabled or destroyed it.
        if (component.m_destroyed || !component.IsActiveAndEnabled())
            return;
    }
    // Set before OnEnable, so that a component disabling itself in there still gets the matching
    // OnDisable. Tick also requires this flag before Start.
    component.m_onEnableCalled = true;
    Invoke(component, Callback::OnEnable);
}

void Runtime::DisableIfEnabled(Component& component)
{
    if (!component.m_onEnableCalled)
        return;
    // Cleared first, so each OnEnable is paired with a single OnDisable however often this is
    // called.
    component.m_onEnableCalled = false;
    Invoke(component, Callback::OnDisable);
}

void Runtime::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const
{
    // Depth first, children in sibling order, without recursion: a deep chain must not exhaust the stack.
    std::vector<GameObject*> pending{&object};
    while (!pending.empty())
    {
        GameObject* next = pending.back();
        pending.pop_back();
        out.push_back(next);
        const auto& children = next->GetTransform().Children();
        // Pushed in reverse because the stack takes the last one first. For A with children B and
        // C, and D under B, the result is A, B, D, C.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(&(*child)->Owner());
    }
}

void Runtime::DestroyNow(GameObject& object)
{
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // The whole subtree counts as destroyed before any callback runs: a component that destroys its children from
    // its OnDestroy then finds them already going, rather than freeing objects this loop still has to visit.
    ForgetLiveComponents();
    for (auto* member : subtree)
        member->m_destroyed = true;
    for (auto* member : subtree)
    {
        // Parents come before their children here, and each component gets OnDisable before
        // OnDestroy. The list is copied because callbacks may change it.
        for (const auto& component : std::vector<std::shared_ptr<Component>>(member->m_components))
        {
            DisableIfEnabled(*component);
            if (component->m_awoken && !component->m_destroyed)
            {
                component->m_destroyed = true;
                Invoke(*component, Callback::OnDestroy);
            }
            // Also marks components that were never awoken, which got no OnDestroy above.
            component->m_destroyed = true;
        }
    }
    // Leaving the parent before the objects go: its children-changed callbacks run while the object list is whole.
    object.GetTransform().SetParent(nullptr);
    const std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    // The ids are read from the objects, so this must come before they are freed.
    for (const GameObject* member : subtree)
        m_byInstanceId.erase(member->m_instanceId);
    // The callbacks above may have made a new list of the objects that go.
    ForgetLiveComponents();
    std::erase_if(m_objects,
                  [&doomed](const std::unique_ptr<GameObject>& candidate) { return doomed.contains(candidate.get()); });
}

void Runtime::FlushDestroyed()
{
    while (!m_pendingComponentDestroy.empty())
    {
        // The queue is moved out because an OnDestroy may request further destruction, which would
        // grow the vector being walked; the outer loop then takes the new entries. Components
        // queued by the object loop below wait for the next flush.
        auto pending = std::move(m_pendingComponentDestroy);
        m_pendingComponentDestroy.clear();
        for (const auto& weak : pending)
            if (const auto component = weak.lock(); component != nullptr && !component->IsDestroyed())
                DestroyNow(*component);
    }
    while (!m_pendingDestroy.empty())
    {
        auto pending = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (auto* object : pending)
        {
            // A scene unloaded in the same frame frees its objects at once, including ones queued
            // here, so the address is checked before it is used.
            const bool stillThere = std::any_of(m_objects.begin(), m_objects.end(),
                                                [object](const auto& candidate) { return candidate.get() == object; });
            if (stillThere)
                DestroyNow(*object);
        }
    }
}

void Runtime::FinishQuit()
{
    // Set first, so a Quit or Tick called from the callbacks below does nothing.
    m_hasQuit = true;
    const auto live = LiveComponents();
    for (const auto& component : *live)
        if (component->IsActiveAndEnabled())
            Invoke(*component, Callback::OnApplicationQuit);
    // Takes the front object anew each time, because callbacks may destroy or create others; those
    // created on the way are destroyed too. It climbs to the root since a child can be older than
    // the parent it was later attached to.
    while (!m_objects.empty())
    {
        GameObject* root = m_objects.front().get();
        while (root->GetTransform().Parent() != nullptr)
            root = &root->GetTransform().Parent()->Owner();
        DestroyNow(*root);
    }
    m_pendingDestroy.clear();
    // Saved last, so that values written by the quit and destroy callbacks are included.
    if (m_prefs.IsDirty())
        (void)m_prefs.Save(); // a failed save is logged by the preferences, with its reason
}

std::shared_ptr<const Runtime::ComponentList> Runtime::LiveComponents() const
{
    if (m_liveComponents)
        return m_liveComponents;
    auto components = std::make_shared<ComponentList>();
    // Disabled and not yet awoken components are included, so each walk must test the state
    // itself. Those of one object stay together, in the order the object holds them.
    for (const auto& object : m_objects)
        if (!object->m_destroyed)
            components->insert(components->end(), object->m_components.begin(), object->m_components.end());
    m_liveComponents = std::move(components);
    return m_liveComponents;
}

} // namespace Ruvadi::Engine
