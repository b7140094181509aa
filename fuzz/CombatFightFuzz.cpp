// Whole fights from arbitrary bytes: two bytes give the record's length (little end first), then the record, then the
// constants. A record the check accepts is played to its end in test mode and through the presentation's driver; a
// refused one makes no session. Neither may crash, loop without end or reach undefined behaviour.

#include "combat/core/FightDriver.h"
#include "combat/core/RecordCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi::Combat::Core;
    if (size < 3)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split =
        (static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8) % (bytes.size() + 1);
    auto record = Gmt::CombatCoreDataProto::ParseFrom(bytes.substr(0, split));
    auto constants = Gmt::CombatConstantsProto::ParseFrom(bytes.substr(split));
    if (!record || !constants)
        return 0;
    if (!RecordCheck::Check(*record, *constants))
        return 0;
    FightFixture fixture{"fuzz", std::move(*record), std::move(*constants)};
    SessionSettings settings;
    settings.MaxMoves = 60;
    (void)FightDriver::Run(fixture, std::nullopt, FightMode::Test, false, settings);
    (void)FightDriver::Run(fixture, std::nullopt, FightMode::Driver, false, settings);
    return 0;
}
