#pragma once
// Plays one cutscene once. It makes a private scene "cs:{name}" with an inactive object "root" (placed at the given
// pose), an instance of every actor and action (fixed up, then loading), and from the first frame on which every
// actor has loaded it ticks them from the update manager's pass: at 30 frames a second times the engine's time
// scale times the cutscene's TimeScale, segment by segment, until a segment's successor is below 1 (or an action
// ends the playback, or the skip button is pressed). Then OnPlayComplete fires once; the owner disposes the player,
// which stops the segment, disposes the actors, restores the fog switch and the time scales, stops the AR session
// and unloads the private scene. A fault in the authored data (an actor or action registered twice, one looked up
// that has no instance) is logged and ends the playback the same way, on the next tick. While it is in the frame
// loop the player stays alive without its owner's handle; a playback still running when the application quits is
// disposed then, before the engine's objects go. Main thread only.
//
//     auto player = CutscenePlayer::Create(cutscene, Core::Geometry::Xform{}, nullptr);
//     player->AddOnPlayComplete([](ICinematicPlayer& done) { done.Dispose(); });

#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/CutsceneInstanceContext.h"
#include "cinematics/api/ICinematicPlayer.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/RepeatCall.h"
#include "core/geometry/Xform.h"
#include "engine/ObjectRef.h"
#include "engine/Vector2.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Core
{
class IUpdateManager;
}

namespace Ruvadi::Engine
{
class Runtime;
class Scene;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics
{

class CutscenePlayer;

// One line a dialogue box shows, as the observer hears of it.
struct DialogueLineShown
{
    std::string CutsceneId;
    std::string Speaker;
    std::string Text;
    // The box's centre in screen pixels (origin bottom left, y up).
    Engine::Vector2 ScreenCentre;
    // The flat box drawn over the screen rather than the box in the scene.
    bool ScreenSpace = false;
};

// A developer hook: the app's road hears segments start and action instances change state. Not owned.
class ICutscenePlayerObserver
{
public:
    virtual ~ICutscenePlayerObserver() = default;
    // A segment starts; playbackFrames are the cutscene frames the playback has run before it.
    virtual void OnSegmentStart(const CutscenePlayer& player, int segmentId, float playbackFrames) = 0;
    // An action instance reached a new state in the tick at that segment frame.
    virtual void OnActionState(const CutscenePlayer& player, const AbstractActorInstance& actor,
                               const AbstractActionInstance& action, ActionState state, float frame) = 0;

    // The dialogue overlays' calls; each does nothing unless the observer listens for it.
    // A dialogue box shows a line (speaker and text as shown; the speaker empty for none) with the box's centre in
    // screen pixels (origin bottom left, y up).
    virtual void OnDialogueLine(const DialogueLineShown& /*line*/) {}
    // A choice panel opened with these labels, in the order of its buttons from the first shown.
    virtual void OnChoicesShown(std::string_view /*cutsceneId*/, const std::vector<std::string>& /*labels*/) {}
    // A picked option of the decision sends the playback on to segment.
    virtual void OnChoicePicked(std::string_view /*cutsceneId*/, std::string_view /*decisionId*/,
                                std::string_view /*optionId*/, int /*segment*/)
    {
    }
    // A tap-to-continue prompt (of a cutscene or a talking-head script) came on screen; heard at the end of the
    // frame in which it did.
    virtual void OnTapPromptShown() {}
    // A camera actor's camera was switched on (when it is made on, and each time it goes on again after being off).
    virtual void OnCameraEnabled(const CutscenePlayer& /*player*/, const AbstractActorInstance& /*camera*/) {}
    // A camera's render texture applied a mask whose panel differs from the one it applied last: the panel's box in
    // screen pixels (origin bottom left, x1 and y1 past its last pixel) and its border in pixels.
    virtual void OnMaskApplied(const CutscenePlayer& /*player*/, const AbstractActorInstance& /*camera*/, int /*x0*/,
                               int /*y0*/, int /*x1*/, int /*y1*/, float /*border*/)
    {
    }
    // The options a cinematic reached were reported (CINE_COMPLETE): the server's status name ("SUCCESS"), or
    // "NOT_SENT" when the request could not go out and "FAILED" when the call failed.
    virtual void OnCineComplete(std::string_view /*cineId*/, const std::vector<ChoiceSelected>& /*choices*/,
                                std::string_view /*status*/)
    {
    }
};

class CutscenePlayer final : public IPlaybackContext,
                             public ICinematicPlayer,
                             public std::enable_shared_from_this<CutscenePlayer>
{
public:
    static constexpr const char* SKIP_CINEMATIC_UI_ADDRESSABLE_NAME = Cutscene::SKIP_CINEMATIC_UI_ADDRESSABLE_NAME;

    // "Cinematics.CutscenePlayer", from Warning.
    [[nodiscard]] static Core::LogGroup& Log();
    // The road's observer; null for none (the default). Class-wide like the playbacks it hears of.
    static void SetObserver(ICutscenePlayerObserver* observer) { s_observer = observer; }
    // The road's observer, for the overlays and actions that report to it; null for none.
    [[nodiscard]] static ICutscenePlayerObserver* Observer() { return s_observer; }
    // What the actors tell the observer; nothing for a playback that is not a player's (a simulation) or without
    // an observer.
    static void ReportCameraEnabled(const IPlaybackContext& playback, const AbstractActorInstance& camera);
    static void ReportMaskApplied(const IPlaybackContext& playback, const AbstractActorInstance& camera, int x0, int y0,
                                  int x1, int y1, float border);

    // Constructs the playback and, when everything has loaded at once, starts it before returning (onPlaybackStart
    // then runs inside the call).
    [[nodiscard]] static std::shared_ptr<CutscenePlayer> Create(Cutscene& cutscene, const Core::Geometry::Xform& root,
                                                                std::function<void()> onPlaybackStart);
    ~CutscenePlayer() override;
    CutscenePlayer(const CutscenePlayer&) = delete;
    CutscenePlayer& operator=(const CutscenePlayer&) = delete;

    // --- IPlaybackContext
    [[nodiscard]] bool IsSimulation() const override { return false; }
    [[nodiscard]] int SegmentId() const override { return _segmentId; }
    [[nodiscard]] Engine::Transform* Root() const override;
    Core::Result<void> AddActorInstance(const AbstractActor& actor, AbstractActorInstance& instance) override;
    [[nodiscard]] AbstractActorInstance* GetActorInstance(const AbstractActor& actor) override;
    Core::Result<void> AddActionInstance(const AbstractAction& action, AbstractActionInstance& instance) override;
    [[nodiscard]] AbstractActionInstance* GetActionInstance(const AbstractAction& action) override;
    [[nodiscard]] AbstractActorInstance* EnumActors(int k) override;
    void SetNextSegment(int nextSegmentId) override { _nextSegmentId = nextSegmentId; }
    void EndSegment(int nextSegmentId) override;

    // --- ICinematicPlayer
    [[nodiscard]] std::string CutsceneId() const override { return m_cutsceneId; }
    int AddOnPlayComplete(CompleteDelegate onComplete) override;
    void RemoveOnPlayComplete(int token) override;
    void Dispose() override;

    // The update manager's callback: dt is the clamped unscaled frame time in seconds.
    Core::RepeatCall Tick(float dt);

    // The segment frame rounded down.
    [[nodiscard]] int Frame() const { return static_cast<int>(_frame); }
    [[nodiscard]] float SegmentFrame() const { return _frame; }
    // Cutscene frames run over all segments so far.
    [[nodiscard]] float PlaybackFrames() const { return m_playbackFrames + _frame; }
    [[nodiscard]] bool IsStarted() const { return _segmentId >= 0; }
    [[nodiscard]] bool IsEnded() const { return m_ended; }
    [[nodiscard]] bool IsDisposed() const { return m_disposed; }
    // The private scene; null once disposed.
    [[nodiscard]] Engine::Scene* PrivateScene() const;
    [[nodiscard]] Engine::GameObject* SkipCinematicUI() const { return _skipCinematicUI.Get(); }
    // The first fault in the authored data, if any.
    [[nodiscard]] const std::optional<std::string>& Fault() const { return m_fault; }

    // The skip button's handler: ends the playback at once.
    void SkipCinematicButtonPressed();

private:
    CutscenePlayer(Cutscene& cutscene, std::function<void()> onPlaybackStart);
    void Construct(const Core::Geometry::Xform& root);
    void InitSkipCinematic();
    void StartCutscene();
    void StartSegment(int id);
    void StopSegment();
    void EndPlayback();
    [[nodiscard]] bool AllLoaded() const;
    void NoteFault(std::string message);
    // The context's maps: a second entry and an unknown key are faults.
    template <class Key, class Value>
    Core::Result<void> Register(std::map<const Key*, Value*>& map, const Key& key, Value& value, const char* what);
    template <class Key, class Value>
    Value* Lookup(const std::map<const Key*, Value*>& map, const Key& key, const char* what);
    void ReleaseCrossSegmentWaits();
    // Steps 2 to 5 of a frame: the actors' calls and the segment's end.
    void TickActors();
    void StepActors();
    // The callback leaves the frame loop.
    Core::RepeatCall Unregistered();
    // Puts the hold on the frame loop's host object (see m_hold).
    void HoldWhileRegistered(Core::IUpdateManager& updates);
    // Takes the player out of its hold (null when there is none) and lets the hold's component go.
    std::shared_ptr<CutscenePlayer> ReleaseHold();

    Cutscene& _cutscene;
    std::string m_cutsceneId;
    Engine::Runtime& m_runtime;
    bool _preCutsceneFogEnabled = false;
    std::function<void()> _onPlaybackStart;
    int _segmentId = -1;
    int _nextSegmentId = -1;
    float _frame = 0.0f;
    float m_playbackFrames = 0.0f; // frames of the segments before the current one
    bool _endImmediately = false;
    int m_sceneHandle = 0;
    Engine::ObjectRef _root;
    std::vector<std::unique_ptr<AbstractActorInstance>> _actors;
    std::map<const AbstractActor*, AbstractActorInstance*> _actorMap;
    std::map<const AbstractAction*, AbstractActionInstance*> _actionMap;
    std::vector<int> _isDone;
    Engine::ObjectRef _skipCinematicUI;
    Core::ChList _chList;

    std::vector<std::pair<CompleteDelegate, int>> m_onPlayComplete;
    int m_nextToken = 1;
    bool m_constructing = true;
    bool m_completed = false;  // OnPlayComplete has fired
    bool m_endPending = false; // ended inside Create: reported on the next tick
    bool m_ended = false;
    bool m_registered = false;
    bool m_disposed = false;
    bool m_ticking = false;
    bool m_segmentJustStarted = false; // the frame stays 0 until the new segment's first tick
    std::optional<std::string> m_fault;
    // Keeps the player alive while the update manager holds its callback: a component on the loop's host object,
    // not the player itself, so that the run's end reaches it. The application's quit calls it before any object
    // goes and it disposes the player then, while the cutscene, its actors and the services are all still there;
    // the host's going takes it (and its player) along. Released on Dispose or when the ended playback leaves the
    // frame loop.
    class Hold;
    std::weak_ptr<Hold> m_hold;
    // The observer's snapshot of the states in the current actor's list, reused across ticks.
    std::vector<std::pair<AbstractActionInstance*, ActionState>> m_states;

    static inline ICutscenePlayerObserver* s_observer = nullptr;
};

// The cutscene player behind Cutscene::Play, with the registry of cutscene kinds. Installed by the boot method.
class CutscenePlayback final : public ICutscenePlayback
{
public:
    // The boot method: installs the playback under ICutscenePlayback and an empty CutsceneKinds registry under
    // ICutsceneKinds (kept when one is installed already).
    static void Create();

    std::shared_ptr<ICinematicPlayer> Play(Cutscene& cutscene, const Core::Geometry::Xform& root,
                                           std::function<void()> onPlaybackStart) override
    {
        return CutscenePlayer::Create(cutscene, root, std::move(onPlaybackStart));
    }
};

} // namespace Ruvadi::Cinematics
