#pragma once
// Doubles for the combat entity's tests and benchmark: the encounter lookups (quest badge, fight, level), the fight
// difficulty meter, and a factory of actors whose models the test hands out when it likes. Test-only.

#include "animation/api/IBasicAnimatedActor.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "combat/presentation/api/IDifficultyMeter.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Entities::Testing
{

class FakeEncounters final : public Combat::Presentation::IEncounterHelper
{
public:
    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<std::string>
    GetAssociatedMission(const Protos::EncounterSpawnProto& spawn) const override
    {
        return QuestTargets.contains(spawn.Id) ? std::optional<std::string>("quest-1") : std::nullopt;
    }
    [[nodiscard]] std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
    GetCcodProtoFromEncId(std::string_view encounterId) const override
    {
        if (!Fill.contains(std::string(encounterId)))
            return std::nullopt;
        Protos::Gmt::Combat::CombatCoreDataProto fight;
        fight.CurrentWaveTeamB = static_cast<std::int32_t>(Fill.at(std::string(encounterId)) * 1000.0f);
        return fight;
    }
    [[nodiscard]] std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view encounterId) const override
    {
        const auto found = Levels.find(std::string(encounterId));
        return found != Levels.end() ? found->second : 0;
    }
    [[nodiscard]] std::int32_t GetCRFromEncounter(const Protos::Gmt::CRDifficulty&) const override { return 1; }
    [[nodiscard]] std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory) const override
    {
        return std::nullopt;
    }
    void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto*, UI::Framework::IImageElement&,
                              UI::Framework::ITextElement&, UI::Framework::IImageElement&) const override
    {
    }

    std::set<std::string> QuestTargets;         // spawn ids a quest targets
    std::map<std::string, float> Fill;          // encounter id -> the meter's fill for its fight
    std::map<std::string, std::int32_t> Levels; // encounter id -> main enemy level
};

// Reads back the fill FakeEncounters wrote into the fight.
class FakeMeter final : public Combat::Presentation::IDifficultyMeter
{
public:
    [[nodiscard]] float FillAmount(const Protos::Gmt::Combat::CombatCoreDataProto& fight) const override
    {
        return static_cast<float>(fight.CurrentWaveTeamB) / 1000.0f;
    }
};

// What an actor was made with.
struct ActorRequest
{
    std::string ActorId;      // a character id, or "PlayerAvatar" for an avatar preset
    std::string AvatarPreset; // empty for a character
    std::uint32_t FeatureAnimations = 0;
    std::shared_ptr<const Animation::BAA_IdleFidgetConfig> Config;
};

// An actor whose model the factory hands it: ready once the model is below it; it remembers the state it is told.
class FakeActor final : public Animation::IBasicAnimatedActor
{
public:
    [[nodiscard]] const std::string& ActorId() const override { return Request.ActorId; }
    [[nodiscard]] bool IsReady() const override { return m_mesh.Mesh() != nullptr; }
    void SetAnimState(AnimState state, Animation::OnAnimationEndBehavior endBehavior) override
    {
        m_state = state;
        m_end = endBehavior;
    }
    [[nodiscard]] Avatar::Mesh::IMeshInstance* GetMeshInstance() const override
    {
        return m_mesh.Mesh() != nullptr ? &m_mesh : nullptr;
    }
    void Dispose() override
    {
        if (!IsDestroyed() && !Owner().IsDestroyed())
            GetRuntime().Destroy(Owner());
    }

    [[nodiscard]] AnimState CurrentAnimState() const { return m_state; }
    [[nodiscard]] Animation::OnAnimationEndBehavior CurrentEndBehaviour() const { return m_end; }
    // Takes the model below the actor's object and tells the ready callback.
    void Adopt(Engine::GameObject& model)
    {
        model.GetTransform().SetParent(&Owner().GetTransform());
        m_mesh = Avatar::Mesh::ObjectMeshInstance(model);
        if (auto ready = std::exchange(OnReady, nullptr))
            ready();
    }

    ActorRequest Request;
    ReadyCallback OnReady;

private:
    mutable Avatar::Mesh::ObjectMeshInstance m_mesh;
    AnimState m_state = AnimState::None;
    Animation::OnAnimationEndBehavior m_end = Animation::OnAnimationEndBehavior::None;
};

// The held actor as the fake it is (null for none).
[[nodiscard]] inline FakeActor* AsFake(Animation::IBasicAnimatedActor* actor)
{
    return dynamic_cast<FakeActor*>(actor);
}

// Makes fake actors; their models are handed out by the test (CompleteAll) or at once (Immediate), each an object
// named after the actor. As the real actor does, it makes nothing without a config, and a model that arrives after
// its actor was disposed is destroyed, never attached to a gone object.
class FakeActorFactory final : public Animation::IBasicAnimatedActorFactory
{
public:
    Animation::IBasicAnimatedActor* Instantiate(Engine::Runtime& runtime, const std::string& actorId,
                                                Engine::Transform* parent, Engine::Vector3 localScale,
                                                std::shared_ptr<const Animation::BAA_IdleFidgetConfig> config,
                                                ReadyCallback onActorReady, std::string avatarPreset,
                                                std::shared_ptr<const Animation::AnimationPrioritySet>,
                                                std::optional<int>, State::FeatureState featureAnimsToLoad) override
    {
        if (config == nullptr)
            return nullptr;
        auto& object = runtime.CreateObject("BAA_" + actorId, parent != nullptr ? parent->Owner().GetScene() : nullptr);
        object.GetTransform().SetParent(parent);
        object.GetTransform().LocalScale = localScale;
        auto& actor = object.AddComponent<FakeActor>();
        actor.Request = ActorRequest{actorId, std::move(avatarPreset), static_cast<std::uint32_t>(featureAnimsToLoad),
                                     std::move(config)};
        actor.OnReady = std::move(onActorReady);
        Requests.push_back(actor.Request);
        if (Immediate)
            actor.Adopt(MakeModel(runtime, actorId));
        else
            m_pending.push_back({&runtime, actorId, Engine::MakeWeakRef(&actor)});
        return &actor;
    }
    // Hands out every pending model; returns handles of the objects made (gone when their actor was).
    std::vector<Engine::ObjectRef> CompleteAll()
    {
        std::vector<Engine::ObjectRef> made;
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (auto& request : pending)
        {
            auto& model = MakeModel(*request.Runtime, request.ActorId);
            made.emplace_back(&model);
            FakeActor* actor = request.Actor.Get();
            if (actor == nullptr || actor->IsDestroyed() || actor->Owner().IsDestroyed())
                request.Runtime->Destroy(model);
            else
                actor->Adopt(model);
        }
        return made;
    }
    [[nodiscard]] std::size_t Pending() const { return m_pending.size(); }

    bool Immediate = false;
    std::vector<ActorRequest> Requests;
    // Dresses each model as it is made (a benchmark's parts), before its actor takes it.
    std::function<void(Engine::GameObject& model)> OnModelMade;

private:
    Engine::GameObject& MakeModel(Engine::Runtime& runtime, const std::string& actorId)
    {
        auto& model = runtime.CreateObject("model " + actorId);
        if (OnModelMade)
            OnModelMade(model);
        return model;
    }

    struct Waiting
    {
        Engine::Runtime* Runtime;
        std::string ActorId;
        Engine::WeakRef<FakeActor> Actor;
    };
    std::vector<Waiting> m_pending;
};

// Content of named assets whose list loads the test completes (CompleteAll) or that complete at once (Immediate).
class FakeContent final : public Boot::Content::CatalogFreeAssetLoader
{
public:
    class List final : public Boot::Content::IAssetList
    {
    public:
        explicit List(FakeContent& content) : m_content(content) {}
        void AddAsset(const Boot::Content::AssetReference&) override {}
        void AddAsset(std::string_view address) override { m_addresses.emplace_back(address); }
        Engine::AsyncOperation Load() override
        {
            m_loading = true;
            Engine::AsyncOperationHandle<int> load;
            m_load = load;
            if (m_content.Immediate)
                Finish();
            else
                m_content.m_pending.push_back(this);
            return load;
        }
        void Unload() override
        {
            m_loaded = m_loading = false;
            ++m_content.Unloads;
        }
        [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(m_addresses.size()); }
        [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        Engine::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return m_loaded; }
        [[nodiscard]] bool IsLoading() const override { return m_loading; }
        [[nodiscard]] Engine::Object* GetObject(const Boot::Content::AssetReference&) override { return nullptr; }
        [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
        {
            const auto found = m_content.Assets.find(std::string(address));
            return m_loaded && found != m_content.Assets.end() ? found->second.get() : nullptr;
        }
        void Dispose() override { m_loaded = m_loading = false; }
        void Finish()
        {
            m_loading = false;
            m_loaded = true;
            static int s_done = 0;
            m_load.Complete(&s_done);
        }

    private:
        FakeContent& m_content;
        std::vector<std::string> m_addresses;
        Engine::AsyncOperationHandle<int> m_load;
        bool m_loading = false;
        bool m_loaded = false;
    };

    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        auto list = std::make_shared<List>(*this);
        m_lists.push_back(list);
        return list;
    }
    [[nodiscard]] std::optional<Core::Guid> TryLookupGuid(std::string_view address) const override
    {
        return Assets.contains(std::string(address)) ? std::optional<Core::Guid>(Core::Guid()) : std::nullopt;
    }

    // Completes the loads started so far, in order, for the lists that still live.
    void CompleteAll()
    {
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (auto* list : pending)
            for (const auto& live : m_lists)
                if (auto held = live.lock(); held.get() == list)
                    list->Finish();
    }

    bool Immediate = false;
    int Unloads = 0;
    std::map<std::string, std::shared_ptr<Engine::Object>> Assets;

private:
    std::vector<List*> m_pending;
    std::vector<std::weak_ptr<List>> m_lists;
};

// The three doubles in the locator for one test.
class CombatServices
{
public:
    FakeEncounters Encounters;
    FakeMeter Meter;
    FakeActorFactory Models;

private:
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore m_encountersSlot =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(Encounters);
    Core::Singleton<Combat::Presentation::IDifficultyMeter>::Restore m_meterSlot =
        Core::Singleton<Combat::Presentation::IDifficultyMeter>::Temp(Meter);
    Core::Singleton<Animation::IBasicAnimatedActorFactory>::Restore m_modelsSlot =
        Core::Singleton<Animation::IBasicAnimatedActorFactory>::Temp(Models);
};

} // namespace Ruvadi::Map::Entities::Testing
