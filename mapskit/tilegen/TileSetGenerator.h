#pragma once
// Cuts the synthetic city into level-16 tiles in the open vector-tile layout: every tile within a radius of a fix,
// each feature clipped to the tile and a small margin around it and written in the tile's pixels. Writes the files
// {z}/{x}/{y}.pbf under a folder of the caller's. The same settings give the same bytes.

#include "core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::MapsKit::TileGen
{

struct TileSetSettings
{
    double FixLatDeg = 51.5074;
    double FixLonDeg = -0.1278;
    double RadiusM = 2000.0; // tiles whose nearest point lies within this distance of the fix
    std::uint64_t Seed = 0x5EEDC17Full;
};

struct TileAddress
{
    int Level = 16;
    int X = 0;
    int Y = 0; // the layout's y: rows counted from the north

    friend constexpr bool operator==(TileAddress a, TileAddress b) = default;
};

struct TileBytes
{
    TileAddress Address;
    std::string Bytes;
};

// The tiles of the set, west to east within rows north to south, each encoded.
[[nodiscard]] std::vector<TileBytes> GenerateTileSet(const TileSetSettings& settings);

// The path of one tile below the set's folder: "16/X/Y.pbf".
[[nodiscard]] std::filesystem::path TilePath(TileAddress address);

// Writes every tile of the set below folder (made when missing), each file replaced whole. Fails (Io) naming the
// file that could not be written; files written before stay.
[[nodiscard]] Core::Result<void> WriteTileSet(const std::filesystem::path& folder, const TileSetSettings& settings);

} // namespace Ruvadi::MapsKit::TileGen
