#pragma once
// A rectangular clip: the graphics below its object are clipped to its rect (nested clips intersect) and take hits
// only inside it. Main thread only.

#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

class Camera;

class RectMask2D final : public UIBehaviour
{
public:
    // The rect's bounds in world space (x, y of the lower left corner, y up).
    [[nodiscard]] Rect WorldRect() const;
    [[nodiscard]] bool IsRaycastLocationValid(Vector2 screen, const Camera* eventCamera) const;
};

} // namespace Ruvadi::Engine
