#pragma once
// Readable C++ type names for log lines: the static name of a type, and the dynamic type of an object.

#include <string>
#include <string_view>
#include <typeinfo>

namespace Ruvadi::Core
{

// The demangled form of a run-time type name ("Ruvadi::Core::SystemManager").
[[nodiscard]] std::string Demangle(const char* mangled);

[[nodiscard]] inline std::string TypeNameOf(const std::type_info& type)
{
    return Demangle(type.name());
}

// The dynamic type of an object: the most derived class for polymorphic types.
template <typename T> [[nodiscard]] std::string TypeNameOf(const T& object)
{
    return Demangle(typeid(object).name());
}

// The static name of T, known at compile time, for types used as keys of log lines (locator slots, channels).
template <typename T> [[nodiscard]] constexpr std::string_view TypeName()
{
    // Both compilers print the template argument as "T = <name>" in the function's pretty name.
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    constexpr auto begin = pretty.find(marker) + marker.size();
#if defined(__clang__)
    constexpr auto end = pretty.rfind(']');
#else
    constexpr auto end = pretty.find_first_of(";]", begin);
#endif
    return pretty.substr(begin, end - begin);
}

// The name of a compile-time value such as a member function pointer ("Ruvadi::Core::SystemManager::Step").
template <auto V> [[nodiscard]] constexpr std::string_view ValueName()
{
    constexpr std::string_view pretty = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "V = ";
    constexpr auto begin = pretty.find(marker) + marker.size();
#if defined(__clang__)
    constexpr auto end = pretty.rfind(']');
#else
    constexpr auto end = pretty.find_first_of(";]", begin);
#endif
    constexpr std::string_view name = pretty.substr(begin, end - begin);
    return name.starts_with('&') ? name.substr(1) : name;
}

} // namespace Ruvadi::Core
