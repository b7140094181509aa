#pragma once
// One vertex of a UI mesh: a position in the graphic's local space (canvas units), a colour and a texture
// coordinate.

#include "engine/Color32.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{

struct UIVertex
{
    Vector3 Position;
    Color32 Color{255, 255, 255, 255};
    Vector2 Uv0;

    friend constexpr bool operator==(const UIVertex&, const UIVertex&) = default;
};

} // namespace Ruvadi::Engine
