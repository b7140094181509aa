#pragma once
// Queries over the program's type table (TypeRegistry): the concrete implementers of an interface, and the types or
// static methods that carry a marker. Each query scans the table afresh. Today the table serves the developer panels
// (the find-objects window filters by a type looked up by name, the hierarchy window names each component's type);
// the UI manager does not search it, since its controllers come from the application's explicit controller table.
// Main thread only.

#include "core/TypeRegistry.h"

#include <functional>
#include <utility>

namespace Ruvadi::Core
{

class ReflectionHelper
{
public:
    // Calls found with every registered type that is neither an interface nor abstract and can be assigned to T, in
    // module and registration order.
    template <typename T>
    static void FindAllImplementers(const TypeRegistry& registry, const std::function<void(const TypeInfo&)>& found)
    {
        const std::type_index target(typeid(T));
        for (const TypeInfo& type : registry.Types())
            if (!type.IsInterface && !type.IsAbstract && registry.IsAssignableTo(type.Type, target))
                found(type);
    }

    // Every type carrying at least one marker of kind TAttribute (with inherit, markers of its registered bases
    // count too).
    template <typename TAttribute>
    [[nodiscard]] static std::vector<const TypeInfo*> GetTypesWithAttribute(const TypeRegistry& registry, bool inherit)
    {
        std::vector<const TypeInfo*> result;
        for (const TypeInfo& type : registry.Types())
            if (HasMarker<TAttribute>(registry, type, inherit))
                result.push_back(&type);
        return result;
    }

    // Every static method carrying a marker of kind TAttribute, with the first such marker, in module, type and
    // method order.
    template <typename TAttribute>
    [[nodiscard]] static std::vector<std::pair<const StaticMethodInfo*, const TAttribute*>>
    GetMethodsWithAttribute(const TypeRegistry& registry)
    {
        std::vector<std::pair<const StaticMethodInfo*, const TAttribute*>> result;
        for (const TypeInfo& type : registry.Types())
            for (const StaticMethodInfo& method : type.StaticMethods)
                if (const TAttribute* marker = FirstMarker<TAttribute>(method.Markers))
                    result.emplace_back(&method, marker);
        return result;
    }

private:
    template <typename TAttribute>
    static const TAttribute* FirstMarker(const std::vector<std::shared_ptr<const Attribute>>& markers)
    {
        for (const auto& marker : markers)
            if (const auto* typed = dynamic_cast<const TAttribute*>(marker.get()))
                return typed;
        return nullptr;
    }

    template <typename TAttribute>
    static bool HasMarker(const TypeRegistry& registry, const TypeInfo& type, bool inherit, int depth = 0)
    {
        if (FirstMarker<TAttribute>(type.Markers) != nullptr)
            return true;
        // The depth limit guards against a cycle in a hand-written table.
        if (!inherit || depth > 64)
            return false;
        for (const std::type_index base : type.Bases)
            if (const TypeInfo* baseInfo = registry.Find(base))
                if (HasMarker<TAttribute>(registry, *baseInfo, inherit, depth + 1))
                    return true;
        return false;
    }
};

} // namespace Ruvadi::Core
