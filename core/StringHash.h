#pragma once
// A hash for unordered containers keyed by std::string that finds keys given as any string-like value without
// making a std::string of them (used with std::equal_to<>):
//
//     std::unordered_set<std::string, Core::StringHash, std::equal_to<>> keys;
//     keys.contains(std::string_view("hero"));

#include <cstddef>
#include <functional>
#include <string_view>

namespace Ruvadi::Core
{

// Not noexcept on purpose, as std::hash<std::string> is not fast: libstdc++ then keeps each key's hash in its
// node, and a lookup walking a bucket compares those instead of hashing every key it passes again.
struct StringHash
{
    using is_transparent = void;
    [[nodiscard]] std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

} // namespace Ruvadi::Core
