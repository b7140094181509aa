#pragma once
// One finger on the screen as the gesture library sees it: its index (the touch's finger id), positions in screen
// pixels, the delta of this frame, its age in unscaled seconds, and what it did: tapped, swiped, started over and
// now over a UI element. Main thread only.

#include "engine/Vector2.h"

namespace Ruvadi::Engine
{

struct Finger
{
    int Index = 0;
    Vector2 ScreenPosition;
    Vector2 StartScreenPosition;
    Vector2 LastScreenPosition;
    float Age = 0.0f;   // unscaled seconds since it went down
    bool Tap = false;   // released as a tap this frame
    bool Swipe = false; // released as a swipe this frame
    bool Up = false;    // released this frame
    bool StartedOverGui = false;
    bool IsOverGui = false;

    [[nodiscard]] Vector2 ScreenDelta() const { return ScreenPosition - LastScreenPosition; }
    [[nodiscard]] Vector2 SwipeScreenDelta() const { return ScreenPosition - StartScreenPosition; }
};

} // namespace Ruvadi::Engine
