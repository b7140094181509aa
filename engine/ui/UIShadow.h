#pragma once
// The UI effect library's shadow: a copy of the graphic's mesh moved by the effect distance (canvas units, x right
// and y up) in the effect colour, put before the graphic's own vertices so that it is drawn beneath them. With
// graphic alpha on, each shadow vertex's alpha is the effect alpha times the vertex's. The graphic's own vertices
// keep their order after the copy (vertex k of the graphic is vertex n + k of the mesh, n its vertex count).
// Main thread only.

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace Ruvadi::Engine
{

class UIShadow final : public BaseMeshEffect
{
public:
    [[nodiscard]] Color EffectColor() const { return m_color; }
    // Values that are not finite are refused with one error (the old value stays).
    bool SetEffectColor(Color color);
    [[nodiscard]] Vector2 EffectDistance() const { return m_distance; }
    bool SetEffectDistance(Vector2 distance);
    [[nodiscard]] bool UseGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& mesh) override;

private:
    Color m_color{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 m_distance{1.0f, -1.0f};
    bool m_useGraphicAlpha = true;
};

} // namespace Ruvadi::Engine
