#pragma once
// What the map's move into an encounter needs to know of it: the kind of encounter entered and the character the
// transition shows. The incident and rift-rescue features implement it; the transition events carry it. Main thread
// only.

#include "protocol/world/Encounter.msg.h"

#include <string>

namespace Ruvadi::Map
{

class IEncounterTransitionData
{
public:
    virtual ~IEncounterTransitionData() = default;

    [[nodiscard]] virtual Protos::Gmt::EncounterProto::TypeOneofCase TargetEncounterType() const = 0;
    // The id of the character shown in the transition.
    [[nodiscard]] virtual std::string TransitionCharacter() const = 0;
};

} // namespace Ruvadi::Map
