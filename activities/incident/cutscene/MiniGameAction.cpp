/*
 * Plays one ring match inside a cutscene and holds the cutscene until the game ends or its display
 * fails to come in time. The factory turns a description into the action; each instance takes a
 * game from the incident context on construction, requests display and clips at Fixup, builds the
 * driver when the display arrives, and ticks it. The pair m_load and _driver carries the state: a
 * load without a driver means waiting, a driver means playing, and neither means there is nothing
 * left to do, which DoTick answers with Done.
 */
#include "activities/incident/cutscene/MiniGameAction.h"

#include "activities/incident/cutscene/IncidentCutsceneInstanceContext.h"
#include "activities/incident/cutscene/RingMatchDriver.h"
#include "activities/incident/minigame/RequiredTemplate.h"
#include "activities/incident/minigame/RingMatchUI.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/audio/api/SceneReceiverAudioActionHandler.h"
#include "core/LogGroup.h"
#include "core/MiscHelper.h"
#include "core/Singleton.h"
#include "engine/AnimationClip.h"
#include "engine/AssetTable.h"
#include "engine/Runtime.h"
#include "state/api/IGmtManager.h"

#include <utility>
#include <vector>

namespace Ruvadi::Activities::Incident
{

namespace
{

using Cinematics::AbstractAction;
using Cinematics::AbstractActionInstance;
using Cinematics::AbstractActor;
using Cinematics::ActionState;
using Cinematics::Cutscene;
using Cinematics::CutsceneKinds;
using Cinematics::IAttributeList;
using Cinematics::IPlaybackContext;
using Cinematics::KindFields;
using Cinematics::KindReadScope;
using Cinematics::Audio::SceneReceiverAudioActionHandler;

// Ticks give time as segment frames; dividing by this turns them into the seconds of the wait
// limit.
constexpr float kFramesPerSecond = 30.0f;
} // namespace

// The display on its way: the completion reaches the instance only while the instance lives.
struct MiniGameAction::Instance::DisplayLoad
{
    // Cleared by the instance when it gives up or is disposed; the completion then releases the
    // display instead of delivering it.
    Instance* Owner = nullptr;
    std::string RingMatchId;
};

// The actor's clips as they arrive, and the loads that hold them until the instance goes.
struct MiniGameAction::Instance::ClipLoads
{
    // The driver is given this same object, and each clip's completion writes into it whenever the
    // clip arrives, before or after the driver is made.
    std::shared_ptr<RingMatchDriver::AnimationClips> Clips = std::make_shared<RingMatchDriver::AnimationClips>();
    std::vector<Engine::AsyncOperationHandle<Engine::AnimationClip>> Loads;
};

const Core::LogGroup& MiniGameAction::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("cinematics.minigame", Core::LogLevel::Error);
    return s_log;
}

// Instantiating has a side effect: in a cutscene with an incident context, the constructor takes
// the next game from it, so two instances of one action use up two games.
std::unique_ptr<AbstractActionInstance> MiniGameAction::InstantiateAction() const
{
    return std::make_unique<Instance>(*this);
}

CutsceneKinds::ActionFactory MiniGameAction::Factory()
{
    return [](Engine::GameObject& object, const nlohmann::json& fields,
              const KindReadScope&) -> Core::Result<AbstractAction*>
    {
        KindFields read(fields, kKindName);
        float wait = 10.0f;
        std::string defaultAnimation;
        std::string successAnimation;
        int successDuration = 0;
        read.Float("maxDisplayWaitSeconds", wait);
        read.String("defaultAnimation", defaultAnimation);
        read.String("successAnimation", successAnimation);
        read.Int("successDuration", successDuration);
        read.OnlyKnown({"maxDisplayWaitSeconds", "defaultAnimation", "successAnimation", "successDuration"});
        // One check covers all the reads above. The component is added only after the range checks
        // too, so a refused description leaves no MiniGameAction on the object.
        if (!read.Ok())
            return *read.FirstError();
        if (wait < 0.0f)
            return Core::Error{Core::ErrorCode::InvalidInput,
                               std::string(kKindName) + ": maxDisplayWaitSeconds is below 0"};
        if (successDuration < 0)
            return Core::Error{Core::ErrorCode::InvalidInput, std::string(kKindName) + ": successDuration is below 0"};
        auto& action = object.AddComponent<MiniGameAction>();
        action.m_maxDisplayWaitSeconds = wait;
        action.m_defaultAnimation = std::move(defaultAnimation);
        action.m_successAnimation = std::move(successAnimation);
        action.m_successDuration = successDuration;
        return static_cast<AbstractAction*>(&action);
    };
}

// Each early return leaves m_load null, which makes Fixup request nothing and DoTick end the
// action at its first tick.
MiniGameAction::Instance::Instance(const MiniGameAction& action) : AbstractActionInstance(action), m_action(action)
{
    const AbstractActor* actor = action.Actor();
    Cutscene* cutscene = actor != nullptr ? actor->OwningCutscene() : nullptr;
    if (cutscene == nullptr)
        return;
    // A cutscene played with another kind of context, or with none, gives null here, and the
    // action ends without a game.
    _cutsceneCtx = std::dynamic_pointer_cast<IncidentCutsceneInstanceContext>(cutscene->InstanceContext);
    if (_cutsceneCtx == nullptr)
        return;
    (void)Core::MiscHelper::GetOrAddComponent<SceneReceiverAudioActionHandler>(cutscene->Owner());
    // The game is taken now, so that the actions of a cutscene take the incident's games in instantiation order;
    // its display is asked for at Fixup, once the playback says whether it is a simulation.
    const Protos::Gmt::GenericGameplayProto* game = _cutsceneCtx->GetNextGameplay();
    if (game == nullptr || _cutsceneCtx->GameplayDone())
        return;
    using Case = Protos::Gmt::GenericGameplayProto::MiniGameTypeOneofCase;
    // The game has already left the queue, so an unsupported type uses up this action's turn and
    // the next action gets the game after it.
    if (game->MiniGameTypeCase() != Case::Ringmatch)
    {
        Log().Warning("{0}: mini-game of type {1} is not played in a cutscene; the action ends", action.Owner().Name(),
                      static_cast<int>(game->MiniGameTypeCase()));
        return;
    }
    // Nothing is requested yet. The load marks that a game needs its display and carries the
    // template id until that display arrives.
    m_load = std::make_shared<DisplayLoad>(DisplayLoad{this, game->Ringmatch().RefMgrmGameplay});
}

MiniGameAction::Instance::~Instance()
{
    // Called while this part of the object still exists: from the base class's destructor, a
    // virtual call would no longer reach the OnDispose override.
    Dispose();
}

void MiniGameAction::Instance::Fixup(IPlaybackContext& ctx)
{
    AbstractActionInstance::Fixup(ctx);
    _ctx = &ctx;
    if (m_load == nullptr || m_display.Get() != nullptr)
        return;
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none: no display can come, the action ends
    if (ctx.IsSimulation() || runtime == nullptr)
    {
        // Without this reset, DoTick outside a simulation would wait out the whole limit for a
        // display that was never requested.
        m_load.reset();
        return;
    }
    // Started before the display is requested, so m_clips is already set when the driver is built,
    // even if the display's completion runs at once.
    LoadClips(*runtime);
    auto instantiate = runtime->Content().InstantiateAsync(_minigameRingmatchUIId, nullptr, false);
    instantiate.OnCompleted(
        [load = std::weak_ptr<DisplayLoad>(m_load),
         runtime](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
        {
            Engine::GameObject* display =
                done.Status() == Engine::AsyncOperationStatus::Succeeded ? done.Result() : nullptr;
            const auto waiting = load.lock();
            if (waiting == nullptr || waiting->Owner == nullptr)
            {
                // The action ended before its display came: nothing will drive it.
                if (display != nullptr)
                    runtime->Content().ReleaseInstance(*display);
                return;
            }
            if (display == nullptr)
                Log().Error("The ring match display {0} was not instantiated: {1}", _minigameRingmatchUIId,
                            done.Error());
            // A failed load is passed on as null too, because OnDisplayArrived has to end the
            // waiting; otherwise the cutscene would stand still until the limit.
            waiting->Owner->OnDisplayArrived(display, waiting->RingMatchId);
        });
}

void MiniGameAction::Instance::LoadClips(Engine::Runtime& runtime)
{
    // With neither address set, m_clips stays null and the driver is created without clips.
    if (m_action.m_defaultAnimation.empty() && m_action.m_successAnimation.empty())
        return;
    m_clips = std::make_shared<ClipLoads>();
    m_clips->Clips->_duration = m_action.m_successDuration;
    using Slot = Cinematics::AnimationClipRef RingMatchDriver::AnimationClips::*;
    const std::pair<const std::string*, Slot> wanted[] = {
        {&m_action.m_defaultAnimation, &RingMatchDriver::AnimationClips::_defaultAnimation},
        {&m_action.m_successAnimation, &RingMatchDriver::AnimationClips::_successAnimation}};
    for (const auto& [address, wantedSlot] : wanted)
    {
        // A plain copy for the lambda below, since C++17 does not let a lambda capture a
        // structured binding by name.
        const Slot slot = wantedSlot;
        if (address->empty())
            continue;
        auto load = runtime.Content().LoadAsync<Engine::AnimationClip>(*address);
        // Kept whatever the outcome, so OnDispose can release it. A clip that fails only leaves
        // its slot unset; the game is still played.
        m_clips->Loads.push_back(load);
        load.OnCompleted(
            [clips = std::weak_ptr<ClipLoads>(m_clips), slot,
             address = *address](const Engine::AsyncOperationHandle<Engine::AnimationClip>& done)
            {
                const auto kept = clips.lock();
                if (kept == nullptr)
                    return; // the instance went; its release already let the load go
                if (done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
                {
                    Log().Warning("The mini-game clip {0} did not load: {1}", address, done.Error());
                    return;
                }
                // The load keeps the clip until it is released; the reference shares its state.
                (*kept->Clips).*slot = Cinematics::AnimationClipRef(done.SharedState(), done.Result());
            });
    }
}

// True from construction on when a ring match was taken, so even before Fixup has requested the
// display. Arrival, giving up, a simulation or disposal ends it.
bool MiniGameAction::Instance::IsWaitingForDisplay() const
{
    return m_load != nullptr && _driver == nullptr;
}

void MiniGameAction::Instance::OnDisplayArrived(Engine::GameObject* display, const std::string& ringMatchId)
{
    // Taking the load out first ends the waiting, so each failure below leaves neither load nor
    // driver and the next tick answers Done. The local also keeps the load, which owns the
    // ringMatchId string, alive until the function returns.
    std::shared_ptr<DisplayLoad> load = std::move(m_load);
    if (display == nullptr)
        return;
    m_display = display;
    // Inactive children are searched as well, so a UI object that is switched off is still found.
    auto* ui = display->GetComponentInChildren<RingMatchUI>(Engine::IncludeInactive::Yes);
    // Gathers the possible failures into one result, so that the cleanup of the display stands in
    // a single place below.
    auto driver = [&]() -> Core::Result<std::unique_ptr<AbstractMiniGameDriver>>
    {
        if (ui == nullptr)
            return Core::Error{Core::ErrorCode::NotFound, "the display has no RingMatchUI"};
        const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // none: no template to play
        if (templates == nullptr)
            return Core::Error{Core::ErrorCode::NotFound, "no template manager"};
        auto config = RequiredTemplate<Protos::Gmt::RingMatchDataProto>(*templates, ringMatchId);
        if (!config)
            return config.Error();
        const AbstractActor* actor = m_action.Actor();
        Cutscene* cutscene = actor != nullptr ? actor->OwningCutscene() : nullptr;
        // The constructor put this handler on the cutscene's object. If it cannot be found now,
        // null is passed on to the driver's creation.
        auto* handler =
            cutscene != nullptr ? cutscene->Owner().GetComponent<SceneReceiverAudioActionHandler>() : nullptr;
        auto made = RingMatchDriver::Create(_cutsceneCtx, handler, *ui, **config,
                                            m_clips != nullptr ? m_clips->Clips : nullptr);
        if (!made)
            return made.Error();
        return std::unique_ptr<AbstractMiniGameDriver>(std::move(*made));
    }();
    if (!driver)
    {
        // A display without a driver would stay on screen for good.
        Log().Error("{0}: ring match {1} is not played: {2}", m_action.Owner().Name(), ringMatchId,
                    driver.Error().Message);
        // With a RingMatchUI the display is left to remove itself; without one, the runtime
        // destroys the whole object.
        if (ui != nullptr)
            ui->DestroySelf();
        else if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // gone: the engine took the display
            runtime->Destroy(*display);
        m_display = nullptr;
        return;
    }
    _driver = std::move(*driver);
}

ActionState MiniGameAction::Instance::DoTick(IAttributeList& attributes, float frame)
{
    if (_ctx != nullptr && _ctx->IsSimulation())
        return ActionState::Done;
    if (_cutsceneCtx == nullptr || _cutsceneCtx->MiniGameData().empty())
        return ActionState::Done;
    if (_driver == nullptr)
    {
        if (m_load == nullptr)
            return ActionState::Done; // no game was needed, or its display came without one
        // The display is on its way: the cutscene waits for it, for a bounded time.
        if (m_waitStartFrame < 0.0f)
            m_waitStartFrame = frame;
        // With a limit of 10 s and a wait begun at frame 45, frame 344 still waits and frame 345
        // gives up, as 300 / 30 is no longer below 10. A limit of 0 gives up on the first waiting
        // tick.
        if ((frame - m_waitStartFrame) / kFramesPerSecond < m_action.m_maxDisplayWaitSeconds)
            return ActionState::Running;
        Log().Error("{0}: the ring match display did not come within {1} s; the game is given up",
                    m_action.Owner().Name(), m_action.m_maxDisplayWaitSeconds);
        // The request itself is not cancelled. A display that comes after this finds no owner, and
        // Fixup's callback releases it.
        m_load->Owner = nullptr;
        m_load.reset();
        return ActionState::Done;
    }
    if (_driver->DoTick(attributes, frame) == MiniGameState::Running)
        return ActionState::Running;
    // Read before the reset, because the segment is stored in the driver.
    const int next = _driver->NextSegment();
    _driver.reset();
    // Forgotten here, so a later OnDispose does not ask the finished game's display to destroy
    // itself.
    m_display = nullptr;
    // Segment 0 is a valid target; only a negative value such as the default -1 leaves the segment
    // alone.
    if (next >= 0 && _ctx != nullptr)
        _ctx->EndSegment(next);
    return ActionState::Done;
}

void MiniGameAction::Instance::OnDispose()
{
    if (m_load != nullptr)
    {
        m_load->Owner = nullptr;
        m_load.reset();
    }
    // The driver was created with a reference to the UI, so it goes before the display is told to
    // destroy itself.
    _driver.reset();
    // Finds a display only when the action is disposed in the middle of a game, since a finished
    // or failed game has already cleared m_display.
    if (Engine::GameObject* display = m_display.Get())
        if (auto* ui = display->GetComponentInChildren<RingMatchUI>(Engine::IncludeInactive::Yes))
            ui->DestroySelf();
    m_display = nullptr;
    // The exchange empties m_clips first, so a second disposal has no loads left to release. The
    // clips stay loaded until here because the driver's references share the state of these loads.
    if (const auto clips = std::exchange(m_clips, nullptr))
        for (auto& load : clips->Loads)
            if (load.IsValid())
                load.Release();
}

} // namespace Ruvadi::Activities::Incident
