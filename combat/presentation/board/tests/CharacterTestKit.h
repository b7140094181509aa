#pragma once
// What the tests of the combat actors, characters and visuals stand on: simulation entities and characters of
// their own, content of named objects whose loads complete, fail or hang as the test says, an avatar system whose
// builds do the same, a model template whose models carry an animator, a renderer, a tag anchor and priority sets
// by combat criteria with their clips in place, and the fight (board runner) lent to the locator. Test-only.

#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/AnimationSet.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "cinematics/api/Cutscene.h"
#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatAnimationCriteria.h"
#include "combat/presentation/board/CombatBlendTimes.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/ICombatBoardRunner.h"
#include "combat/presentation/board/tests/BoardTestKit.h"
#include "combat/presentation/encounters/CombatCharacterData.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

// How a load or a build ends.
enum class Outcome
{
    Succeed,
    Fail,
    Hang, // never ends until Finish
};

// Content of named objects: every load ends as Outcomes says for its first address (default Succeed), at once,
// unless it hangs; Held counts the lists loaded and not yet released.
class ScriptedContent final : public Boot::Content::CatalogFreeAssetLoader
{
public:
    class List final : public Boot::Content::IAssetList
    {
    public:
        explicit List(ScriptedContent& content) : m_content(&content) {}
        ~List() override { Dispose(); }
        void AddAsset(const Boot::Content::AssetReference& asset) override { m_addresses.push_back(asset.AssetGUID); }
        void AddAsset(std::string_view address) override { m_addresses.emplace_back(address); }
        Engine::AsyncOperation Load() override
        {
            m_content->Requested.push_back(m_addresses);
            m_loading = true;
            const auto outcome = m_addresses.empty() ? Outcome::Succeed : m_content->OutcomeOf(m_addresses.front());
            if (outcome == Outcome::Hang)
                m_content->Hanging.push_back({this, m_load});
            else
                Finish(outcome == Outcome::Succeed);
            return m_load;
        }
        void Unload() override { Dispose(); }
        [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(m_addresses.size()); }
        [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        Engine::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return m_loaded; }
        [[nodiscard]] bool IsLoading() const override { return m_loading; }
        [[nodiscard]] Engine::Object* GetObject(const Boot::Content::AssetReference& asset) override
        {
            return GetObject(std::string_view(asset.AssetGUID));
        }
        [[nodiscard]] Engine::Object* GetObject(std::string_view address) override
        {
            if (!m_loaded)
                return nullptr;
            const auto found = m_content->Objects.find(std::string(address));
            return found != m_content->Objects.end() ? found->second : nullptr;
        }
        void Dispose() override
        {
            if (m_loaded)
                --m_content->Held;
            m_loaded = m_loading = false;
            if (m_content != nullptr)
                std::erase_if(m_content->Hanging, [this](const auto& h) { return h.first == this; });
        }
        void Finish(bool succeeded)
        {
            m_loading = false;
            m_loaded = succeeded;
            if (succeeded)
                ++m_content->Held;
            static int s_done = 0;
            m_load.Complete(succeeded ? &s_done : nullptr, succeeded ? std::string() : std::string("load failed"));
        }

    private:
        ScriptedContent* m_content;
        std::vector<std::string> m_addresses;
        Engine::AsyncOperationHandle<int> m_load;
        bool m_loading = false;
        bool m_loaded = false;
    };

    [[nodiscard]] Outcome OutcomeOf(const std::string& address) const
    {
        const auto found = Outcomes.find(address);
        return found != Outcomes.end() ? found->second : Outcome::Succeed;
    }
    // Ends the hanging loads as they would have ended (each a success), oldest first; lists already gone are not
    // there any more, but their operations still complete, as a late completion does.
    void FinishHanging()
    {
        auto hanging = std::move(Hanging);
        Hanging.clear();
        for (auto& [list, load] : hanging)
            list->Finish(true);
    }
    // Completes the hanging operations of lists whose owner has gone (their lists live on in the callbacks).
    [[nodiscard]] std::shared_ptr<Boot::Content::IAssetList> MakeList() override
    {
        return std::make_shared<List>(*this);
    }

    std::map<std::string, Engine::Object*> Objects;
    std::map<std::string, Outcome> Outcomes;
    std::vector<std::vector<std::string>> Requested;
    std::vector<std::pair<List*, Engine::AsyncOperationHandle<int>>> Hanging;
    int Held = 0;
};

// The combat criterion of one combat animation state.
inline std::shared_ptr<CombatAnimationCriteria> StateCriteria(CombatAnimationStateId state)
{
    auto criteria = std::make_shared<CombatAnimationCriteria>("crit");
    criteria->GameplayState() = CombatAnimationState(state);
    criteria->GameplayState().StateEnabled = true;
    return criteria;
}

// A set of one clip address for every rig.
inline std::shared_ptr<Animation::AnimationSet> ClipSet(const std::string& clipAddress)
{
    auto set = std::make_shared<Animation::AnimationSet>();
    set->Name = clipAddress;
    Animation::AnimationSetEntry entry;
    entry.AnimationClip = clipAddress;
    for (int rig = 0; rig <= 6; ++rig)
        entry.CompatibleRigTypes.push_back(static_cast<Animation::AnimationRigType>(rig));
    set->Entries.push_back(entry);
    return set;
}

// Makes the character models: an animator, a skinned renderer below, the model's priority sets by combat state
// with their clips in the clip map.
class ModelAssembler final : public Engine::Component, public Avatar::Mesh::IMeshAssembler
{
public:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                std::optional<int>) override
    {
        auto& model = GetRuntime().CreateObject("model");
        model.GetTransform().SetParent(data.Parent);
        model.GetTransform().SetPositionAndRotation(data.Position, data.Rotation);
        Dress(model, Sets, Clips);
        auto instance = std::make_shared<Avatar::Mesh::ObjectMeshInstance>(model);
        ++Made;
        return instance;
    }
    // An animator, a renderer below it, the list with the sets and the clips in place.
    static void Dress(Engine::GameObject& model,
                      const std::vector<std::shared_ptr<const Animation::AnimationPrioritySet>>& sets,
                      const std::map<std::string, Engine::AnimationClip*>& clips)
    {
        model.AddComponent<Engine::Animator>();
        auto& body = model.GetRuntime().CreateObject("body");
        body.GetTransform().SetParent(&model.GetTransform());
        body.AddComponent<Engine::SkinnedMeshRenderer>();
        auto& list = model.AddComponent<Animation::Events::AnimationPrioritySetList>();
        list.PrioritySets = sets;
        for (const auto& [key, clip] : clips)
            list.LoadedGUIDClipMap[key] = clip;
    }
    std::vector<std::shared_ptr<const Animation::AnimationPrioritySet>> Sets;
    std::map<std::string, Engine::AnimationClip*> Clips;
    int Made = 0;
};

// An avatar system whose builds end as Build says; disposed models are counted.
class ScriptedAvatars final : public Avatar::IAvatarManager
{
public:
    struct Instance final : Avatar::IAvatarInstance
    {
        Engine::ObjectRef Made;
        std::string Player;
        std::string MeshId;
        Avatar::AvatarBuildInfo Build;
        int* Disposed = nullptr;
        [[nodiscard]] Engine::GameObject* Mesh() const override { return Made.Get(); }
        [[nodiscard]] const std::string& Id() const override { return MeshId; }
        void SetId(std::string id) override { MeshId = std::move(id); }
        [[nodiscard]] const std::string& PlayerId() const override { return Player; }
        [[nodiscard]] const Avatar::AvatarBuildInfo& BuildInfo() const override { return Build; }
        void Dispose() override
        {
            ++*Disposed;
            if (auto* made = Made.Get())
                made->GetRuntime().Destroy(*made);
        }
    };
    explicit ScriptedAvatars(Engine::Runtime& runtime) : m_runtime(&runtime) {}
    std::shared_ptr<Avatar::IAvatarInstance> CreateInstance(Engine::Transform* parent, const std::string& playerId,
                                                            Avatar::AvatarBuildInfo buildInfo) override
    {
        auto instance = std::make_shared<Instance>();
        auto& model = m_runtime->CreateObject("avatar " + playerId);
        model.GetTransform().SetParent(parent);
        instance->Made = &model;
        instance->Player = playerId;
        instance->Build = buildInfo;
        instance->Disposed = &Disposed;
        Builds.push_back(instance);
        return instance;
    }
    [[nodiscard]] std::vector<std::shared_ptr<Avatar::IAvatarInstance>>
    GetAvatarInstances(const std::string&, State::FeatureState) const override
    {
        return {};
    }
    [[nodiscard]] std::optional<Protos::Gmt::PlayerAvatar> GetPlayerAvatar() const override
    {
        return Protos::Gmt::PlayerAvatar{};
    }
    // A variant is told apart by its one part.
    [[nodiscard]] Protos::Gmt::PlayerAvatar AsVariant(const Protos::Gmt::PlayerAvatar&,
                                                      const std::string& variantRef) const override
    {
        Protos::Gmt::PlayerAvatar dressed;
        dressed.BodyPart = {"variant:" + variantRef};
        return dressed;
    }
    Engine::AsyncOperation InitInstanceAsync(const std::shared_ptr<Avatar::IAvatarInstance>& instance,
                                             const Protos::Gmt::PlayerAvatar& look, std::optional<int>) override
    {
        Looks.push_back(look);
        Engine::AsyncOperation done;
        if (Build == Outcome::Hang)
        {
            Pending.push_back(done);
            return done;
        }
        if (Build == Outcome::Succeed)
            if (auto* made = static_cast<Instance&>(*instance).Made.Get())
                ModelAssembler::Dress(*made, Sets, Clips);
        done.Complete(nullptr, Build == Outcome::Succeed ? std::string() : std::string("build failed"));
        return done;
    }
    Engine::AsyncOperation UpdateAvatarInstance(const std::string&, const Protos::Gmt::PlayerAvatar&) override
    {
        return {};
    }
    void FinishPending()
    {
        for (auto& done : std::exchange(Pending, {}))
            done.Complete(nullptr);
    }

    Outcome Build = Outcome::Succeed;
    std::vector<std::shared_ptr<const Animation::AnimationPrioritySet>> Sets;
    std::map<std::string, Engine::AnimationClip*> Clips;
    std::vector<std::shared_ptr<Instance>> Builds;
    std::vector<Protos::Gmt::PlayerAvatar> Looks; // the look of each build, in order
    std::vector<Engine::AsyncOperation> Pending;
    int Disposed = 0;

private:
    Engine::Runtime* m_runtime;
};

// The fight the characters stand in: a board when given, the friendly side when given, the blend table, a count of the
// held end-of-round events released.
class StageRunner final : public ICombatBoardRunner
{
public:
    [[nodiscard]] CombatBoard* Board() override { return TheBoard; }
    [[nodiscard]] CombatActor* FriendlyPlayer() override { return Friendly; }
    [[nodiscard]] Protos::Gmt::Combat::CombatTeam TeamOf(const CombatActor& actor) const override
    {
        return &actor == Friendly ? G::CombatTeam::CCO_T_TEAMA : G::CombatTeam::CCO_T_ENEMIES_OR_TEAMB;
    }
    [[nodiscard]] const CombatBlendTimes* BlendTimes() const override { return Blends.get(); }
    [[nodiscard]] float VisualsLoadTimeout() const override { return Timeout; }
    void CheckAndRunCachedEvent() override { ++CachedEventRuns; }

    CombatActor* Friendly = nullptr;
    CombatBoard* TheBoard = nullptr; // none: characters stand at their actor's visuals root
    std::shared_ptr<CombatBlendTimes> Blends =
        std::make_shared<CombatBlendTimes>(0.25f, std::vector<CombatBlendTimeEntry>{});
    float Timeout = 15.0f;
    int CachedEventRuns = 0;
};

// A runtime on a manual clock with the content, the avatars and the fight in the locator.
class StageTest : public testing::Test
{
protected:
    StageTest()
        : m_clock(std::make_shared<Engine::ManualClock>()),
          m_runtime(std::make_unique<Engine::Runtime>(m_clock, Engine::AppInfo{}, Engine::DeviceInfo{})),
          Avatars(*m_runtime), m_contentSlot(Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Temp(Content)),
          m_avatarSlot(Ruvadi::Core::Singleton<Avatar::IAvatarManager>::Temp(Avatars)),
          m_runnerSlot(Ruvadi::Core::Singleton<ICombatBoardRunner>::Temp(Stage))
    {
    }

    [[nodiscard]] Engine::Runtime& Runtime() { return *m_runtime; }
    void Frames(int count, double seconds = 1.0 / 30)
    {
        for (int i = 0; i < count; ++i)
        {
            m_clock->Advance(seconds);
            m_runtime->Tick();
        }
    }

    // A clip of the given length, played in the state by the model's sets.
    void AddStateClip(CombatAnimationStateId state, const std::string& name, float seconds, float priority = 1.0f)
    {
        m_clips.push_back(std::make_unique<Engine::AnimationClip>(name, seconds));
        Clips[name] = m_clips.back().get();
        auto entry = std::make_shared<Animation::AnimationPrioritySetEntry>();
        entry->AnimationSet = ClipSet(name);
        entry->Priority = priority;
        entry->AnimFeatureSetFlags = State::FeatureState::Combat;
        m_set->Entries.push_back({StateCriteria(state), {entry}});
    }
    [[nodiscard]] std::shared_ptr<const Animation::AnimationPrioritySet> Set() const { return m_set; }

    // Content the models read, kept until the runtime has destroyed them.
    std::vector<std::shared_ptr<void>> Kept;
    std::shared_ptr<Engine::ManualClock> m_clock;
    std::unique_ptr<Engine::Runtime> m_runtime;
    Ruvadi::Core::Testing::LogCapture Logs;
    ScriptedContent Content;
    ScriptedAvatars Avatars;
    StageRunner Stage;
    std::map<std::string, Engine::AnimationClip*> Clips;

private:
    Ruvadi::Core::Singleton<Boot::Content::IAssetLoader>::Restore m_contentSlot;
    Ruvadi::Core::Singleton<Avatar::IAvatarManager>::Restore m_avatarSlot;
    Ruvadi::Core::Singleton<ICombatBoardRunner>::Restore m_runnerSlot;
    std::vector<std::unique_ptr<Engine::AnimationClip>> m_clips;
    std::shared_ptr<Animation::AnimationPrioritySet> m_set = std::make_shared<Animation::AnimationPrioritySet>("Set");
};

inline const Ruvadi::Core::LogGroup& TestLog()
{
    static const auto& s_log = Ruvadi::Core::LogGroup::Create("combat.board_tests", Ruvadi::Core::LogLevel::Warning);
    return s_log;
}

enum class Path
{
    Model,
    Avatar,
};

// One actor with two characters built by one path, its visuals root at the origin, and the content both paths
// load: the Grunt's model template and data, and the default ability cutscene.
class CharacterStage : public StageTest
{
protected:
    CharacterStage()
        : m_template(Runtime().CreateObject("ent_Grunt template")), m_cutscene(Runtime().CreateObject("cutscene")),
          m_root(Runtime().CreateObject("actor root"))
    {
        Assembler = &m_template.AddComponent<ModelAssembler>();
        for (const char* name : {"Grunt", "Second"})
        {
            Content.Objects[std::string("ent_") + name] = &m_template;
            Content.Objects[std::string("CCD_") + name] = m_data.get();
        }
        Kept.push_back(m_data);
        Content.Objects[CombatCharacter::DEFAULT_ABILITY01_CINEMATIC] = &m_cutscene;
        m_cutscene.AddComponent<Cinematics::Cutscene>();
        Root = &m_root.AddComponent<ActorVisuals>();
    }

    // The models of both paths take the state clips added so far.
    void DressModels()
    {
        Assembler->Sets = {Set()};
        Assembler->Clips = Clips;
        Avatars.Sets = {Set()};
        Avatars.Clips = Clips;
    }

    // The actor (friendly or an enemy of id 4) with its characters "Grunt" and "Second".
    struct Built
    {
        std::unique_ptr<FakeEntity> Entity;
        std::unique_ptr<CombatActor> Actor;
        CombatCharacter& At(int i) const { return *Actor->CombatCharacters()[static_cast<std::size_t>(i)]; }
    };
    Built Make(Path path, bool friendly)
    {
        Built built;
        built.Entity = std::make_unique<FakeEntity>(friendly ? 0 : 4, "Entity", Core::Position{},
                                                    std::vector<std::string>{"Grunt", "Second"});
        built.Actor = std::make_unique<CombatActor>(*built.Entity, TestLog());
        for (std::size_t i = 0; i < 2; ++i)
        {
            auto& core = built.Entity->Character(i);
            if (path == Path::Avatar)
                core.MutableProto().MutableAvatar();
            else
                core.MutableProto().MutableCharacter();
            built.Actor->AddCharacter(std::make_shared<CombatCharacter>(
                core, built.Actor.get(), 100, static_cast<int>(built.Actor->CombatCharacters().size()), 0, 0, 0));
        }
        built.Actor->SetSelectedCharacter(&built.At(0));
        built.Actor->SetVisualParentObject(Root);
        if (friendly)
            Stage.Friendly = built.Actor.get();
        return built;
    }

    [[nodiscard]] CombatCharacterData& Data() { return *m_data; }

    ModelAssembler* Assembler = nullptr;
    ActorVisuals* Root = nullptr;

private:
    Engine::GameObject& m_template;
    Engine::GameObject& m_cutscene;
    Engine::GameObject& m_root;
    std::shared_ptr<CombatCharacterData> m_data = std::make_shared<CombatCharacterData>("CCD_Grunt");
};

} // namespace Ruvadi::Combat::Presentation::Testing
