#pragma once
// The start-up load telemetry's first point of interaction: each screen a player can act on before the game names
// itself here; the telemetry keeps the first id of the run and ignores the rest. Nothing happens when the telemetry
// is not installed. Main thread only.

#include "core/Singleton.h"
#include "telemetry/api/IRuvadiTelemetry.h"

#include <string_view>

namespace Ruvadi::Boot::Login
{

inline void MarkStartupPoint(std::string_view id)
{
    if (auto* telemetry = Core::Singleton<Telemetry::IRuvadiTelemetry>::Get()) // Get: none, nothing recorded
        telemetry->AttemptToSetStartupLoadTelemetry(id);
}

} // namespace Ruvadi::Boot::Login
