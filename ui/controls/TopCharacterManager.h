#pragma once
// The manager component of the top-character carousel, on the parent of its items. The carousel screen derives the
// real one; what every manager shares is the width test of an item. Main thread only.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Ruvadi::UI::Controls
{

class TopCharacterManager : public Engine::Component
{
public:
    // True when `x` lies closer to the container's local x than half the width of the container's rectangle; a
    // container without a rectangle has no width, so nothing lies within it.
    [[nodiscard]] static bool InWidth(const Engine::Transform& container, float x, float /*y*/, float /*z*/)
    {
        const auto* rect = container.Owner().GetComponent<Engine::RectTransform>();
        if (rect == nullptr)
            return false;
        return std::abs(x - container.LocalPosition.x) < rect->GetRect().width * 0.5f;
    }

protected:
    TopCharacterManager() = default;
};

} // namespace Ruvadi::UI::Controls
