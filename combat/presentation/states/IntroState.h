#pragma once
// The visual state that opens the fight on its first turn and introduces every later enemy wave. On the first turn
// it hides the loading screen and reports the intro's begin and end and the fight's begin to the trigger bus, each
// of the two intro moments gated by the interruptions it opens (a tutorial step or dialogue holds the intro until it
// is resolved); for a later wave it reports the wave's begin. Either way it places the enemies facing the hero, moves
// the friendly heroes that are not selected off the board, finishes the event and leaves for IdleState. The intro
// cutscenes themselves are switched off (their switches are false and their cinematics never load), so each intro
// ends at once. Main thread only.
//
//     intro->Init(CombatTeam::CCO_T_ENEMIES_OR_TEAMB, 2);
//     machine.SetState(CombatVisualStateId::IntroState);

#include "combat/presentation/states/CombatVisualState.h"
#include "core/ChList.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <optional>

namespace Ruvadi::State::Rules
{
struct EvtOnAllInterruptionsResolved;
struct EvtOnInterruptionBegin;
} // namespace Ruvadi::State::Rules

namespace Ruvadi::Combat::Presentation
{

class IntroState final : public CombatVisualState
{
public:
    using CombatTeam = Protos::Gmt::Combat::CombatTeam;

    static constexpr const char* HERO_INTRO_CINE_ADDRESSABLE = "cine_Combat_Intro";
    static constexpr const char* ENEMY_INTRO_CINE_ADDRESSABLE = "Combat_Wave_EnemyIntro";

    IntroState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
               const Ruvadi::Core::LogGroup& logGroup);

    // The side the intro is for and its 1-based wave number.
    void Init(CombatTeam team, int waveNumber);
    void Enter() override;
    void Exit() override;
    // The subscriptions go (the runner's finish step).
    void Cleanup() override;

    void OnInterruptionBegin(const Ruvadi::State::Rules::EvtOnInterruptionBegin& evt);
    void OnInterruptionsResolved(const Ruvadi::State::Rules::EvtOnAllInterruptionsResolved& evt);

    [[nodiscard]] bool IsFirstWave() const { return _firstWave; }
    [[nodiscard]] bool InInterruption() const { return _inInterruption; }
    [[nodiscard]] int WaveNumber() const { return _waveNumber; }

private:
    void PlaceEnemies();
    void PlayerIntro();
    void EnemyIntro();
    // The end of an intro cutscene (none plays: the switches are off).
    void OnFinished();
    void DisableAndMoveToIdle(std::optional<bool> isFirstWave);
    void CombatBegin();
    [[nodiscard]] static bool IsBasic(const std::optional<Protos::Common::TriggerProto>& trigger,
                                      Protos::Common::BasicCombatTrigger basic);

    CombatTeam _team = CombatTeam::CCO_T_UNDEFINED;
    int _waveNumber = 1;
    // The crime-type intro's switch; nothing sets it (nor the hero's and the enemies' intro switches, which the
    // state leaves out: with them off no intro cutscene is cast or played).
    bool _hasCrimeType = false;
    Ruvadi::Core::ChList _chList;
    bool _firstWave = true;
    bool _inInterruption = false;
    bool _playedAIntro = false;
    bool _playedBIntro = false;
};

} // namespace Ruvadi::Combat::Presentation
