#pragma once
// The renderers the looks place around the player, as content the looks name: "MapEntityInteractiveThresholdRenderer"
// (the interaction rings: a primary ring at the largest NEAR radius and a paler inner ring for each smaller one, flat
// ring meshes one scene unit across, 3 m above the ground, hidden by what stands in front of them), "MapPlayableArea"
// (the playable area, carrying the spawn radii's debug rings, which nothing feeds) and, per look,
// "<look>_MapEntityDynamicBackground" (a square of 1,800 m in the look's ground colour a metre below the tiles, so the
// map beyond the streamed tiles is ground rather than the camera's background). The reality visuals instantiate them
// beside the map scene's environment and keep them at the avatar. None has a collider, so a tap goes through them to
// the entities. Main thread only.
//
//     PlayerRenderersContent::Register(runtime);
//     look->playableArea =
//     Map::RealityReference<Engine::ObjectTemplate>(std::string(PlayerRenderersContent::kPlayableArea));
//     look->dynamicBackground = Map::RealityReference<Engine::ObjectTemplate>(
//         PlayerRenderersContent::RegisterBackground(runtime, "PrimeDay", groundColour));

#include "engine/Color.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class PlayerRenderersContent
{
public:
    static constexpr std::string_view kInteractionRings = "MapEntityInteractiveThresholdRenderer";
    static constexpr std::string_view kDynamicBackground = "_MapEntityDynamicBackground"; // after the look's name
    static constexpr std::string_view kPlayableArea = "MapPlayableArea";
    // The rings' height above the ground (metres), over the roads and the low buildings of the tiles.
    static constexpr float kRingHeightM = 3.0f;
    // The rings' widths as parts of their diameter: 2.4 m at a radius of 60 m, 1.2 m at 40 m.
    static constexpr float kPrimaryRingWidth = 0.02f;
    static constexpr float kInnerRingWidth = 0.015f;
    static constexpr Engine::Color kPrimaryRingColor{0.16f, 0.45f, 0.85f, 1.0f};
    static constexpr Engine::Color kInnerRingColor{0.45f, 0.66f, 0.92f, 1.0f};
    // The background's side and depth below the ground (metres).
    static constexpr float kBackgroundSideM = 1800.0f;
    static constexpr float kBackgroundDepthM = 1.0f;

    // The rings' and the playable area's templates as content under their names.
    static void Register(Engine::Runtime& runtime);
    // The look's background template in its ground colour, as content; answers its name.
    static std::string RegisterBackground(Engine::Runtime& runtime, std::string_view lookName, Engine::Color ground);
};

} // namespace Ruvadi::App
