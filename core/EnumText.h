#pragma once
// The declared name of a scoped enumeration's value, read from the compiler's own spelling of the value in a
// template's signature, for enumerations that have no name table of their own (log lines such as
// "State Running not found!"). Values from kMinValue to kMaxValue are named; others, and numbers that name no
// member, give an empty view. Any thread; no allocation.
//
//     enum class Mode { Idle, Running };
//     DeclaredEnumName(Mode::Running)   // "Running"

#include <string_view>
#include <type_traits>
#include <utility>

namespace Ruvadi::Core
{

namespace Detail
{
inline constexpr int kMinValue = -32;
inline constexpr int kMaxValue = 127;

template <auto V> constexpr std::string_view Signature()
{
    return __PRETTY_FUNCTION__;
}

// clang writes "...Signature() [V = Mode::Running]", g++ "...Signature() [with auto V = Mode::Running; ...]"; a
// number that names no member is written as a cast, "(Mode)5".
template <auto V> constexpr std::string_view ValueName()
{
    constexpr std::string_view signature = Signature<V>();
    constexpr auto marker = signature.find("V = ");
    if constexpr (marker == std::string_view::npos)
        return {};
    else
    {
        constexpr auto start = marker + 4;
        constexpr auto end = signature.find_first_of(";]", start);
        constexpr auto spelled = signature.substr(start, end - start);
        if constexpr (spelled.empty() || spelled.front() == '(' || spelled.front() == '-' ||
                      (spelled.front() >= '0' && spelled.front() <= '9'))
            return {};
        else
        {
            constexpr auto colon = spelled.rfind(':');
            return colon == std::string_view::npos ? spelled : spelled.substr(colon + 1);
        }
    }
}

template <typename E, int... I> constexpr std::string_view Lookup(int value, std::integer_sequence<int, I...>)
{
    std::string_view name;
    (void)((value == I + kMinValue ? (name = ValueName<static_cast<E>(I + kMinValue)>(), true) : false) || ...);
    return name;
}
} // namespace Detail

template <typename E>
requires std::is_enum_v<E> &&(!std::is_convertible_v<E, std::underlying_type_t<E>>)constexpr std::string_view
    DeclaredEnumName(E value)
{
    using Underlying = std::underlying_type_t<E>;
    const auto number = static_cast<long long>(static_cast<Underlying>(value));
    if (number < Detail::kMinValue || number > Detail::kMaxValue)
        return {};
    return Detail::Lookup<E>(static_cast<int>(number),
                             std::make_integer_sequence<int, Detail::kMaxValue - Detail::kMinValue + 1>{});
}

} // namespace Ruvadi::Core
