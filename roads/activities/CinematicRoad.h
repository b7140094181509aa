#pragma once
// The app's cinematic observer and the scripted play of one cinematic (--cinematic ID). The observer prints the
// road of every cinematic played through the playing road: `cinematic {id}: start {Type}` and `cinematic {id}: end
// {Type} after {n} frames, time scale {s}` (n the playback's cutscene frames, s the engine's time scale after the
// end), `cutscene {id}: segment {k} after {f} frames` when a segment starts, `cutscene {id}: camera {actor} on` when
// a camera actor's camera goes on, `cutscene {id}: panel ({x0}, {y0})-({x1}, {y1}) border {b}` when a camera's
// render texture applies a new panel (screen pixels, origin bottom left) and, with --cutscene-log, `cutscene {id}:
// {actor}.{action} {State} at frame {f}` for every state an action reaches. The dialogue overlays add
// `dialogue {id}: "{speaker}": "{text}"` for every line a box shows, `dialogue {id}: box at screen ({X}, {Y})` (the
// box's centre in screen pixels, origin bottom left, y up) the first time a box of the cinematic shows, `choices
// {id}: [{label}, ...]` when a choice panel opens and `choice {id}: {decision}.{option} -> segment {s}` for a pick;
// the report of the options reached prints `cine complete {id} [{decision}.{option}, ...] -> {status}`, a
// talking-head script `thc {id}: line {i} {speaker} {left|right}` for each line (i from 0, the speaker's id), and
// every tap-to-continue prompt `cinematic prompt: tap to continue shown` each time it comes on screen.
//
// --cinematic ID plays ID through CinematicHelper::PlayCinematic, or with --as-interruption queues it as a
// CinematicInterruption on the interrupt manager (printing `interruption {id}: begin` before it starts and
// `interruption {id}: complete` when it reports its end), and keeps the run going until the road has finished; it
// fails when it has not kGiveUpAfterFrames after the landing, and when it ends without having started (it did not
// load). It starts once the map's own landing prompts have
// closed (kPromptsSettleFrames after the landing or the last of them).
//
// --scenario slow-cinematic makes the content slow for cinematics, as a slow connection would: every load of a
// cutscene of the content folder by its id completes kSlowLoadFrames frames after it was asked for, so whatever
// waits for a cinematic to be prepared shows meanwhile (the map's loading spinner). Each request to play a cinematic
// then prints `cinematic requested: its cutscene loads {n} frames late`. A component on a persistent object; main
// thread only.
//
//     CinematicRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/THCinematicScriptPlayer.h"
#include "core/ChList.h"
#include "engine/AsyncOperationHandle.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Object;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{
class CinematicInterruption;
}

namespace Ruvadi::App
{

class CinematicRoad final : public Road,
                            public Cinematics::ICutscenePlayerObserver,
                            public Cinematics::ITHCinematicObserver
{
public:
    static constexpr std::string_view kStep = "cinematic";
    // Two minutes at 30 frames a second.
    static constexpr std::int64_t kGiveUpAfterFrames = 3600;
    // Frames after the landing, and after the map's last prompt closed, before the cinematic starts.
    static constexpr std::int64_t kPromptsSettleFrames = 10;
    // --scenario slow-cinematic: the frames each load of a cutscene takes (2 s at 30 frames a second).
    static constexpr std::string_view kSlowScenario = "slow-cinematic";
    static constexpr int kSlowLoadFrames = 60;

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    // Asked::No: attached for the cinematics' lines alone (no --cinematic).
    explicit CinematicRoad(Asked asked) : Road(kStep, asked) {}

    void LateUpdate() override;
    void OnSegmentStart(const Cinematics::CutscenePlayer& player, int segmentId, float playbackFrames) override;
    void OnActionState(const Cinematics::CutscenePlayer& player, const Cinematics::AbstractActorInstance& actor,
                       const Cinematics::AbstractActionInstance& action, Cinematics::ActionState state,
                       float frame) override;
    void OnCameraEnabled(const Cinematics::CutscenePlayer& player,
                         const Cinematics::AbstractActorInstance& camera) override;
    void OnMaskApplied(const Cinematics::CutscenePlayer& player, const Cinematics::AbstractActorInstance& camera,
                       int x0, int y0, int x1, int y1, float border) override;
    void OnDialogueLine(const Cinematics::DialogueLineShown& line) override;
    void OnChoicesShown(std::string_view cutsceneId, const std::vector<std::string>& labels) override;
    void OnChoicePicked(std::string_view cutsceneId, std::string_view decisionId, std::string_view optionId,
                        int segment) override;
    void OnCineComplete(std::string_view cineId, const std::vector<Cinematics::ChoiceSelected>& choices,
                        std::string_view status) override;
    void OnLineStart(const Cinematics::THCinematicScriptPlayer& player, int lineIndex,
                     const Cinematics::THCinematicLineData& line) override;
    void OnTapPromptShown() override;

protected:
    void OnDestroy() override;

private:
    enum class Wait
    {
        ForLanding,
        ForEnd,
    };

    void StartPlaying();
    // --as-interruption: loads the cinematic, then queues it on the interrupt manager.
    void StartInterruption(Engine::Runtime& runtime);

    Wait m_wait = Wait::ForLanding;
    bool m_asInterruption = false;
    // A cinematic started since the road asked for its own: one that ends without starting did not load.
    bool m_started = false;
    // The cinematics whose box position was printed.
    std::set<std::string, std::less<>> m_boxShown;
    // The interruption queued and the load that holds its cinematic, until it completes.
    std::shared_ptr<Cinematics::CinematicInterruption> m_interruption;
    std::optional<Engine::AsyncOperationHandle<Engine::Object>> m_interruptionLoad;
    std::string m_cinematic;
    std::int64_t m_landedAt = 0;
    std::int64_t m_lastPromptAt = 0;
    bool m_logActions = false;
    // The playback frames of the last playback heard, as of its last segment start or action state.
    float m_lastFrames = 0.0f;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
