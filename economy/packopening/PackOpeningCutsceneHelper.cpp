#include "economy/packopening/PackOpeningCutsceneHelper.h"

#include "avatar/api/AbstractMeshAssembler.h"
#include "avatar/api/AbstractMeshData.h"
#include "avatar/api/IDisposable.h"
#include "avatar/api/IMeshInstance.h"
#include "boot/ISceneManager.h"
#include "boot/SceneLoadData.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "core/Singleton.h"
#include "economy/packopening/PackOpeningCutsceneInstanceContext.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "state/api/FeatureState.h"
#include "ui/framework/api/IUIManager.h"

#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;

// One reveal: what it loaded and made, released by Finish on every path.
struct Reveal
{
    std::string HeroId;
    std::string Environment;
    std::function<void()> OnFinished;
    bool Started = false;
    bool Finished = false;
    bool FeatureSet = false;
    std::optional<Engine::AsyncOperationHandle<Engine::Object>> CutsceneHandle;
    std::optional<Engine::AsyncOperationHandle<std::vector<Engine::KeyLocation>>> HeroLocations;
    std::optional<Engine::AsyncOperationHandle<Engine::GameObject>> HeroHandle;
    Engine::ObjectRef CutsceneObject; // the loaded template object holding the Cutscene component
    std::shared_ptr<Avatar::IMeshInstance> Hero;
    std::shared_ptr<PackOpeningCutsceneInstanceContext> Context;
    std::shared_ptr<Cinematics::ICinematicPlayer> Player;
};

struct HelperState
{
    std::deque<std::shared_ptr<Reveal>> Queue; // the front one plays
    PackOpeningCutsceneHelper::Observer Observer;
};

HelperState& State()
{
    static HelperState s_state;
    return s_state;
}

void SetFeature(Ruvadi::State::FeatureState feature)
{
    if (auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get()) // Get: a run without screens
        ui->SetCurrentFeature(feature);
}

template <typename T> void ReleaseHandle(std::optional<Engine::AsyncOperationHandle<T>>& handle)
{
    if (handle && handle->IsValid())
        handle->Release();
    handle.reset();
}

Cinematics::Cutscene* CutsceneOf(const Reveal& reveal)
{
    Engine::GameObject* object = reveal.CutsceneObject.Get();
    return object != nullptr ? object->GetComponent<Cinematics::Cutscene>() : nullptr;
}

void StartNext();

// Releases everything the reveal holds, then runs its callback once and starts the next reveal.
void Finish(const std::shared_ptr<Reveal>& reveal)
{
    if (reveal->Finished)
        return;
    reveal->Finished = true;
    if (reveal->Player != nullptr)
        reveal->Player->Dispose();
    reveal->Player.reset();
    if (auto* cutscene = CutsceneOf(*reveal); cutscene != nullptr && cutscene->InstanceContext == reveal->Context)
        cutscene->InstanceContext.reset();
    if (reveal->Context != nullptr)
        reveal->Context->Dispose();
    reveal->Context.reset();
    if (reveal->Hero != nullptr)
    {
        if (auto* disposable = dynamic_cast<Avatar::IDisposable*>(reveal->Hero.get()))
            disposable->Dispose();
        else if (Engine::GameObject* model = reveal->Hero->Mesh())
            model->GetRuntime().Destroy(*model);
        reveal->Hero.reset();
    }
    reveal->CutsceneObject = {};
    ReleaseHandle(reveal->CutsceneHandle);
    ReleaseHandle(reveal->HeroLocations);
    ReleaseHandle(reveal->HeroHandle);
    if (reveal->FeatureSet)
        SetFeature(Ruvadi::State::FeatureState::None);
    auto& state = State();
    if (!state.Queue.empty() && state.Queue.front() == reveal)
        state.Queue.pop_front();
    if (state.Observer.OnFinished)
        state.Observer.OnFinished(reveal->HeroId);
    if (auto callback = std::move(reveal->OnFinished))
        callback();
    StartNext();
}

void PlayCutscene(const std::shared_ptr<Reveal>& reveal, Avatar::AbstractMeshAssembler& heroAssembler)
{
    auto* cutscene = CutsceneOf(*reveal);
    if (cutscene == nullptr) // the template went away while the model loaded
    {
        PackOpeningCutsceneHelper::Log().Error("{0}", PackOpeningCutsceneHelper::kNoCutsceneComponentMessage);
        Finish(reveal);
        return;
    }
    reveal->Context = std::make_shared<PackOpeningCutsceneInstanceContext>();
    const Avatar::AbstractMeshData placement(Engine::Vector3(), Engine::Quaternion::Identity(),
                                             &cutscene->Owner().GetTransform());
    reveal->Hero = heroAssembler.CreateInstanceLocalSpace(placement);
    if (reveal->Hero != nullptr)
    {
        // Hidden until the hero actor's instance shows it.
        if (Engine::GameObject* model = reveal->Hero->Mesh())
            model->SetActive(false);
        reveal->Context->AddReplacement(ActorRole::HeroActor, reveal->Hero);
    }
    cutscene->InstanceContext = reveal->Context;
    SetFeature(Ruvadi::State::FeatureState::Cinematic);
    reveal->FeatureSet = true;
    if (State().Observer.OnPlay)
        State().Observer.OnPlay(reveal->HeroId, PackOpeningCutsceneHelper::kPlainCutscene, reveal->Environment);
    reveal->Player = cutscene->Play(Core::Geometry::Xform{}, {});
    if (reveal->Player == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("No cutscene player: the reveal of {0} ends", reveal->HeroId);
        Finish(reveal);
        return;
    }
    const std::weak_ptr<Reveal> weak = reveal;
    reveal->Player->AddOnPlayComplete(
        [weak](Cinematics::ICinematicPlayer&)
        {
            if (const auto live = weak.lock())
                Finish(live);
        });
}

void OnHeroLoaded(const std::shared_ptr<Reveal>& reveal)
{
    Engine::GameObject* model =
        reveal->HeroHandle && reveal->HeroHandle->IsValid() ? reveal->HeroHandle->Result() : nullptr;
    Avatar::AbstractMeshAssembler* assembler = nullptr;
    if (model != nullptr)
        for (const auto& component : model->Components())
            if ((assembler = dynamic_cast<Avatar::AbstractMeshAssembler*>(component.get())) != nullptr)
                break;
    if (assembler == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("Pack opening hero assembler for hero {0} is null. Exiting cutscene.",
                                               reveal->HeroId);
        Finish(reveal);
        return;
    }
    PlayCutscene(reveal, *assembler);
}

// "ent_" + hero id when the content locates it, else the default hero; then the model itself.
void LoadHero(const std::shared_ptr<Reveal>& reveal, Engine::Runtime& runtime)
{
    const std::string address = std::string(PackOpeningCutsceneHelper::kHeroAddressPrefix) + reveal->HeroId;
    reveal->HeroLocations = runtime.Content().LoadResourceLocationsAsync(address);
    const std::weak_ptr<Reveal> weak = reveal;
    reveal->HeroLocations->OnCompleted(
        [weak, address, &runtime](const auto& done)
        {
            const auto live = weak.lock();
            if (live == nullptr || live->Finished)
                return;
            const bool found = done.Status() == Engine::AsyncOperationStatus::Succeeded && done.Result() != nullptr &&
                               !done.Result()->empty();
            ReleaseHandle(live->HeroLocations);
            live->HeroHandle = runtime.Content().LoadAsync<Engine::GameObject>(
                found ? address : std::string(PackOpeningCutsceneHelper::kDefaultHeroAddress));
            live->HeroHandle->OnCompleted(
                [weak](const auto&)
                {
                    if (const auto again = weak.lock(); again != nullptr && !again->Finished)
                        OnHeroLoaded(again);
                });
        });
}

void OpenPackOpeningWithoutAR(const std::shared_ptr<Reveal>& reveal, Engine::Runtime& runtime)
{
    const std::weak_ptr<Reveal> weak = reveal;
    auto onLoaded = [weak, &runtime]
    {
        const auto live = weak.lock();
        if (live == nullptr || live->Finished)
            return;
        if (auto* scenes = Core::Singleton<Boot::ISceneManager>::Get()) // Get: checked when the load was asked
            scenes->HideLoadingScreen();
        LoadHero(live, runtime);
    };
    auto* scenes = Core::Singleton<Boot::ISceneManager>::Get(); // Get: a run without scenes plays where it is
    if (scenes == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("No scene manager to load {0}: the reveal plays without it",
                                               reveal->Environment);
        onLoaded();
        return;
    }
    scenes->Load(Boot::SceneLoadData(reveal->Environment, true, std::move(onLoaded)));
}

void OnCutsceneLoaded(const std::shared_ptr<Reveal>& reveal, Engine::Runtime& runtime)
{
    Engine::Object* loaded =
        reveal->CutsceneHandle && reveal->CutsceneHandle->IsValid() ? reveal->CutsceneHandle->Result() : nullptr;
    if (loaded == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("{0}", PackOpeningCutsceneHelper::kNoCutsceneMessage);
        Finish(reveal);
        return;
    }
    auto* object = dynamic_cast<Engine::GameObject*>(loaded);
    if (object == nullptr || object->GetComponent<Cinematics::Cutscene>() == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("{0}", PackOpeningCutsceneHelper::kNoCutsceneComponentMessage);
        Finish(reveal);
        return;
    }
    reveal->CutsceneObject = Engine::ObjectRef(object);
    OpenPackOpeningWithoutAR(reveal, runtime);
}

void Start(const std::shared_ptr<Reveal>& reveal)
{
    reveal->Started = true;
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: no engine, nothing to load
    if (runtime == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("No engine: the reveal of {0} ends", reveal->HeroId);
        Finish(reveal);
        return;
    }
    reveal->CutsceneHandle = runtime->Content().LoadObjectAsync(PackOpeningCutsceneHelper::kPlainCutscene);
    const std::weak_ptr<Reveal> weak = reveal;
    reveal->CutsceneHandle->OnCompleted(
        [weak, runtime](const auto&)
        {
            if (const auto live = weak.lock(); live != nullptr && !live->Finished)
                OnCutsceneLoaded(live, *runtime);
        });
}

void StartNext()
{
    auto& queue = State().Queue;
    if (!queue.empty() && !queue.front()->Started)
        Start(queue.front());
}

} // namespace

const Core::LogGroup& PackOpeningCutsceneHelper::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("PackOpening.Cutscenes", Core::LogLevel::Error);
    return s_log;
}

std::string
PackOpeningCutsceneHelper::ExtractHeroIdFromReward(const std::vector<Protos::Rpc::RewardBoxResultsProto>* rewards)
{
    if (rewards == nullptr)
        return {};
    for (const auto& box : *rewards)
        for (const auto& award : box.Reward)
        {
            if (!award.Item.HasValue() ||
                award.Item->TypeCase() != RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
                continue;
            std::string id = award.Item->PlayerVaultItem().RefViId;
            if (!id.starts_with(kShardPrefix))
                continue;
            for (auto at = id.find(kShardPrefix); at != std::string::npos; at = id.find(kShardPrefix))
                id.erase(at, kShardPrefix.size());
            return id;
        }
    return {};
}

void PackOpeningCutsceneHelper::LoadPackOpeningCutscene(const std::string& heroId, const std::string& environment,
                                                        std::function<void()> onCutsceneFinished)
{
    if (heroId.empty())
    {
        Log().Error("{0}", kNoHeroMessage);
        if (onCutsceneFinished)
            onCutsceneFinished();
        return;
    }
    auto reveal = std::make_shared<Reveal>();
    reveal->HeroId = heroId;
    reveal->Environment = environment.empty() ? std::string(kDefaultEnvironment) : environment;
    reveal->OnFinished = std::move(onCutsceneFinished);
    State().Queue.push_back(std::move(reveal));
    StartNext();
}

std::size_t PackOpeningCutsceneHelper::PendingReveals()
{
    return State().Queue.size();
}

void PackOpeningCutsceneHelper::SetObserver(Observer observer)
{
    State().Observer = std::move(observer);
}

} // namespace Ruvadi::Economy::PackOpening
