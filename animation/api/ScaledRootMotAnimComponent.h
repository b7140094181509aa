#pragma once
// The scaled root-motion animation component: plays a character's clips with their root motion scaled to the
// character's size. Declared here so that scripts of earlier folders can hold one as a setting; the animation
// library gives it its behaviour. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Animation
{

class ScaledRootMotAnimComponent : public Engine::Component
{
};

} // namespace Ruvadi::Animation
