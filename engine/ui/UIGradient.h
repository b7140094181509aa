#pragma once
// The UI effect library's four-colour gradient: each vertex colour of the graphic's mesh is multiplied by the
// colour of the gradient at the vertex, interpolated bilinearly over the mesh's bounds from its four corner colours:
// Color1 upper left, Color2 upper right, Color3 lower right, Color4 lower left (white by default, which changes
// nothing). Main thread only.

#include "engine/Color.h"
#include "engine/ui/BaseMeshEffect.h"

#include <array>

namespace Ruvadi::Engine
{

class UIGradient final : public BaseMeshEffect
{
public:
    [[nodiscard]] Color Color1() const { return m_colors[0]; }
    [[nodiscard]] Color Color2() const { return m_colors[1]; }
    [[nodiscard]] Color Color3() const { return m_colors[2]; }
    [[nodiscard]] Color Color4() const { return m_colors[3]; }
    // Colours with a component that is not finite are refused with one error (the old one stays).
    bool SetColor1(Color color) { return SetCorner(0, color); }
    bool SetColor2(Color color) { return SetCorner(1, color); }
    bool SetColor3(Color color) { return SetCorner(2, color); }
    bool SetColor4(Color color) { return SetCorner(3, color); }

    void ModifyMesh(VertexHelper& mesh) override;

private:
    bool SetCorner(int index, Color color);

    std::array<Color, 4> m_colors{Color::White(), Color::White(), Color::White(), Color::White()};
};

} // namespace Ruvadi::Engine
