// Whole fights in the input form of fuzz/CombatFightInput.h (a whole record, or an encoded fixture with edits). A
// record the check accepts is played to its end in test mode and through the presentation's driver; a refused one
// makes no session. Neither may crash, loop without end or reach undefined behaviour.

#include "combat/core/FightDriver.h"
#include "combat/core/RecordCheck.h"
#include "fuzz/CombatFightInput.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{

// Made once before the first input: the encoded fixtures the edited form starts from.
std::unique_ptr<Ruvadi::Fuzz::CombatFightInput> s_input;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    s_input = std::make_unique<Ruvadi::Fuzz::CombatFightInput>(RUVADI_COMBAT_FIXTURE_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi::Combat::Core;
    auto fight = s_input->Decode(data, size);
    if (!fight || !RecordCheck::Check(fight->Record, fight->Constants))
        return 0;
    FightFixture fixture{"fuzz", std::move(fight->Record), std::move(fight->Constants)};
    SessionSettings settings;
    settings.MaxMoves = 60;
    (void)FightDriver::Run(fixture, std::nullopt, FightMode::Test, false, settings);
    (void)FightDriver::Run(fixture, std::nullopt, FightMode::Driver, false, settings);
    return 0;
}
