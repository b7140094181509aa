#pragma once
// The map's tile sample: the engine and the maps kit alone (no boot, no plug-in). The kit streams the tiles within
// 886 m of its fix from the data folder's or the installed tile set, every tile is built with the content
// "map_tile_builder" and placed around the fix as the map places its tiles, and a top view looks down on the fix.
// It prints, per tile in the kit's order,
//     tile sample: 16/X/Y area V/T building V/T road V/T ground G
// (vertices/triangles of the area, building and road meshes; G ground pieces laid), then
//     tile sample: N tiles, V vertices, T triangles, D dropped features
// With --screenshot the picture is the top view, one pixel per metre, the fix at the screen's centre. Main thread;
// one run per process at a time.

#include "app/common/AppOptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::Keelmark
{
class IKeelmarkMapsSystem;
class IMapTile;
} // namespace Corvane::Platform::Keelmark

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class TileSample
{
public:
    static constexpr double kLatitude = 51.5074;
    static constexpr double kLongitude = -0.1278;
    static constexpr double kMapRadiusM = 886.0;
    static constexpr double kGameRadiusM = 500.0;
    static constexpr std::int64_t kDefaultFrames = 2;

    // The sample's city in a runtime: the kit started on the data folder, and every tile it streamed built and
    // placed under one root; the kit shuts down with it.
    class City
    {
    public:
        City();
        City(const City&) = delete;
        City& operator=(const City&) = delete;
        ~City();

    private:
        friend class TileSample;
        std::unique_ptr<Corvane::Platform::Keelmark::IKeelmarkMapsSystem> m_kit;
        std::vector<std::shared_ptr<const Corvane::Platform::Keelmark::IMapTile>> m_tiles;
    };

    // With the sample's lines; null (logged) when the kit cannot start.
    [[nodiscard]] static std::unique_ptr<City> BuildCity(Engine::Runtime& runtime, const std::string& dataDir);

    // The process exit code: 0 after the frames ran; 1 when the kit cannot start or the picture fails.
    [[nodiscard]] static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
