#pragma once
// The template the ring match needs, as a value: the payload of kind T named id, or the template manager's
// message for a missing one ("No {0} entry named '{1}' found") or for a payload of another kind. Where the
// template manager's strict lookup would throw inside a listener or a tick, the ring match reads its templates
// through this and goes on without the game. Main thread only.
//
//     auto config = RequiredTemplate<RingMatchDataProto>(templates, "RM_Fixture");
//     if (!config) { log(config.Error().Message); return; }

#include "core/Format.h"
#include "core/Result.h"
#include "core/Utf8.h"
#include "state/api/IGmtManager.h"
#include "state/api/MessageName.h"

#include <string_view>

namespace Ruvadi::Activities::Incident
{

template <class T>
[[nodiscard]] Core::Result<const T*> RequiredTemplate(const State::IGmtManager& templates, std::string_view id)
{
    auto found = templates.Find<T>(id);
    if (!found)
        return found.Error();
    if (*found == nullptr)
        return Core::Result<const T*>::Fail(
            Core::ErrorCode::NotFound,
            Core::Format("No {0} entry named '{1}' found", State::SimpleName(T::kMessageInfo), Core::Echo(id)));
    return *found;
}

} // namespace Ruvadi::Activities::Incident
