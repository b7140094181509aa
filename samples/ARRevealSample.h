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
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

struct SampleServers;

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

    // The step its failure names, as a road's step is named in the run's last line.
    static constexpr std::string_view kStep = "ar reveal";

    // The process exit code: 0 once the completion action ran exactly once after the cutscene; 1 otherwise (or the
    // picture failed). A hero the game's templates do not hold is refused before the reveal starts, and a reveal
    // that ended without its cutscene (a device that cannot run AR) fails: both end with "step ar reveal failed:
    // WHY".
    [[nodiscard]] static int Run(const AppOptions& options, const SampleServers& servers);
    // Why HERO cannot be revealed: the fake's templates (the game's heroes as the roster keys them, the playable
    // characters' character infos but the avatar's) hold no such hero, naming those they hold, or they could not be
    // read; none when they hold it.
    [[nodiscard]] static std::optional<std::string> UnknownHero(std::string_view hero, const SampleServers& servers);
};

} // namespace Ruvadi::App
