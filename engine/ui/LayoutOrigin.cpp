/*
 * Collects the document keys on the way from an object up to its tree's root, and clones a mark by
 * sharing its key.
 */
#include "engine/ui/LayoutOrigin.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Ruvadi::Engine
{

std::vector<std::string_view> LayoutOrigin::Along(const GameObject& object)
{
    std::vector<std::string_view> keys;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
        if (const auto* origin = t->Owner().GetComponent<LayoutOrigin>(); origin != nullptr && !origin->Key().empty())
            keys.push_back(origin->Key());
    // The walk met the innermost mark first.
    std::reverse(keys.begin(), keys.end());
    return keys;
}

std::shared_ptr<Component> LayoutOrigin::Clone() const
{
    return std::make_shared<LayoutOrigin>(m_key);
}

} // namespace Ruvadi::Engine
