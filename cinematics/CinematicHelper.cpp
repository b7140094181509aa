/*
 * Takes a cinematic from its id to its end through a chain of asynchronous steps: the list load,
 * the cutscene's own load, an optional AR ground search, an optional environment screen, then Play
 * and its completion. One CinematicHelperState holds the loads, the lights and the player, while a
 * shared Road carries the caller's arguments from step to step. Starting a road writes its fresh
 * id into the state, and late callbacks compare the two ids to learn whether the state is still
 * theirs. The loads go back before OnFinished is called, so OnFinished may start the next
 * cinematic at once.
 */
#include "cinematics/CinematicHelper.h"

#include "boot/ISceneManager.h"
#include "boot/SceneLoadData.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "boot/services/IRuntimeTagManager.h"
#include "boot/services/RuntimeTagHelper.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/ICinematic.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "core/LogGroup.h"
#include "core/RunStatic.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "engine/TextAsset.h"
#include "map/api/IARManager.h"
#include "map/ar/ARGroundDetectionSetupHelper.h"
#include "protocol/world/CineBranchingDialogue.msg.h"
#include "state/api/FeatureState.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <optional>
#include <utility>

namespace Ruvadi::Cinematics
{
namespace
{

// The one cinematic in progress, class-wide as the helper's static fields: a second road started before the first
// has ended takes it over. Reset to its default at the run's end (core/RunStatic.h).
struct CinematicHelperState
{
    // References, not owners: a light that is gone by the end is skipped when the others are
    // switched on again.
    std::vector<Engine::ObjectRef> DisabledLights;
    // Not owned. It points into the object that CutsceneHandle loaded, so it has to be cleared
    // together with that load.
    ICinematic* Cinematic = nullptr;
    // Empty until the cutscene's own load starts, which comes after the list load where there is a
    // list.
    std::optional<Engine::AsyncOperationHandle<Engine::Object>> CutsceneHandle;
    // Holds the cutscene and, on the game's road, its dialogue table when a template exists for
    // the id.
    std::shared_ptr<Boot::Content::IAssetList> AssetList;
    // Which road owns the state: a callback of an earlier road that completes late finds another road here.
    std::uint64_t Road = 0;
    // The last player started, kept until the next road (it may be disposed and still be held).
    std::shared_ptr<ICinematicPlayer> Player;

    // Road and Player are not cleared when a cinematic ends, so this still answers true
    // afterwards, although the loads are gone.
    [[nodiscard]] bool Held() const
    {
        return !DisabledLights.empty() || Cinematic != nullptr || CutsceneHandle || AssetList != nullptr || Road != 0 ||
               Player != nullptr;
    }
    // At the run's end: the loads go back to the content.
    void Release() { ReleaseLoads(*this); }
    // Releases the cinematic's load and list and forgets the cinematic.
    static void ReleaseLoads(CinematicHelperState& state)
    {
        // Each member is tested and then emptied, so a second call finds nothing to do. That
        // matters because a new road releases first, whether or not the road before it has already
        // done so. Lights, player and road id are left alone: lights have their own pair of calls,
        // and the id must survive for late callbacks to compare.
        if (state.CutsceneHandle && state.CutsceneHandle->IsValid())
            state.CutsceneHandle->Release();
        state.CutsceneHandle.reset();
        if (state.AssetList != nullptr)
            state.AssetList->Unload();
        state.AssetList.reset();
        state.Cinematic = nullptr;
    }
};

CinematicHelperState& State()
{
    return Core::RunStatic<CinematicHelperState>::Edit();
}

void SetFeature(Ruvadi::State::FeatureState feature)
{
    if (auto* ui = Core::Singleton<Ruvadi::UI::Framework::IUIManager>::Get()) // Get: a run without screens
        ui->SetCurrentFeature(feature);
}

void HideLoadingScreen()
{
    if (auto* scenes = Core::Singleton<Boot::ISceneManager>::Get()) // Get: no scene manager, nothing shown
        scenes->HideLoadingScreen();
}

// Pushes the environment screen that loads the scene, then calls onLoaded; without a UI manager the scene cannot
// come up and the road goes on at once (logged).
void PushEnvironment(const std::string& scene, bool showLoadingScreen, bool isPlayerExperienceQueue,
                     std::function<void()> onLoaded)
{
    auto* ui = Core::Singleton<Ruvadi::UI::Framework::IUIManager>::Get(); // Get: see above
    if (ui == nullptr)
    {
        CinematicHelper::Log().Error("No UI manager to load the environment scene {0}", scene);
        onLoaded();
        return;
    }
    Boot::SceneLoadData load(scene, showLoadingScreen, std::move(onLoaded));
    ui->Push(std::make_shared<Ruvadi::UI::Framework::UIScreenData>(
        CinematicHelper::kEnvironmentScreenId, Ruvadi::UI::Framework::UIScreenData::ContextMap{}, false,
        std::move(load), isPlayerExperienceQueue, ""));
}

bool ARPossible()
{
    const auto* ar = Core::Singleton<Map::IARManager>::Get(); // Get: no AR manager, no AR
    return ar != nullptr && ar->GetIsARPossible();
}

// Stops a running AR session when the cinematic wanted AR.
void StopARFor(const ICinematic* cinematic)
{
    auto* ar = Core::Singleton<Map::IARManager>::Get(); // Get: see above
    if (cinematic != nullptr && cinematic->StartInAR() && ar != nullptr && ar->IsArSessionInitialized())
        ar->StopSession();
}

void ReleaseLoads()
{
    CinematicHelperState::ReleaseLoads(State());
}

// The cinematic of a loaded object: the component of a scene object, or the asset itself.
ICinematic* CinematicOf(Engine::Object* loaded, bool& isSceneObject)
{
    // Set before the casts, so the caller's flag is defined on each return, also for a null
    // object, which fails both casts and yields null.
    isSceneObject = false;
    if (auto* object = dynamic_cast<Engine::GameObject*>(loaded))
    {
        // Says what was loaded, not that a cinematic was found: a scene object without an
        // ICinematic component returns null with the flag true. With several such components the
        // first in component order wins.
        isSceneObject = true;
        for (const auto& component : object->Components())
            if (auto* cinematic = dynamic_cast<ICinematic*>(component.get()))
                return cinematic;
        return nullptr;
    }
    auto* asset = dynamic_cast<ICinematicAsset*>(loaded);
    return asset != nullptr ? &asset->AsCinematic() : nullptr;
}

// Shared by the callbacks of one playback. Args can be changed through it, so emptying OnFinished
// in one callback empties it for the others too. Id is compared with the state's Road: if road 4
// is started while road 3 still loads, the state says 4 and the callbacks of road 3 see that they
// are outdated.
struct Road
{
    PlayCinematicArgs Args;
    std::uint64_t Id = 0;
};

// The end of a playback that went through OnSceneLoaded, reached directly from the player or after
// the dialogue choices were reported.
void HandleCinematicEnd(ICinematicPlayer& player, const std::shared_ptr<Road>& road)
{
    // Copied first, as the player is disposed below.
    const std::string id = player.CutsceneId();
    Core::StaticCh<EvtOnCinematicEnd>::Send(EvtOnCinematicEnd{id, CinematicType::Cutscene});
    player.Dispose();
    auto& state = State();
    // Compared after the end event and Dispose, since a listener may have started another
    // cinematic by then. In that case the lights and loads in the state belong to the newer road
    // and must not be released here.
    if (state.Road == road->Id)
    {
        // Has to come before ReleaseLoads, which sets the state's cinematic to null: StopARFor
        // asks the cinematic whether it wanted AR and does nothing for null.
        StopARFor(state.Cinematic);
        CinematicHelper::TurnOnDisabledLights();
        ReleaseLoads();
    }
    SetFeature(Ruvadi::State::FeatureState::None);
    // The exchange empties the stored callback before it is called, so it runs at most once even
    // if it leads back here. It comes last because it may start a new road that takes over the
    // state.
    if (auto finished = std::exchange(road->Args.OnFinished, {}))
        finished();
}

// The step where the roads with and without an environment or AR meet. The context is attached and
// the lights are off before Play, so the cinematic finds both in place from its start.
void OnSceneLoaded(ICinematic& cinematic, const Core::Geometry::Xform& root, const std::shared_ptr<Road>& road)
{
    auto& args = road->Args;
    if (args.ShowLoadingScreen)
        HideLoadingScreen();
    State().Cinematic = &cinematic;
    std::shared_ptr<CutsceneInstanceContext> context;
    // Stays so for anything that is not a Cutscene; the context then stays null, and the
    // completion below skips the report of choices.
    CinematicType type = CinematicType::THC;
    if (auto* cutscene = dynamic_cast<Cutscene*>(&cinematic))
    {
        context = args.Context != nullptr ? args.Context : std::make_shared<CutsceneInstanceContext>();
        cutscene->InstanceContext = context;
        context->SetCinematicComplete(cutscene->Name());
        type = CinematicType::Cutscene;
    }
    Core::StaticCh<EvtOnCinematicStart>::Send(EvtOnCinematicStart{type});
    CinematicHelper::TurnOffDisabledLights(cinematic.LightsToDisable());
    // The root is the caller's Transform on the plain road and the origin on the AR road.
    auto player = cinematic.Play(root, args.OnPlaybackStart);
    if (player == nullptr)
    {
        // Nothing can play it here (logged by the cinematic): the road ends as if it had played.
        CinematicHelper::Log().Error("The cinematic {0} could not be played", args.CinematicId);
        CinematicHelper::TurnOnDisabledLights();
        ReleaseLoads();
        SetFeature(Ruvadi::State::FeatureState::None);
        if (auto finished = std::exchange(args.OnFinished, {}))
            finished();
        return;
    }
    // The state holds the player strongly while the callback below holds it weakly.
    State().Player = player;
    player->AddOnPlayComplete(
        [road, context, weak = std::weak_ptr<ICinematicPlayer>(player)](ICinematicPlayer& done)
        {
            if (context != nullptr && context->ChoicesWereSelected())
            {
                // The end waits for the report: the player is disposed and the loads are released
                // when the callback arrives. By then the player may be gone, hence the lock.
                context->SendDialogueOptionsReached(done.CutsceneId(),
                                                    [road, weak]
                                                    {
                                                        if (const auto held = weak.lock())
                                                            HandleCinematicEnd(*held, road);
                                                    });
                return;
            }
            HandleCinematicEnd(done, road);
        });
}

// Without LoadEnvironmentScene the env name is not used and the cinematic starts in the same call,
// in whatever scene is up.
void DoPlayCutscene(ICinematic& cinematic, const std::string& env, const Core::Geometry::Xform& root,
                    const std::shared_ptr<Road>& road)
{
    SetFeature(Ruvadi::State::FeatureState::Cinematic);
    if (road->Args.LoadEnvironmentScene)
    {
        const std::uint64_t id = road->Id;
        // The root is captured by value because the caller's reference may not last until the
        // scene is up. The cinematic is captured by reference, and its address is compared with
        // the state before it is used: once the loads are released the state no longer names it.
        PushEnvironment(env, road->Args.ShowLoadingScreen, road->Args.IsPlayerExperienceQueue,
                        [&cinematic, root, road, id]
                        {
                            if (State().Road == id && State().Cinematic == &cinematic)
                                OnSceneLoaded(cinematic, root, road);
                        });
        return;
    }
    OnSceneLoaded(cinematic, root, road);
}

// Runs in stages: the AR screen loads, ground detection starts, the player places the ground, then
// DoPlayCutscene takes over. Each stage can complete long after the one before, so each checks the
// road again before it touches the cinematic. The Transform of the arguments plays no part here.
void StartGroundPlaneDetection(ICinematic& cinematic, const std::string& env, const std::shared_ptr<Road>& road)
{
    SetFeature(Ruvadi::State::FeatureState::Cinematic);
    const std::uint64_t id = road->Id;
    PushEnvironment(CinematicHelper::AR_SCREEN_NAME, road->Args.ShowLoadingScreen, road->Args.IsPlayerExperienceQueue,
                    [&cinematic, env, road, id]
                    {
                        if (State().Road != id)
                            return;
                        auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: no engine, no ground to find
                        if (runtime == nullptr)
                            return DoPlayCutscene(cinematic, env, Core::Geometry::Xform{}, road);
                        auto& ground = runtime->Extension<Map::AR::ARGroundDetectionSetupHelper>();
                        ground.StartGroundPlaneDetection(
                            [&cinematic, &ground, env, road, id]
                            {
                                if (State().Road != id)
                                    return;
                                // Hidden already at this point, because the ground cannot be
                                // placed behind a loading screen. DoPlayCutscene may show it again
                                // for the environment, and OnSceneLoaded then hides it.
                                if (road->Args.ShowLoadingScreen)
                                    HideLoadingScreen();
                                ground.WaitForGroundPlacement(
                                    [&cinematic, env, road, id](Engine::Vector3)
                                    {
                                        // The placement is shown by the AR camera; the root stays at the origin.
                                        if (State().Road == id)
                                            DoPlayCutscene(
                                                cinematic, env,
                                                Core::Geometry::Xform{{}, Engine::Quaternion::Identity(), 1.0f}, road);
                                    });
                            },
                            cinematic.StartWithComicFilter());
                    });
}

// The short end of a talking-head script played without an environment: no end event, no lights.
void ShortEnd(ICinematicPlayer& player, const std::shared_ptr<Road>& road)
{
    player.Dispose();
    if (State().Road == road->Id)
    {
        StopARFor(State().Cinematic);
        ReleaseLoads();
    }
    SetFeature(Ruvadi::State::FeatureState::None);
    if (auto finished = std::exchange(road->Args.OnFinished, {}))
        finished();
}

// Chooses how the loaded cinematic is played. A scene object without Env gets the scene "empty". A
// script whose Env is not set plays at once through the short road. A script with Env set, even to
// an empty string, takes the same road as a scene object.
void OnCinematicLoaded(const std::shared_ptr<Road>& road)
{
    auto& state = State();
    // Checked before the handle is read: on a newer road the handle in the state is that road's
    // load.
    if (state.Road != road->Id)
        return;
    auto& args = road->Args;
    Engine::Object* loaded =
        state.CutsceneHandle && state.CutsceneHandle->IsValid() ? state.CutsceneHandle->Result() : nullptr;
    bool isSceneObject = false;
    ICinematic* cinematic = loaded != nullptr ? CinematicOf(loaded, isSceneObject) : nullptr;
    if (cinematic == nullptr)
    {
        // Callers wait for onFinished: a cinematic that does not load still ends, without its events.
        CinematicHelper::Log().Error("The cinematic {0} did not load{1}", args.CinematicId,
                                     loaded != nullptr ? " as a cinematic" : "");
        ReleaseLoads();
        if (auto finished = std::exchange(args.OnFinished, {}))
            finished();
        return;
    }
    std::string env = args.Env.value_or(std::string());
    if (isSceneObject)
    {
        // Comes before any playback, on this branch for scene objects alone.
        if (auto* texts = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Get()) // Get: no tables to load
            texts->LoadTextTables({}, {});
        if (env.empty())
            env = CinematicHelper::DEFAULT_ENV_SCREEN_NAME;
    }
    else if (!args.Env.has_value())
    {
        state.Cinematic = cinematic;
        Core::StaticCh<EvtOnCinematicStart>::Send(EvtOnCinematicStart{CinematicType::THC});
        // This road uses a fixed root and ignores the Transform of the arguments.
        auto player = cinematic->Play(Core::Geometry::Xform{{0.0f, 100.0f, 0.0f}, Engine::Quaternion{0, 0, 0, 0}, 0.0f},
                                      args.OnPlaybackStart);
        if (player == nullptr)
        {
            ReleaseLoads();
            if (auto finished = std::exchange(args.OnFinished, {}))
                finished();
            return;
        }
        state.Player = player;
        player->AddOnPlayComplete([road](ICinematicPlayer& done) { ShortEnd(done, road); });
        return;
    }
    state.Cinematic = cinematic;
    // Both are needed: a cinematic that wants AR where AR is not possible plays on the plain road
    // with the caller's Transform.
    if (ARPossible() && cinematic->StartInAR())
        StartGroundPlaneDetection(*cinematic, env, road);
    else
        DoPlayCutscene(*cinematic, env, args.Transform, road);
}

// The debug road's load of its cutscene by itself, and its play: no events, context, lights or feature state.
void LoadDebugCutscene(Engine::Runtime& runtime, const std::shared_ptr<Road>& road)
{
    State().CutsceneHandle = runtime.Content().LoadObjectAsync(road->Args.CinematicId);
    State().CutsceneHandle->OnCompleted(
        [road](const auto&)
        {
            auto& state = State();
            if (state.Road != road->Id)
                return;
            Engine::Object* loaded = state.CutsceneHandle->IsValid() ? state.CutsceneHandle->Result() : nullptr;
            bool isSceneObject = false;
            ICinematic* cinematic = loaded != nullptr ? CinematicOf(loaded, isSceneObject) : nullptr;
            // The single end of this road, for failure and completion alike: null means that no
            // player was made. It captures the road by value because the player keeps a copy of it
            // until playback completes.
            const auto end = [road](ICinematicPlayer* player)
            {
                if (player != nullptr)
                    player->Dispose();
                if (State().Road == road->Id)
                {
                    StopARFor(State().Cinematic);
                    ReleaseLoads();
                }
                if (auto finished = std::exchange(road->Args.OnFinished, {}))
                    finished();
            };
            if (cinematic == nullptr)
            {
                CinematicHelper::Log().Error("The cutscene {0} did not load", road->Args.CinematicId);
                return end(nullptr);
            }
            state.Cinematic = cinematic;
            // Checks the road itself because it may be called at once or only after the ground has
            // been placed, when another road may have begun.
            const auto play = [road, end, cinematic](const Core::Geometry::Xform& root)
            {
                if (State().Road != road->Id)
                    return;
                auto player = cinematic->Play(root, nullptr);
                if (player == nullptr)
                    return end(nullptr);
                State().Player = player;
                player->AddOnPlayComplete([end](ICinematicPlayer& done) { end(&done); });
            };
            auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: no engine, no ground to find
            if (!ARPossible() || !cinematic->StartInAR() || runtime == nullptr)
                return play(Core::Geometry::Xform{});
            // The ground first, without environment screens; the root stays at the origin, as on the game's road.
            auto& ground = runtime->Extension<Map::AR::ARGroundDetectionSetupHelper>();
            ground.StartGroundPlaneDetection(
                [&ground, play]
                {
                    ground.WaitForGroundPlacement(
                        [play](Engine::Vector3) {
                            play(Core::Geometry::Xform{{}, Engine::Quaternion::Identity(), 1.0f});
                        });
                },
                cinematic->StartWithComicFilter());
        });
}

// Counts from 1, so an id cannot equal the 0 of a state without a road. The counter is outside the
// state that is reset with the run, so a callback left over from one run does not match a road of
// the next.
std::uint64_t NextRoad()
{
    static std::uint64_t s_next = 0;
    return ++s_next;
}

} // namespace

const Core::LogGroup& CinematicHelper::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// For example "cine_Fixture" gives "cinematics/cine_Fixture-text". PlayCinematic uses the result
// both to load the table and to look it up in the list, so the two must be the same string.
std::string CinematicHelper::DialogueTableAddress(std::string_view cinematicId)
{
    std::string address = "cinematics/";
    address += cinematicId;
    address += "-text";
    return address;
}

ICinematic* CinematicHelper::FindCinematic(Engine::Object* loaded, bool& isSceneObject)
{
    return CinematicOf(loaded, isSceneObject);
}

ICinematic* CinematicHelper::Current()
{
    return Core::RunStatic<CinematicHelperState>::Read().Cinematic;
}

bool CinematicHelper::HoldsState()
{
    return Core::RunStatic<CinematicHelperState>::Held();
}

void CinematicHelper::Reset()
{
    ReleaseLoads();
    State().Player.reset();
    State().DisabledLights.clear();
    // A fresh id rather than 0: callbacks still under way compare their own id with it, find it
    // different and return, so no OnFinished is called for the dropped road.
    State().Road = NextRoad();
}

// Loads in two stages, first the list with the cutscene and its table, then the cutscene by
// itself. The texts are thus registered before OnCinematicLoaded can start playback.
void CinematicHelper::PlayCinematic(PlayCinematicArgs args)
{
    Log().Trace("[PlayCinematic] {0}", args.CinematicId);
    Core::StaticCh<EvtOnPlayCinematic>::Send(EvtOnPlayCinematic{});
    auto road = std::make_shared<Road>(Road{std::move(args), NextRoad()});
    auto& state = State();
    // Taken over before the old loads are released, so that a callback of the earlier road that
    // runs from here on already sees itself outdated.
    state.Road = road->Id;
    ReleaseLoads();

    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // Get: no content, the cinematic cannot load
    if (loader == nullptr)
    {
        Log().Error("The cinematic {0} did not load: no content", road->Args.CinematicId);
        if (auto finished = std::exchange(road->Args.OnFinished, {}))
            finished();
        return;
    }
    Engine::Runtime& runtime = Core::Singleton<Engine::Runtime>::Require();
    state.AssetList = loader->CreateList();
    state.AssetList->AddAsset(road->Args.CinematicId);
    const auto* templates = Core::Singleton<Ruvadi::State::IGmtManager>::Get(); // Get: no templates, no table
    // The table is asked for only when a branching dialogue template exists under the cinematic's
    // id.
    const bool wantsTable = templates != nullptr && templates->TryGet<Protos::Gmt::CineBranchingDialogueProto>(
                                                        road->Args.CinematicId) != nullptr;
    const std::string table = DialogueTableAddress(road->Args.CinematicId);
    if (wantsTable)
        state.AssetList->AddAsset(table);
    auto listLoad = state.AssetList->Load();
    listLoad.OnCompleted(
        [road, wantsTable, table, &runtime](const Engine::AsyncOperation&)
        {
            auto& now = State();
            // The list is tested as well, because it is read just below and is null once the loads
            // have been released.
            if (now.Road != road->Id || now.AssetList == nullptr)
                return;
            if (wantsTable)
            {
                // A missing table is skipped: the cinematic shows the texts the tables already have.
                if (auto* text = dynamic_cast<Engine::TextAsset*>(now.AssetList->GetObject(table)))
                    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Require().AddTextAsset(*text, table);
            }
            now.CutsceneHandle = runtime.Content().LoadObjectAsync(road->Args.CinematicId);
            now.CutsceneHandle->OnCompleted([road](const auto&) { OnCinematicLoaded(road); });
        });
}

void CinematicHelper::PlayCutsceneDbg(const std::string& cutsceneRef, std::function<void()> onFinished)
{
    // Returns before a road is taken, so an empty address leaves a cinematic in progress untouched
    // and does not call onFinished.
    if (cutsceneRef.empty())
        return;
    PlayCinematicArgs args;
    args.CinematicId = cutsceneRef;
    args.OnFinished = std::move(onFinished);
    auto road = std::make_shared<Road>(Road{std::move(args), NextRoad()});
    State().Road = road->Id;
    ReleaseLoads();
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // Get: no engine, nothing to load
    if (runtime == nullptr)
        return;
    // As the game's road: the list holds the cutscene (and what it needs) until the end, then it is loaded by itself.
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // Get: no lists, the load alone
    if (loader == nullptr)
        return LoadDebugCutscene(*runtime, road);
    State().AssetList = loader->CreateList();
    State().AssetList->AddAsset(cutsceneRef);
    State().AssetList->Load().OnCompleted(
        [road, runtime](const Engine::AsyncOperation&)
        {
            if (State().Road == road->Id && State().AssetList != nullptr)
                LoadDebugCutscene(*runtime, road);
        });
}

void CinematicHelper::TurnOffDisabledLights(const std::vector<std::string>& tags)
{
    // Leaves before the clear below: an empty list of tags keeps the lights remembered so far, and
    // they can still be switched on again.
    if (tags.empty())
        return;
    auto& lights = State().DisabledLights;
    lights.clear();
    const auto* tagManager = Core::Singleton<Boot::Services::IRuntimeTagManager>::Get(); // Get: no tags, no lights
    if (tagManager == nullptr)
        return;
    for (auto* helper : tagManager->GetTagHelpersWithTags(tags))
    {
        if (helper == nullptr || helper->IsDestroyed())
            break;
        Engine::GameObject& light = helper->Owner();
        lights.emplace_back(&light);
        light.SetActive(false);
    }
}

void CinematicHelper::TurnOnDisabledLights()
{
    auto& lights = State().DisabledLights;
    for (const auto& light : lights)
        if (Engine::GameObject* object = light.Get())
            object->SetActive(true);
    // Forgotten once switched on, so a second call does nothing and does not override what others
    // did to the lights since.
    lights.clear();
}

} // namespace Ruvadi::Cinematics
