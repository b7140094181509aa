/*
 * Plays a cutscene without the full cinematics player: Play makes a root object at the given
 * place, and a Playback instantiates the actors that are switched on. A driver component on that
 * root steps the playback once a frame, ticking every action that is not done. When none is left,
 * the playback disposes the instances, destroys the root and calls the completion callback. It
 * holds a reference to itself from start to end, so it plays on even if the caller drops the
 * handle.
 */
#include "app/CutscenePlaybackStandIn.h"

#include "app/AppLog.h"
#include "cinematics/api/AbstractAction.h"
#include "cinematics/api/AbstractActor.h"
#include "cinematics/api/IPlaybackContext.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectRef.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{

namespace
{

// Declared ahead because the driver points to the playback, while the playback adds the driver.
class Playback;

// Whether the object and its parents up to (not including) the cutscene's object are switched on.
bool AuthoredActive(const Engine::GameObject& object, const Engine::GameObject& cutsceneObject)
{
    // An actor that is on but sits under a switched-off group does not count as active. The
    // cutscene object's own switch is never read.
    for (const Engine::Transform* at = &object.GetTransform(); at != nullptr && &at->Owner() != &cutsceneObject;
         at = at->Parent())
        if (!at->Owner().ActiveSelf())
            return false;
    return true;
}

// Steps its playback once a frame from the playback root's object.
class PlaybackDriver final : public Engine::Component
{
public:
    std::weak_ptr<Playback> Owned;
    void Update() override;
};

struct RunningActor
{
    std::unique_ptr<Cinematics::AbstractActorInstance> Instance;
    // Plain pointers obtained from Instance, used only while it lives; each flag records whether
    // the action's start has been logged.
    std::vector<std::pair<Cinematics::AbstractActionInstance*, bool>> Actions; // announced yet
};

class Playback final : public Cinematics::ICinematicPlayer,
                       public Cinematics::IPlaybackContext,
                       public std::enable_shared_from_this<Playback>
{
public:
    Playback(std::string name, Engine::GameObject& root) : m_name(std::move(name)), m_root(&root) {}

    [[nodiscard]] bool IsSimulation() const override { return false; }
    [[nodiscard]] int SegmentId() const override { return 0; }
    [[nodiscard]] Engine::Transform* Root() const override
    {
        Engine::GameObject* root = m_root.Get();
        return root != nullptr ? &root->GetTransform() : nullptr;
    }
    // Accepts the registration without storing anything: Start keeps the instances in m_actors
    // itself. The same goes for actions below.
    Core::Result<void> AddActorInstance(const Cinematics::AbstractActor&, Cinematics::AbstractActorInstance&) override
    {
        return Core::Result<void>::Ok();
    }
    Cinematics::AbstractActorInstance* GetActorInstance(const Cinematics::AbstractActor& actor) override
    {
        for (auto& running : m_actors)
            if (&running.Instance->Data() == &actor)
                return running.Instance.get();
        return nullptr;
    }
    Core::Result<void> AddActionInstance(const Cinematics::AbstractAction&,
                                         Cinematics::AbstractActionInstance&) override
    {
        return Core::Result<void>::Ok();
    }
    Cinematics::AbstractActionInstance* GetActionInstance(const Cinematics::AbstractAction& action) override
    {
        for (auto& running : m_actors)
            for (auto& [instance, announced] : running.Actions)
                if (&instance->Data() == &action)
                    return instance;
        return nullptr;
    }
    // Gives null outside the list, so a caller can count up from zero until null: with two actors,
    // index 2 ends the walk.
    Cinematics::AbstractActorInstance* EnumActors(int k) override
    {
        return k >= 0 && static_cast<std::size_t>(k) < m_actors.size()
                   ? m_actors[static_cast<std::size_t>(k)].Instance.get()
                   : nullptr;
    }
    void SetNextSegment(int /*nextSegmentId*/) override {}
    void EndSegment(int /*nextSegmentId*/) override {}

    [[nodiscard]] std::string CutsceneId() const override { return m_name; }
    // There is one slot for the callback: a second call replaces the first, and removing clears
    // the slot whatever the token.
    int AddOnPlayComplete(CompleteDelegate onComplete) override
    {
        m_onPlayComplete = std::move(onComplete);
        return 1;
    }
    void RemoveOnPlayComplete(int /*token*/) override { m_onPlayComplete = nullptr; }

    // Makes the instances and starts the clock but ticks nothing, so completion is not reported
    // from within Play and the caller can still add its callback afterwards.
    void Start(Cinematics::Cutscene& cutscene)
    {
        Engine::GameObject* root = m_root.Get();
        m_startedAt = root->GetRuntime().GameTime();
        for (auto* actor : cutscene.Actors())
        {
            // A loaded cinematic is a template, inactive as a whole: its actors' own switches below the cutscene's
            // object decide which of them play.
            if (actor == nullptr || !AuthoredActive(actor->Owner(), cutscene.Owner()))
                continue;
            std::unique_ptr<Cinematics::AbstractActorInstance> instance = actor->DoInstantiate(*this);
            if (instance == nullptr)
                continue;
            auto made = actor->InstantiateActions(*this, *instance);
            (void)made;
            RunningActor running{std::move(instance), {}};
            for (auto* action : running.Instance->Actions(0))
                running.Actions.emplace_back(action, false);
            m_actors.push_back(std::move(running));
        }
        // A second pass, because an actor's lookup of another through GetActorInstance finds only
        // those already in the list; by now all of them are.
        for (auto& running : m_actors)
            running.Instance->Fixup(*this);
        auto& driver = root->AddComponent<PlaybackDriver>();
        // The driver holds a weak reference and m_self the strong one, which End gives up; the
        // root's component alone does not keep the playback alive.
        driver.Owned = weak_from_this();
        m_self = shared_from_this();
    }

    void Step()
    {
        Engine::GameObject* root = m_root.Get();
        if (m_ended)
            return;
        // A root destroyed with its scene ends the playback without completing it.
        if (root == nullptr)
            return End(false);
        const double elapsed = root->GetRuntime().GameTime() - m_startedAt;
        // The position keeps its fraction, and the tiny addition makes up for rounding that leaves
        // a product just below a whole frame.
        const auto frame = static_cast<float>(elapsed * CutscenePlaybackStandIn::kFramesPerSecond + 1e-6);
        bool anyLeft = false;
        for (auto& actor : m_actors)
        {
            actor.Instance->OnTickStart();
            for (auto& [instance, announced] : actor.Actions)
            {
                if (instance->State() == Cinematics::ActionState::Done)
                    continue;
                instance->Tick(*actor.Instance, frame);
                // An action that goes from waiting to done within a single tick is still logged,
                // once.
                if (instance->State() != Cinematics::ActionState::Waiting && !announced)
                {
                    announced = true;
                    AppLog().Info("cutscene {0}: {1}", m_name, instance->Data().ActionName());
                }
                if (instance->State() == Cinematics::ActionState::Done)
                    instance->Dispose();
                else
                    anyLeft = true;
            }
            actor.Instance->OnTickDone();
        }
        // A cutscene with no active actor or no action completes at its first step.
        if (!anyLeft)
            End(true);
    }

    void Dispose() override { End(false); }

private:
    // Every ending comes through here, and only the first call has an effect. The flag is set
    // before anything else, so a Dispose from inside the callback returns at once. Disposing early
    // or losing the root skips the callback.
    void End(bool completed)
    {
        if (m_ended)
            return;
        m_ended = true;
        for (auto& actor : m_actors)
            actor.Instance->Dispose();
        m_actors.clear();
        if (Engine::GameObject* root = m_root.Get())
            root->GetRuntime().Destroy(*root);
        // Kept alive until the callback is through: it may drop the caller's last handle.
        const auto self = std::move(m_self);
        if (completed && m_onPlayComplete)
            m_onPlayComplete(*this);
    }

    std::string m_name;
    Engine::ObjectRef m_root;
    double m_startedAt = 0.0;
    std::vector<RunningActor> m_actors;
    bool m_ended = false;
    CompleteDelegate m_onPlayComplete;
    std::shared_ptr<Playback> m_self;
};

void PlaybackDriver::Update()
{
    // The locked reference also keeps the playback alive until Step returns, even when End
    // releases its own inside it.
    if (const auto playback = Owned.lock())
        playback->Step();
}

} // namespace

void CutscenePlaybackStandIn::Create()
{
    Core::Singleton<Cinematics::ICutscenePlayback>::Set(std::make_shared<CutscenePlaybackStandIn>());
}

// The root takes only position and rotation from the given transform. The start callback, if there
// is one, runs after the actors are made and before this returns.
std::shared_ptr<Cinematics::ICinematicPlayer> CutscenePlaybackStandIn::Play(Cinematics::Cutscene& cutscene,
                                                                            const Core::Geometry::Xform& root,
                                                                            std::function<void()> onPlaybackStart)
{
    const std::string name = cutscene.Owner().Name();
    auto& rootObject = cutscene.GetRuntime().CreateObject(std::string("Cutscene ") + name);
    rootObject.GetTransform().SetPositionAndRotation(root.Position, root.Rotation);
    auto playback = std::make_shared<Playback>(name, rootObject);
    playback->Start(cutscene);
    if (onPlaybackStart)
        onPlaybackStart();
    return playback;
}

} // namespace Ruvadi::App
