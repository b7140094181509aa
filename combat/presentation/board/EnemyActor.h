#pragma once
// One enemy entity of the current wave on the opponents' board: its characters (one per simulation character, the
// first selected), bars that never go below 0 and report each change to the actor's visuals root with the bars'
// segment thresholds, and its visuals, set up under the opponents' root when its wave appears. Enemy actors order
// by lane. Main thread only.
//
//     auto enemy = std::make_shared<EnemyActor>(entity, log, maxActionPoints, maxEnergy, &opponents, &health,
//                                               &shield);
//     enemy->InitVisuals(*settings.OpponentActorRoot, viewTemplate);

#include "combat/presentation/board/CombatActor.h"

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Combat::Presentation
{

class CombatOpponentPlayer;
class CombatUISegmentData;

class EnemyActor final : public CombatActor
{
public:
    // The segment data are the combat settings' (they outlive the fight's actors); either may be null.
    EnemyActor(const Core::IEntity& entity, const Ruvadi::Core::LogGroup& logGroup, int maxActionPoints, int maxEnergy,
               CombatOpponentPlayer* ownerPlayer, const CombatUISegmentData* healthSegmentData,
               const CombatUISegmentData* shieldSegmentData);

    [[nodiscard]] int Health() const override { return _health; }
    void SetHealth(int value) override;
    [[nodiscard]] int Shield() const override { return _shield; }
    void SetShield(int value) override;
    // Sends EvtCharacterHealthUpdated with the current health and shield.
    void SendUpdate() const;

    // Makes the visuals root from the view template under the parent, named after the entity, and starts every
    // character's visual set-up. A template that makes nothing is an error; the characters are not set up.
    void InitVisuals(Engine::GameObject& parent, const Engine::GameObject& actorViewTemplate);
    // Off the opponents' list and board; the visuals root goes at once unless a death clip is playing (its end
    // removes it).
    void KillActor() override;
    // The friendly side's selected character; none without a friendly side.
    [[nodiscard]] CombatCharacter* TargetCharacter() const override;
    [[nodiscard]] EnemyActor* GetRightNeighbor() const;
    [[nodiscard]] EnemyActor* GetLeftNeighbor() const;
    // 1 against none, else the order of the lanes.
    [[nodiscard]] int CompareTo(const EnemyActor* other) const;

    [[nodiscard]] CombatOpponentPlayer* OwnerPlayer() const { return m_ownerPlayer; }

private:
    [[nodiscard]] const std::vector<int>& Thresholds(const CombatUISegmentData* data) const;

    CombatOpponentPlayer* m_ownerPlayer; // the side that made the actor and outlives it
    const CombatUISegmentData* _healthSegmentData;
    const CombatUISegmentData* _shieldSegmentData;
    int _health = 0;
    int _shield = 0;
};

} // namespace Ruvadi::Combat::Presentation
