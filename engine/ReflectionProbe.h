#pragma once
// A reflection probe: what shiny surfaces around it reflect, here its custom baked texture only. The headless
// renderer draws no reflections, so the texture is kept for the features and tools that read it. Main thread only.

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{

class Texture2D;

class ReflectionProbe final : public Component
{
public:
    // None: the probe reflects what it baked itself.
    std::shared_ptr<const Texture2D> CustomBakedTexture;
};

} // namespace Ruvadi::Engine
