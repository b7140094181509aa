/*
 * Rebuilds a mesh as a recoloured, shifted copy followed by the original. ModifyMesh saves the
 * vertices and indices, clears the mesh, then adds both vertex sets and both triangle sets in the
 * same order. Triangles added first are drawn first, which puts the shadow beneath.
 */
#include "engine/ui/UIShadow.h"

#include "engine/ui/UiCheck.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{

namespace
{
std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}
} // namespace

bool UIShadow::SetEffectColor(Color color)
{
    if (!AcceptFinite(*this, "ui shadow", "EffectColor", {color.r, color.g, color.b, color.a}))
        return false;
    m_color = color;
    SetGraphicDirty();
    return true;
}

bool UIShadow::SetEffectDistance(Vector2 distance)
{
    if (!AcceptFinite(*this, "ui shadow", "EffectDistance", {distance.x, distance.y}))
        return false;
    m_distance = distance;
    SetGraphicDirty();
    return true;
}

void UIShadow::SetUseGraphicAlpha(bool value)
{
    m_useGraphicAlpha = value;
    SetGraphicDirty();
}

void UIShadow::ModifyMesh(VertexHelper& mesh)
{
    // Real copies, not references: Clear empties the mesh they come from.
    const std::vector<UIVertex> own = mesh.Vertices();
    const std::vector<int> ownIndices = mesh.Indices();
    if (own.empty())
        return;
    const Color32 shadow{ToByte(m_color.r), ToByte(m_color.g), ToByte(m_color.b), ToByte(m_color.a)};
    mesh.Clear();
    for (const auto& vertex : own)
    {
        UIVertex copy = vertex;
        copy.Position.x += m_distance.x;
        copy.Position.y += m_distance.y;
        copy.Color = shadow;
        // Adding 127 rounds the division to the nearest value: alphas 128 and 100 give 12927 /
        // 255, so 50.
        if (m_useGraphicAlpha)
            copy.Color.a = static_cast<std::uint8_t>((shadow.a * vertex.Color.a + 127) / 255);
        mesh.AddVert(copy);
    }
    for (const auto& vertex : own)
        mesh.AddVert(vertex);
    // The original's indices move past the shadow's vertices: with four vertices, triangle 0, 1, 2
    // becomes 4, 5, 6.
    const int shift = static_cast<int>(own.size());
    for (std::size_t i = 0; i + 2 < ownIndices.size(); i += 3)
        mesh.AddTriangle(ownIndices[i], ownIndices[i + 1], ownIndices[i + 2]);
    for (std::size_t i = 0; i + 2 < ownIndices.size(); i += 3)
        mesh.AddTriangle(ownIndices[i] + shift, ownIndices[i + 1] + shift, ownIndices[i + 2] + shift);
}

} // namespace Ruvadi::Engine
