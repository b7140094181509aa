#pragma once
// The per-type parser of the plug-in client: a new T merged from the bytes, or empty when they are not a T.
// Stateless, so any thread may use it.

#include <cstdint>
#include <optional>
#include <span>

namespace Corvane::Platform::Mirrin::Rpc
{

template <typename T> struct MessageParserFor
{
    [[nodiscard]] static std::optional<T> Parse(std::span<const std::uint8_t> bytes)
    {
        auto parsed = T::ParseFrom(bytes);
        if (!parsed)
            return std::nullopt;
        return std::move(*parsed);
    }
};

} // namespace Corvane::Platform::Mirrin::Rpc
