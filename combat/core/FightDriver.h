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
    int DeepestNesting = 0;
    std::uint64_t Hash = 0;
    // Header, calls and log lines, hash line and summary (only when collected).
    std::vector<std::string> Trace;
    [[nodiscard]] std::string Summary() const;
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
};

} // namespace Ruvadi::Combat::Core
