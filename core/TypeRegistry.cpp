/*
 * Looks registered types up by linear search and follows their recorded bases to decide
 * assignability.
 */
#include "core/TypeRegistry.h"

#include <algorithm>

namespace Ruvadi::Core
{

const TypeInfo* TypeRegistry::Find(std::type_index type) const
{
    // The result points into m_types, so a later Add that grows the vector can invalidate it.
    const auto found =
        std::find_if(m_types.begin(), m_types.end(), [type](const TypeInfo& t) { return t.Type == type; });
    return found != m_types.end() ? &*found : nullptr;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view fullName, std::string_view module) const
{
    const auto found = std::find_if(m_types.begin(), m_types.end(),
                                    [&](const TypeInfo& t) { return t.FullName == fullName && t.Module == module; });
    return found != m_types.end() ? &*found : nullptr;
}

bool TypeRegistry::IsAssignableTo(std::type_index type, std::type_index target) const
{
    std::vector<std::type_index> pending{type};
    std::vector<std::type_index> seen;
    while (!pending.empty())
    {
        const std::type_index current = pending.back();
        pending.pop_back();
        // Compared before any lookup, so an unregistered type still matches itself.
        if (current == target)
            return true;
        // A base reached by two paths is expanded once.
        if (std::find(seen.begin(), seen.end(), current) != seen.end())
            continue;
        seen.push_back(current);
        // An unregistered type has no known bases, so that path ends here.
        if (const TypeInfo* info = Find(current))
            pending.insert(pending.end(), info->Bases.begin(), info->Bases.end());
    }
    return false;
}

} // namespace Ruvadi::Core
