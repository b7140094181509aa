/*
 * Turns the fault counts of a draw into running totals and log lines. The overload that takes
 * RasterStats passes each count above zero to the one that takes a fault, which adds to the total
 * and then asks a set of fault and object id whether a line is still due.
 */
#include "engine/render/RenderDiagnostics.h"

#include "engine/EngineLog.h"

#include <string>

namespace Ruvadi::Engine
{

void RenderDiagnostics::Report(std::uint64_t objectId, std::string_view objectName, const RasterStats& stats)
{
    if (stats.NonFinite > 0)
        Report(RenderFault::NonFinite, objectId, objectName, stats.NonFinite);
    if (stats.BadIndex > 0)
        Report(RenderFault::BadIndex, objectId, objectName, stats.BadIndex);
    if (stats.BehindNear > 0)
        Report(RenderFault::BehindCamera, objectId, objectName, stats.BehindNear);
}

void RenderDiagnostics::Report(RenderFault fault, std::uint64_t objectId, std::string_view objectName, int triangles)
{
    // Added before the early return below, so repeats count too. The enum's value is the index, so
    // m_skipped needs an element per RenderFault.
    m_skipped[static_cast<int>(fault)] += triangles;
    // The id is the key, not the name: a renamed object stays silent, and the logged number is the
    // first report's alone.
    if (!m_reported.emplace(static_cast<int>(fault), objectId).second)
        return;
    const std::string name(objectName);
    switch (fault)
    {
    case RenderFault::NonFinite:
        EngineLog::Write(LogType::Warning, "render: '" + name + "' has vertices that are not finite; " +
                                               std::to_string(triangles) + " triangles skipped");
        break;
    case RenderFault::BadIndex:
        EngineLog::Write(LogType::Error, "render: '" + name + "' has indices past its vertices; " +
                                             std::to_string(triangles) + " triangles skipped");
        break;
    case RenderFault::GlyphClamped:
        EngineLog::Write(LogType::Warning,
                         "render: text on '" + name + "' is larger than the glyph size cap; drawn scaled");
        break;
    case RenderFault::BehindCamera:
        EngineLog::Write(LogType::Warning, "render: '" + name + "' reaches behind the camera's near plane; " +
                                               std::to_string(triangles) + " triangles dropped");
        break;
    }
}

} // namespace Ruvadi::Engine
