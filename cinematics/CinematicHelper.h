#pragma once
// The one road from a cinematic id to a playing cinematic and back. PlayCinematic loads the cinematic (an object
// template whose root carries an ICinematic, or a talking-head script asset) and its dialogue text table by
// address, brings up the environment scene or the AR ground plane when asked, switches the tagged scene lights
// off, attaches the per-playback context, announces start and end on the cinematic channels, reports the dialogue
// choices when the cinematic ends and releases everything before onFinished. One cinematic at a time: a second road
// started before the first has ended takes over the helper's state. Main thread only.
//
//     CinematicHelper::PlayCinematic({.CinematicId = "cine_Fixture", .OnFinished = [] { next(); }, ...});
//
// A cinematic whose load yields nothing releases what was loaded, logs an Error naming the id and calls
// onFinished; no start or end event is sent for it.

#include "cinematics/api/CutsceneInstanceContext.h"
#include "core/geometry/Xform.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Engine
{
class Object;
}

namespace Ruvadi::Cinematics
{

class ICinematic;
class ICinematicPlayer;

// What a caller asks of PlayCinematic, in the order the road reads it.
struct PlayCinematicArgs
{
    // The cinematic's content address and id.
    std::string CinematicId;
    // The environment scene; none for an object template means "empty", for a talking-head script no environment.
    std::optional<std::string> Env;
    // Passed to the cinematic's Play.
    std::function<void()> OnPlaybackStart;
    // Called once, when everything is released.
    std::function<void()> OnFinished;
    // The environment load shows the loading screen; it is hidden again when the cinematic starts.
    bool ShowLoadingScreen = false;
    // Load Env as the environment before playing.
    bool LoadEnvironmentScene = false;
    // The playback root.
    Core::Geometry::Xform Transform;
    // Passed on to the pushed environment screen.
    bool IsPlayerExperienceQueue = false;
    // The per-playback context; a fresh CutsceneInstanceContext when none is given for a cutscene.
    std::shared_ptr<CutsceneInstanceContext> Context;
};

// A content asset that is a cinematic (a talking-head script) answers it here; the road plays what it answers.
class ICinematicAsset
{
public:
    virtual ~ICinematicAsset() = default;
    [[nodiscard]] virtual ICinematic& AsCinematic() = 0;
};

class CinematicHelper
{
public:
    static constexpr const char* kLogGroup = "cinematic.helper";
    // The environment scene of an object-template cinematic that names none.
    static constexpr const char* DEFAULT_ENV_SCREEN_NAME = "empty";
    // The environment scene that hosts AR ground detection.
    static constexpr const char* AR_SCREEN_NAME = "AR";
    // The id of the screen pushed to carry an environment scene load.
    static constexpr const char* kEnvironmentScreenId = "environment";

    static void PlayCinematic(PlayCinematicArgs args);

    // Plays a cutscene by address without environment, events, context, lights or feature state (a debug road): a
    // list of its own holds the cutscene until it has ended, and one that wants AR where AR is possible plays once
    // the ground is placed, at the origin; nothing for an empty address.
    static void PlayCutsceneDbg(const std::string& cutsceneRef, std::function<void()> onFinished);

    // Deactivates the objects of every runtime tag helper carrying one of the tags and remembers them; nothing for
    // an empty list. A second call's list replaces the first's.
    static void TurnOffDisabledLights(const std::vector<std::string>& tags);
    // Reactivates what TurnOffDisabledLights switched off and forgets it.
    static void TurnOnDisabledLights();

    // "cinematics/{id}-text": the dialogue table of a cinematic.
    [[nodiscard]] static std::string DialogueTableAddress(std::string_view cinematicId);

    // The cinematic a loaded content object holds: the ICinematic component of a scene object (isSceneObject set),
    // or an ICinematicAsset's cinematic; null for anything else.
    [[nodiscard]] static ICinematic* FindCinematic(Engine::Object* loaded, bool& isSceneObject);

    // The cinematic being played (null between roads).
    [[nodiscard]] static ICinematic* Current();
    // Whether the helper holds anything of a road (the state of one run: reset at the run's end).
    [[nodiscard]] static bool HoldsState();
    // Drops the helper's state without running any callback (the tests).
    static void Reset();

    [[nodiscard]] static const Core::LogGroup& Log();
};

} // namespace Ruvadi::Cinematics
