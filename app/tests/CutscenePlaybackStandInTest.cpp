#include "app/CutscenePlaybackStandIn.h"

#include "cinematics/api/AbstractAction.h"
#include "cinematics/api/AbstractActor.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/cameras/MapCutsceneInstanceContext.h"
#include "map/cameras/SwappableMapMeshActor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// An action that is done on its first tick and notes the frame it ran at.
class NoteAction final : public Cinematics::AbstractAction
{
public:
    // The instance writes into this action's own Frames, so the action has to outlive it. Each
    // further instance would append to the same list.
    [[nodiscard]] std::unique_ptr<Cinematics::AbstractActionInstance> InstantiateAction() const override
    {
        class Instance final : public Cinematics::AbstractActionInstance
        {
        public:
            Instance(const NoteAction& action, std::vector<int>& frames)
                : AbstractActionInstance(action), m_frames(frames)
            {
            }

        protected:
            Cinematics::ActionState DoTick(Cinematics::IAttributeList&, float frame) override
            {
                // The cast drops the fraction, so a tick at 3.2 is noted as 3. Returning Done at
                // once means a single entry per play, and a second entry would show that the
                // action was ticked again.
                m_frames.push_back(static_cast<int>(frame));
                return Cinematics::ActionState::Done;
            }

        private:
            std::vector<int>& m_frames;
        };
        return std::make_unique<Instance>(*this, Frames);
    }
    [[nodiscard]] std::string ActionName() const override { return Name; }

    std::string Name;
    // Mutable because InstantiateAction is const yet hands out a writable reference to it.
    mutable std::vector<int> Frames;
};

class CutscenePlaybackStandInTest : public testing::Test
{
protected:
    // With the first scene's name cleared, the runtime holds just the objects the test creates.
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // An action on a child object of the actor's, after the actor's last one.
    NoteAction& Action(Cinematics::AbstractActor& actor, const std::string& name, int startFrame)
    {
        auto& object = m_runtime.CreateObject(name);
        object.GetTransform().SetParent(&actor.Owner().GetTransform());
        auto& action = object.AddComponent<NoteAction>();
        action.Name = name;
        action.RelStartFrame(startFrame);
        // Read before AddAction below; afterwards the last action would be this one and it would
        // follow itself. An actor's first action gets no predecessor.
        if (!actor.AllActions().empty())
            action.SetPrevious({actor.AllActions().back()});
        actor.AddAction(action);
        return action;
    }
    Cinematics::AbstractActor& Actor(const std::string& name)
    {
        auto& actorObject = m_runtime.CreateObject(name);
        actorObject.GetTransform().SetParent(&m_cutsceneObject.GetTransform());
        // The concrete type is fixed here, which is what makes the static_cast in the role test
        // valid.
        auto& actor = actorObject.AddComponent<Map::Cameras::SwappableMapMeshActor>();
        m_cutscene.AddActor(actor);
        return actor;
    }

    // Frames of a thirtieth of a second.
    void Run(int frames)
    {
        for (; frames > 0; --frames)
        {
            // The clock moves before the tick, so each tick sees a new time; Run(10) covers a
            // third of a second.
            m_clock->Advance(1.0 / 30.0);
            m_runtime.Tick();
        }
    }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    CutscenePlaybackStandIn m_playback;
    Core::Singleton<Cinematics::ICutscenePlayback>::Restore m_slot =
        Core::Singleton<Cinematics::ICutscenePlayback>::Temp(m_playback);
    Engine::GameObject& m_cutsceneObject = m_runtime.CreateObject("cine_MapTransitionCine");
    Cinematics::Cutscene& m_cutscene = m_cutsceneObject.AddComponent<Cinematics::Cutscene>();
};

// Start frames add up along the chain: 3 for the first action, then 2 more, so the second is
// expected at 5. Ten frames leave room for both and for the completion.
TEST_F(CutscenePlaybackStandInTest, PlaysTheActionsInTurnOnTheGameClockAndCompletesOnce)
{
    m_runtime.Tick();
    auto& actor = Actor("Avatar");
    auto& first = Action(actor, "FadeIn", 3);
    auto& second = Action(actor, "MoveToCamera", 2);
    int completed = 0;
    bool started = false;
    auto player = m_cutscene.Play({}, [&] { started = true; });
    player->AddOnPlayComplete([&](Cinematics::ICinematicPlayer&) { ++completed; });
    // Checked before any frame has run, so Play itself has to call the start callback.
    EXPECT_TRUE(started);

    Run(10);
    EXPECT_EQ(first.Frames, std::vector<int>{3});
    EXPECT_EQ(second.Frames, std::vector<int>{5});
    EXPECT_EQ(m_log.Containing("cutscene cine_MapTransitionCine: FadeIn").size(), 1u);
    EXPECT_EQ(m_log.Containing("cutscene cine_MapTransitionCine: MoveToCamera").size(), 1u);
    EXPECT_EQ(completed, 1);
    // Disposing a player that has already completed must not raise the count to two.
    player->Dispose();
    EXPECT_EQ(completed, 1);
}

TEST_F(CutscenePlaybackStandInTest, TheRolesModelPlaysUnderThePlaybackRootAndDisposingEndsWithoutCompleting)
{
    auto& avatar = m_runtime.CreateObject("avatar model");
    auto context = std::make_shared<Map::Cameras::MapCutsceneInstanceContext>();
    context->AddReplacement(Map::Cameras::ActorRole::Avatar, &avatar);
    m_cutscene.InstanceContext = context;
    auto& actor = static_cast<Map::Cameras::SwappableMapMeshActor&>(Actor("Avatar"));
    // The role has to match the one given to AddReplacement, as that pairs the actor with the
    // avatar model.
    actor._role = Map::Cameras::ActorRole::Avatar;
    // Frame 100 lies far beyond the few frames run here, so the cutscene is still under way when
    // it is disposed.
    Action(actor, "Late", 100);

    int completed = 0;
    auto player = m_cutscene.Play(Core::Geometry::Xform{{5.0f, 0.0f, 0.0f}, {}, 1.0f}, {});
    player->AddOnPlayComplete([&](Cinematics::ICinematicPlayer&) { ++completed; });
    const Engine::GameObject* root = nullptr;
    // The root is made during Play and not returned, so it is found by its name: "Cutscene " and
    // the cutscene object's name.
    for (auto* object : m_runtime.AllObjects())
        if (object->Name() == "Cutscene cine_MapTransitionCine")
            root = object;
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->GetTransform().Children().size(), 1u);
    EXPECT_EQ(root->GetTransform().Children()[0]->Owner().Name(), "avatar model");

    Run(3);
    player->Dispose();
    // One more frame after Dispose gives a late completion the chance to show itself.
    Run(1);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(m_log.Containing("cutscene cine_MapTransitionCine: Late").empty());
}

TEST_F(CutscenePlaybackStandInTest, ALoadedTemplatesActorsPlayButOneSwitchedOffDoesNot)
{
    // A cinematic loaded from the content is an inactive template as a whole.
    m_cutsceneObject.SetActive(false);
    auto& played = Action(Actor("Avatar"), "FadeIn", 1);
    auto& switchedOff = Actor("Hero");
    auto& skipped = Action(switchedOff, "Wave", 1);
    // Switches off the actor's own object, unlike "Avatar", which is inactive only through its
    // parent. That difference decides which of the two plays.
    switchedOff.Owner().SetActive(false);

    int completed = 0;
    auto player = m_cutscene.Play(Core::Geometry::Xform{}, {});
    player->AddOnPlayComplete([&](Cinematics::ICinematicPlayer&) { ++completed; });
    Run(5);
    EXPECT_EQ(played.Frames, std::vector<int>{1});
    EXPECT_TRUE(skipped.Frames.empty());
    // Completion does not wait for the skipped action, which never ran.
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace Ruvadi::App
