#pragma once
// The record of one pointer (a touch, or a mouse button) that the event system hands to the handlers: its id and
// button, positions, the press, drag and entered objects, the hits, the click count and time, whether a click is
// still possible, and a used flag a handler may set. Main thread only.

#include "engine/ObjectRef.h"
#include "engine/Vector2.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Ruvadi::Engine
{

enum class PointerButton
{
    Left = 0, // the primary button, also of every touch
    Right = 1,
    Middle = 2,
};

struct PointerEventData
{
    int PointerId = 0; // touches 0, 1, ...; the mouse -1 (left), -2 (right), -3 (middle)
    PointerButton Button = PointerButton::Left;
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    Vector2 ScrollDelta;
    int ClickCount = 0;
    double ClickTime = 0; // unscaled seconds of the last press
    ObjectRef PointerEnter;
    ObjectRef PointerPress;
    ObjectRef RawPointerPress;
    ObjectRef PointerDrag;
    ObjectRef LastPress;
    std::vector<ObjectRef> Hovered;
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    bool EligibleForClick = false;
    bool Dragging = false;
    bool UseDragThreshold = true;
    bool Used = false;

    [[nodiscard]] bool IsPointerMoving() const { return Delta.x != 0.0f || Delta.y != 0.0f; }
    void Use() { Used = true; }
};

} // namespace Ruvadi::Engine
