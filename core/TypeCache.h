#pragma once
// A per-type memo of an expensive lookup (the template and inventory managers' per-message-type lookups): the lookup
// runs once per type, and its result, also an empty one, is kept. A lookup that throws stores nothing and the error
// goes to the caller. Main thread only.

#include <functional>
#include <typeindex>
#include <unordered_map>

namespace Ruvadi::Core
{

template <typename T> class TypeCache
{
public:
    explicit TypeCache(std::function<T(std::type_index)> lookup) : m_lookup(std::move(lookup)) {}

    const T& Get(std::type_index type)
    {
        const auto found = m_cache.find(type);
        if (found != m_cache.end())
            return found->second;
        T value = m_lookup(type);
        return m_cache.emplace(type, std::move(value)).first->second;
    }
    template <typename U> const T& Get() { return Get(std::type_index(typeid(U))); }

private:
    std::function<T(std::type_index)> m_lookup;
    std::unordered_map<std::type_index, T> m_cache;
};

} // namespace Ruvadi::Core
