#pragma once
// An encounter's source and its challenge-rating level, passed along with an encounter by combat, the encounter
// manager and the map's spawn screens. A value; kinds of encounter add what their flow needs in a derived wrapper,
// which Clone keeps when a holder stores a copy of one given by reference.

#include "protocol/core/EncounterCommon.msg.h"

#include <cstdint>
#include <memory>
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
    EncounterSourceWrapper(const EncounterSourceWrapper&) = default;
    EncounterSourceWrapper(EncounterSourceWrapper&&) = default;
    EncounterSourceWrapper& operator=(const EncounterSourceWrapper&) = default;
    EncounterSourceWrapper& operator=(EncounterSourceWrapper&&) = default;
    virtual ~EncounterSourceWrapper() = default;

    // A copy of the whole wrapper, of its own derived type.
    [[nodiscard]] virtual std::shared_ptr<const EncounterSourceWrapper> Clone() const
    {
        return std::make_shared<const EncounterSourceWrapper>(*this);
    }

    Protos::Common::EncounterSource EncounterSource;
    std::int32_t CRLevel = 0;
};

} // namespace Ruvadi::State
