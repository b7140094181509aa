#pragma once
// Sent on its StaticCh once an encounter's result has been applied: the kind of encounter, what it rewarded and
// where it came from; also when a fight's start failed, marked as such. Also what an encounter's completion callback
// receives. Main thread only.

#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "ui/framework/api/EvtCacheScaledReward.h"

#include <memory>
#include <optional>

namespace Ruvadi::Combat::Presentation
{

struct EvtEncounterResolved
{
    Protos::Gmt::EncounterProto::TypeOneofCase EncounterType = Protos::Gmt::EncounterProto::TypeOneofCase::None;
    std::shared_ptr<const UI::Framework::EncounterRewardResponseWrapper> EncounterReward; // may be null
    std::optional<Protos::Common::EncounterSource> EncounterSource;                       // none: not known
    // The encounter ended before its fight ran: the server refused the start or could not be reached, or the record
    // failed its check. The map and a queue still need the end, but nothing was won or lost.
    bool StartFailed = false;
};

} // namespace Ruvadi::Combat::Presentation
