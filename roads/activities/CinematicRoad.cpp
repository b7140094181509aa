/*
 * Logs what cinematics do as they play, and can play one itself, directly or as an interruption.
 * Attach registers one road object as observer of the cutscene player and of the talking-head
 * script player, and subscribes it to the start and end events; with no cinematic asked for, the
 * road finishes there. Otherwise LateUpdate waits for the landing and for the map's prompts to
 * settle, starts the cinematic, and from then on only watches the frame limit. The end arrives
 * through a callback that calls Finish. Segment starts and action states keep m_lastFrames up to
 * date for the end line.
 */
#include "roads/activities/CinematicRoad.h"

#include "app/common/AppLog.h"
#include "cinematics/CinematicHelper.h"
#include "cinematics/CinematicInterruption.h"
#include "cinematics/CutsceneDescription.h"
#include "cinematics/THCinematicLineData.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/ICinematic.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "roads/activities/CinematicScriptedInput.h"
#include "roads/base/PopupScreensWatch.h"
#include "state/rules/IInterruptManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace Ruvadi::App
{
namespace
{

const char* StateName(Cinematics::ActionState state)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new state; the return below the switch covers values outside the named ones.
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
    // The size limit cuts an overlong number short instead of writing past the buffer. A value of
    // 0.5 with two decimals gives 0.50.
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The cinematic the playing road plays, else the one this road started by another road (an interruption).
std::string CurrentId(const std::string& started)
{
    const Cinematics::ICinematic* cinematic = Cinematics::CinematicHelper::Current();
    if (cinematic != nullptr)
        return cinematic->Name();
    // With no current cinematic and no id asked for, as in a run that only logs, the line says
    // (none).
    return started.empty() ? std::string("(none)") : started;
}

} // namespace

void CinematicRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& road = runtime.CreateObject("[cinematic]", &runtime.PersistentScene())
                     .AddComponent<CinematicRoad>(options.Cinematic.empty() ? Asked::No : Asked::Yes);
    // The start line has to find its id through CurrentId, whereas the end line takes the one its
    // event carries.
    road.m_subscriptions = Core::StaticCh<Cinematics::EvtOnCinematicStart>::Subscribe(
        [&road](const Cinematics::EvtOnCinematicStart& e)
        {
            // A cinematic that starts while the road still waits for the landing is not its own.
            // Counting it would make a later failed load look like a proper end.
            if (road.m_wait == Wait::ForEnd)
                road.m_started = true;
            AppLog().Info("cinematic {0}: start {1}", CurrentId(road.m_cinematic),
                          Cinematics::CinematicTypeName(e.Type));
        });
    road.m_subscriptions.Move(Core::StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe(
        [&road](const Cinematics::EvtOnCinematicEnd& e)
        {
            // The frame count is the last position stored by a segment start or an action state,
            // cut down to whole frames: 59.8 prints as 59.
            AppLog().Info("cinematic {0}: end {1} after {2} frames, time scale {3}", e.Id,
                          Cinematics::CinematicTypeName(e.Type), static_cast<long long>(std::floor(road.m_lastFrames)),
                          Fixed(road.GetRuntime().TimeScale(), 2));
        }));
    if (options.Scenario == kSlowScenario)
    {
        const auto folder = std::filesystem::path(runtime.App().ContentPath) / "cinematics";
        // The folder is scanned once, here at attach, and the delay is set by id, so it applies to
        // just the cutscenes this scan finds.
        for (const auto& found : Cinematics::CutsceneDescription::FindInFolder(folder))
            runtime.Content().SetLoadBehaviour(found.Id, Engine::LoadBehaviour::AfterFrames(kSlowLoadFrames));
        road.m_subscriptions.Move(Core::StaticCh<Cinematics::EvtOnPlayCinematic>::Subscribe(
            [](const Cinematics::EvtOnPlayCinematic&)
            { AppLog().Info("cinematic requested: its cutscene loads {0} frames late", kSlowLoadFrames); }));
    }
    road.m_logActions = options.CutsceneLog;
    // Both observers are set before the early return below, so the lines are printed in runs
    // without --cinematic too.
    Cinematics::CutscenePlayer::SetObserver(&road);
    Cinematics::THCinematicScriptPlayer::SetObserver(&road);
    CinematicScriptedInput::Attach(runtime, options);
    if (options.Cinematic.empty())
    {
        road.Finish(); // its lines alone: nothing to play
        return;
    }
    road.m_cinematic = options.Cinematic;
    road.m_asInterruption = options.AsInterruption;
}

void CinematicRoad::OnDestroy()
{
    // Subscriptions and observers go first, so that neither an event nor a player can call into a
    // road that is being torn down.
    m_subscriptions.Dispose();
    Cinematics::CutscenePlayer::SetObserver(nullptr);
    Cinematics::THCinematicScriptPlayer::SetObserver(nullptr);
    // The interruption was built on a cinematic that the load holds, so it is let go before that
    // load is released.
    m_interruption.reset();
    // The optional is empty unless StartInterruption ran, and a handle that is no longer valid
    // must not be released.
    if (m_interruptionLoad && m_interruptionLoad->IsValid())
        m_interruptionLoad->Release();
}

void CinematicRoad::OnDialogueLine(const Cinematics::DialogueLineShown& line)
{
    AppLog().Info("dialogue {0}: \"{1}\": \"{2}\"", line.CutsceneId, line.Speaker, line.Text);
    // The insert succeeds only for an id not seen before, so a cutscene's box position is printed
    // with its first line and not again, even if it plays twice in a run. Coordinates are rounded
    // to the nearest pixel.
    if (m_boxShown.insert(line.CutsceneId).second)
        AppLog().Info("dialogue {0}: box at screen ({1}, {2})", line.CutsceneId,
                      static_cast<long long>(std::lround(line.ScreenCentre.x)),
                      static_cast<long long>(std::lround(line.ScreenCentre.y)));
}

void CinematicRoad::OnChoicesShown(std::string_view cutsceneId, const std::vector<std::string>& labels)
{
    std::string list;
    for (const std::string& label : labels)
    {
        // The separator is added only once the list holds text: Yes and No give [Yes, No], and no
        // labels at all give [].
        if (!list.empty())
            list += ", ";
        list += label;
    }
    AppLog().Info("choices {0}: [{1}]", cutsceneId, list);
}

void CinematicRoad::OnChoicePicked(std::string_view cutsceneId, std::string_view decisionId, std::string_view optionId,
                                   int segment)
{
    AppLog().Info("choice {0}: {1}.{2} -> segment {3}", cutsceneId, decisionId, optionId, segment);
}

void CinematicRoad::OnCineComplete(std::string_view cineId, const std::vector<Cinematics::ChoiceSelected>& choices,
                                   std::string_view status)
{
    std::string list;
    for (const auto& choice : choices)
    {
        if (!list.empty())
            list += ", ";
        // Each pick is written as decision.option, so o2 in d1 followed by o1 in d2 prints as
        // [d1.o2, d2.o1].
        list += choice.DecisionId;
        list += '.';
        list += choice.OptionId;
    }
    AppLog().Info("cine complete {0} [{1}] -> {2}", cineId, list, status);
}

void CinematicRoad::OnLineStart(const Cinematics::THCinematicScriptPlayer& player, int lineIndex,
                                const Cinematics::THCinematicLineData& line)
{
    AppLog().Info("thc {0}: line {1} {2} {3}", player.CutsceneId(), lineIndex, line.nameKey,
                  Cinematics::StageSideName(line.side));
}

void CinematicRoad::OnTapPromptShown()
{
    AppLog().Info("cinematic prompt: tap to continue shown");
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
    // Stored even when the action log is off; otherwise the end line would only know the position
    // of the last segment start.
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
    // A border of 3.02 lies within 0.05 of a whole number and prints as 3, while 2.5 prints as
    // 2.5. The tolerance keeps small float errors out of the log.
    const std::string said = std::fabs(border - rounded) < 0.05 ? Fixed(rounded, 0) : Fixed(border, 1);
    AppLog().Info("cutscene {0}: panel ({1}, {2})-({3}, {4}) border {5}", player.CutsceneId(), x0, y0, x1, y1, said);
}

void CinematicRoad::LateUpdate()
{
    // Stops the work once the road has finished, which in a run without --cinematic is already so
    // at attach.
    if (Finished())
        return;
    auto& runtime = GetRuntime();
    switch (m_wait)
    {
    case Wait::ForLanding:
    {
        if (!Landed())
            return;
        const std::int64_t frame = runtime.FrameCount();
        // Zero stands for not landed yet, so only the first landed frame is kept; the settling
        // time and the frame limit both count from it.
        if (m_landedAt == 0)
            m_landedAt = frame;
        // The map opens its own prompts when it lands (the safety warning first): a cinematic plays over the map
        // once they have closed, as a feature with modal screens of its own waits for them.
        if (PopupScreensShown::Now().MapPrompt)
            m_lastPromptAt = frame;
        // The later of the landing and the last frame with a prompt counts. Landing at 200 with a
        // prompt up until 250 starts the cinematic at 260; with no prompt it starts at 210. A new
        // prompt within those frames begins the count again.
        if (frame - std::max(m_landedAt, m_lastPromptAt) < kPromptsSettleFrames)
            return;
        // Switched before the start, since the start event may be raised within the call and sets
        // m_started only in this state.
        m_wait = Wait::ForEnd;
        if (m_asInterruption)
            StartInterruption(runtime);
        else
            StartPlaying();
        return;
    }
    case Wait::ForEnd:
        // Counted from the landing and not from the start of the cinematic: after a landing at 200
        // the road gives up at 3800, so time spent on prompts shortens what is left for playing.
        if (runtime.FrameCount() - m_landedAt >= kGiveUpAfterFrames)
            Finish(Core::Format("the cinematic {0} had not ended {1} frames after the landing", m_cinematic,
                                kGiveUpAfterFrames));
        return;
    }
}

void CinematicRoad::StartPlaying()
{
    Cinematics::PlayCinematicArgs args;
    args.CinematicId = m_cinematic;
    // As the game plays a cutscene: on the environment screen, in place of the map's screens.
    args.LoadEnvironmentScene = true;
    // The callback can outlive the road's object. The weak life token shows whether the object
    // still exists, and this may be used only if it does. An end after a start passes an empty
    // text, which stands for success; an end without one passes the failure.
    args.OnFinished = [this, life = std::weak_ptr<const void>(Owner().LifeToken())]
    {
        // The helper ends a cinematic that did not load without its start.
        if (!life.expired())
            Finish(m_started ? std::string() : Core::Format("the cinematic {0} did not load", m_cinematic));
    };
    Cinematics::CinematicHelper::PlayCinematic(std::move(args));
}

void CinematicRoad::StartInterruption(Engine::Runtime& runtime)
{
    // As a trigger's creator does: the cinematic comes from content already loaded, then the interruption is queued.
    m_interruptionLoad = runtime.Content().LoadObjectAsync(m_cinematic);
    // The handle is kept in a member because the interruption works on a cinematic inside the
    // loaded object, which has to stay loaded after this function returns.
    m_interruptionLoad->OnCompleted(
        [this, life = std::weak_ptr<const void>(Owner().LifeToken())](
            const Engine::AsyncOperationHandle<Engine::Object>& done)
        {
            // The load may complete after the road's object is gone; no member may be touched
            // then, Finish included.
            if (life.expired())
                return;
            auto* interrupts = Core::Singleton<State::Rules::IInterruptManager>::Get(); // Get: refused below
            bool isSceneObject = false;
            // The result is read only from a valid handle; a failed load counts as no cinematic.
            // FindCinematic also sets isSceneObject, which decides below whether an address is
            // passed.
            Cinematics::ICinematic* cinematic =
                done.IsValid() ? Cinematics::CinematicHelper::FindCinematic(done.Result(), isSceneObject) : nullptr;
            if (cinematic == nullptr || interrupts == nullptr)
            {
                // If both are missing, the cinematic is the one reported. Finishing here ends the
                // step at once instead of leaving it to the frame limit.
                Finish(cinematic == nullptr ? Core::Format("the cinematic {0} did not load", m_cinematic)
                                            : std::string("there is no interrupt manager to queue the cinematic on"));
                return;
            }
            // A cutscene goes by its address, as the combat runner hands one over; a talking-head script plays
            // directly, as the campaign's do.
            std::optional<std::string> address;
            if (isSceneObject)
                address = m_cinematic;
            m_interruption = std::make_shared<Cinematics::CinematicInterruption>(
                *cinematic, nullptr, Core::Geometry::Xform{}, 0, std::move(address), std::nullopt);
            const std::string id = m_interruption->Id();
            // Added before the interruption is queued, so an end reached during the queueing is
            // not missed. The callback captures a copy of the id and not the shared pointer, as an
            // interruption that held itself through its own callback would never be freed.
            m_interruption->AddOnInterruptionComplete(
                [this, id, life = std::weak_ptr<const void>(Owner().LifeToken())]
                {
                    if (life.expired())
                        return;
                    AppLog().Info("interruption {0}: complete", id);
                    Finish();
                });
            // Logged ahead of the queueing, so that begin precedes any line the cinematic prints
            // once it starts.
            AppLog().Info("interruption {0}: begin", id);
            interrupts->AddInterruption(m_interruption);
            interrupts->ProcessTriggerInterruptions(nullptr);
        });
}

} // namespace Ruvadi::App
