#pragma once
// The visual state of an active ability: the cutscenes of one ability result play in order, each with the fight's
// own characters cast into its roles (the attacker as User, its allies as supports, the characters the cutscene
// affects as targets by their place among the defenders and their distance on the board); after each the cast goes
// back to the board, and after the last the killed characters die and the machine returns to idle. An id the
// attacker's cutscene map lacks plays kDefaultAbilityCutscene, which the state keeps loaded; a cutscene that cannot
// play is skipped, so an ability never holds the fight. The runner calls Init once per result. Main thread only.

#include "combat/presentation/states/CombatCutsceneHelper.h"
#include "combat/presentation/states/CombatVisualState.h"
#include "core/geometry/Xform.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <map>
#include <memory>
#include <string>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Cinematics
{
class Cutscene;
}

namespace Ruvadi::Combat::Core
{
class EventResult;
}

namespace Ruvadi::Combat::Presentation
{

class CombatCutsceneInstanceContext;

class ActiveAbilityState final : public CombatVisualState
{
public:
    static constexpr const char* kDefaultAbilityCutscene = "CA_1Handed_3HitCombo";

    ActiveAbilityState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                       const Ruvadi::Core::LogGroup& logGroup);
    ~ActiveAbilityState() override;

    // The attacker's cutscenes of the ability (Ability1 for CCO_TASK_ABILITY_01, else Ability2) and the result.
    void Init(CombatCharacter* attacker, const Core::EventResult& parentEventResult,
              Protos::Gmt::Combat::CCOTaskType taskType);
    void Enter() override;
    void Exit() override;

    // The defenders of the current cutscene; gives its id.
    std::string SetupDefenders();
    void SetupCutscene();
    void SetupAudioComponents();
    void OnCutSceneFinished(const std::string& cutsceneId);
    // After the last cutscene: the board as before, the killed characters' deaths, the event finished, idle. (Not
    // the base's Cleanup: that one is the fight's end, when the default cutscene's content is let go.)
    void CleanupAbility();
    void Cleanup() override;

    [[nodiscard]] const CombatCutsceneHelper::CastList& CutsceneDefenders() const { return _cutsceneDefenders; }
    [[nodiscard]] const CombatCutsceneHelper::CastList& AbilityDefenders() const { return _abilityDefenders; }
    [[nodiscard]] int CutsceneIndex() const { return _cutsceneIndex; }

private:
    [[nodiscard]] Cinematics::Cutscene* FindCutscene(const std::string& cutsceneId) const;
    // The characters around a friendly (an enemy) attacker, cast or hidden; gives where the cutscene plays.
    [[nodiscard]] Ruvadi::Core::Geometry::Xform CastFriendlyAttack(CutsceneCastRecorder& cast);
    [[nodiscard]] Ruvadi::Core::Geometry::Xform CastEnemyAttack(CutsceneCastRecorder& cast);
    [[nodiscard]] int CutsceneCount() const;

    std::map<std::string, Cinematics::Cutscene*> _abilityCutscenes;
    std::shared_ptr<CombatCutsceneInstanceContext> _combatCutsceneInstanceContext;
    CombatCharacter* _attacker = nullptr;
    CombatCutsceneHelper::CastList _characters;
    CombatCutsceneHelper::CastList _cutsceneDefenders;
    CombatCutsceneHelper::CastList _abilityDefenders;
    int _cutsceneIndex = 0;
    const Core::EventResult* _eventResult = nullptr; // the event processing's, alive while its event is shown
    Protos::Gmt::Combat::CCOTaskType m_taskType{};
    // The default cutscene, loaded with the state.
    std::shared_ptr<Boot::Content::IAssetList> m_defaultList;
    Cinematics::Cutscene* m_defaultCutscene = nullptr;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Combat::Presentation
