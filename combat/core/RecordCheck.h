#pragma once
// The check a fight record passes before a Session is made from it: a record that would crash the engine or loop
// without end is refused with the first problem named, and makes no session. Warnings name what the engine reads
// as empty or ignores. Stateless; any thread.
//
//     auto ok = RecordCheck::Check(record, constants, &warnings);
//     if (!ok) log(ok.Error().Message);

#include "core/Result.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"

#include <string>
#include <vector>

namespace Ruvadi::Combat::Core
{

struct RecordCheck
{
    [[nodiscard]] static Ruvadi::Core::Result<void> Check(const Protos::Gmt::Combat::CombatCoreDataProto& record,
                                                          const Protos::Gmt::Combat::CombatConstantsProto& constants,
                                                          std::vector<std::string>* warnings = nullptr);
};

} // namespace Ruvadi::Combat::Core
