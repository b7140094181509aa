#pragma once
// What the actors and characters on the board ask of the fight they stand in: the board, the friendly side, the
// team of an actor, the blend-time table and character speed of the combat settings, the effect and kit data the
// fight shares, how long a character's model may take to load, and the held end-of-round event a death clip
// releases. The combat runner answers it for a played fight; a fight staged without the runner answers it itself.
// The answerer lends itself to the service locator for the fight's life
// (Core::Singleton<ICombatBoardRunner>::Lend), so characters made during the fight find it. Main thread only.
//
//     auto lent = Ruvadi::Core::Singleton<ICombatBoardRunner>::Lend(stage);
//     actor.InitVisuals(root, template);   // the characters read the stage while they set up

#include "combat/presentation/board/CombatActor.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

namespace Ruvadi::Animation::Events
{
class PropCategoryToAnimKitMap;
}

namespace Ruvadi::Combat::Presentation
{

class CombatActor;
class CombatBlendTimes;
class CombatBoard;

class ICombatBoardRunner
{
public:
    // A character whose model has not loaded after this long stands without visuals (seconds of real time).
    static constexpr float kDefaultVisualsLoadTimeout = 15.0f;

    virtual ~ICombatBoardRunner() = default;

    // Null before the combat scene has loaded.
    [[nodiscard]] virtual CombatBoard* Board() = 0;
    // The friendly side (a CombatFriendlyPlayer); null in a fight without one (a test board of enemies only).
    [[nodiscard]] virtual CombatActor* FriendlyPlayer() = 0;
    // CCO_T_TEAMA for the friendly side's actor, CCO_T_ENEMIES_OR_TEAMB for every other.
    [[nodiscard]] virtual Protos::Gmt::Combat::CombatTeam TeamOf(const CombatActor& actor) const
    {
        return actor.IsFriendlySide() ? Protos::Gmt::Combat::CombatTeam::CCO_T_TEAMA
                                      : Protos::Gmt::Combat::CombatTeam::CCO_T_ENEMIES_OR_TEAMB;
    }
    // Null: every blend falls back to the characters' own fade.
    [[nodiscard]] virtual const CombatBlendTimes* BlendTimes() const = 0;
    [[nodiscard]] virtual float CharacterAnimationSpeed() const { return 1.0f; }
    // Null: avatar characters fight with their default kits.
    [[nodiscard]] virtual const Animation::Events::PropCategoryToAnimKitMap* AnimKitMap() const { return nullptr; }
    [[nodiscard]] virtual float VisualsLoadTimeout() const { return kDefaultVisualsLoadTimeout; }
    // A held end-of-round event (a new wave or the victory) is released: the new wave starts, or the victory is
    // shown. Nothing when none is held.
    virtual void CheckAndRunCachedEvent() = 0;
    // An enemy's visuals are about to be built (the fight's variant hears of it); nothing for a plain fight.
    virtual void OnVisualEnemyInit(int /*enemyId*/) {}
};

} // namespace Ruvadi::Combat::Presentation
