#pragma once
// The number of slots needed to index an array by an enumeration: the numeric value of its member with the largest
// bit pattern (read as unsigned) plus one. The enumeration lists its members once in EnumMembers<T>:
//
//     template <> struct EnumMembers<Slot> { static constexpr Slot Values[] = {Slot::Head, Slot::Hand, Slot::Feet}; };
//     std::array<Item*, EnumSize<Slot>::Size()> items;
//
// An enumeration without members does not compile.

#include <type_traits>

namespace Ruvadi::Core
{

template <typename T> struct EnumMembers;

template <typename T> class EnumSize
{
    static_assert(std::is_enum_v<T>, "T must be an enum type");

public:
    [[nodiscard]] static constexpr auto Size()
    {
        using Underlying = std::underlying_type_t<T>;
        using Unsigned = std::make_unsigned_t<Underlying>;
        constexpr auto& values = EnumMembers<T>::Values;
        static_assert(std::extent_v<std::remove_reference_t<decltype(values)>> > 0, "an enumeration without members");
        T highest = values[0];
        for (const T value : values)
            if (static_cast<Unsigned>(static_cast<Underlying>(value)) >
                static_cast<Unsigned>(static_cast<Underlying>(highest)))
                highest = value;
        return static_cast<Underlying>(static_cast<Underlying>(highest) + 1);
    }
};

} // namespace Ruvadi::Core
