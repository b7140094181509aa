#pragma once
// The renderer's reports of bad content: each kind of fault is logged once per object (a graphic, a renderer, a
// text), however many frames draw it, and every skipped triangle is counted. Main thread only.

#include "engine/render/Rasterizer.h"

#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

namespace Ruvadi::Engine
{

enum class RenderFault
{
    NonFinite,    // a vertex position or texture coordinate that is not finite (warning)
    BadIndex,     // an index at or past the vertex count (error)
    GlyphClamped, // a text's pixel size above the cap (warning)
    BehindCamera, // triangles reaching behind a camera's near plane that are not cut there (warning)
};

class RenderDiagnostics
{
public:
    // Counts the triangles and logs the fault the first time it is seen on that object.
    void Report(RenderFault fault, std::uint64_t objectId, std::string_view objectName, int triangles);
    // The faults of one draw of that object.
    void Report(std::uint64_t objectId, std::string_view objectName, const RasterStats& stats);
    [[nodiscard]] std::int64_t Skipped(RenderFault fault) const { return m_skipped[static_cast<int>(fault)]; }

private:
    std::set<std::pair<int, std::uint64_t>> m_reported;
    std::int64_t m_skipped[4] = {};
};

} // namespace Ruvadi::Engine
