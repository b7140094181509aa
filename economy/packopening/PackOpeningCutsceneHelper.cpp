/*
 * Plays hero reveals one after another from a queue whose front entry is the one in progress. A
 * reveal loads its cutscene template, then takes one of two routes: an environment scene and a
 * hero model for a plain playback, or the AR screen with hero and stage models handed to the
 * pack-opening manager. The steps are chained by asynchronous callbacks that hold the reveal
 * weakly, while the queue owns it. The endings meet in Finish, which releases what was loaded,
 * tells the observer, runs the caller's callback and starts the next entry.
 */
#include "economy/packopening/PackOpeningCutsceneHelper.h"

#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IDisposable.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "boot/ISceneManager.h"
#include "boot/SceneLoadData.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "core/RunStatic.h"
#include "core/Singleton.h"
#include "economy/packopening/IPackOpeningManager.h"
#include "economy/packopening/PackOpeningCutsceneInstanceContext.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "map/api/IARManager.h"
#include "protocol/world/Ui.msg.h"
#include "state/api/FeatureState.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <deque>
#include <memory>
#include <optional>
#include <utility>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;

// One playback of a cutscene: the player, the instance context and the model instances it made, all disposed when
// it ends.
struct Playback
{
    // Runs at most once: EndPlayback moves it out, and Finish clears it beforehand when the reveal
    // itself is already ending.
    std::function<void()> OnFinished;
    bool Finished = false;
    // A tracked reference, because the template object can be destroyed while the playback lasts;
    // EndPlayback then has no cutscene to take the context from.
    Engine::ObjectRef CutsceneObject;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> Hero;
    std::shared_ptr<Avatar::Mesh::IMeshInstance> Stage;
    std::shared_ptr<PackOpeningCutsceneInstanceContext> Context;
    std::shared_ptr<Cinematics::ICinematicPlayer> Player;
};

// One reveal: what it loaded and made, released by Finish on every path.
struct Reveal
{
    std::string HeroId;
    std::string Environment;
    std::function<void()> OnFinished;
    // Settled when the reveal is queued; it picks the cutscene address in Start and the route in
    // OnCutsceneLoaded.
    bool AR = false;
    bool Started = false;
    // Set as the first act of Finish. Load callbacks that arrive later test it and leave, so they
    // start no further loads for a reveal that has released its handles.
    bool Finished = false;
    std::optional<Engine::AsyncOperationHandle<Engine::Object>> CutsceneHandle;
    std::optional<Engine::AsyncOperationHandle<std::vector<Engine::KeyLocation>>> HeroLocations;
    std::optional<Engine::AsyncOperationHandle<Engine::GameObject>> HeroHandle;
    std::optional<Engine::AsyncOperationHandle<std::vector<Engine::KeyLocation>>> StageLocations;
    std::optional<Engine::AsyncOperationHandle<Engine::GameObject>> StageHandle;
    Engine::ObjectRef CutsceneObject; // the loaded template object holding the Cutscene component
    // A plain reveal stores its own playback here; for an AR reveal the public PlayCutscene puts
    // it here once the sequence plays the cutscene.
    std::shared_ptr<Playback> Playing;
    std::optional<IPackOpeningManager::HandlerId> SequenceHandler; // the AR sequence's StateChanged
};

// The helper's class-wide state: the state of one run, reset to its default at the run's end (core/RunStatic.h).
struct PackOpeningCutsceneState
{
    std::deque<std::shared_ptr<Reveal>> Queue; // the front one plays
    PackOpeningCutsceneHelper::Observer Observer;

    // An installed observer callback alone counts as held state, even with no reveal queued.
    [[nodiscard]] bool Held() const { return !Queue.empty() || Observer.OnPlay || Observer.OnFinished; }
};

PackOpeningCutsceneState& State()
{
    return Core::RunStatic<PackOpeningCutsceneState>::Edit();
}

void SetFeature(Ruvadi::State::FeatureState feature)
{
    if (auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get()) // Get: a run without screens
        ui->SetCurrentFeature(feature);
}

// Takes an empty optional as well as an invalid handle, so Finish can run at whatever stage the
// loading has reached. The optional is emptied in each case, and a second call finds nothing to
// release.
template <typename T> void ReleaseHandle(std::optional<Engine::AsyncOperationHandle<T>>& handle)
{
    if (handle && handle->IsValid())
        handle->Release();
    handle.reset();
}

// Looks the component up afresh on each call instead of keeping its pointer: scenes and models
// load between the steps, and the object may be gone by then, which gives null.
Cinematics::Cutscene* CutsceneOf(const Reveal& reveal)
{
    Engine::GameObject* object = reveal.CutsceneObject.Get();
    return object != nullptr ? object->GetComponent<Cinematics::Cutscene>() : nullptr;
}

void StartNext();

// An instance that can dispose itself does so; otherwise its model object is destroyed through the
// engine. Null is accepted, as a playback may have no hero or no stage.
void DisposeInstance(std::shared_ptr<Avatar::Mesh::IMeshInstance>& instance)
{
    if (instance == nullptr)
        return;
    if (auto* disposable = dynamic_cast<Avatar::Mesh::IDisposable*>(instance.get()))
        disposable->Dispose();
    else if (Engine::GameObject* model = instance->Mesh())
        model->GetRuntime().Destroy(*model);
    instance.reset();
}

// Ends a playback (once): the player, the context and the instances go, the feature returns to None, then its
// callback runs.
void EndPlayback(const std::shared_ptr<Playback>& playback)
{
    if (playback->Finished)
        return;
    // Set before the disposal, so that a completion raised while the player is being disposed
    // returns at the check above and the callback does not run twice.
    playback->Finished = true;
    if (playback->Player != nullptr)
        playback->Player->Dispose();
    playback->Player.reset();
    Engine::GameObject* object = playback->CutsceneObject.Get();
    // Cleared only while the cutscene still holds this playback's context, as a later playback of
    // the same template may have put its own there. The comparison needs playback->Context, so it
    // comes before the reset below.
    if (auto* cutscene = object != nullptr ? object->GetComponent<Cinematics::Cutscene>() : nullptr;
        cutscene != nullptr && cutscene->InstanceContext == playback->Context)
        cutscene->InstanceContext.reset();
    if (playback->Context != nullptr)
        playback->Context->Dispose();
    playback->Context.reset();
    DisposeInstance(playback->Hero);
    DisposeInstance(playback->Stage);
    SetFeature(Ruvadi::State::FeatureState::None);
    // The callback comes last, with the models gone and the feature back to None, because it may
    // go on to finish a reveal and start the next one.
    if (auto callback = std::move(playback->OnFinished))
        callback();
}

std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(Avatar::Mesh::IMeshAssembler* assembler,
                                                            Cinematics::Cutscene& cutscene)
{
    if (assembler == nullptr)
        return nullptr;
    // No offset and no rotation, in the local space of the cutscene object's transform.
    const Avatar::Mesh::AbstractMeshData placement(Engine::Vector3(), Engine::Quaternion::Identity(),
                                                   &cutscene.Owner().GetTransform());
    return assembler->CreateInstanceLocalSpace(placement);
}

std::shared_ptr<Playback> StartPlayback(Avatar::Mesh::IMeshAssembler* heroAssembler,
                                        Avatar::Mesh::IMeshAssembler* stageAssembler, Cinematics::Cutscene& cutscene,
                                        const Core::Geometry::Xform& root, std::function<void()> onFinished)
{
    auto playback = std::make_shared<Playback>();
    playback->OnFinished = std::move(onFinished);
    playback->CutsceneObject = Engine::ObjectRef(&cutscene.Owner());
    playback->Context = std::make_shared<PackOpeningCutsceneInstanceContext>();
    playback->Hero = CreateInstance(heroAssembler, cutscene);
    if (playback->Hero != nullptr)
    {
        // Hidden until the hero actor's instance shows it.
        if (Engine::GameObject* model = playback->Hero->Mesh())
            model->SetActive(false);
        playback->Context->AddReplacement(ActorRole::HeroActor, playback->Hero);
    }
    playback->Stage = CreateInstance(stageAssembler, cutscene);
    if (playback->Stage != nullptr)
        playback->Context->AddReplacement(ActorRole::Stage, playback->Stage);
    // The context and the feature are both set before Play; EndPlayback takes both back, also on
    // the failure branch below.
    cutscene.InstanceContext = playback->Context;
    SetFeature(Ruvadi::State::FeatureState::Cinematic);
    playback->Player = cutscene.Play(root, {});
    // Without a player the callback runs inside EndPlayback, before this function returns, so a
    // caller can receive a playback that has already ended.
    if (playback->Player == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("No cutscene player: the reveal ends");
        EndPlayback(playback);
        return playback;
    }
    // Weak, because the playback owns the player and the player keeps this handler: a shared
    // pointer here would form a cycle and keep both alive.
    const std::weak_ptr<Playback> weak = playback;
    playback->Player->AddOnPlayComplete(
        [weak](Cinematics::ICinematicPlayer&)
        {
            if (const auto live = weak.lock())
                EndPlayback(live);
        });
    return playback;
}

// Releases everything the reveal holds, then runs its callback once and starts the next reveal.
void Finish(const std::shared_ptr<Reveal>& reveal)
{
    // Several endings can meet here, for example a sequence that completes and a LoadSequence that
    // answers false; the first one does the work.
    if (reveal->Finished)
        return;
    reveal->Finished = true;
    if (reveal->SequenceHandler)
        if (auto* manager = Core::Singleton<IPackOpeningManager>::Get()) // Get: it was there when subscribed
            manager->RemoveStateChanged(*reveal->SequenceHandler);
    reveal->SequenceHandler.reset();
    // A playback that ended by itself is still stored here for an AR reveal; EndPlayback then
    // returns at once.
    if (const auto playback = std::move(reveal->Playing))
    {
        playback->OnFinished = nullptr; // this reveal is finishing already
        EndPlayback(playback);
    }
    // The playback's model instances have been disposed by now; only after that are the handles of
    // the assets they were made from released.
    reveal->CutsceneObject = {};
    ReleaseHandle(reveal->CutsceneHandle);
    ReleaseHandle(reveal->HeroLocations);
    ReleaseHandle(reveal->HeroHandle);
    ReleaseHandle(reveal->StageLocations);
    ReleaseHandle(reveal->StageHandle);
    auto& state = State();
    // Popped before the callbacks run, so that a callback which queues another reveal finds this
    // one gone. Example: A finishes while B waits, and A's callback queues C. The queue is then B,
    // C; Queue starts B, and the StartNext at the end of this function sees B started and does
    // nothing.
    if (!state.Queue.empty() && state.Queue.front() == reveal)
        state.Queue.pop_front();
    if (state.Observer.OnFinished)
        state.Observer.OnFinished(reveal->HeroId);
    if (auto callback = std::move(reveal->OnFinished))
        callback();
    StartNext();
}

void PlayCutscene(const std::shared_ptr<Reveal>& reveal, Avatar::Mesh::IMeshAssembler& heroAssembler)
{
    auto* cutscene = CutsceneOf(*reveal);
    if (cutscene == nullptr) // the template went away while the model loaded
    {
        PackOpeningCutsceneHelper::Log().Error("{0}", PackOpeningCutsceneHelper::kNoCutsceneComponentMessage);
        Finish(reveal);
        return;
    }
    if (State().Observer.OnPlay)
        State().Observer.OnPlay(reveal->HeroId, PackOpeningCutsceneHelper::kPlainCutscene, reveal->Environment);
    const std::weak_ptr<Reveal> weak = reveal;
    // The plain route passes no stage model and a default root. When no player is made, the lambda
    // finishes the reveal before StartPlayback returns, and the assignment then stores a playback
    // that has already ended.
    reveal->Playing = StartPlayback(&heroAssembler, nullptr, *cutscene, Core::Geometry::Xform{},
                                    [weak]
                                    {
                                        if (const auto live = weak.lock())
                                        {
                                            // The playback has ended itself by now, so Finish is
                                            // left with the handles and the callbacks.
                                            live->Playing.reset();
                                            Finish(live);
                                        }
                                    });
}

// Answers the first component of the loaded object that implements the assembler interface. An
// empty or invalid handle, a load without a result and a model without such a component all give
// null; the plain route treats that as an error, the AR route passes it on.
Avatar::Mesh::IMeshAssembler* AssemblerOf(const std::optional<Engine::AsyncOperationHandle<Engine::GameObject>>& handle)
{
    Engine::GameObject* model = handle && handle->IsValid() ? handle->Result() : nullptr;
    if (model == nullptr)
        return nullptr;
    for (const auto& component : model->Components())
        if (auto* assembler = dynamic_cast<Avatar::Mesh::IMeshAssembler*>(component.get()))
            return assembler;
    return nullptr;
}

void OnHeroLoaded(const std::shared_ptr<Reveal>& reveal)
{
    Avatar::Mesh::IMeshAssembler* assembler = AssemblerOf(reveal->HeroHandle);
    if (assembler == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("Pack opening hero assembler for hero {0} is null. Exiting cutscene.",
                                               reveal->HeroId);
        Finish(reveal);
        return;
    }
    PlayCutscene(reveal, *assembler);
}

using LocationsHandle = std::optional<Engine::AsyncOperationHandle<std::vector<Engine::KeyLocation>>>;
using ModelHandle = std::optional<Engine::AsyncOperationHandle<Engine::GameObject>>;

// The model at `address` when the content locates it, else the one at `fallback`; `done` runs once it has loaded
// (or failed to), unless the reveal has finished meanwhile.
void LoadModel(const std::shared_ptr<Reveal>& reveal, Engine::Runtime& runtime, std::string address,
               std::string_view fallback, LocationsHandle Reveal::*locations, ModelHandle Reveal::*model,
               std::function<void(const std::shared_ptr<Reveal>&)> done)
{
    (*reveal).*locations = runtime.Content().LoadResourceLocationsAsync(address);
    const std::weak_ptr<Reveal> weak = reveal;
    ((*reveal).*locations)
        ->OnCompleted(
            [weak, address, fallback = std::string(fallback), locations, model, done = std::move(done),
             &runtime](const auto& query)
            {
                const auto live = weak.lock();
                if (live == nullptr || live->Finished)
                    return;
                // A query that succeeds with an empty list counts as not found. For hero id abc
                // with no location for ent_abc, the default hero is loaded instead.
                const bool found = query.Status() == Engine::AsyncOperationStatus::Succeeded &&
                                   query.Result() != nullptr && !query.Result()->empty();
                ReleaseHandle((*live).*locations);
                (*live).*model = runtime.Content().LoadAsync<Engine::GameObject>(found ? address : fallback);
                ((*live).*model)
                    ->OnCompleted(
                        [weak, done](const auto&)
                        {
                            // Tested again, because the reveal can finish while the model loads. A
                            // failed load gets here too, so the next step has to cope with a
                            // missing model, which AssemblerOf reports as null.
                            if (const auto again = weak.lock(); again != nullptr && !again->Finished)
                                done(again);
                        });
            });
}

// "ent_" + hero id when the content locates it, else the default hero; then the model itself.
void LoadHero(const std::shared_ptr<Reveal>& reveal, Engine::Runtime& runtime,
              std::function<void(const std::shared_ptr<Reveal>&)> done)
{
    LoadModel(reveal, runtime, std::string(PackOpeningCutsceneHelper::kHeroAddressPrefix) + reveal->HeroId,
              PackOpeningCutsceneHelper::kDefaultHeroAddress, &Reveal::HeroLocations, &Reveal::HeroHandle,
              std::move(done));
}

// "ent_PO_Stage_" + hero id, else the default stage.
void LoadStage(const std::shared_ptr<Reveal>& reveal, Engine::Runtime& runtime,
               std::function<void(const std::shared_ptr<Reveal>&)> done)
{
    LoadModel(reveal, runtime, std::string(PackOpeningCutsceneHelper::kStageAddressPrefix) + reveal->HeroId,
              PackOpeningCutsceneHelper::kDefaultStageAddress, &Reveal::StageLocations, &Reveal::StageHandle,
              std::move(done));
}

void OpenPackOpeningWithoutAR(const std::shared_ptr<Reveal>& reveal, Engine::Runtime& runtime)
{
    const std::weak_ptr<Reveal> weak = reveal;
    // Runs when the scene has loaded, or directly when there is no scene manager. The loading
    // screen goes before the hero is loaded, whereas the AR route hides it only after both model
    // loads have ended.
    auto onLoaded = [weak, &runtime]
    {
        const auto live = weak.lock();
        if (live == nullptr || live->Finished)
            return;
        if (auto* scenes = Core::Singleton<Boot::ISceneManager>::Get()) // Get: checked when the load was asked
            scenes->HideLoadingScreen();
        LoadHero(live, runtime, &OnHeroLoaded);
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

// The models are loaded: the AR sequence takes them and calls back through its StateChanged.
void StartSequence(const std::shared_ptr<Reveal>& reveal)
{
    if (auto* scenes = Core::Singleton<Boot::ISceneManager>::Get()) // Get: checked when the screen was pushed
        scenes->HideLoadingScreen();
    auto* manager = Core::Singleton<IPackOpeningManager>::Get(); // Get: a run without the AR sequence's system
    auto* cutscene = CutsceneOf(*reveal);
    if (manager == nullptr || cutscene == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error(manager == nullptr ? "No pack-opening manager: the AR reveal of {0} ends"
                                                                  : "The AR cutscene went away: the reveal of {0} ends",
                                               reveal->HeroId);
        Finish(reveal);
        return;
    }
    const std::weak_ptr<Reveal> weak = reveal;
    // Subscribed before LoadSequence, so that a sequence completing during that call is still
    // heard.
    reveal->SequenceHandler = manager->AddStateChanged(
        [weak](SequenceState, SequenceState next)
        {
            if (next != SequenceState::SequenceComplete)
                return;
            if (const auto live = weak.lock())
                Finish(live); // removes this handler first, then calls back
        });
    if (State().Observer.OnPlay)
        State().Observer.OnPlay(reveal->HeroId, PackOpeningCutsceneHelper::kARCutscene,
                                std::string(PackOpeningCutsceneHelper::kARScene));
    // The assemblers and the cutscene are plain pointers into objects that this reveal's handles
    // keep loaded. Those handles must therefore stay until Finish, which runs at SequenceComplete
    // or at once when the answer is false.
    if (!manager->LoadSequence(AssemblerOf(reveal->HeroHandle), AssemblerOf(reveal->StageHandle), cutscene))
        Finish(reveal);
}

void OpenPackWithAR(const std::shared_ptr<Reveal>& reveal, Engine::Runtime& runtime)
{
    auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: a run without screens
    if (ui == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("No UI manager to push {0}: the AR reveal of {1} ends",
                                               PackOpeningCutsceneHelper::kARScreen, reveal->HeroId);
        // Returning without Finish would leave this reveal at the front of the queue, and nothing
        // behind it would start.
        Finish(reveal);
        return;
    }
    // The UI manager drops a screen it finds no template for, and the scene would never load: the reveal ends.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: the UI manager reads the same
    if (templates == nullptr ||
        templates->TryGet<Protos::Gmt::ScreenInfoProto>(PackOpeningCutsceneHelper::kARScreen) == nullptr)
    {
        PackOpeningCutsceneHelper::Log().Error("No screen {0} among the templates: the AR reveal of {1} ends",
                                               PackOpeningCutsceneHelper::kARScreen, reveal->HeroId);
        Finish(reveal);
        return;
    }
    const std::weak_ptr<Reveal> weak = reveal;
    // Handed over with the screen's scene data below. The loads run one after the other: the hero,
    // then the stage, then StartSequence.
    auto onLoaded = [weak, &runtime]
    {
        const auto live = weak.lock();
        if (live == nullptr || live->Finished)
            return;
        // An absent hero or stage is no error here: the cutscene plays without that model.
        LoadHero(live, runtime,
                 [&runtime](const std::shared_ptr<Reveal>& loaded) { LoadStage(loaded, runtime, &StartSequence); });
    };
    ui->Push(std::make_shared<UI::Framework::UIScreenData>(
        std::string(PackOpeningCutsceneHelper::kARScreen), UI::Framework::UIScreenData::ContextMap{}, true,
        Boot::SceneLoadData(std::string(PackOpeningCutsceneHelper::kARScene), true, std::move(onLoaded)), false, ""));
}

void OnCutsceneLoaded(const std::shared_ptr<Reveal>& reveal, Engine::Runtime& runtime)
{
    // The template must be a GameObject carrying a Cutscene. A load without a result and an object
    // of another kind log different messages, and both finish the reveal.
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
    if (reveal->AR)
        OpenPackWithAR(reveal, runtime);
    else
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
    reveal->CutsceneHandle = runtime->Content().LoadObjectAsync(reveal->AR ? PackOpeningCutsceneHelper::kARCutscene
                                                                           : PackOpeningCutsceneHelper::kPlainCutscene);
    // The queue's entry keeps the reveal alive between the steps. A callback that arrives after
    // the reveal was finished and dropped finds nothing to lock and does nothing.
    const std::weak_ptr<Reveal> weak = reveal;
    reveal->CutsceneHandle->OnCompleted(
        [weak, runtime](const auto&)
        {
            if (const auto live = weak.lock(); live != nullptr && !live->Finished)
                OnCutsceneLoaded(live, *runtime);
        });
}

// Called after queueing and after a finish. Only the front entry is looked at, and its Started
// flag makes the call do nothing while that entry is under way.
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

// Searches the boxes in order and answers from the first vault item whose id starts with the shard
// prefix; later ones are ignored. A null list, or one without such an item, gives an empty string.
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
            // Cuts each occurrence, not just the leading one, and searches from the front again
            // after a cut, so a prefix formed by joining the pieces goes too. An id made of the
            // prefix twice and then abc gives abc; the prefix alone gives an empty string, which
            // Queue treats as no hero.
            for (auto at = id.find(kShardPrefix); at != std::string::npos; at = id.find(kShardPrefix))
                id.erase(at, kShardPrefix.size());
            return id;
        }
    return {};
}

namespace
{

void Queue(const std::string& heroId, const std::string& environment, bool ar, std::function<void()> onCutsceneFinished)
{
    // An empty id does not enter the queue: the caller's callback runs before the load call
    // returns, and the observer hears nothing.
    if (heroId.empty())
    {
        PackOpeningCutsceneHelper::Log().Error("{0}", PackOpeningCutsceneHelper::kNoHeroMessage);
        if (onCutsceneFinished)
            onCutsceneFinished();
        return;
    }
    auto reveal = std::make_shared<Reveal>();
    reveal->HeroId = heroId;
    reveal->Environment =
        environment.empty() ? std::string(PackOpeningCutsceneHelper::kDefaultEnvironment) : environment;
    reveal->AR = ar;
    reveal->OnFinished = std::move(onCutsceneFinished);
    // From here the queue owns the reveal. It starts now if it is the front entry; otherwise it
    // waits until those ahead have gone through Finish.
    State().Queue.push_back(std::move(reveal));
    StartNext();
}

} // namespace

void PackOpeningCutsceneHelper::LoadPackOpeningCutscene(const std::string& heroId, const std::string& environment,
                                                        std::function<void()> onCutsceneFinished)
{
    // AR is settled at the moment of the request, not when the reveal's turn comes. On the AR
    // route the given environment is not loaded, as the AR scene takes its place.
    const auto* ar = Core::Singleton<Map::IARManager>::Get(); // Get: a run without the AR manager has no AR
    Queue(heroId, environment, ar != nullptr && ar->GetIsARPossible(), std::move(onCutsceneFinished));
}

void PackOpeningCutsceneHelper::LoadARPackOpeningCutscene(const std::string& heroId,
                                                          std::function<void()> onCutsceneFinished)
{
    // Takes the AR route without asking whether AR is possible. Queue turns the empty environment
    // into the default name, which the AR route does not use.
    Queue(heroId, "", true, std::move(onCutsceneFinished));
}

void PackOpeningCutsceneHelper::PlayCutscene(Avatar::Mesh::IMeshAssembler* heroAssembler,
                                             Avatar::Mesh::IMeshAssembler* stageAssembler,
                                             Cinematics::Cutscene& cutscene, const Core::Geometry::Xform& root,
                                             std::function<void()> onCutsceneFinished)
{
    // When no player was made, the playback comes back ended with its callback already run, and it
    // is not handed to a reveal.
    auto playback = StartPlayback(heroAssembler, stageAssembler, cutscene, root, std::move(onCutsceneFinished));
    // The AR reveal playing now owns the playback, so that a reveal ended early takes its models down with it.
    if (auto& queue = State().Queue; !queue.empty() && queue.front()->AR && !queue.front()->Finished &&
                                     !playback->Finished && queue.front()->Playing == nullptr)
        queue.front()->Playing = std::move(playback);
}

std::size_t PackOpeningCutsceneHelper::PendingReveals()
{
    // Counts the reveal in progress too, since it leaves the queue only in Finish.
    return Core::RunStatic<PackOpeningCutsceneState>::Read().Queue.size();
}

bool PackOpeningCutsceneHelper::HoldsState()
{
    return Core::RunStatic<PackOpeningCutsceneState>::Held();
}

// Replaces both callbacks together; an observer with neither set removes them, and the state then
// counts as held only while reveals are queued.
void PackOpeningCutsceneHelper::SetObserver(Observer observer)
{
    State().Observer = std::move(observer);
}

} // namespace Ruvadi::Economy::PackOpening
