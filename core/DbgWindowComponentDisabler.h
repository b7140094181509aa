#pragma once
// Settings of a component that would switch other components while the debug window is open. Without a debug
// window it has no behaviour: placed on an object, it changes nothing.

#include "engine/Component.h"

#include <vector>

namespace Ruvadi::Core
{

class DbgWindowComponentDisabler final : public Engine::Component
{
public:
    bool _enableComponentInstead = false;
    std::vector<Engine::Component*> _components; // borrowed
    bool _oldDbgWindowActive = false;
};

} // namespace Ruvadi::Core
