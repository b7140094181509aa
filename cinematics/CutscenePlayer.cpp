#include "cinematics/CutscenePlayer.h"

#include "cinematics/AbstractActor.h"
#include "cinematics/CutsceneKinds.h"
#include "cinematics/api/CinematicEvents.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/RenderSettings.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "map/api/IARManager.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Ruvadi::Cinematics
{

namespace
{

std::string NameOf(const AbstractActionInstance& action)
{
    const AbstractActor* actor = action.Data().Actor();
    return (actor != nullptr ? actor->Owner().Name() : std::string("(no actor)")) + "." + action.Data().ActionName();
}

} // namespace

// The player's hold while its tick is in the frame loop, on the loop's host object. The engine calls every active
// component when the application quits, before it destroys any object: the player is disposed there, while what
// it plays is whole. The host going otherwise (destroyed in the run) takes the tick along, so it disposes the
// player as well.
class CutscenePlayer::Hold final : public Engine::Component
{
public:
    explicit Hold(std::shared_ptr<CutscenePlayer> player) : m_player(std::move(player)) {}
    [[nodiscard]] std::shared_ptr<CutscenePlayer> Take() { return std::move(m_player); }

protected:
    void OnApplicationQuit() override { DisposePlayer(); }
    void OnDestroy() override { DisposePlayer(); }

private:
    void DisposePlayer()
    {
        if (const auto player = Take())
            player->Dispose();
    }

    std::shared_ptr<CutscenePlayer> m_player;
};

Core::LogGroup& CutscenePlayer::Log()
{
    static Core::LogGroup& s_log = Core::LogGroup::Create("Cinematics.CutscenePlayer", Core::LogLevel::Warning);
    return s_log;
}

std::shared_ptr<CutscenePlayer> CutscenePlayer::Create(Cutscene& cutscene, const Core::Geometry::Xform& root,
                                                       std::function<void()> onPlaybackStart)
{
    std::shared_ptr<CutscenePlayer> player(new CutscenePlayer(cutscene, std::move(onPlaybackStart)));
    player->Construct(root);
    return player;
}

CutscenePlayer::CutscenePlayer(Cutscene& cutscene, std::function<void()> onPlaybackStart)
    : _cutscene(cutscene), m_cutsceneId(cutscene.Name()), m_runtime(cutscene.GetRuntime()),
      _onPlaybackStart(std::move(onPlaybackStart))
{
}

CutscenePlayer::~CutscenePlayer()
{
    Dispose();
}

void CutscenePlayer::Construct(const Core::Geometry::Xform& root)
{
    _preCutsceneFogEnabled = m_runtime.Extension<Engine::RenderSettings>().Fog;

    // A name without a scene builder loads as an empty scene.
    Engine::Scene& scene = m_runtime.LoadScene("cs:" + m_cutsceneId, Engine::LoadSceneMode::Additive);
    m_sceneHandle = scene.Handle();
    Engine::GameObject& rootObject = m_runtime.CreateObject("root", &scene);
    rootObject.SetActive(false);
    _root = &rootObject;
    if (!ICinematic::IsDefaultRoot(root))
        root.ToWorldTransform(rootObject.GetTransform());

    if (_cutscene.IsSkippable())
    {
        if (_cutscene._skipCinematicUITemplate.Get() != nullptr || _cutscene.m_skipCinematicUILayout != nullptr)
        {
            InitSkipCinematic();
        }
        else
        {
            // The address holds an object to copy or a template to build (a layout document).
            const auto load = m_runtime.Content().LoadObjectAsync(SKIP_CINEMATIC_UI_ADDRESSABLE_NAME);
            load.OnCompleted(
                [life = weak_from_this()](const Engine::AsyncOperationHandle<Engine::Object>& done)
                {
                    const auto player = life.lock();
                    auto* object = dynamic_cast<Engine::GameObject*>(done.Result());
                    const auto* layout = dynamic_cast<const Engine::ObjectTemplate*>(done.Result());
                    // A completion after the playback was disposed belongs to no one: it is let go.
                    if (player == nullptr || player->m_disposed || (object == nullptr && layout == nullptr))
                    {
                        done.Release();
                        return;
                    }
                    // Kept by the cutscene (and the load with it) so that later playbacks need no load.
                    if (object != nullptr)
                        player->_cutscene._skipCinematicUITemplate = object;
                    else
                        player->_cutscene.m_skipCinematicUILayout = std::shared_ptr<const Engine::ObjectTemplate>(
                            std::shared_ptr<void>(nullptr, [done](void*) { done.Release(); }), layout);
                    player->InitSkipCinematic();
                });
        }
    }

    for (AbstractActor* actor : _cutscene.Actors())
    {
        if (actor == nullptr)
            continue;
        auto made = actor->InstantiateActor(*this);
        if (!made)
        {
            NoteFault(made.Error().Message);
            continue;
        }
        _actors.push_back(std::move(made.Value()));
    }
    _isDone.assign(_actors.size(), 0);
    for (auto& instance : _actors)
        if (auto made = const_cast<AbstractActor&>(instance->Data()).InstantiateActions(*this, *instance); !made)
            NoteFault(made.Error().Message);
    for (auto& instance : _actors)
        instance->Fixup(*this);
    for (auto& instance : _actors)
        instance->Load();

    auto& updates = Core::Singleton<Core::IUpdateManager>::Require();
    updates.Add(Core::UpdateFunc::Of<&CutscenePlayer::Tick>(*this));
    m_registered = true;
    HoldWhileRegistered(updates);
    if (m_fault)
        EndPlayback();
    else if (AllLoaded())
        StartCutscene();
    m_constructing = false;
}

Engine::Transform* CutscenePlayer::Root() const
{
    Engine::GameObject* root = _root.Get();
    return root != nullptr ? &root->GetTransform() : nullptr;
}

Engine::Scene* CutscenePlayer::PrivateScene() const
{
    return m_disposed ? nullptr : m_runtime.GetSceneByHandle(m_sceneHandle);
}

template <class Key, class Value>
Core::Result<void> CutscenePlayer::Register(std::map<const Key*, Value*>& map, const Key& key, Value& value,
                                            const char* what)
{
    if (map.emplace(&key, &value).second)
        return Core::Result<void>::Ok();
    std::string message = std::string(what) + " " + key.Owner().Name() + " is in the cutscene twice";
    NoteFault(message);
    return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, std::move(message));
}

template <class Key, class Value>
Value* CutscenePlayer::Lookup(const std::map<const Key*, Value*>& map, const Key& key, const char* what)
{
    const auto found = map.find(&key);
    if (found != map.end())
        return found->second;
    NoteFault(std::string(what) + " " + key.Owner().Name() + " is not an " + what + " of the cutscene");
    return nullptr;
}

Core::Result<void> CutscenePlayer::AddActorInstance(const AbstractActor& actor, AbstractActorInstance& instance)
{
    return Register(_actorMap, actor, instance, "actor");
}

AbstractActorInstance* CutscenePlayer::GetActorInstance(const AbstractActor& actor)
{
    return Lookup(_actorMap, actor, "actor");
}

Core::Result<void> CutscenePlayer::AddActionInstance(const AbstractAction& action, AbstractActionInstance& instance)
{
    return Register(_actionMap, action, instance, "action");
}

AbstractActionInstance* CutscenePlayer::GetActionInstance(const AbstractAction& action)
{
    return Lookup(_actionMap, action, "action");
}

AbstractActorInstance* CutscenePlayer::EnumActors(int k)
{
    return k >= 0 && static_cast<std::size_t>(k) < _actors.size() ? _actors[static_cast<std::size_t>(k)].get()
                                                                  : nullptr;
}

void CutscenePlayer::EndSegment(int nextSegmentId)
{
    SetNextSegment(nextSegmentId);
    _endImmediately = true;
}

int CutscenePlayer::AddOnPlayComplete(CompleteDelegate onComplete)
{
    const int token = m_nextToken++;
    if (onComplete)
        m_onPlayComplete.emplace_back(std::move(onComplete), token);
    return token;
}

void CutscenePlayer::RemoveOnPlayComplete(int token)
{
    std::erase_if(m_onPlayComplete, [token](const auto& entry) { return entry.second == token; });
}

void CutscenePlayer::InitSkipCinematic()
{
    Engine::Transform* root = Root();
    if (root == nullptr)
        return;
    _skipCinematicUI = _cutscene.InstantiateSkipCinematicUI(*root);
    _chList.Move(Core::StaticCh<EvtSkipCinematicPressed>::Subscribe([this](const EvtSkipCinematicPressed&)
                                                                    { SkipCinematicButtonPressed(); }));
}

void CutscenePlayer::SkipCinematicButtonPressed()
{
    if (!m_disposed)
        EndPlayback();
}

bool CutscenePlayer::AllLoaded() const
{
    return std::all_of(_actors.begin(), _actors.end(), [](const auto& actor) { return actor->IsLoaded(); });
}

void CutscenePlayer::NoteFault(std::string message)
{
    // A refused registration comes back as the error of the instantiation that made it.
    if (m_fault == message)
        return;
    Log().Error("Cutscene {0}: {1}; the playback ends", m_cutsceneId, message);
    if (!m_fault)
        m_fault = std::move(message);
}

void CutscenePlayer::StartCutscene()
{
    if (Engine::GameObject* root = _root.Get())
        root->SetActive(true);
    if (_cutscene.StartWithNoFog())
        m_runtime.Extension<Engine::RenderSettings>().Fog = false;
    StartSegment(0);
    // The first tick of segment 0 runs at once; the frame does not advance.
    TickActors();
    if (_onPlaybackStart)
        _onPlaybackStart();
}

void CutscenePlayer::StartSegment(int id)
{
    _segmentId = id;
    _frame = 0.0f;
    std::fill(_isDone.begin(), _isDone.end(), 0);
    // An end requested for the previous segment is not one for this one.
    _endImmediately = false;
    ReleaseCrossSegmentWaits();
    if (s_observer != nullptr)
        s_observer->OnSegmentStart(*this, id, m_playbackFrames);
}

void CutscenePlayer::ReleaseCrossSegmentWaits()
{
    for (auto& actor : _actors)
    {
        for (AbstractActionInstance* action : actor->Actions(_segmentId))
        {
            const std::vector<AbstractActionInstance*> previous = action->Previous();
            for (const AbstractActionInstance* before : previous)
            {
                if (before == nullptr || before->Data().SegmentId() == _segmentId || before->IsDone())
                    continue;
                Log().Error("Cutscene {0}: {1} in segment {2} follows {3} of segment {4}, which has not ended; it "
                            "no longer waits for it",
                            m_cutsceneId, NameOf(*action), _segmentId, NameOf(*before), before->Data().SegmentId());
                action->ForgetPrevious(*before);
            }
        }
    }
}

void CutscenePlayer::StopSegment()
{
    for (auto& actor : _actors)
        actor->DisposeActions(_segmentId);
}

void CutscenePlayer::EndPlayback()
{
    if (!m_ended)
    {
        m_ended = true;
        m_runtime.SetTimeScale(1.0f);
        _cutscene.TimeScale = 1.0f;
    }
    // Nobody can have subscribed inside Create: the next tick reports it.
    if (m_constructing)
    {
        m_endPending = true;
        return;
    }
    // Inside the actors' tick (a skip heard from an action) the listeners, who dispose the actors, wait for its end.
    if (m_ticking || m_completed)
        return;
    m_completed = true;
    const auto self = shared_from_this(); // a listener may drop the last handle
    const auto listeners = m_onPlayComplete;
    for (const auto& [listener, token] : listeners)
        listener(*this);
}

void CutscenePlayer::TickActors()
{
    m_ticking = true;
    StepActors();
    m_ticking = false;
    if (m_ended)
        EndPlayback();
}

void CutscenePlayer::StepActors()
{
    const std::size_t count = _actors.size();
    for (std::size_t i = 0; i < count; ++i)
        if (_isDone[i] == 0)
            _actors[i]->OnTickStart();

    bool allDone = true;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (_isDone[i] > 0)
            continue;
        AbstractActorInstance& actor = *_actors[i];
        if (s_observer != nullptr)
        {
            m_states.clear();
            for (AbstractActionInstance* action : actor.Actions(_segmentId))
                m_states.emplace_back(action, action->State());
        }
        if (actor.Tick(_frame, _segmentId))
            _isDone[i] = 1;
        else
            allDone = false;
        if (s_observer != nullptr)
            for (const auto& [action, before] : m_states)
                if (action->State() != before)
                    s_observer->OnActionState(*this, actor, *action, action->State(), _frame);
    }

    for (std::size_t i = 0; i < count; ++i)
    {
        if (_isDone[i] > 1)
            continue;
        _actors[i]->OnTickDone();
        if (_isDone[i] == 1)
            _isDone[i] = 2;
    }

    if (m_fault)
        return EndPlayback();
    if (!_endImmediately && !allDone)
        return;
    if (_nextSegmentId < 0)
        _nextSegmentId = _cutscene.GetNextSegmentID(_segmentId);
    StopSegment();
    if (_nextSegmentId < 1)
        return EndPlayback();
    m_playbackFrames += _frame;
    const int next = _nextSegmentId;
    _nextSegmentId = -1;
    StartSegment(next);
    // The new segment's first tick runs on the next frame, at frame 0.
    m_segmentJustStarted = true;
}

Core::RepeatCall CutscenePlayer::Tick(float dt)
{
    const auto self = shared_from_this(); // a listener may dispose the player and drop the last handle
    if (m_disposed)
        return Core::RepeatCall::Done;
    if (m_endPending)
    {
        m_endPending = false;
        EndPlayback();
        return Unregistered();
    }
    if (m_ended)
        return Unregistered();
    if (_segmentId == -1)
    {
        if (AllLoaded())
            StartCutscene();
        return Core::RepeatCall::Again;
    }
    m_segmentJustStarted = false;
    TickActors();
    if (m_ended)
        return Unregistered();
    if (!m_segmentJustStarted)
        _frame += dt * m_runtime.TimeScale() * static_cast<float>(Cutscene::FPS) * _cutscene.TimeScale;
    return Core::RepeatCall::Again;
}

Core::RepeatCall CutscenePlayer::Unregistered()
{
    m_registered = false;
    // Ended and out of the frame loop: the player lives on only as long as its owner holds it (the tick in progress
    // holds it to its end).
    (void)ReleaseHold();
    return Core::RepeatCall::Done;
}

void CutscenePlayer::HoldWhileRegistered(Core::IUpdateManager& updates)
{
    // Only a component of an active object hears the quit (and its own destruction).
    Engine::Component& host = updates.GetMonoBehavior();
    if (host.IsDestroyed() || !host.Owner().ActiveInHierarchy())
    {
        Log().Error("Cutscene {0}: the frame loop is on no active object; the playback lives only as long as its "
                    "owner holds it",
                    m_cutsceneId);
        return;
    }
    auto hold = std::make_shared<Hold>(shared_from_this());
    host.Owner().Attach(hold);
    m_hold = hold;
}

std::shared_ptr<CutscenePlayer> CutscenePlayer::ReleaseHold()
{
    const auto hold = std::exchange(m_hold, {}).lock();
    if (hold == nullptr)
        return nullptr;
    auto player = hold->Take();
    if (!hold->IsDestroyed())
        hold->GetRuntime().Destroy(*hold);
    return player;
}

void CutscenePlayer::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_runtime.Extension<Engine::RenderSettings>().Fog = _preCutsceneFogEnabled;
    if (m_registered)
        if (auto* updates = Core::Singleton<Core::IUpdateManager>::Get()) // Get: the run's end may empty it first
            updates->Remove(Core::UpdateFunc::Of<&CutscenePlayer::Tick>(*this));
    m_registered = false;
    if (_segmentId >= 0)
        StopSegment();
    for (auto& actor : _actors)
        actor->Dispose();
    // The action instances go with their actors, so the action map goes too.
    _actors.clear();
    _actorMap.clear();
    _actionMap.clear();
    // A playback that ends early leaves no speed behind.
    m_runtime.SetTimeScale(1.0f);
    _cutscene.TimeScale = 1.0f;
    if (auto* ar = Core::Singleton<Map::IARManager>::Get()) // Get: the run's end may empty it first
        ar->StopSession();
    if (Engine::GameObject* skip = _skipCinematicUI.Get())
        _cutscene.CleanUpSkipCinematicUI(skip);
    _skipCinematicUI = nullptr;
    _chList.Dispose();
    if (m_runtime.GetSceneByHandle(m_sceneHandle) != nullptr)
        (void)m_runtime.UnloadSceneAsync(m_sceneHandle);
    const auto self = ReleaseHold(); // the last handle may go with this
}

void CutscenePlayback::Create()
{
    Core::Singleton<ICutscenePlayback>::Set(std::make_shared<CutscenePlayback>());
    // Get: the first start installs the kinds; a later one keeps them
    if (Core::Singleton<ICutsceneKinds>::Get() == nullptr)
        Core::Singleton<ICutsceneKinds>::Set(std::make_shared<CutsceneKinds>());
}

void CutscenePlayer::ReportCameraEnabled(const IPlaybackContext& playback, const AbstractActorInstance& camera)
{
    if (s_observer == nullptr)
        return;
    if (const auto* player = dynamic_cast<const CutscenePlayer*>(&playback))
        s_observer->OnCameraEnabled(*player, camera);
}

void CutscenePlayer::ReportMaskApplied(const IPlaybackContext& playback, const AbstractActorInstance& camera, int x0,
                                       int y0, int x1, int y1, float border)
{
    if (s_observer == nullptr)
        return;
    if (const auto* player = dynamic_cast<const CutscenePlayer*>(&playback))
        s_observer->OnMaskApplied(*player, camera, x0, y0, x1, y1, border);
}

} // namespace Ruvadi::Cinematics
