#pragma once
// The component on every row of the full-screen roster: lays one row out (its height, its background tint, the
// scale of its portrait and name, the portrait's side). The roster screens derive the real row; the full-screen list
// control finds it on each row it builds. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"

namespace Ruvadi::UI::Controls
{

class FullScreenItemContainer : public Engine::Component
{
public:
    // Sets the row's height to `size`, tints its background, scales its portrait and name by `scaleFactor` and puts
    // the portrait on the left or, mirrored, on the right; a row without a portrait does nothing.
    virtual void Setup(float size, float scaleFactor, bool showPortraitOnLeft, Engine::Color backgroundColor) = 0;
};

} // namespace Ruvadi::UI::Controls
