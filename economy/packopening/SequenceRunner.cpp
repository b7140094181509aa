/*
 * Drives the reveal by keeping one current state and activating the object that serves it. Load
 * stores the models and cutscene and takes the first step; after that each AdvanceState picks the
 * next state and ChangeState does the switch. The manager finds the runner through OnEnable and
 * OnDisable, while the AR session arrives by subscription and is held only weakly. PlaySequence
 * starts the cutscene, whose completion comes back through OnCutsceneComplete into AdvanceState.
 */
#include "economy/packopening/SequenceRunner.h"

#include "arkit/ARSession.h"
#include "arkit/ARSessionManager.h"
#include "core/Singleton.h"
#include "core/geometry/Xform.h"
#include "economy/packopening/GameMeshController.h"
#include "economy/packopening/IPackOpeningManager.h"
#include "economy/packopening/MainState.h"
#include "economy/packopening/PackOpeningCutsceneHelper.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <utility>

namespace Ruvadi::Economy::PackOpening
{

SequenceRunner::SequenceRunner(SequenceRunnerSettings settings) : m_settings(std::move(settings)) {}

SequenceRunner::~SequenceRunner() = default;

const Core::LogGroup& SequenceRunner::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("PackOpening.SequenceRunner", Core::LogLevel::Error);
    return s_log;
}

// The lock lasts only for this call, so the raw pointer is good just as long as the scene keeps
// the controller. Null when it is gone.
GameMeshController* SequenceRunner::GetGameMeshController() const
{
    return m_settings.MeshController.lock().get();
}

// State objects that have already been destroyed are skipped.
void SequenceRunner::GiveStatesRunner()
{
    for (const auto& weak : m_settings.States)
        if (const auto state = weak.lock())
            state->SetRunner(this);
}

void SequenceRunner::OnEnable()
{
    GiveStatesRunner();
    if (auto* manager = Core::Singleton<IPackOpeningManager>::Get()) // Get: a scene played without the manager
        manager->SetPackOpeningSequenceRunner(*this);
}

void SequenceRunner::OnDisable()
{
    if (auto* manager = Core::Singleton<IPackOpeningManager>::Get()) // Get: as in OnEnable
        manager->UnloadPackOpeningSequenceRunner();
}

void SequenceRunner::Start()
{
    // Repeated from OnEnable, because the scene may have filled Settings().States in between.
    GiveStatesRunner();
    m_sessionInitialized = Corvane::Platform::Spatik::ARSessionFactory::SessionInitialized(
        GetRuntime(), [this](const std::shared_ptr<Corvane::Platform::Spatik::IARSession>& session, bool)
        { OnSessionInitialized(session); });
    // Only the current state's object may be active. If Load ran before Start, m_active is already
    // set and that object is spared; otherwise each state object found active is switched off.
    for (const auto& weak : m_settings.States)
    {
        const auto state = weak.lock();
        if (state == nullptr || !state->Owner().ActiveSelf() || state == m_active.lock())
            continue;
        Log().Error("{0} is active at scene start", state->Owner().Name());
        state->Owner().SetActive(false);
    }
}

void SequenceRunner::OnSessionInitialized(const std::shared_ptr<Corvane::Platform::Spatik::IARSession>& session)
{
    // The old session's end must not clear the new one, so its subscription goes first. A null
    // session leaves no session and no subscription.
    m_sessionDeinitialized.Dispose();
    m_ARSession = session;
    if (session != nullptr)
        m_sessionDeinitialized = session->Deinitialized().Add([this] { OnSessionDeinitialized(); });
}

void SequenceRunner::OnSessionDeinitialized()
{
    m_ARSession.reset();
    m_sessionDeinitialized.Dispose();
}

void SequenceRunner::Load(Avatar::Mesh::IMeshAssembler* hero, Avatar::Mesh::IMeshAssembler* stage,
                          Cinematics::Cutscene* cutscene)
{
    // Stored before the step, because activating a state object can lead straight to PlaySequence,
    // which reads them. A Load in a later state also moves the sequence one step on.
    m_hero = hero;
    m_stage = stage;
    m_cutscene = cutscene;
    AdvanceState();
}

void SequenceRunner::AdvanceState()
{
    switch (m_State)
    {
    case SequenceState::Init:
        ChangeState(SequenceState::CapabilityCheck);
        break;
    case SequenceState::CapabilityCheck:
        if (const auto sessionManager = m_settings.SessionManager.lock())
        {
            // The session is set up before the change, so the WaitingForMesh object wakes with it
            // already requested. A missing manager is logged and does not stop the sequence.
            sessionManager->Initialize();
            sessionManager->EnableFeatures();
        }
        else
            Log().Error("No AR session manager: the sequence scans without a session");
        ChangeState(SequenceState::WaitingForMesh);
        break;
    case SequenceState::WaitingForMesh:
        ChangeState(SequenceState::AutoPositioning);
        break;
    case SequenceState::AutoPositioning:
        ChangeState(SequenceState::PlaySequence);
        break;
    case SequenceState::PlaySequence:
        ChangeState(SequenceState::SequenceComplete);
        break;
    case SequenceState::SequenceComplete:
        break;
    }
}

// Refuses just two requests: the current state again, and leaving SequenceComplete. The order of
// the steps is otherwise up to the caller.
void SequenceRunner::ChangeState(SequenceState newState)
{
    const SequenceState old = m_State;
    if (newState == old)
    {
        Log().Info("Main: new state {0} when state is already {1}. Ignoring.", SequenceStateName(newState),
                   SequenceStateName(old));
        return;
    }
    if (old == SequenceState::SequenceComplete)
    {
        Log().Info("Main: new state {0} after the sequence completed. Ignoring.", SequenceStateName(newState));
        return;
    }
    Log().Info("Main: Changing state from {0} to {1}", SequenceStateName(old), SequenceStateName(newState));
    // m_active is emptied before the object is switched off, so code run by the deactivation no
    // longer finds it as the active one.
    if (const auto active = std::exchange(m_active, {}).lock())
        active->Owner().SetActive(false);
    // Set before the event is raised, so a handler reading State() sees the new state. If a
    // handler for WaitingForMesh calls AdvanceState, the nested call activates the AutoPositioning
    // object, and this outer call then finds m_State changed and stops.
    m_State = newState;
    MainState* next = GetState(newState);
    m_eventStateChanged.Raise(old, newState);
    // A nested change made by a handler has moved on: this state's object is no longer the one to show.
    if (next == nullptr || m_State != newState)
        return;
    next->SetRunner(this);
    // Recorded before activation: the object may change the state as soon as it is enabled, and
    // that nested change must find it here to switch it off.
    for (const auto& weak : m_settings.States)
        if (weak.lock().get() == next)
            m_active = weak;
    next->Owner().SetActive(true);
}

MainState* SequenceRunner::GetState(SequenceState state) const
{
    for (const auto& weak : m_settings.States)
        if (const auto candidate = weak.lock(); candidate != nullptr && candidate->State() == state)
            return candidate.get();
    return nullptr;
}

void SequenceRunner::PlaySequence()
{
    if (m_cutscene == nullptr)
    {
        Log().Error("No cutscene to play at the beacon: the sequence ends");
        // Without a cutscene no completion would ever arrive, so the step is taken here.
        AdvanceState();
        return;
    }
    Core::Geometry::Xform root;
    if (Engine::GameObject* beacon = Beacon())
    {
        root.Position = beacon->GetTransform().Position();
        root.Rotation = beacon->GetTransform().Rotation();
    }
    else
        Log().Error("No beacon: the cutscene plays at the scene's origin");
    // The beacon gives position and rotation only; its own scale is not applied.
    root.Scale = 1.0f;
    // Set before the call, so a completion that runs inside PlayCutscene is not overwritten
    // afterwards.
    m_cutscenePlaying = true;
    // The callback may outlive the runner. m_life dies with the runner, so an expired weak pointer
    // means that `this` must not be touched.
    PackOpeningCutsceneHelper::PlayCutscene(m_hero, m_stage, *m_cutscene, root,
                                            [this, life = std::weak_ptr<bool>(m_life)]
                                            {
                                                if (life.expired())
                                                    return;
                                                OnCutsceneComplete();
                                            });
}

void SequenceRunner::OnCutsceneComplete()
{
    m_cutscenePlaying = false;
    AdvanceState();
}

} // namespace Ruvadi::Economy::PackOpening
