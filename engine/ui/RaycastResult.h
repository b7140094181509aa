#pragma once
// One hit of a screen point: the graphic's object, where it was hit and how it sorts against other hits.

#include "engine/ObjectRef.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{

class Graphic;

struct RaycastResult
{
    ObjectRef Object;
    Graphic* HitGraphic = nullptr; // valid while Object is
    Vector3 WorldPosition;
    Vector2 ScreenPosition;
    bool Overlay = true; // on a canvas over the screen
    int SortingOrder = 0;
    int Depth = 0; // draw order within its canvas; higher is drawn later (on top)

    [[nodiscard]] bool IsValid() const { return Object.Get() != nullptr; }
};

} // namespace Ruvadi::Engine
