#include "ui/controls/EnableRandomChildOnEnable.h"

#include "engine/GameObject.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <algorithm>
#include <vector>

namespace Ruvadi::UI::Controls
{

void EnableRandomChildOnEnable::OnEnable()
{
    // A copy: activating a child may run its own components, which may add or move children of ours.
    const std::vector<Engine::Transform*> children = Owner().GetTransform().Children();
    if (children.empty())
        return;
    Engine::RandomSource& random = m_random != nullptr ? *m_random : GetRuntime().Extension<Engine::RandomSource>();
    const std::size_t count = children.size();
    // Value() is below 1, so the product is below count; the clamp only guards the float rounding.
    const std::size_t picked =
        std::min(count - 1, static_cast<std::size_t>(random.Value() * static_cast<double>(count)));
    for (std::size_t i = 0; i < count; ++i)
        children[i]->Owner().SetActive(i == picked);
}

} // namespace Ruvadi::UI::Controls
