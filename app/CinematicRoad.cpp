/*
 * Logs the course of cinematics and, when the options name one, plays it after the first landing.
 * Events and player callbacks write the log lines, sharing m_lastFrames so that the end line can
 * tell how long the playback ran. The scripted play is a small state machine in LateUpdate: it
 * waits for a landing, starts the cinematic, then waits for its finish callback or the frame
 * limit. Its step in RoadSteps is pending until the state is Done, which is also the state of a
 * road with nothing to play.
 */
#include "app/CinematicRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "cinematics/CinematicHelper.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/ICinematic.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <cmath>
#include <cstdio>

namespace Ruvadi::App
{
namespace
{

const char* StateName(Cinematics::ActionState state)
{
    switch (state)
    {
    case Cinematics::ActionState::Waiting:
        return "Waiting";
    case Cinematics::ActionState::Running:
        return "Running";
    case Cinematics::ActionState::Ending:
        return "Ending";
    case Cinematics::ActionState::Done:
        return "Done";
    }
    return "Unknown";
}

// Prints with a fixed number of decimals: 0.5 with two gives "0.50". Text beyond the buffer would
// be cut, not overrun.
std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string CurrentId()
{
    const Cinematics::ICinematic* cinematic = Cinematics::CinematicHelper::Current();
    return cinematic != nullptr ? cinematic->Name() : std::string("(none)");
}

} // namespace

void CinematicRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road = runtime.CreateObject("[cinematic]", &runtime.PersistentScene()).AddComponent<CinematicRoad>();
    road.m_subscriptions = Core::StaticCh<Cinematics::EvtOnCinematicStart>::Subscribe(
        [](const Cinematics::EvtOnCinematicStart& e)
        { AppLog().Info("cinematic {0}: start {1}", CurrentId(), Cinematics::CinematicTypeName(e.Type)); });
    road.m_subscriptions.Move(Core::StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe(
        [&road](const Cinematics::EvtOnCinematicEnd& e)
        {
            // Whole frames only, rounded down: 119.97 is printed as 119. The time scale is read
            // while the event is handled.
            AppLog().Info("cinematic {0}: end {1} after {2} frames, time scale {3}", e.Id,
                          Cinematics::CinematicTypeName(e.Type), static_cast<long long>(std::floor(road.m_lastFrames)),
                          Fixed(road.GetRuntime().TimeScale(), 2));
        }));
    road.m_logActions = options.CutsceneLog;
    Cinematics::CutscenePlayer::SetObserver(&road);
    if (options.Cinematic.empty())
        return;
    road.m_cinematic = options.Cinematic;
    // Set before the step is added, so the step counts as pending from the first time it is asked.
    road.m_wait = Wait::ForLanding;
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_wait != Wait::Done; });
}

void CinematicRoad::OnDestroy()
{
    m_subscriptions.Dispose();
    Cinematics::CutscenePlayer::SetObserver(nullptr);
}

void CinematicRoad::OnSegmentStart(const Cinematics::CutscenePlayer& player, int segmentId, float playbackFrames)
{
    m_lastFrames = playbackFrames;
    AppLog().Info("cutscene {0}: segment {1} after {2} frames", player.CutsceneId(), segmentId,
                  static_cast<long long>(std::floor(playbackFrames)));
}

void CinematicRoad::OnActionState(const Cinematics::CutscenePlayer& player,
                                  const Cinematics::AbstractActorInstance& actor,
                                  const Cinematics::AbstractActionInstance& action, Cinematics::ActionState state,
                                  float frame)
{
    // Kept up to date even with action logging off, because the end line needs it.
    m_lastFrames = player.PlaybackFrames();
    if (m_logActions)
        AppLog().Info("cutscene {0}: {1}.{2} {3} at frame {4}", player.CutsceneId(), actor.Data().Owner().Name(),
                      action.Data().ActionName(), StateName(state), Fixed(frame, 1));
}

void CinematicRoad::OnCameraEnabled(const Cinematics::CutscenePlayer& player,
                                    const Cinematics::AbstractActorInstance& camera)
{
    AppLog().Info("cutscene {0}: camera {1} on", player.CutsceneId(), camera.Data().Owner().Name());
}

void CinematicRoad::OnMaskApplied(const Cinematics::CutscenePlayer& player,
                                  const Cinematics::AbstractActorInstance& /*camera*/, int x0, int y0, int x1, int y1,
                                  float border)
{
    // Borders are whole pixels as authored; a fractional one keeps its tenth.
    const double rounded = std::round(border);
    // A border within 0.05 of a whole number prints without decimals: 12.03 gives "12", while 12.4
    // gives "12.4".
    const std::string said = std::fabs(border - rounded) < 0.05 ? Fixed(rounded, 0) : Fixed(border, 1);
    AppLog().Info("cutscene {0}: panel ({1}, {2})-({3}, {4}) border {5}", player.CutsceneId(), x0, y0, x1, y1, said);
}

void CinematicRoad::LateUpdate()
{
    auto& runtime = GetRuntime();
    switch (m_wait)
    {
    case Wait::ForLanding:
    {
        if (runtime.Extension<RoadSteps>().Landings() == 0)
            return;
        m_landedAt = runtime.FrameCount();
        // The state changes before the cinematic is started. If the finish callback ran inside
        // PlayCinematic, a later assignment would overwrite its Done and the step would wait until
        // the limit.
        m_wait = Wait::ForEnd;
        Cinematics::PlayCinematicArgs args;
        args.CinematicId = m_cinematic;
        // As the game plays a cutscene: on the environment screen, in place of the map's screens.
        args.LoadEnvironmentScene = true;
        // The callback may outlive this component. It holds the owner's token weakly, so it does
        // not prolong that life, and checks it before touching this.
        const auto life = Owner().LifeToken();
        args.OnFinished = [this, life = std::weak_ptr<const void>(life)]
        {
            if (!life.expired())
                m_wait = Wait::Done;
        };
        Cinematics::CinematicHelper::PlayCinematic(std::move(args));
        return;
    }
    case Wait::ForEnd:
        // Counted from the landing, not from the start of the run: landed at frame 900, the step
        // fails at frame 4500 if the cinematic has not finished.
        if (runtime.FrameCount() - m_landedAt >= kGiveUpAfterFrames)
        {
            // Done ends the polling, so the failure is reported once; a finish callback that comes
            // later sets the same state again.
            m_wait = Wait::Done;
            runtime.Extension<RoadSteps>().Fail(
                kStep, Core::Format("the cinematic {0} had not ended {1} frames after the landing", m_cinematic,
                                    kGiveUpAfterFrames));
        }
        return;
    case Wait::Done:
        return;
    }
}

} // namespace Ruvadi::App
