#pragma once
// The visual state that plays one basic attack (primary or secondary, by either side). Init, run by the event
// processing once per hit, dodge or block of a basic-attack result, tags the two characters and tells the combat
// interface about a friendly attack's combo. Enter decides how the attacker moves (forward to the target, sideways to
// another lane, back to its spot, or not at all), chooses the attack's animation state, weapons, camera and sound
// pairing, plays the attack and turns the two towards each other. Update finishes the event when the clip is done
// (0.1 s before its end, or at its very end when an enemy ability follows); then the attacker waits at the target up
// to 1 s for a combo while it has action points, and walks back (or, at its spot already, rests) into IdleState
// with the attack-end trigger. A second instance is registered as FriendlyState. Main thread only.
//
//     attack->Init(attacker, defender, result);
//     machine.SetState(CombatVisualStateId::AttackState);

#include "animation/playback/AnimationLayerData.h"
#include "combat/presentation/board/CombatAnimationCriteriaStates.h"
#include "combat/presentation/board/CombatCamera.h"
#include "combat/presentation/board/MovementDirection.h"
#include "combat/presentation/encounters/CombatWeaponData.h"
#include "combat/presentation/states/CombatVisualState.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <memory>

namespace Ruvadi::Combat::Core
{
class Result;
}

namespace Ruvadi::Combat::Presentation
{

class CombatCharacter;

class AttackState final : public CombatVisualState
{
public:
    using CombatTeam = Protos::Gmt::Combat::CombatTeam;

    static constexpr float ATTACK_BLEND_TIME = 0.1f;  // seconds before the clip's end at which it counts as done
    static constexpr float TIME_UNTIL_RETREAT = 1.0f; // seconds the attacker waits at its target for a combo
    static constexpr int FIRST_COMBO_HIT = 1;

    using CombatVisualState::CombatVisualState;
    ~AttackState() override;

    // The basic attack to show: the attacker tagged "Attacker", the defender "Defender"; for a friendly attacker
    // FriendlyBasicAttackEvt with the combo, its damage percentage and how the attacker moves.
    void Init(CombatCharacter* attacker, CombatCharacter* defender, std::shared_ptr<const Core::Result> parsedResult);

    void Enter() override;
    void Activate() override;
    void Update(float deltaTime) override;

    // The steps of an attack, in the order Enter takes them.
    [[nodiscard]] MovementDirection GetLeftRightMovement(CombatTeam attackerTeam) const;
    [[nodiscard]] MovementDirection GetForwardBackMovement(bool isPrimaryAttack) const;
    [[nodiscard]] CombatAnimationStateId UpdateAnimationState(std::optional<CombatAnimationStateId> previousState,
                                                              MovementDirection forwardBackDirection) const;
    void SetPlayerWeapons(CombatCharacter& attacker, bool isPrimaryAttack) const;
    // The camera state chosen for the movement; None when the table has no row for it.
    [[nodiscard]] static CombatCameraState AttackCamera(AttackMovement attackMovement,
                                                        MovementDirection leftRightDirection,
                                                        MovementDirection forwardBackDirection);
    void SetupAttackCameras(CombatTeam attackerTeam, AttackMovement attackMovement,
                            MovementDirection leftRightDirection, MovementDirection forwardBackDirection,
                            bool isPrimaryAttack) const;
    // A friendly attacker's camera is the state given; an enemy attacker's is chosen by its row and place.
    [[nodiscard]] CombatCameraState SetupCameraForAttack(CombatTeam attackerTeam, CombatCameraState playerCameraState,
                                                         bool isPrimaryAttack) const;
    void SetupAudioComponents() const;
    [[nodiscard]] bool WillEnemyUseAbility() const;
    void CheckEndOfTurn();
    void CallAttackEndTrigger() const;

    // The damage percentage of a friendly combo hit: 100 for the first, else the version's multiplier for it; a
    // missing one is an error and 100.
    [[nodiscard]] float ComboDamagePercent() const;

    [[nodiscard]] CombatCharacter* Attacker() const { return _attacker.lock().get(); }
    [[nodiscard]] CombatCharacter* Defender() const { return _defender.lock().get(); }
    [[nodiscard]] bool IsAttackFinished() const { return _attackFinished; }
    [[nodiscard]] bool IsRetreating() const { return _isRetreating; }
    [[nodiscard]] bool IsPrimaryAttack() const { return _isPrimaryAttack; }

private:
    [[nodiscard]] bool IsFriendlyAttacker() const;
    void OnRetreatFinished(bool isPlayerTurn);

    Animation::Playback::ClipDataPtr _clipData;
    std::weak_ptr<CombatCharacter> _attacker; // owned by their actors for the fight
    std::weak_ptr<CombatCharacter> _defender;
    std::shared_ptr<const Core::Result> _result;
    float _timeElapsed = 0.0f;
    bool _attackFinished = false;
    bool _isRetreating = false;
    bool _isPrimaryAttack = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // for a retreat clip that ends after the state
};

} // namespace Ruvadi::Combat::Presentation
