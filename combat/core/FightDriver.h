#pragma once
// Plays whole fights from outside, the way the presentation does, and records them: the fixture loader, the driver
// (events one at a time, Advance per shown result, BotNextMove on EventNextInput, UpdateEnemyFormation on
// EventTurnSwitch, team A by a fixed policy), test mode, and the trace with its replay. Used by ruvadi-fight, the
// tests and the benchmark. One fight per call; any thread, one fight per thread.
//
//     auto fixture = FightDriver::LoadFixture("first-fight", fixtureDir);
//     auto outcome = FightDriver::Run(*fixture, 25, FightMode::Test, true);
//     outcome.Summary();   // "winner 1 events ... hash ..."

#include "combat/core/Session.h"
#include "core/Result.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{

enum class FightMode
{
    Test,
    Driver,
};

struct FightFixture
{
    std::string Name;
    Gmt::CombatCoreDataProto Record;
    Gmt::CombatConstantsProto Constants;
};

struct FightOutcome
{
    Gmt::CombatTeam Winner{};
    int Events = 0;
    int Results = 0;
    int Draws = 0;
    int Moves = 0;
    // The turns team A's actors began (each EventTurnSwitch to one of them): the player's turns of the fight.
    int TeamATurns = 0;
    int DeepestNesting = 0;
    std::uint64_t Hash = 0;
    // Header, calls and log lines, hash line and summary (only when collected).
    std::vector<std::string> Trace;
    [[nodiscard]] std::string Summary() const;
};

// Team A's move in driver mode: the task, performed by the current character (CharacterIndex 0) or after a swap to
// that character of the actor, combo 1.
struct TeamAMove
{
    Gmt::CCOTaskType Task{};
    int CharacterIndex = 0;
};

struct FightDriver
{
    // name: a fixture name resolved in fixtureDir (NAME.record.bin, NAME.constants.bin), or a path prefix to such
    // a pair. The record must pass RecordCheck.
    [[nodiscard]] static Ruvadi::Core::Result<FightFixture> LoadFixture(const std::string& name,
                                                                        const std::string& fixtureDir);
    // seed none keeps the record's seed. collectTrace false keeps no text (and no log callback), only the counts
    // and the hash of the calls.
    [[nodiscard]] static FightOutcome Run(const FightFixture& fixture, std::optional<std::uint32_t> seed,
                                          FightMode mode, bool collectTrace, SessionSettings settings = {});
    // Re-issues the calls of a trace on its fixture and compares every line. The error names the first line that
    // differs with both texts.
    [[nodiscard]] static Ruvadi::Core::Result<FightOutcome> Replay(const std::vector<std::string>& trace,
                                                                   const std::string& fixtureDir);
    [[nodiscard]] static std::string Hex(std::uint64_t value);
    // The driver's policy for team A, for a presentation that plays a fight as the driver does: without an enemy in
    // its lane, a target switch (right first); else the first ready ability in character order; else the tap
    // attack. None when the current actor is not team A's.
    [[nodiscard]] static std::optional<TeamAMove> ChooseTeamAMove(Session& session);
};

// Plays fights one after another on one session that it keeps: every fight after the first resets that session
// (Session::Reset) instead of making a new one, so it reuses the storage of the fights before. Each fight gives
// what FightDriver::Run gives for the same arguments. A fight's fixture is read in place: keep it alive and
// unchanged until the next fight starts or the player is gone. One thread.
//
//     FightPlayer player;
//     for (const auto& fixture : fixtures)
//         outcomes.push_back(player.Run(fixture, std::nullopt, FightMode::Test, false));
class FightPlayer
{
public:
    FightPlayer();
    ~FightPlayer();
    FightPlayer(const FightPlayer&) = delete;
    FightPlayer& operator=(const FightPlayer&) = delete;

    [[nodiscard]] FightOutcome Run(const FightFixture& fixture, std::optional<std::uint32_t> seed, FightMode mode,
                                   bool collectTrace, SessionSettings settings = {});
    // The session of the last fight; none before the first.
    [[nodiscard]] Session* LastSession() const { return m_session.get(); }

private:
    [[nodiscard]] Session& Begin(const FightFixture& fixture, std::uint32_t seed, bool isUnitTest,
                                 SessionRunner::OnLog onLog, SessionSettings settings);
    std::unique_ptr<Session> m_session;
};

} // namespace Ruvadi::Combat::Core
