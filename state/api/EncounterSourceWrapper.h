#pragma once
// An encounter's source and its challenge-rating level, passed along with an encounter by combat, the encounter
// manager and the map's spawn screens. A plain value.

#include "protocol/core/EncounterCommon.msg.h"

#include <cstdint>
#include <utility>

namespace Ruvadi::State
{

struct EncounterSourceWrapper
{
    EncounterSourceWrapper() = default;
    EncounterSourceWrapper(Protos::Common::EncounterSource source, std::int32_t crLevel)
        : EncounterSource(std::move(source)), CRLevel(crLevel)
    {
    }
    Protos::Common::EncounterSource EncounterSource;
    std::int32_t CRLevel = 0;
};

} // namespace Ruvadi::State
