#pragma once
// The vault, messages and pooled fights on the app's road. Once the game has landed it prints the waiting
// messages per kind ("messages: PlayerLevelUp 2, ...") and the badges of the interface's features ("badges:
// Map 1, ..."); with --pool-fight SEED it fills the faction-base fight from its pools and prints each enemy slot,
// the environment and the difficulty for the player's team. PrintDraws serves --pool-draws, which needs no
// client. A component on a persistent object, a step of the run's RoadSteps until its work is done. Main thread.
//
//     PoolRoad::Attach(runtime, options);   // after the boot methods ran

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class PoolRoad final : public Road
{
public:
    // Its step in the run's RoadSteps while its work is pending.
    static constexpr std::string_view kStep = "pool fight";
    // The fight that --pool-fight fills.
    static constexpr const char* kEncounter = "FactionBase";

    // The first count integer draws of the pool generator for seed, space-separated on one line.
    static void PrintDraws(std::int32_t seed, std::int64_t count, std::ostream& out);

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: no --pool-fight; the messages and badges alone.
    explicit PoolRoad(Asked asked) : Road(kStep, asked) {}

    void LateUpdate() override;

private:
    void PrintMessagesAndBadges() const;
    void PoolFight(std::int32_t seed) const;

    std::optional<std::int32_t> m_poolFightSeed;
};

} // namespace Ruvadi::App
