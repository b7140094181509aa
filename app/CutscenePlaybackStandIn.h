#pragma once
// The cutscene engine's playback until the cinematics subsystem exists: a cutscene plays as a timed list of its
// actors' actions on the game clock, at 30 frames a second from the frame it starts. Each actor's actions start one
// after the other (an action's start frame counts from the previous one's, as the one-shot actions end when they
// start); every frame each actor's instance gets OnTickStart, its due actions' ticks and OnTickDone. The road line
// `cutscene {name}: {action}` is printed when an action first runs. When every action is done the actors are
// disposed and OnPlayComplete runs. The playback root is an object "Cutscene {name}" at the given pose, removed
// with the playback. Installed by a boot method under ICutscenePlayback; main thread only.

#include "cinematics/api/Cutscene.h"

#include <functional>
#include <memory>

namespace Ruvadi::App
{

class CutscenePlaybackStandIn final : public Cinematics::ICutscenePlayback
{
public:
    static constexpr int kFramesPerSecond = 30;

    // The boot method: installs the stand-in.
    static void Create();

    std::shared_ptr<Cinematics::ICinematicPlayer> Play(Cinematics::Cutscene& cutscene,
                                                       const Core::Geometry::Xform& root,
                                                       std::function<void()> onPlaybackStart) override;
};

} // namespace Ruvadi::App
