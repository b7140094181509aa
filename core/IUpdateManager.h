#pragma once
// The frame loop: every frame it calls each registered callback with the frame time (unscaled, clamped to
// [0, 0.1] s) until the callback answers Done or throws. Callback order is not kept. Main thread only.
//
//     Singleton<IUpdateManager>::Require().Add(UpdateFunc::Of<&TileBuilder::Step>(*this));

#include "core/UpdateFunc.h"

namespace Ruvadi::Engine
{
class Component;
}

namespace Ruvadi::Core
{

class IUpdateManager
{
public:
    virtual ~IUpdateManager() = default;
    // Registers a callback; an equal one already registered is not added again.
    virtual void Add(UpdateFunc f) = 0;
    // Unregisters the first equal callback; nothing when there is none.
    virtual void Remove(UpdateFunc f) = 0;
    // The engine component that hosts the loop, on a persistent object.
    [[nodiscard]] virtual Engine::Component& GetMonoBehavior() = 0;
};

} // namespace Ruvadi::Core
