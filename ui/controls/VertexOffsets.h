#pragma once
// Moves the vertices of a built UI mesh by per-vertex offsets: vertex i moves by offsets[i] while both exist; the
// vertices past the last offset stay, and offsets past the last vertex move nothing. Shared by the image controls
// whose templates bend their quad.

#include "engine/Vector3.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Ruvadi::UI::Controls
{

inline void ApplyVertexOffsets(Engine::VertexHelper& mesh, const std::vector<Engine::Vector3>& offsets)
{
    const std::size_t moved = std::min(offsets.size(), static_cast<std::size_t>(mesh.CurrentVertCount()));
    std::vector<Engine::UIVertex>& vertices = mesh.Vertices();
    for (std::size_t index = 0; index < moved; ++index)
    {
        vertices[index].Position.x += offsets[index].x;
        vertices[index].Position.y += offsets[index].y;
        vertices[index].Position.z += offsets[index].z;
    }
}

} // namespace Ruvadi::UI::Controls
