#pragma once
// The mark of a data element's record: every record type that an element holds derives from it. A record is a plain
// value copied out by GetData, unless its type says that it is held by reference (kHeldByReference), in which case
// the element holds one shared object and hands that object out.

#include <concepts>
#include <memory>
#include <type_traits>

namespace Ruvadi::UI::Framework
{

struct IElementData
{
};

template <typename T>
concept ElementData = std::derived_from<T, IElementData>;

// A record type that readers must see change after they read it declares `static constexpr bool kHeldByReference =
// true;`; the element then holds a std::shared_ptr<T> (null until the element creates it).
template <ElementData T> [[nodiscard]] constexpr bool HeldByReference()
{
    if constexpr (requires { T::kHeldByReference; })
        return T::kHeldByReference;
    else
        return false;
}

// What an element holds and what GetData returns for the record type T.
template <ElementData T> using ElementRecord = std::conditional_t<HeldByReference<T>(), std::shared_ptr<T>, T>;

} // namespace Ruvadi::UI::Framework
