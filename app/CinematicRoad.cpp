#include "app/CinematicRoad.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "cinematics/CinematicHelper.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/CutsceneTrace.h"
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
    road.m_subscriptions.Move(Core::StaticCh<Cinematics::EvtCutscenePlaybackEnded>::Subscribe(
        [&road](const Cinematics::EvtCutscenePlaybackEnded& e) { road.m_lastFrames = e.Frames; }));
    road.m_subscriptions.Move(Core::StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe(
        [&road](const Cinematics::EvtOnCinematicEnd& e)
        {
            AppLog().Info("cinematic {0}: end {1} after {2} frames, time scale {3}", e.Id,
                          Cinematics::CinematicTypeName(e.Type), static_cast<long long>(std::floor(road.m_lastFrames)),
                          Fixed(road.GetRuntime().TimeScale(), 2));
        }));
    road.m_subscriptions.Move(Core::StaticCh<Cinematics::EvtCutsceneSegmentStarted>::Subscribe(
        [](const Cinematics::EvtCutsceneSegmentStarted& e)
        {
            AppLog().Info("cutscene {0}: segment {1} after {2} frames", e.CutsceneId, e.Segment,
                          static_cast<long long>(std::floor(e.FramesBefore)));
        }));
    if (options.CutsceneLog)
        road.m_subscriptions.Move(Core::StaticCh<Cinematics::EvtCutsceneActionStateChanged>::Subscribe(
            [](const Cinematics::EvtCutsceneActionStateChanged& e)
            {
                AppLog().Info("cutscene {0}: {1}.{2} {3} at frame {4}", e.CutsceneId, e.Actor, e.Action,
                              StateName(e.State), Fixed(e.Frame, 1));
            }));
    if (options.Cinematic.empty())
        return;
    road.m_cinematic = options.Cinematic;
    road.m_wait = Wait::ForLanding;
    runtime.Extension<RoadSteps>().Add(std::string(kStep), [&road] { return road.m_wait != Wait::Done; });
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
        m_wait = Wait::ForEnd;
        Cinematics::PlayCinematicArgs args;
        args.CinematicId = m_cinematic;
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
        if (runtime.FrameCount() - m_landedAt >= kGiveUpAfterFrames)
        {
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
