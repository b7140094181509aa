#pragma once
// The app's cinematic observer and the scripted play of one cinematic (--cinematic ID). The observer prints the
// road of every cinematic played through the playing road: `cinematic {id}: start {Type}` and `cinematic {id}: end
// {Type} after {n} frames, time scale {s}` (n the playback's cutscene frames, s the engine's time scale after the
// end), `cutscene {id}: segment {k} after {f} frames` when a segment starts, `cutscene {id}: camera {actor} on` when
// a camera actor's camera goes on, `cutscene {id}: panel ({x0}, {y0})-({x1}, {y1}) border {b}` when a camera's
// render texture applies a new panel (screen pixels, origin bottom left) and, with --cutscene-log, `cutscene {id}:
// {actor}.{action} {State} at frame {f}` for every state an action reaches. The scripted play (--cinematic ID)
// plays ID through CinematicHelper::PlayCinematic and keeps the run going until the road has finished; it fails
// when it has not kGiveUpAfterFrames after the landing. A component on a persistent object; main thread only.
//
//     CinematicRoad::Attach(runtime, options);

#include "app/AppOptions.h"
#include "cinematics/CutscenePlayer.h"
#include "core/ChList.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class CinematicRoad final : public Engine::Component, public Cinematics::ICutscenePlayerObserver
{
public:
    static constexpr std::string_view kStep = "cinematic";
    // Two minutes at 30 frames a second.
    static constexpr std::int64_t kGiveUpAfterFrames = 3600;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void LateUpdate() override;
    void OnSegmentStart(const Cinematics::CutscenePlayer& player, int segmentId, float playbackFrames) override;
    void OnActionState(const Cinematics::CutscenePlayer& player, const Cinematics::AbstractActorInstance& actor,
                       const Cinematics::AbstractActionInstance& action, Cinematics::ActionState state,
                       float frame) override;
    void OnCameraEnabled(const Cinematics::CutscenePlayer& player,
                         const Cinematics::AbstractActorInstance& camera) override;
    void OnMaskApplied(const Cinematics::CutscenePlayer& player, const Cinematics::AbstractActorInstance& camera,
                       int x0, int y0, int x1, int y1, float border) override;

protected:
    void OnDestroy() override;

private:
    enum class Wait
    {
        ForLanding,
        ForEnd,
        Done,
    };

    Wait m_wait = Wait::Done;
    std::string m_cinematic;
    std::int64_t m_landedAt = 0;
    bool m_logActions = false;
    // The playback frames of the last playback heard, as of its last segment start or action state.
    float m_lastFrames = 0.0f;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
