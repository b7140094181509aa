#pragma once
// The base of the combat visual states: one object per registered id, owned by the runner's machine for the whole
// fight, reused on every entry. It writes the state's four log lines ("Entering State {0}" and the others, Info, to
// the runner's log group) and gives the states what they share: the state-switch message, finishing the event they
// show, combat triggers with the encounter's trigger source, camera switches, the unique character tags and the
// road a cutscene takes. A state overrides the operations it needs and calls the base's to keep its line. Main
// thread only.
//
//     class IdleState final : public CombatVisualState
//     {
//         using CombatVisualState::CombatVisualState;
//         void Enter() override { CombatVisualState::Enter(); SendStateSwitch(); SwitchCamera(IdleCamera); }
//     };

#include "combat/presentation/board/CombatCamera.h"
#include "combat/presentation/runner/CombatVisualStateId.h"
#include "core/State.h"
#include "core/StateMachine.h"
#include "core/geometry/Xform.h"
#include "protocol/core/Trigger.msg.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Cinematics
{
class CutsceneInstanceContext;
class ICinematic;
class ICinematicPlayer;
} // namespace Ruvadi::Cinematics

namespace Ruvadi::Combat::Presentation
{

class CombatCharacter;
class CombatRunner;

class CombatVisualState : public Ruvadi::Core::State<CombatVisualStateId>
{
public:
    using VisualStateMachine = Ruvadi::Core::StateMachine<CombatVisualStateId>;

    // The unique character tags: at most one character holds each at a time.
    static constexpr std::string_view kAttackerTag = "Attacker";
    static constexpr std::string_view kDefenderTag = "Defender";
    // "Target1", "Target2", ...: the targets of an ability being aimed, counted from 1.
    [[nodiscard]] static std::string TargetTag(int number);

    CombatVisualState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                      const Ruvadi::Core::LogGroup& logGroup);
    ~CombatVisualState() override;
    CombatVisualState(const CombatVisualState&) = delete;
    CombatVisualState& operator=(const CombatVisualState&) = delete;

    // Each writes its log line; the states that do more call these first (or where their own step puts the line).
    void Enter() override;
    void Exit() override;
    void Activate() override;
    void Deactivate() override;
    void Update(float deltaTime) override;
    // The fight is over: the state lets go of its assets and subscriptions (the intro, new wave, victory and
    // defeat states have something to let go of).
    virtual void Cleanup() {}

    // The name the log lines and the road print ("IdleState").
    [[nodiscard]] std::string Name() const;
    [[nodiscard]] const Ruvadi::Core::LogGroup& LogGroup() const { return *_logGroup; }

protected:
    [[nodiscard]] CombatRunner& Runner() const { return *m_runner; }
    [[nodiscard]] VisualStateMachine& StateMachine() const { return *_stateMachine; }

    // OnStateSwitch with this state's id and the team of the runner's current turn.
    void SendStateSwitch() const;
    // The event this state shows has been shown: the adapter may hand out the next one. Only the state that was
    // handed the event finishes it, once.
    void FinishEvent() const;

    // A combat trigger of the encounter's source is reported to the trigger bus. Interruptions it opens are
    // announced before this returns.
    void FireTrigger(Protos::Common::TriggerProto trigger) const;
    [[nodiscard]] static Protos::Common::TriggerProto BasicTrigger(Protos::Common::BasicCombatTrigger basicTrigger);
    // Combat triggers match by kind: the same basic value, or the same wave kind with the same wave number.
    [[nodiscard]] static bool SameCombatTrigger(const Protos::Common::TriggerProto* a,
                                                const Protos::Common::TriggerProto& b);

    // The combat camera to one of its states; nothing before the scene gave the runner its camera tags.
    void SwitchCamera(CombatCameraState state) const;

    // The tag moves to this character (from whichever object held it); nothing for a character without visuals.
    static void AddUniqueTag(CombatCharacter& character, std::string_view tag);
    static void RemoveTag(CombatCharacter& character, std::string_view tag);

    // Plays a loaded cutscene with its context at a world placement: the combat camera stops rendering when the
    // play starts and renders again at its end, before onComplete runs. False (logged) when it could not start;
    // onComplete is then not called.
    bool PlayCutscene(Cinematics::ICinematic& cutscene, std::shared_ptr<Cinematics::CutsceneInstanceContext> context,
                      const Ruvadi::Core::Geometry::Xform& placement, std::function<void()> onComplete);
    // The cutscene playing (null when none).
    [[nodiscard]] Cinematics::ICinematicPlayer* CutscenePlayer() const { return m_cutscenePlayer.get(); }
    // Stops and forgets the cutscene playing without its completion (the fight ends under it).
    void DropCutscene();

private:
    CombatRunner* m_runner;            // owns the machine that owns this state
    VisualStateMachine* _stateMachine; // the runner's ActiveStateMachine
    const Ruvadi::Core::LogGroup* _logGroup;
    std::shared_ptr<Cinematics::ICinematicPlayer> m_cutscenePlayer;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // for completions after the state went
};

} // namespace Ruvadi::Combat::Presentation
