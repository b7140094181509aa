#pragma once
// The base of the two last visual states, VictoryState and DefeatState: the outcome moment reported to the trigger
// bus (a tutorial or story step may interrupt it), the outro cinematic with the player's character and the enemies
// cast into it, EvtCombatFinish, and the runner's FinishCombat with the outcome. The cinematic starts loading when
// the state is made (when the combat scene has loaded); one still loading when it is needed is waited for up to
// kOutroLoadWaitSeconds, then the fight finishes without it, as it does without a cinematic, with the outro switched
// off in the combat data, or with the friendly side's visual object gone. Main thread only.

#include "combat/presentation/states/CombatCutsceneHelper.h"
#include "combat/presentation/states/CombatVisualState.h"
#include "core/ChList.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/core/Trigger.msg.h"

#include <memory>
#include <optional>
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
class EventCombatResolution;
}

namespace Ruvadi::State::Rules
{
struct EvtOnAllInterruptionsResolved;
struct EvtOnInterruptionBegin;
} // namespace Ruvadi::State::Rules

namespace Ruvadi::Combat::Presentation
{

class CombatCutsceneInstanceContext;

class CombatOutroState : public CombatVisualState
{
public:
    // How long an outro still loading is waited for (seconds of the runner's step time, which is unscaled).
    static constexpr float kOutroLoadWaitSeconds = 5.0f;

    // What sets the two outros apart.
    struct Outro
    {
        bool PlayerWon = false;
        Protos::Common::BasicCombatTrigger Trigger{};
        const char* CinematicAddress = "";
        // Defeated enemies are cast into the defeat's outro, not into the victory's.
        bool CastDefeatedEnemies = false;
    };

    CombatOutroState(CombatVisualStateId id, CombatRunner& runner, VisualStateMachine& stateMachine,
                     const Ruvadi::Core::LogGroup& logGroup, Outro outro);
    ~CombatOutroState() override;

    // The resolution the fight ended with (none: kept as unknown).
    void Init(const Core::EventCombatResolution* eventCombatResolution);
    void Enter() override;
    void Update(float deltaTime) override;

    // The cast and the outro, or the finish without it.
    void DoOutroState();
    // The end of the fight; hadCinematic says whether an outro played.
    void OnFinished(bool hadCinematic);
    void OnInterruptionBegin(const Ruvadi::State::Rules::EvtOnInterruptionBegin& evt);
    void OnInterruptionsResolved(const Ruvadi::State::Rules::EvtOnAllInterruptionsResolved& evt);
    // Releases the cinematic's content and the subscriptions (the runner's finish step).
    void Cleanup() override;

    [[nodiscard]] bool InInterruption() const { return _inInterruption; }
    [[nodiscard]] bool IsWaitingForCinematic() const { return m_waitingForCinematic; }
    [[nodiscard]] const CombatCutsceneHelper::CastList& Characters() const { return _characters; }

private:
    [[nodiscard]] bool IsOwnTrigger(const std::optional<Protos::Common::TriggerProto>& trigger) const;
    void StartLoading();
    void PlayOutro(Cinematics::Cutscene& cinematic);

    const Outro m_outro;
    std::optional<Protos::Gmt::Combat::CombatTeam> _eventCombatResolution; // the winner; kept, not read
    Cinematics::Cutscene* m_outroCine = nullptr;                           // held by _assetList
    std::shared_ptr<Boot::Content::IAssetList> _assetList;
    bool m_loadEnded = false;
    std::shared_ptr<CombatCutsceneInstanceContext> _combatCutsceneInstanceContext;
    CombatCutsceneHelper::CastList _characters;
    Ruvadi::Core::ChList _chList;
    bool _inInterruption = false;
    bool m_waitingForCinematic = false;
    float m_waitedSeconds = 0.0f;
    bool m_finished = false; // FinishCombat was called for this entry
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Ruvadi::Combat::Presentation
