#pragma once
// The game's per-type message parser: a new T merged from the bytes. Kept apart from the plug-in client's parser
// so the game's reply handling does not depend on it. Stateless; any thread.

#include "protocol/runtime/ParseResult.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace Ruvadi::Platform::Network
{

template <typename T> struct ParserHelper
{
    [[nodiscard]] static Protocol::ParseResult<T> Parse(std::string_view bytes) { return T::ParseFrom(bytes); }
    [[nodiscard]] static Protocol::ParseResult<T> Parse(std::span<const std::uint8_t> bytes)
    {
        return T::ParseFrom(bytes);
    }
};

} // namespace Ruvadi::Platform::Network
