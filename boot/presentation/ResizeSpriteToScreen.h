#pragma once
// Scales a sprite so that it covers the main camera's orthographic view exactly, once, when its object starts.
// A sprite whose bounds are empty keeps the scale (1, 1, 1) with a warning. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Boot::Presentation
{

class ResizeSpriteToScreen final : public Engine::Component
{
protected:
    void Start() override;
};

} // namespace Ruvadi::Boot::Presentation
