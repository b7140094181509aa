#pragma once
// The one log group of the tile builders, shared by every builder class. It starts at Error, so the fallback
// warnings for unlisted kinds are written only when someone lowers it (a test, a developer run).

#include "core/LogGroup.h"

#include <string_view>

namespace Ruvadi::Map::Tiles
{

inline constexpr std::string_view kTileBuilderLogGroup = "manager.tile_builder";

[[nodiscard]] inline const Core::LogGroup& TileBuilderLog()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kTileBuilderLogGroup, Core::LogLevel::Error);
    return s_log;
}

} // namespace Ruvadi::Map::Tiles
