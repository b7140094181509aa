#pragma once
// A component as one of its interfaces, sharing the handle its scene object keeps: a holder of the result keeps the
// component's memory, never its life (the component still reads as destroyed once the engine destroys it). Main
// thread only.
//
//     std::weak_ptr<IUIControl> self = SharedWithOwner<IUIControl>(control);

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <memory>

namespace Ruvadi::UI::Framework
{

// Null for a component that is on no object's list.
template <typename I, typename C> [[nodiscard]] std::shared_ptr<I> SharedWithOwner(C& component)
{
    for (const auto& owned : component.Owner().Components())
        if (owned.get() == &component)
            return std::shared_ptr<I>(owned, static_cast<I*>(&component));
    return nullptr;
}

} // namespace Ruvadi::UI::Framework
