#pragma once
// The headless engine: owns the scenes and their objects and the content system, runs one frame per Tick on the main
// thread in the fixed order of docs/EngineUI.md (clock, input, posted tasks, Start, the fixed-step pass, UI events,
// Update, routines, tween and animation, LateUpdate and the GUI pass, destruction, canvas update, rendering, end of
// frame, destruction), and carries the application's pause, focus and quit, its facts, the screen and its player
// preferences. The thread that constructs it is the main thread; Post is the only member other threads may call.
//
//     Runtime runtime(clock, app, DeviceInfo::FromHost());
//     while (!runtime.HasQuit())
//     {
//         clock->Advance(1.0 / 30);
//         runtime.Tick();
//     }

#include "engine/AppInfo.h"
#include "engine/AssetTable.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/FrameStage.h"
#include "engine/GameObject.h"
#include "engine/GuiRecorder.h"
#include "engine/IClock.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/ScreenInfo.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{

class Runtime
{
public:
    Runtime(std::shared_ptr<IClock> clock, AppInfo app, DeviceInfo device);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    // Destroys every object (OnDisable, OnDestroy) and saves the preferences.
    ~Runtime();

    // One frame. Does nothing while paused or after quitting.
    void Tick();

    // The duration of the current frame in real seconds, not scaled and not clamped (0 in the first frame).
    [[nodiscard]] float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    // The same in double precision, which the tween and animation steps keep their time in.
    [[nodiscard]] double UnscaledDeltaSeconds() const { return m_unscaledDeltaSeconds; }
    // The game frame time in double precision.
    [[nodiscard]] double DeltaSeconds() const { return m_deltaSeconds; }
    // The frame time in game seconds: the unscaled one times the time scale.
    [[nodiscard]] float DeltaTime() const { return m_deltaTime; }
    [[nodiscard]] float TimeScale() const { return m_timeScale; }
    // From the next frame on; a negative or non-finite scale is refused with an error (the old one stays).
    bool SetTimeScale(float scale);
    // Game seconds of the frames run so far (scaled).
    [[nodiscard]] double GameTime() const { return m_gameTime; }
    // Real seconds since the runtime was made, read from the clock now (also inside a frame).
    [[nodiscard]] double RealtimeSinceStartup() const { return m_clock->MonotonicSeconds() - m_startSeconds; }
    // Frames begun so far (1 during the first frame).
    [[nodiscard]] std::int64_t FrameCount() const { return m_frameCount; }
    [[nodiscard]] const IClock& Clock() const { return *m_clock; }
    [[nodiscard]] std::shared_ptr<const IClock> SharedClock() const { return m_clock; }

    // Any thread: runs the task on the main thread at the start of the next frame.
    void Post(MainThreadQueue::Task task) { m_queue.Post(std::move(task)); }
    [[nodiscard]] bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

    // Web transfers sent on this runtime (WebRequest::Send) whose completion is not posted yet. Any thread.
    [[nodiscard]] int WebRequestsInFlight() const;
    // Blocks until no web transfer is in flight or the bound of real time has passed; true when none is left. The
    // headless app calls it before each frame, so what a run prints does not depend on how fast the network is.
    bool WaitForWebRequests(std::chrono::milliseconds bound) const;

    // The application going to the background and back: OnApplicationPause on every active component.
    void SetPaused(bool paused);
    [[nodiscard]] bool IsPaused() const { return m_paused; }
    // The application gaining or losing the focus: OnApplicationFocus on every active component.
    void SetFocused(bool focused);
    [[nodiscard]] bool IsFocused() const { return m_focused; }

    [[nodiscard]] const ScreenInfo& Screen() const { return m_screen; }
    // A width or height of 0 or less, or a density that is not positive, is refused with an error.
    bool SetScreen(ScreenInfo screen);

    // A step run at its place in every frame (see FrameStage), in the order added; a step that throws is logged
    // with its name and the frame goes on. A step added while its stage runs first runs in the next frame.
    using StageId = FrameStageId;
    StageId AddFrameStage(FrameStage stage, std::string name, std::function<void()> step);
    void RemoveFrameStage(StageId id);

    // The runtime's one instance of a library's per-runtime service (the UI toolkit's registries, the event
    // system's state), made on first use as T(Runtime&) and kept until the runtime goes, after every object; they
    // go newest first, each out of reach before its destructor runs.
    template <typename T> [[nodiscard]] T& Extension()
    {
        auto& slot = m_extensions[std::type_index(typeid(T))];
        if (!slot)
        {
            slot = std::make_shared<T>(*this);
            m_extensionOrder.push_back(std::type_index(typeid(T)));
        }
        return *static_cast<T*>(slot.get());
    }
    template <typename T> [[nodiscard]] T* FindExtension() const
    {
        const auto found = m_extensions.find(std::type_index(typeid(T)));
        return found != m_extensions.end() ? static_cast<T*>(found->second.get()) : nullptr;
    }
    // Ends the run after the current frame (or at once outside a frame): OnApplicationQuit on every component,
    // then every object is destroyed and the preferences are saved.
    void Quit();
    [[nodiscard]] bool HasQuit() const { return m_hasQuit; }

    // A scene built into the application: its builder makes its objects when it loads. A name without a builder
    // loads as an empty scene.
    using SceneBuilder = std::function<void(Runtime&, Scene&)>;
    void RegisterSceneBuilder(std::string name, SceneBuilder builder);
    // Loads at once (building the scene's objects) and reports the scene loaded.
    [[nodiscard]] Scene& LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Loads on the next frame; the result is the loaded scene.
    [[nodiscard]] AsyncOperationHandle<Scene> LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode = LoadSceneMode::Additive);
    // Unloads on the next frame; fails when the scene is gone by then.
    [[nodiscard]] AsyncOperation UnloadSceneAsync(int sceneHandle);
    [[nodiscard]] Scene* GetSceneByHandle(int sceneHandle) const;
    // The scene's objects without a parent, in creation order (destroyed ones left out).
    [[nodiscard]] std::vector<GameObject*> RootObjects(const Scene& scene) const;
    // Called with every scene that finished loading (the app prints it).
    void SetSceneLoadedListener(std::function<void(const Scene&)> listener) { m_sceneLoaded = std::move(listener); }
    // Destroys the scene's objects; false when no scene of that name is loaded (the persistent one never is).
    bool UnloadScene(std::string_view name);
    [[nodiscard]] Scene* GetScene(std::string_view name) const;
    [[nodiscard]] Scene& ActiveScene() const { return *m_activeScene; }
    void SetActiveScene(Scene& scene) { m_activeScene = &scene; }
    // The distance in metres up to which shadows are drawn (the quality setting).
    [[nodiscard]] float ShadowDistance() const { return m_shadowDistance; }
    void SetShadowDistance(float metres) { m_shadowDistance = metres; }
    // Light-probe rebuilds and unused-asset sweeps: nothing to do headless, so they are only counted.
    void TetrahedralizeLightProbesAsync() { ++m_lightProbeRebuilds; }
    [[nodiscard]] int LightProbeRebuilds() const { return m_lightProbeRebuilds; }
    void UnloadUnusedAssets() { ++m_unusedAssetSweeps; }
    [[nodiscard]] int UnusedAssetSweeps() const { return m_unusedAssetSweeps; }
    // Engine time: the seconds of the frames run so far.
    [[nodiscard]] float Time() const { return static_cast<float>(m_time); }
    [[nodiscard]] Scene& PersistentScene() const { return *m_persistentScene; }
    // Names of the loaded scenes in load order, the persistent one last.
    [[nodiscard]] std::vector<std::string> SceneNames() const;

    // A new root object in the given scene (the active one by default).
    GameObject& CreateObject(std::string name, Scene* scene = nullptr);
    // Moves a root object and its children into the persistent scene.
    void DontDestroyOnLoad(GameObject& object);
    // Destroys the object and its children at the end of the frame (at once outside a frame).
    void Destroy(GameObject& object);
    // Destroys one component at the end of the frame (at once outside a frame): OnDisable, OnDestroy, then it
    // leaves its object. Its object and the object's other components stay.
    void Destroy(Component& component);
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    // Whether the object is one of the runtime's live objects (compares addresses only).
    [[nodiscard]] bool Owns(const GameObject* object) const;
    [[nodiscard]] std::size_t ObjectCount() const { return m_objects.size(); }
    // Every live object, inactive ones included, in creation order (destroyed ones left out).
    [[nodiscard]] std::vector<GameObject*> AllObjects() const;
    // The object with that instance id while the runtime holds it (destroyed ones read as null).
    [[nodiscard]] GameObject* FindByInstanceId(std::uint64_t id) const;

    [[nodiscard]] const AppInfo& App() const { return m_app; }
    [[nodiscard]] const DeviceInfo& Device() const { return m_device; }
    [[nodiscard]] PlayerPrefs& Prefs() { return m_prefs; }
    // The resources built into the application (not addressable content), by name.
    void RegisterResource(std::string name, std::shared_ptr<Object> resource);
    [[nodiscard]] Object* LoadResource(std::string_view name) const;
    // The same, sharing ownership, for holders that keep it.
    [[nodiscard]] std::shared_ptr<Object> LoadResourceShared(std::string_view name) const;
    // Every built-in resource, in name order.
    [[nodiscard]] std::vector<Object*> Resources() const;
    template <typename T> [[nodiscard]] T* LoadResource(std::string_view name) const
    {
        return dynamic_cast<T*>(LoadResource(name));
    }
    // The addressable content system.
    [[nodiscard]] AssetTable& Content() { return *m_content; }
    // The immediate-mode GUI; holds the last frame's pass.
    [[nodiscard]] GuiRecorder& Gui() { return m_gui; }

private:
    friend class GameObject;
    friend class Component;
    friend class WebRequest;
    friend class Transform;

    enum class Callback
    {
        Awake,
        OnEnable,
        Start,
        Update,
        LateUpdate,
        OnPause,
        OnResume,
        OnApplicationQuit,
        OnDisable,
        OnDestroy,
        OnGUI,
        OnFocus,
        OnUnfocus,
        OnParentChanged,
        OnChildrenChanged,
    };
    struct Stage
    {
        StageId Id = 0;
        FrameStage Where = FrameStage::Input;
        std::string Name;
        std::shared_ptr<std::function<void()>> Step;
    };
    void RunStage(FrameStage stage);
    // The engine's hierarchy callbacks after a re-parenting or a sibling move.
    void NotifyParentChanged(GameObject& object);
    void NotifyChildrenChanged(GameObject& object);
    // The engine's fault boundary for component callbacks.
    void Invoke(Component& component, Callback callback);
    void RunTask(MainThreadQueue::Task& task);
    void EnableIfActive(Component& component);
    void DisableIfEnabled(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void UnloadSceneNow(Scene& scene);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const;
    void FlushDestroyed();
    void FinishQuit();
    // Any thread: a transfer started, and its completion posted.
    void BeginWebRequest();
    void EndWebRequest();
    // The components of the objects not marked destroyed, in creation order: what a frame's walks visit. One list
    // serves every walk until an object or a component comes, goes or is marked destroyed, which forgets it; a walk
    // keeps the list it started with (and its components alive) to its end, whatever its callbacks change.
    using ComponentList = std::vector<std::shared_ptr<Component>>;
    [[nodiscard]] std::shared_ptr<const ComponentList> LiveComponents() const;
    // Before the objects or their component lists change: the list no longer holds a component that leaves them.
    void ForgetLiveComponents() { m_liveComponents.reset(); }

    std::shared_ptr<IClock> m_clock;
    AppInfo m_app;
    DeviceInfo m_device;
    PlayerPrefs m_prefs;
    MainThreadQueue m_queue;
    std::thread::id m_mainThread;
    // Web transfers in flight; the worker threads end them.
    mutable std::mutex m_webMutex;
    mutable std::condition_variable m_webIdle;
    int m_webInFlight = 0;

    std::unique_ptr<AssetTable> m_content;
    GuiRecorder m_gui;
    std::map<std::string, SceneBuilder, std::less<>> m_sceneBuilders;
    std::map<std::string, std::shared_ptr<Object>, std::less<>> m_resources;
    std::function<void(const Scene&)> m_sceneLoaded;
    float m_shadowDistance = 150.0f;
    int m_lightProbeRebuilds = 0;
    int m_unusedAssetSweeps = 0;
    double m_time = 0;
    std::vector<std::unique_ptr<Scene>> m_scenes; // the persistent scene first
    Scene* m_persistentScene = nullptr;
    Scene* m_activeScene = nullptr;
    int m_nextSceneHandle = 1;
    std::vector<std::unique_ptr<GameObject>> m_objects; // creation order
    // LiveComponents' list while the objects stay as they are (a cache, hence mutable); after m_objects, so that
    // it goes first.
    mutable std::shared_ptr<const ComponentList> m_liveComponents;
    std::unordered_map<std::uint64_t, GameObject*> m_byInstanceId;
    std::uint64_t m_nextInstanceId = 1;
    std::vector<GameObject*> m_pendingDestroy;
    std::vector<std::weak_ptr<Component>> m_pendingComponentDestroy;

    ScreenInfo m_screen;
    std::vector<Stage> m_stages;
    StageId m_nextStageId = 1;
    // After the stages: a service may remove its stages when it goes.
    std::map<std::type_index, std::shared_ptr<void>> m_extensions;
    std::vector<std::type_index> m_extensionOrder; // creation order; they go in reverse

    double m_startSeconds = 0;
    double m_lastFrameSeconds = 0;
    float m_unscaledDeltaTime = 0;
    double m_unscaledDeltaSeconds = 0;
    double m_deltaSeconds = 0;
    float m_deltaTime = 0;
    float m_timeScale = 1;
    double m_gameTime = 0;
    bool m_focused = true;
    std::int64_t m_frameCount = 0;
    bool m_inFrame = false;
    bool m_paused = false;
    bool m_quitRequested = false;
    bool m_hasQuit = false;
};

} // namespace Ruvadi::Engine
