/*
 * Gives the combat visual states their log lines, trigger helpers, camera and tag access, and a
 * single road for cutscenes. PlayCutscene keeps the player in m_cutscenePlayer until its
 * completion or DropCutscene takes it out, so a state holds at most one. Callbacks that may come
 * after the state has gone check the shared m_alive flag, which the destructor clears before it
 * drops the cutscene.
 */
#include "combat/presentation/states/CombatVisualState.h"

#include "boot/services/RuntimeTagHelper.h"
#include "cinematics/CinematicPlayerHelper.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/CombatTriggerActivation.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "core/EnumText.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "map/api/ICameraInstance.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace
{
using Protos::Common::TriggerProto;
using Ruvadi::Core::LogLevel;
} // namespace

// Joins the number on without checking it: TargetTag(3) gives "Target3", and counting from 1 is up
// to the caller.
std::string CombatVisualState::TargetTag(int number)
{
    return "Target" + std::to_string(number);
}

CombatVisualState::CombatVisualState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                                     const Ruvadi::Core::LogGroup& logGroup)
    : State(id), m_runner(&runner), _stateMachine(&stateMachine), _logGroup(&logGroup)
{
}

CombatVisualState::~CombatVisualState()
{
    *m_alive = false;
    // Comes after the flag is cleared, so a completion raised by Dispose returns before it touches
    // the half-destroyed state.
    DropCutscene();
}

std::string CombatVisualState::Name() const
{
    // An id without a declared enumerator has an empty name and is logged as its number, so an
    // undeclared 99 reads "99".
    const auto name = Ruvadi::Core::DeclaredEnumName(Id);
    return name.empty() ? std::to_string(static_cast<int>(Id)) : std::string(name);
}

void CombatVisualState::Enter()
{
    _logGroup->Log(LogLevel::Info, "Entering State " + Name());
}

void CombatVisualState::Exit()
{
    _logGroup->Log(LogLevel::Info, "Exiting State " + Name());
}

void CombatVisualState::Activate()
{
    _logGroup->Log(LogLevel::Info, "Activating State " + Name());
}

void CombatVisualState::Deactivate()
{
    _logGroup->Log(LogLevel::Info, "Deactivating State " + Name());
}

void CombatVisualState::Update(float /*deltaTime*/) {}

void CombatVisualState::SendStateSwitch() const
{
    Ruvadi::Core::StaticCh<OnStateSwitch>::Send(
        OnStateSwitch{.NewState = Id, .CurrentTurnTeam = m_runner->GetCurrentTurn()});
}

void CombatVisualState::FinishEvent() const
{
    m_runner->FinishEventFromState();
}

void CombatVisualState::FireTrigger(TriggerProto trigger) const
{
    ActivateCombatTrigger(std::move(trigger));
}

TriggerProto CombatVisualState::BasicTrigger(Protos::Common::BasicCombatTrigger basicTrigger)
{
    TriggerProto trigger;
    trigger.MutableCombatTrigger().SetBasicTrigger(basicTrigger);
    return trigger;
}

// Takes the first trigger by pointer so that a missing one can be passed as null, which matches
// nothing. OnWaveBegin with wave 2 equals another OnWaveBegin with wave 2, but not OnWaveEnd with
// wave 2, because the kinds are compared before the numbers.
bool CombatVisualState::SameCombatTrigger(const TriggerProto* a, const TriggerProto& b)
{
    using Kind = Protos::Common::CombatTrigger::TypeOneofCase;
    constexpr auto kCombat = TriggerProto::TriggerTypeOneofCase::CombatTrigger;
    if (a == nullptr || a->TriggerTypeCase() != kCombat || b.TriggerTypeCase() != kCombat)
        return false;
    const auto& x = a->CombatTrigger();
    const auto& y = b.CombatTrigger();
    if (x.TypeCase() != y.TypeCase())
        return false;
    switch (x.TypeCase())
    {
    case Kind::BasicTrigger:
        return x.BasicTrigger() == y.BasicTrigger();
    case Kind::OnWaveEnd:
        return x.OnWaveEnd().WaveNumberToCompare == y.OnWaveEnd().WaveNumberToCompare;
    case Kind::OnWaveBegin:
        return x.OnWaveBegin().WaveNumberToCompare == y.OnWaveBegin().WaveNumberToCompare;
    // A kind without a case above does not match even itself, so a new trigger kind needs its own
    // comparison here.
    default:
        return false;
    }
}

void CombatVisualState::SwitchCamera(CombatCameraState state) const
{
    if (auto* cameras = m_runner->CameraHelper())
        cameras->UpdateCameraTarget(state);
}

void CombatVisualState::AddUniqueTag(CombatCharacter& character, std::string_view tag)
{
    // Both the visuals and their tag helper may be null; the tag is then skipped without a log
    // line.
    if (auto* visuals = character.Visuals())
        if (auto* tags = visuals->TagHelper())
            tags->AddUniqueTag(tag);
}

void CombatVisualState::RemoveTag(CombatCharacter& character, std::string_view tag)
{
    if (auto* visuals = character.Visuals())
        if (auto* tags = visuals->TagHelper())
            tags->RemoveTag(tag);
}

bool CombatVisualState::PlayCutscene(Cinematics::ICinematic& cutscene,
                                     std::shared_ptr<Cinematics::CutsceneInstanceContext> context,
                                     const Ruvadi::Core::Geometry::Xform& placement, std::function<void()> onComplete)
{
    // A cutscene still held from an earlier play is disposed first, which also leaves the member
    // null if the new play fails.
    DropCutscene();
    // The start callback captures the runner instead of this, so it needs no m_alive test: the
    // runner owns the machine that owns the state.
    CombatRunner* runner = m_runner;
    auto played = Cinematics::CinematicPlayerHelper::PlayCinematic(
        cutscene, std::move(context), placement,
        [runner]()
        {
            if (auto* camera = runner->CameraInstance())
                camera->SetCameraRendering(false, true);
        },
        true);
    if (!played)
    {
        _logGroup->Log(LogLevel::Error, "Cutscene could not be played: " + played.Error().Message);
        return false;
    }
    m_cutscenePlayer = played.Value();
    std::weak_ptr<bool> alive = m_alive;
    m_cutscenePlayer->AddOnPlayComplete(
        [this, alive, done = std::move(onComplete)](Cinematics::ICinematicPlayer&)
        {
            // Expired means the state is gone; false means its destructor is running. Both must be
            // ruled out before a member is used.
            if (alive.expired() || !*alive.lock())
                return;
            // Rendering is back on before done runs, so a completion that ends the fight or
            // changes state starts with a working camera.
            if (auto* camera = m_runner->CameraInstance())
                camera->SetCameraRendering(true, true);
            // The player is disposed after its completion has run: keep it alive until then.
            auto finished = std::move(m_cutscenePlayer);
            if (done)
                done();
            // Only the local is used after done. If done started another cutscene through
            // PlayCutscene, that one sits in the member and is not disposed here.
            if (finished)
                finished->Dispose();
        });
    return true;
}

void CombatVisualState::DropCutscene()
{
    // Moving the player out first leaves the member null while Dispose runs, so a nested call
    // finds nothing to dispose twice.
    if (auto player = std::move(m_cutscenePlayer))
        player->Dispose();
}

} // namespace Ruvadi::Combat::Presentation
