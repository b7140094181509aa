#pragma once
// The transferable types and enumerations that may be named in an Xfer stream (Xany), by full name
// ("Ruvadi.Combat.Core.Buff"). Loading creates objects only of registered types, so a stream cannot make the client
// build anything else. Filled once by the owner of the stream format; read-only afterwards.

#include "core/xfer/IXferable.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace Ruvadi::Core::Xfer
{

class XferTypeRegistry
{
public:
    template <typename T> void Register(std::string fullName)
    {
        static_assert(std::is_base_of_v<IXferable, T> && std::is_default_constructible_v<T>,
                      "registered types implement IXferable and can be default-constructed");
        m_names[std::type_index(typeid(T))] = fullName;
        m_factories[std::move(fullName)] = []
        {
            return std::make_shared<T>();
        };
    }

    template <typename E> void RegisterEnum(std::string fullName)
    {
        static_assert(std::is_enum_v<E>, "T must be an enum type");
        m_enumNames[std::type_index(typeid(E))] = fullName;
        m_enums.insert(std::move(fullName));
    }

    // The full name of the object's dynamic type, or empty when it is not registered.
    [[nodiscard]] std::string NameOf(const IXferable& value) const;
    template <typename E> [[nodiscard]] std::string EnumName() const
    {
        const auto found = m_enumNames.find(std::type_index(typeid(E)));
        return found != m_enumNames.end() ? found->second : std::string();
    }
    // A new object of the named type, or null when the name is not registered.
    [[nodiscard]] std::shared_ptr<IXferable> Create(std::string_view fullName) const;
    [[nodiscard]] bool HasEnum(std::string_view fullName) const;

private:
    std::unordered_map<std::type_index, std::string> m_names;
    std::map<std::string, std::function<std::shared_ptr<IXferable>()>, std::less<>> m_factories;
    std::unordered_map<std::type_index, std::string> m_enumNames;
    std::set<std::string, std::less<>> m_enums;
};

} // namespace Ruvadi::Core::Xfer
