#pragma once
// A component slot whose script this build lacks (content saved with a behaviour that is not compiled in). It keeps
// the slot so the object's component list stays as authored; it does nothing, and tools show it as missing.

#include "engine/Component.h"

namespace Ruvadi::Engine
{

class MissingScript final : public Component
{
};

} // namespace Ruvadi::Engine
