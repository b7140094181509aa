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

class Playback;

// Whether the object and its parents up to (not including) the cutscene's object are switched on.
bool AuthoredActive(const Engine::GameObject& object, const Engine::GameObject& cutsceneObject)
{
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

struct RunningAction
{
    std::unique_ptr<Cinematics::AbstractActionInstance> Instance;
    std::string Name;
    bool Announced = false;
};

struct RunningActor
{
    std::unique_ptr<Cinematics::AbstractActorInstance> Instance;
    std::vector<RunningAction> Actions;
};

class Playback final : public Cinematics::CutscenePlayer,
                       public Cinematics::IPlaybackContext,
                       public std::enable_shared_from_this<Playback>
{
public:
    Playback(std::string name, Engine::GameObject& root) : m_name(std::move(name)), m_root(&root) {}

    [[nodiscard]] bool IsSimulation() const override { return false; }
    [[nodiscard]] Engine::GameObject* Root() const override { return m_root.Get(); }
    [[nodiscard]] bool IsPlaying() const override { return !m_ended; }

    void Start(Cinematics::Cutscene& cutscene)
    {
        Engine::GameObject* root = m_root.Get();
        m_startedAt = root->GetRuntime().GameTime();
        for (auto* actor :
             cutscene.Owner().GetComponentsInChildren<Cinematics::AbstractActor>(Engine::IncludeInactive::Yes))
        {
            // A loaded cinematic is a template, inactive as a whole: its actors' own switches below the cutscene's
            // object decide which of them play.
            if (!AuthoredActive(actor->Owner(), cutscene.Owner()))
                continue;
            RunningActor running{actor->DoInstantiate(*this, cutscene.InstanceContext.get()), {}};
            if (running.Instance == nullptr)
                continue;
            int start = 0;
            for (const auto* action : actor->_actions)
            {
                if (action == nullptr)
                    continue;
                start += std::max(action->StartFrame, 0);
                auto instance = action->InstantiateAction();
                instance->SetStartFrame(start);
                running.Actions.push_back({std::move(instance), action->ActionName(), false});
            }
            m_actors.push_back(std::move(running));
        }
        auto& driver = root->AddComponent<PlaybackDriver>();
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
        const int frame = static_cast<int>(std::floor(elapsed * CutscenePlaybackStandIn::kFramesPerSecond + 1e-9));
        bool anyLeft = false;
        for (auto& actor : m_actors)
        {
            actor.Instance->OnTickStart();
            for (auto& action : actor.Actions)
            {
                if (action.Instance == nullptr)
                    continue;
                const auto state = action.Instance->Tick(*actor.Instance, frame);
                if (state != Cinematics::ActionState::Waiting && !action.Announced)
                {
                    action.Announced = true;
                    AppLog().Info("cutscene {0}: {1}", m_name, action.Name);
                }
                if (state == Cinematics::ActionState::Done)
                {
                    action.Instance->Dispose();
                    action.Instance.reset();
                }
                else
                {
                    anyLeft = true;
                }
            }
            actor.Instance->OnTickDone();
        }
        if (!anyLeft)
            End(true);
    }

    void Dispose() override { End(false); }

private:
    void End(bool completed)
    {
        if (m_ended)
            return;
        m_ended = true;
        for (auto& actor : m_actors)
        {
            for (auto& action : actor.Actions)
                if (action.Instance != nullptr)
                    action.Instance->Dispose();
            actor.Instance->Dispose();
        }
        m_actors.clear();
        if (Engine::GameObject* root = m_root.Get())
            root->GetRuntime().Destroy(*root);
        // Kept alive until the callback is through: it may drop the caller's last handle.
        const auto self = std::move(m_self);
        if (completed && OnPlayComplete)
            OnPlayComplete(*this);
    }

    std::string m_name;
    Engine::ObjectRef m_root;
    double m_startedAt = 0.0;
    std::vector<RunningActor> m_actors;
    bool m_ended = false;
    std::shared_ptr<Playback> m_self;
};

void PlaybackDriver::Update()
{
    if (const auto playback = Owned.lock())
        playback->Step();
}

} // namespace

void CutscenePlaybackStandIn::Create()
{
    Core::Singleton<Cinematics::ICutscenePlayback>::Set(std::make_shared<CutscenePlaybackStandIn>());
}

std::shared_ptr<Cinematics::CutscenePlayer> CutscenePlaybackStandIn::Play(Cinematics::Cutscene& cutscene,
                                                                          const Cinematics::CutscenePose& root,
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
