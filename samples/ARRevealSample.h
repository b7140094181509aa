#pragma once
// The AR hero reveal played headless (--ar-reveal HERO [--ar-room wall|open] [--ar-capable true|false]): the
// controls sample's host (the engine alone with the screen "arheroreveal" on the scene "ARHeroReveal") with the
// pack-opening manager, the room-scan manager, the cutscene player and an AR manager that allows AR installed for
// the run (the game's keeps answering no), and the AR kit's stand-in told whether the device is capable. The reveal
// starts through PackOpeningCutsceneHelper::LoadARPackOpeningCutscene; once the session scans, the scripted room
// ("wall": a floor 1.5 m below the camera's start and a wall 3 m ahead; "open": the floor alone) arrives as mesh
// blocks, the camera turns from the room's back towards it and looks down, the placement is confirmed as soon as one is
// offered, and the beacon lands and opens. It prints
//
//     ar reveal: state {State}                                              the runner's state at each change
//     ar reveal: floor at y {y}                                             the floor located
//     ar reveal: portal ({x}, {y}, {z}) {on wall|in air}, beacon ({x}, {y}, {z})   the placement confirmed
//     ar reveal: carved {removed} of {total} triangles, {meshes} meshes     the stage carved the room
//     ar reveal: capture {w}x{h}, {v} vertices, {i} indices                 the floor patch's capturer
//     ar reveal done: {hero}                                                the reveal's completion action
//
// (two decimals). --screenshot writes the picture taken as the cutscene starts, the stage standing in the carved
// room (unless --screenshot-frame or --screenshot-on says otherwise). Main thread; one run
// per process at a time.

#include "app/common/AppOptions.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class ARRevealSample
{
public:
    static constexpr std::string_view kScreenId = "arheroreveal";
    static constexpr std::string_view kScene = "ARHeroReveal";
    static constexpr const char* kDocument = "ui/scenes/ARHeroReveal.layout";
    static constexpr std::int64_t kMaxFrames = 1800;
    static constexpr double kFrameSeconds = 1.0 / 30;
    // Frames run after the completion action.
    static constexpr std::int64_t kSettleFrames = 5;

    // Registers the scene's builder and the reveal's models ("ent_DefaultMapHero" when the content has none,
    // "ent_PO_Stage_Default").
    static void RegisterContent(Engine::Runtime& runtime, std::string_view room);

    // The process exit code: 0 once the completion action ran exactly once; 1 otherwise (or the picture failed).
    [[nodiscard]] static int Run(const AppOptions& options);
};

} // namespace Ruvadi::App
