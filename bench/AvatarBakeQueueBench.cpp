// The avatar system's per-frame bake step over 100 models waiting in the bake queue whose looks are still loading:
// a step walks the queue and bakes none of them. Then one ready model joins at the end: the next step takes it and
// only it. Both counts are checked (the run fails otherwise); the time is one step.

#include "avatar/AvatarInstance.h"
#include "avatar/AvatarManager.h"
#include "avatar/AvatarSettings.h"
#include "avatar/BodyPart.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

namespace Avatar = Ruvadi::Avatar;
namespace Engine = Ruvadi::Engine;
namespace Content = Ruvadi::Boot::Content;
using Ruvadi::Core::Singleton;

constexpr int kQueued = 100;

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

// Content lists that never finish loading: every look that needs a part stays loading.
class StuckContent final : public Content::CatalogFreeAssetLoader
{
public:
    class List final : public Content::IAssetList
    {
    public:
        void AddAsset(const Content::AssetReference&) override { ++m_count; }
        void AddAsset(std::string_view) override { ++m_count; }
        Engine::AsyncOperation Load() override
        {
            m_loading = true;
            return m_load;
        }
        // Ends the load as a failure, so that what waits on it lets go.
        void Fail() { m_load.Complete(nullptr, "the run is over"); }
        void Unload() override { m_loading = false; }
        [[nodiscard]] std::int32_t AssetCount() const override { return m_count; }
        [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        Engine::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return false; }
        [[nodiscard]] bool IsLoading() const override { return m_loading; }
        [[nodiscard]] Engine::Object* GetObject(const Content::AssetReference&) override { return nullptr; }
        [[nodiscard]] Engine::Object* GetObject(std::string_view) override { return nullptr; }
        void Dispose() override { m_loading = false; }

    private:
        Engine::AsyncOperation m_load;
        std::int32_t m_count = 0;
        bool m_loading = false;
    };

    [[nodiscard]] std::shared_ptr<Content::IAssetList> MakeList() override
    {
        auto list = std::make_shared<List>();
        m_lists.push_back(list);
        return list;
    }
    void FailAll()
    {
        // A failed load may ask for another list: ends the loads until none is left.
        while (!m_lists.empty())
        {
            const auto lists = std::move(m_lists);
            m_lists.clear();
            for (const auto& weak : lists)
                if (auto list = weak.lock())
                    list->Fail();
        }
    }

private:
    std::vector<std::weak_ptr<List>> m_lists;
};

class EmptyModels final : public Avatar::Mesh::AbstractMeshAssembler
{
public:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override { return std::make_shared<EmptyModels>(); }

protected:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                  std::optional<int>) override
    {
        auto& model = GetRuntime().CreateObject(Owner().Name() + " model");
        model.GetTransform().SetParent(data.Parent);
        model.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
        return model.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>();
    }
};

void BakeQueueStep(benchmark::State& state)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    auto runtime = std::make_shared<Engine::Runtime>(clock, NoFirstScene(), Engine::DeviceInfo{});
    StuckContent content;
    Ruvadi::State::Rules::GmtStore templates;
    {
        Ruvadi::Protos::Gmt::AvPartProto part;
        part.Type = Ruvadi::Protos::Gmt::AvPartProto_Type::HEAD;
        part.U3DBodyParts = {"Hat"};
        Ruvadi::Protos::Gmt::AvatarCollectableProto collectable;
        collectable.SetPart(std::move(part));
        Ruvadi::Protos::Gmt::RuvadiGMTProto envelope;
        envelope.TemplateId = "AVCO_Hat";
        envelope.SetAvatarCollectable(std::move(collectable));
        templates.SetTemplates({envelope});
    }
    auto runtimeSlot = Singleton<Engine::Runtime>::Temp(runtime);
    auto contentSlot = Singleton<Content::IAssetLoader>::Temp(content);
    auto templateSlot = Singleton<Ruvadi::State::IGmtManager>::Temp(templates);
    auto systems = std::make_shared<Ruvadi::Core::SystemManager>(clock);
    auto systemsSlot = Singleton<Ruvadi::Core::ISystemManager>::Temp(systems);

    auto& body = runtime->CreateObject("Body");
    body.SetActive(false);
    body.AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
    runtime->CreateObject("Root").GetTransform().SetParent(&body.GetTransform());
    auto& geometry = runtime->CreateObject("BodyGeometry");
    geometry.AddComponent<Avatar::BodyPart>()._type = Ruvadi::Protos::Gmt::AvPartProto_Type::TESTING;
    geometry.AddComponent<EmptyModels>();
    geometry.GetTransform().SetParent(&body.GetTransform());
    auto settings = std::make_shared<Avatar::AvatarSettings>();
    settings->_defaultBaseMesh = &body;
    auto settingsSlot = Singleton<Avatar::IAvatarSettings>::Temp(settings);

    Avatar::AvatarManager manager(Avatar::AvatarManager::Settings{},
                                  [](std::string_view, std::function<void(Avatar::AvatarManager::Assets)> done)
                                  {
                                      Avatar::AvatarManager::Assets assets;
                                      assets.ConvertMtrl = std::make_shared<Engine::Material>("conv");
                                      assets.GenerateTexMtrl = std::make_shared<Engine::Material>("gen");
                                      assets.CharacterShader = std::make_shared<Engine::Shader>("character");
                                      done(std::move(assets));
                                  });
    (void)manager.Startup(0.0f);
    std::vector<std::shared_ptr<Avatar::IAvatarInstance>> models;
    for (int i = 0; i < kQueued; ++i)
    {
        const std::string player = "player-" + std::to_string(i);
        models.push_back(manager.CreateInstance(nullptr, player, {true, nullptr, Ruvadi::State::FeatureState::Map}));
        (void)manager.InitInstanceAsync(models.back(), {}, std::nullopt);
        Ruvadi::Protos::Gmt::PlayerAvatar hat;
        hat.BodyPart = {"AVCO_Hat"};
        (void)manager.UpdateAvatarInstance(player, hat);
    }
    for (int frame = 0; frame < 3; ++frame)
    {
        clock->Advance(0.016);
        runtime->Tick();
    }
    if (manager.QueuedForBake() != kQueued)
    {
        state.SkipWithError("the models did not wait in the queue");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.OptimizeStep(0.016f));
    if (manager.QueuedForBake() != kQueued)
        state.SkipWithError("a model still loading left the queue");
    // One ready model behind the loading ones: the next step takes it, and nothing else.
    auto ready = manager.CreateInstance(nullptr, "ready", {true, nullptr, Ruvadi::State::FeatureState::Map});
    (void)manager.InitInstanceAsync(ready, {}, std::nullopt);
    (void)manager.OptimizeStep(0.016f);
    (void)manager.OptimizeStep(0.016f);
    if (manager.QueuedForBake() != kQueued)
        state.SkipWithError("a step took more or less than the one ready model");
    state.counters["queued"] = static_cast<double>(kQueued);
    content.FailAll();
    settingsSlot.Dispose();
}
BENCHMARK(BakeQueueStep);

} // namespace

BENCHMARK_MAIN();
