#pragma once
// The app's looks of the two realities and their place in the map scene. Content: the lists "RealityList_Prime"
// and "RealityList_Mirror" (what the templates ARP_Prime and ARP_Mirror name), their looks "PrimeDay" (all day, no
// preset: the daylight palette under a white sun of intensity 1, no fog) and "MirrorNight" (all day, the Night
// preset: the night palette, ground (70, 74, 92) and water (36, 64, 128), under the same sun), each look's five
// layer materials, and the renderers each look places around the player (standin/PlayerRenderersContent: the
// interaction rings at the NEAR radii, the background in the look's ground colour, the playable area). Scene: "Map"
// gains the environment the reality visuals work on (the sky dome, whose material becomes the skybox without
// changing what the cameras show, the sun, the probe, the shadow plane) and the controller itself, whose applied
// looks go to the road's observer (MapRoadLines prints "reality look {name}: hours {start}-{end}, {dayTime}" and
// "reality materials replaced: {n}"). Main thread only.
//
//     RealityLooks::Register(runtime);   // with the map's tile builder template, before the map scene loads
//     RealityLooks::ObserveLooks(runtime, [](const Map::Reality& look, int replaced) { ... });   // the road

#include <functional>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{
class Reality;
}

namespace Ruvadi::App
{

class RealityLooks
{
public:
    static constexpr std::string_view kPrimeList = "RealityList_Prime";
    static constexpr std::string_view kMirrorList = "RealityList_Mirror";
    static constexpr std::string_view kEnvironmentName = "Env";
    static constexpr std::string_view kControllerName = "RealityVisuals";
    // The sky dome the controller finds by its path ("Env_Sky_Halfdome/Halfdome").
    static constexpr std::string_view kSkyRootName = "Env_Sky_Halfdome";
    static constexpr std::string_view kSkyDomeName = "Halfdome";

    // The lists, looks and materials as content.
    static void RegisterContent(Engine::Runtime& runtime);
    // The environment and the controller, built into "Map" as it loads.
    static void AddToMapScene(Engine::Runtime& runtime);
    // Each look the controller applies, and the number of materials it replaced, told to the observer (the road's);
    // a later call replaces it.
    using LookObserver = std::function<void(const Map::Reality& look, int replaced)>;
    static void ObserveLooks(Engine::Runtime& runtime, LookObserver observer);
};

} // namespace Ruvadi::App
