#pragma once
// A tile's place in the tile pyramid and its 64-bit id: level << 58 | x << 29 | y. Levels up to 29 fit, so x and
// y keep 29 bits each.

#include <cstdint>
#include <string>

namespace Corvane::Platform::Keelmark
{

struct TileKey
{
    int Level = 0;
    std::uint32_t X = 0; // west to east, 0 .. 2^level - 1
    std::uint32_t Y = 0; // north to south, 0 .. 2^level - 1

    friend constexpr bool operator==(const TileKey&, const TileKey&) = default;
};

inline constexpr int kMaxTileLevel = 29;

[[nodiscard]] constexpr std::uint64_t MakeTileId(TileKey key)
{
    constexpr std::uint64_t mask = (std::uint64_t{1} << 29) - 1;
    return (static_cast<std::uint64_t>(key.Level) << 58) | ((key.X & mask) << 29) | (key.Y & mask);
}

[[nodiscard]] constexpr TileKey TileKeyFromId(std::uint64_t id)
{
    constexpr std::uint64_t mask = (std::uint64_t{1} << 29) - 1;
    return {static_cast<int>(id >> 58), static_cast<std::uint32_t>((id >> 29) & mask),
            static_cast<std::uint32_t>(id & mask)};
}

// "16/x/y", the tile's name in logs and its path in a tile set without the extension.
[[nodiscard]] inline std::string TileName(TileKey key)
{
    std::string name = std::to_string(key.Level);
    name += '/';
    name += std::to_string(key.X);
    name += '/';
    name += std::to_string(key.Y);
    return name;
}

} // namespace Corvane::Platform::Keelmark
