#pragma once
// The system "scene_manager" (ISceneManager): owns the current scenes. Requests load scenes as addressable content
// under "scene_" and the name, optionally behind the loading screen, with an asset list tied to the first scene;
// the scenes no longer wanted are retired. Retiring is two-level: a scene whose root costs 50 or more, or whose name
// begins with "Env_", is unloaded (FULL); any other stays loaded with its objects deactivated (PARTIAL) and comes
// back at once when asked for. At start-up it enters the engine's first scene and loads "Login" and "LoadingScreen".
// A failed scene load still finishes its request (without the scene), so the busy count that the buttons obey
// always comes back down. Created at boot; main thread only.

#include "boot/EvtSceneReport.h"
#include "boot/ISceneManager.h"
#include "core/ISystem.h"
#include "core/RepeatCall.h"
#include "core/SceneTelemetryData.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/Scene.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Component;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot
{

class ISceneRoot;

class SceneManager final : public ISceneManager, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "scene_manager";
    static constexpr const char* SCENE_PREFIX = "scene_";
    static constexpr const char* BOOT_SCREEN_NAME = "Boot";
    static constexpr const char* LOADING_SCREEN_NAME = "LoadingScreen";
    static constexpr const char* LOGIN_SCREEN_NAME = "Login";
    static constexpr int m_sceneUnloadCostThreshold = 50;

    enum class SceneStatus
    {
        Loaded = 0,
        Active = 1,
    };
    enum class InitialLoadedScenes
    {
        None = 0,
        Login = 1,
        LoadScreen = 2,
        LoginAndLoad = 3,
    };

    struct Entry
    {
        int Scene = 0; // the engine's scene handle
        std::weak_ptr<Engine::Component> RootComponent;
        ISceneRoot* Root = nullptr; // valid while RootComponent is
        SceneStatus Status = SceneStatus::Loaded;
        Core::SceneTelemetryData SceneTelemetryData;
        std::string SceneName;
    };

    // The runtime is borrowed and outlives the manager.
    explicit SceneManager(Engine::Runtime& runtime);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    // Boot method: installs the manager under ISceneManager.
    static void Create();

    void Load(SceneLoadData sceneLoadData) override;
    [[nodiscard]] bool IsSceneActive(std::string_view scene) const override;
    void HideLoadingScreen() override;
    void ActivateLoadedScene(std::string_view sceneName) override;
    void LoadSceneAdditively(std::string_view sceneName) override;
    void UnloadBootScene() override;
    [[nodiscard]] bool IsBusy() const override { return m_busyCount > 0; }

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;

    // The per-frame progress callback of the addressable scene loads in flight.
    Core::RepeatCall ProgressStep(float frameTime);

    [[nodiscard]] int BusyCount() const { return m_busyCount; }
    [[nodiscard]] std::vector<std::string> CurrentSceneNames() const;
    [[nodiscard]] const Entry* FindEntry(std::string_view sceneName) const;
    [[nodiscard]] InitialLoadedScenes InitialLoaded() const { return m_initialLoaded; }

private:
    using EntryPtr = std::shared_ptr<Entry>;

    [[nodiscard]] EntryPtr MakeEntry(Engine::Scene& scene) const;
    [[nodiscard]] ISceneRoot* RootOf(const Entry& entry) const;
    void Activate(Entry& entry);
    UnloadScope Retire(Entry& entry);
    void RetireScenesToUnload();
    void LoadScenes(const SceneLoadData& data);
    [[nodiscard]] std::optional<Engine::AsyncOperation> LoadOne(const std::string& name,
                                                                std::shared_ptr<Content::IAssetList> assetList);
    void ShowBehindLoadingScreen(const SceneLoadData& data);
    void AddCurrent(const EntryPtr& entry);
    void RemoveCurrent(const Entry& entry);
    [[nodiscard]] bool IsCurrent(const Entry& entry) const;
    void SetFlag(InitialLoadedScenes flag);
    [[nodiscard]] EntryPtr Find(std::string_view sceneName) const;
    void Report(const Entry& entry, EvtSceneReport::Change change, UnloadScope scope);

    Engine::Runtime& m_runtime;
    const float m_initialShadowDistance;
    int m_nullScene = -1; // the fallback scene's handle: "LoadingScreen" once loaded at start-up
    std::string m_initialScene;
    std::vector<EntryPtr> m_currentScenes;
    std::map<std::string, EntryPtr> m_entries; // by lower-case scene name
    std::map<std::string, std::shared_ptr<Content::IAssetList>> m_assetLists;
    std::vector<EntryPtr> m_scenesToUnload;
    int m_busyCount = 0;
    std::vector<Engine::AsyncOperation> m_pendingTasks;
    std::vector<std::pair<std::string, Engine::AsyncOperationHandle<Engine::Scene>>> m_sceneLoadingHandles;
    std::vector<Engine::AsyncOperation> m_unloadOperations;
    InitialLoadedScenes m_initialLoaded = InitialLoadedScenes::None;
    bool m_started = false; // the first start-up call of the current start ran
    // Completions that arrive after the manager went do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::Boot
