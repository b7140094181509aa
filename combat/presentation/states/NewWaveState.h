#pragma once
// The visual state that plays the simulation's new-wave event: Init (before the entry) reports a later wave's end
// to the trigger bus and, unless that opened an interruption, sets up the visuals of the side whose wave it is;
// Update waits until every character of that side is ready (and the friendly hero has walked back), then either
// finishes the event and pops (the opening waves) or hands a later enemy wave to IntroState, which finishes it. The
// wait ends after kReadyTimeout seconds at most: a character that never gets ready cannot hold the fight. Main
// thread only.
//
//     newWave->Init(wave);
//     machine.SetState(CombatVisualStateId::NewWaveState);

#include "combat/presentation/states/CombatVisualState.h"
#include "core/ChList.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <memory>

namespace Ruvadi::State::Rules
{
struct EvtOnAllInterruptionsResolved;
struct EvtOnInterruptionBegin;
} // namespace Ruvadi::State::Rules

namespace Ruvadi::Combat::Core
{
class EventNewWave;
}

namespace Ruvadi::Combat::Presentation
{

class NewWaveState final : public CombatVisualState
{
public:
    // Seconds of the runner's (unscaled) frame time a wave waits for its characters and the hero's walk back.
    static constexpr float kReadyTimeout = 15.0f;

    NewWaveState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                 const Ruvadi::Core::LogGroup& logGroup);
    ~NewWaveState() override;

    void Init(std::shared_ptr<const Core::EventNewWave> newWave);
    void Exit() override;
    void Update(float deltaTime) override;
    // The subscriptions go (the runner's finish step).
    void Cleanup() override;
    void RetreatAnimationFinished() { _retreating = false; }

    void OnInterruptionBegin(const Ruvadi::State::Rules::EvtOnInterruptionBegin& evt);
    void OnInterruptionsResolved(const Ruvadi::State::Rules::EvtOnAllInterruptionsResolved& evt);

    [[nodiscard]] bool InInterruption() const { return _inInterruption; }
    [[nodiscard]] bool IsRetreating() const { return _retreating; }
    [[nodiscard]] bool IsFirstWave() const { return _firstWave; }
    void SetReadyTimeout(float seconds) { m_readyTimeout = seconds; }

private:
    void SetupVisuals();
    [[nodiscard]] bool IsOwnWaveEnd(const std::optional<Protos::Common::TriggerProto>& trigger) const;
    // The side's characters: the ready ones in front of the first that is not get their first animation state.
    [[nodiscard]] bool SideReady();

    Protos::Gmt::Combat::CombatTeam _team = Protos::Gmt::Combat::CombatTeam::CCO_T_UNDEFINED;
    bool _firstWave = true;
    bool _retreating = false;
    Ruvadi::Core::ChList _chList;
    std::shared_ptr<const Core::EventNewWave> _eventNewWave;
    bool _inInterruption = false;
    float m_readyTimeout = kReadyTimeout;
    float m_waited = 0.0f;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // for a retreat clip that ends after the state
};

} // namespace Ruvadi::Combat::Presentation
