#pragma once
// The short road for a caller that already holds a loaded cinematic (the combat states, the interruptions): it
// attaches the context, announces the start, switches the tagged lights off and plays. The caller subscribes to the
// returned player's completion and disposes it; the lights come back on at that completion. Main thread only.
//
//     auto player = CinematicPlayerHelper::PlayCinematic(cinematic, context, location, {}, true);
//     player->OnPlayComplete.Add([](ICinematicPlayer& done) { done.Dispose(); });

#include "cinematics/api/CutsceneInstanceContext.h"
#include "core/Result.h"
#include "core/geometry/Xform.h"

#include <functional>
#include <memory>

namespace Ruvadi::Cinematics
{

class ICinematic;
class ICinematicPlayer;

class CinematicPlayerHelper
{
public:
    // A cutscene needs a context: without one the play is refused with an error value and nothing is sent.
    static Core::Result<std::shared_ptr<ICinematicPlayer>>
    PlayCinematic(ICinematic& cinematic, std::shared_ptr<CutsceneInstanceContext> context,
                  const Core::Geometry::Xform& location, std::function<void()> onPlaybackStart, bool isCombatCutscene);
};

} // namespace Ruvadi::Cinematics
