#pragma once
// One fight as the presentation drives it: the facade over the runner with the turn loop, the two sides' waves,
// the objectives, the bots and the debug toggles. The presentation forwards inputs, pops one event at a time and
// calls Advance once per shown result; test mode plays both sides by the bot policy inside StartNextThing(true).
// Build it only from a record that RecordCheck::Check accepted. Single-threaded; calls re-enter one another.
//
//     Session session(record, constants, onLog, /*isUnitTest=*/true);
//     session.StartNextThing(true);   // test mode: the whole fight runs here
//     session.Runner().Winner();

#include "combat/core/CombatTypes.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/WaveHandler.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::State::Rules
{
struct PlayerConsumablesData;
} // namespace Ruvadi::State::Rules

namespace Ruvadi::Combat::Core
{

class Actor;
class CombatRules;
class CoreConsumableInstance;
class Event;
class IConsumableInstance;
class IEntity;
class Result;
namespace Actions
{
class IActionRules;
}

struct SessionSettings
{
    // Moves (inputs, bot decisions, action points lost to a stun or bind and turns passed for want of an action
    // point) after which a fight that has not ended is ended as a quit of team A. In test mode every move counts:
    // a test-mode fight runs nested, about three levels per move, and 400 keeps it inside a 1 MB stack. Outside
    // test mode (the presentation drives, one call per input) only moves in a row after which no health, shield,
    // energy, status effect, actor or wave changed count, so a long fight that is being decided plays on to its
    // winner, and a fight that has stopped moving ends.
    int MaxMoves = 400;
    // Outside test mode, the bound on all moves of a fight whose numbers change without end (two sides that heal
    // what they take): MaxMoves times this.
    int DriverMoveCeilingFactor = 100;
};

// Who must meet the objective of its current wave; Objective is set once the side's first wave is laid out, and
// the side's wave handler then holds the objective in force.
struct ObjectiveInstance
{
    Gmt::CombatTeam Team{};
    const Gmt::CombatObjective* Objective = nullptr;
};

class Session
{
public:
    Session(Gmt::CombatCoreDataProto combatData, Gmt::CombatConstantsProto constantsProto, SessionRunner::OnLog onLog,
            bool isUnitTest, SessionSettings settings = {});
    // With the player's consumables (copied; none: the player owns none).
    Session(Gmt::CombatCoreDataProto combatData, Gmt::CombatConstantsProto constantsProto, SessionRunner::OnLog onLog,
            const State::Rules::PlayerConsumablesData* playerConsumablesData, bool isUnitTest,
            SessionSettings settings = {});
    // Plays on a record and constants the caller keeps alive and unchanged until the session is destroyed,
    // without copying them (see BorrowedFightData).
    Session(BorrowedFightData data, SessionRunner::OnLog onLog, bool isUnitTest, SessionSettings settings = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts another fight on this session, as Session(data, onLog, isUnitTest, settings) would start it, keeping
    // the storage of the fight before (the runner's pool, actors, queues and scratch lists; see
    // SessionRunner::Reset): a second fight on a reset session allocates far less than on a new one. The fight
    // before is over: its actors, events and results must not be read afterwards. The callbacks (OnEventAdded,
    // OnCombatResolution, OnAdvanced) and the debug toggles are cleared, the action rules are the engine's again, the
    // player owns no consumables. Not from inside one of the session's own calls (refused, reported as a debug check).
    void Reset(BorrowedFightData data, SessionRunner::OnLog onLog, bool isUnitTest, SessionSettings settings = {});

    // The presentation's interface.
    [[nodiscard]] Actor* Current() const { return m_runner->Current(); }
    [[nodiscard]] int ResultCount() const { return m_runner->ResultCount(); }
    void PerformActionRequest(Gmt::CCOTaskType taskType, int combo);
    void SwipeAttack(Gmt::CCOTaskType switchTargetDir, int combo);
    void SwapCharacter(int charIndex, Gmt::CCOTaskType taskType);
    // Uses the owned unit with the instance's living id on the first player actor, whatever the turn; the unit is
    // used up outside test mode. An instance the player does not own, or a fight without a player actor, changes
    // nothing.
    void ApplyConsumable(std::shared_ptr<IConsumableInstance> consumableInstance, int charIndex);
    [[nodiscard]] std::shared_ptr<Result> ParseResult(int index) const { return m_runner->ParseResult(index); }
    void Advance();
    [[nodiscard]] std::shared_ptr<Event> GetNextEvent() { return m_runner->GetNextEvent(); }
    [[nodiscard]] bool IsCombatWinnerResolved() const { return m_runner->IsWinnerDecided(); }
    void QuitSession(Gmt::CombatTeam whichTeamQuit) { Quit(whichTeamQuit); }
    void BotNextMove(const IEntity* entity);
    void UpdateEnemyFormation();
    void DefeatCurrentEnemyWave();
    void KillAllEnemyMinions();
    void ToggleDamage(bool disable) { m_runner->IsDamageDisabled = disable; }
    void TogglePlayerOneShotKill(bool enable) { m_runner->OneShotKillForPlayer = enable; }
    void TogglePlayerNoDamage(bool enable) { m_runner->PlayerNoDamage = enable; }
    void ToggleAlwaysBlock(bool enable) { m_runner->AlwaysBlock = enable; }
    void ToggleAlwaysDodge(bool enable) { m_runner->AlwaysDodge = enable; }
    // Turned on, every living actor's meters fill at once (with their energy events) and every later energy change
    // fills them; turned off, only the flag clears.
    void ToggleFullAbilityMeter(bool enable);
    // The session's listeners, called as each event is queued: every event, then a resolution event once more
    // (after OnEventAdded, before a test-mode bot plays on).
    std::function<void(const Event&)> OnEventAdded;
    std::function<void(const EventCombatResolution&)> OnCombatResolution;
    // Called at the end of every Advance that applied a result (checks of the engine's invariants hang here).
    std::function<void()> OnAdvanced;

    // The loop.
    void StartNextThing(bool isFirstWave);
    void TryMoveToNextThing();
    void OnEndingTurn();
    void Perform(Gmt::CCOTaskType taskType, int combo, bool switchStateImmediately);
    void ConsumeAllResults();
    // Runs the queued passives, labels their last result, then raises the death passives (at once) of every
    // actor that a result added since then killed. primary is not read: the death trigger names no primary actor.
    void PerformPassives(Actor* primary);
    // Inline: asked after every shown result, which mostly decides nothing.
    void CheckForFinalResult()
    {
        if (m_runner->IsWinnerDecided())
            return;
        if ((m_waves[0]->IsLastWave() && IsObjectiveCompleted(1)) ||
            (m_waves[1]->IsLastWave() && IsObjectiveCompleted(0)))
            ResolveFinalResult();
    }
    void Quit(Gmt::CombatTeam whichTeamQuit);
    void ProcessBotInput(Actor& entity);
    // Ends an open fight that cannot go on as a quit of team A (team B wins), with a log line naming the reason.
    void EndFight(const std::string& reason);

    // The board.
    // Inline: the filters and objective checks ask it for every actor they look at.
    [[nodiscard]] WaveHandler& GetWaveHandler(Gmt::CombatTeam forTeam)
    {
        return *m_waves[forTeam == Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB ? 1 : 0];
    }
    [[nodiscard]] const std::vector<Actor*>& PlayerActors() const { return m_waves[0]->ActorsInPlay(); }
    // forActor none: the current actor.
    [[nodiscard]] Actor* GetDefaultTarget(const Actor* forActor);
    // Inline: asked for both sides after every shown result, and a side mostly plays on with its wave.
    void CheckAndStartNewWave(int currentIndex, bool isFirstWave, int otherIndex)
    {
        if (!isFirstWave && !m_waves[static_cast<std::size_t>(currentIndex)]->IsSideEmpty() &&
            !IsObjectiveCompleted(otherIndex))
            return;
        StartNewWave(currentIndex, isFirstWave);
    }
    void RemoveDeadCharacters(bool updatePosition, bool sendDeathEvent);
    void RemoveEntities(const std::vector<int>& remove);
    void RepositionPlayerActor(Position pos);
    // Inline: asked after every shown result. Once the side's first wave is laid out, the objective is the side's
    // current one (the handler moves it on wave by wave), whose kind the side keeps; the kill objectives ask the
    // other side's board, which this session holds.
    [[nodiscard]] bool IsObjectiveCompleted(int teamIndex)
    {
        if (m_objectives[static_cast<std::size_t>(teamIndex)].Objective == nullptr)
            return false;
        const WaveHandler& other = *m_waves[static_cast<std::size_t>(1 - teamIndex)];
        switch (m_waves[static_cast<std::size_t>(teamIndex)]->CurrentObjectiveKind())
        {
        case ObjectiveHelper::Kind::KillAll:
            return other.IsSideEmpty();
        case ObjectiveHelper::Kind::KillBosses:
            return other.AreAllBossesDead();
        default:
            return IsOtherObjectiveCompleted(teamIndex);
        }
    }
    // The input display for the current actor: none in test mode or without a current actor.
    [[nodiscard]] std::shared_ptr<Event> ConstructUpdateEvent();
    void UpdatePlayerInputAbility();

    // The player's usable consumables, and fresh instances of every consumable the fight started with (the ones
    // team A's waves announce; their living ids match the owned ones).
    [[nodiscard]] const std::vector<std::shared_ptr<CoreConsumableInstance>>& PlayerOwnedConsumables() const
    {
        return m_playerOwnedConsumables;
    }
    [[nodiscard]] std::vector<std::shared_ptr<IConsumableInstance>> NewConsumableInstances() const;

    [[nodiscard]] SessionRunner& Runner() { return *m_runner; }
    [[nodiscard]] const SessionRunner& Runner() const { return *m_runner; }
    [[nodiscard]] bool IsUnitTest() const { return m_isUnitTest; }
    // The heal, energy, stun and proc actions and the status effects (borrowed; may be none).
    [[nodiscard]] Actions::IActionRules* ActionRules() const { return m_actionRules; }
    void SetActionRules(Actions::IActionRules* rules) { m_actionRules = rules; }
    // The number of moves so far (all of them, in either mode; see SessionSettings::MaxMoves), and the deepest
    // nesting of loop calls.
    [[nodiscard]] int Moves() const { return m_moves; }
    [[nodiscard]] int DeepestNesting() const { return m_deepest; }
    // The ricochet bounces left in the chain being computed.
    int RicochetTargetsLeft = 0;

    // The session a runner belongs to (every runner made by a session has one).
    [[nodiscard]] static Session& Of(const SessionRunner& runner);
    // The runner's call for every event it queues (its owner's, before the runner's own OnEventAdded): the
    // session's OnEventAdded, then, in test mode, a bot's next input plays on. Inline: every event passes here.
    void OnQueued(const Event& e)
    {
        if (OnEventAdded)
            OnEventAdded(e);
        if (OnCombatResolution && e.Kind() == EventKind::CombatResolution)
            OnCombatResolution(static_cast<const EventCombatResolution&>(e));
        if (m_isUnitTest && e.Kind() == EventKind::NextInput)
            CheckForBotActions(e);
    }

private:
    Session(std::unique_ptr<SessionRunner> runner, const State::Rules::PlayerConsumablesData* playerConsumablesData,
            bool isUnitTest, SessionSettings settings);
    // The constructors' work once the runner is there (the session's own members at their first values).
    void Start(const State::Rules::PlayerConsumablesData* playerConsumablesData);
    struct Nesting
    {
        // Inline: every loop call counts its depth.
        explicit Nesting(Session& s) : session(s)
        {
            session.m_deepest = std::max(session.m_deepest, ++session.m_nesting);
        }
        ~Nesting() { --session.m_nesting; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        Session& session;
    };
    void CheckForBotActions(const Event& e);
    [[nodiscard]] bool CountMove();
    // What a move can change that decides a fight, outside test mode (see SessionSettings::MaxMoves).
    void Progress(std::vector<int>& progress) const;
    // False, with a log line, for a number that is no combo count.
    [[nodiscard]] bool AcceptsCombo(int combo) const;
    // Counts the point a stun or bind took as a move and plays on; false when that reached the move cap.
    bool ConsumeLostPoint();
    // CheckForFinalResult once a side has met its objective in its last wave: the resolution events.
    void ResolveFinalResult();
    // CheckAndStartNewWave past its test: ends the side's wave (unless it is the first) and lays out the next.
    void StartNewWave(int currentIndex, bool isFirstWave);
    // IsObjectiveCompleted for the kinds other than the kill objectives.
    [[nodiscard]] bool IsOtherObjectiveCompleted(int teamIndex);

    // The engine's rules, installed in the runner and as the action rules unless a test installs others. Declared
    // before the runner, which borrows them, so they outlive it; held through a pointer so that this header, which
    // much of the engine and its tests include, does not pull in the rules' declarations.
    std::unique_ptr<CombatRules> m_rules;
    std::unique_ptr<SessionRunner> m_runner;
    std::array<std::unique_ptr<WaveHandler>, 2> m_waves;
    std::array<ObjectiveInstance, 2> m_objectives;
    std::unique_ptr<const State::Rules::PlayerConsumablesData> m_playerConsumables;
    std::vector<std::shared_ptr<CoreConsumableInstance>> m_playerOwnedConsumables;
    bool m_isUnitTest;
    SessionSettings m_settings;
    Actions::IActionRules* m_actionRules = nullptr;
    int m_moves = 0;
    // Outside test mode: the moves in a row without progress, and the progress after the last counted move.
    int m_movesWithoutProgress = 0;
    std::vector<int> m_lastProgress;
    std::vector<int> m_progress;
    // RemoveDeadCharacters' lists.
    std::vector<int> m_deadScratch;
    std::vector<Actor*> m_deadActorScratch;
    int m_nesting = 0;
    int m_deepest = 0;
};

} // namespace Ruvadi::Combat::Core
