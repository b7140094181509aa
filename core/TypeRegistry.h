#pragma once
// The program's table of reflectable types: for each, its full name, module, direct bases and interfaces, whether
// it is an interface or abstract, its markers (attributes) and its static methods with their markers. C++ has no
// run-time walk over loaded types, so each library registers its types here (at boot, in module order); the
// ReflectionHelper queries read it. Installed in the service locator; main thread only.
//
//     registry.Add<MapScreen, IScreenController>("Ruvadi.UI.MapScreen", "ruvadi_ui_screens")
//         .Marker(std::make_shared<ScreenAttribute>("map"));

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Ruvadi::Core
{

// Base of every marker kind; a marker is matched by its dynamic type.
class Attribute
{
public:
    virtual ~Attribute() = default;
};

struct StaticMethodInfo
{
    std::string Name;
    std::function<void()> Invoke;
    std::vector<std::shared_ptr<const Attribute>> Markers;
};

struct TypeInfo
{
    explicit TypeInfo(std::type_index type) : Type(type) {}

    std::type_index Type;
    std::string FullName;
    std::string Module;
    std::vector<std::type_index> Bases; // direct base classes and interfaces
    bool IsInterface = false;
    bool IsAbstract = false;
    std::vector<std::shared_ptr<const Attribute>> Markers;
    std::vector<StaticMethodInfo> StaticMethods; // in declaration order

    TypeInfo& Marker(std::shared_ptr<const Attribute> marker)
    {
        Markers.push_back(std::move(marker));
        return *this;
    }
    TypeInfo& StaticMethod(std::string name, std::function<void()> invoke,
                           std::vector<std::shared_ptr<const Attribute>> markers = {})
    {
        StaticMethods.push_back({std::move(name), std::move(invoke), std::move(markers)});
        return *this;
    }
    // Marks an abstract class that has no pure virtual function (C++ only detects the latter).
    TypeInfo& Abstract()
    {
        IsAbstract = true;
        return *this;
    }
    TypeInfo& Interface()
    {
        IsInterface = true;
        IsAbstract = true;
        return *this;
    }
};

class TypeRegistry
{
public:
    // Registers T with its direct bases. Polymorphic types with pure virtual functions count as abstract.
    template <typename T, typename... BaseTypes> TypeInfo& Add(std::string fullName, std::string module)
    {
        static_assert((std::is_base_of_v<BaseTypes, T> && ...), "each listed base must be a base of T");
        TypeInfo& info = m_types.emplace_back(std::type_index(typeid(T)));
        info.FullName = std::move(fullName);
        info.Module = std::move(module);
        info.Bases = {std::type_index(typeid(BaseTypes))...};
        info.IsAbstract = std::is_abstract_v<T>;
        return info;
    }

    [[nodiscard]] const std::vector<TypeInfo>& Types() const { return m_types; }
    [[nodiscard]] const TypeInfo* Find(std::type_index type) const;
    // The type of that full name declared by that module, or null.
    [[nodiscard]] const TypeInfo* FindByName(std::string_view fullName, std::string_view module) const;
    // Whether a value of type `type` can be assigned to `target`: the same type, or one of its bases, transitively.
    [[nodiscard]] bool IsAssignableTo(std::type_index type, std::type_index target) const;

private:
    std::vector<TypeInfo> m_types; // module order, then registration order
};

} // namespace Ruvadi::Core
