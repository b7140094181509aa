#pragma once
// The combat board's content the app holds until the combat drafts author it, built by code and registered with
// the runtime's content under the addresses the fight looks up:
// - the environment scene "Env_Combat_Street" (the street fight "CCOD_Street" names it): a ground, a light, the two
//   board views (lane and row spacing 3.0), the two actor roots, the combat settings with the actor view templates,
//   the blend-time table, the camera rig "CombatCamera", an input object, the combat canvas and the colours;
// - the camera rig "CombatCamera" (the board's camera, state tags per camera state);
// - the model template "ent_Grunt": a jointed model of its own in green (60, 150, 70), attach points with
//   "VFX_Spine2", and its combat data "CCD_Grunt" (the Brawler kit, its own priority set, one prop);
// - the fixture heroes' models "ent_Vexa", "ent_Torrin", "ent_Mirel" (the same body in purple, amber and blue) and
//   their combat data (the Brawler kit), for the allies the character select puts into the fight, and the same for
//   the burning street's enemy "ent_Scorcher" (in orange);
// - the six clips of the Brawler kit ("Idle", "Move", "Attack", "HitReact", "Dodge", "Death"), analytic curves; the
//   attack's hit and combo-window frames carry the combat animation events;
// - the dispatcher templates of the combat events and their action templates;
// - "CombatAnimKitMap" (the Brawler kit for every weapon, the avatar's default), "ArmTwistJoints",
//   "LegTwistJoints".
// Registered by a boot method before the systems start. Main thread only.
//
//     CombatBoardContent::Register(runtime);

#include "engine/Color.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class CombatBoardContent final
{
public:
    static constexpr const char* kEnvironmentScene = "Env_Combat_Street";
    static constexpr const char* kCameraRig = "CombatCamera";
    static constexpr const char* kGrunt = "Grunt";
    static constexpr const char* kBrawlerKit = "Kit_Brawler";
    static constexpr const char* kHitDispatcher = "Dispatcher_Combat_Hit";
    static constexpr const char* kComboDispatcher = "Dispatcher_Combat_ComboWindow";
    static constexpr const char* kResultDispatcher = "Dispatcher_Combat_Result";
    // The Grunt's body colour, (60, 150, 70).
    static constexpr Engine::Color kGruntColor{60.0f / 255.0f, 150.0f / 255.0f, 70.0f / 255.0f, 1.0f};
    // Where the combat scene stands: far below the map, so the map's objects never stand in the board's view.
    static constexpr Engine::Vector3 kBoardOrigin{0.0f, -1000.0f, 0.0f};
    // The attack clip's hit and combo-window frames, seconds.
    static constexpr float kAttackSeconds = 1.0f;
    static constexpr float kAttackHitTime = 0.4f;
    static constexpr float kAttackComboTime = 0.6f;

    CombatBoardContent() = delete;

    static void Register(Engine::Runtime& runtime);
    // The boot row: registers the content with the runtime of the service locator (none: a boot without an engine).
    static void RegisterOnBoot();
};

} // namespace Ruvadi::App
