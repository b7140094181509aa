#pragma once
// What the actors' tests share: a runtime with a cutscene object, a playback root and a playback context (real or
// a simulation), models made by a copying model factory, and a tick that runs an action instance against an
// actor instance at a frame.

#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/actors/MeshActor.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{

// A playback without a player: the root, the simulation flag and the maps of instances.
class TestPlayback final : public IPlaybackContext
{
public:
    bool Simulation = false;
    Engine::GameObject* RootObject = nullptr;

    [[nodiscard]] bool IsSimulation() const override { return Simulation; }
    [[nodiscard]] int SegmentId() const override { return 0; }
    [[nodiscard]] Engine::Transform* Root() const override
    {
        return RootObject != nullptr ? &RootObject->GetTransform() : nullptr;
    }
    Core::Result<void> AddActorInstance(const AbstractActor& actor, AbstractActorInstance& instance) override
    {
        if (m_actors.emplace(&actor, &instance).second)
            m_order.push_back(&instance);
        return Core::Result<void>::Ok();
    }
    [[nodiscard]] AbstractActorInstance* GetActorInstance(const AbstractActor& actor) override
    {
        const auto found = m_actors.find(&actor);
        return found != m_actors.end() ? found->second : nullptr;
    }
    Core::Result<void> AddActionInstance(const AbstractAction& action, AbstractActionInstance& instance) override
    {
        m_actions[&action] = &instance;
        return Core::Result<void>::Ok();
    }
    [[nodiscard]] AbstractActionInstance* GetActionInstance(const AbstractAction& action) override
    {
        const auto found = m_actions.find(&action);
        return found != m_actions.end() ? found->second : nullptr;
    }
    // In the order they were added.
    [[nodiscard]] AbstractActorInstance* EnumActors(int k) override
    {
        return k >= 0 && static_cast<std::size_t>(k) < m_order.size() ? m_order[static_cast<std::size_t>(k)] : nullptr;
    }
    void SetNextSegment(int /*nextSegmentId*/) override {}
    void EndSegment(int /*nextSegmentId*/) override {}

private:
    std::map<const AbstractActor*, AbstractActorInstance*> m_actors;
    std::map<const AbstractAction*, AbstractActionInstance*> m_actions;
    std::vector<AbstractActorInstance*> m_order;
};

struct MeshModel
{
    std::shared_ptr<Avatar::Mesh::IMeshAssembler> Assembler;
    std::string Name;
};

class ActorTest : public ::testing::Test
{
protected:
    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    // The authored cutscene's object, where actors and actions are components.
    Engine::GameObject& Root = Runtime.CreateObject("Cutscene");
    Cutscene& Scene = Root.AddComponent<Cutscene>();
    Engine::GameObject& PlaybackRoot = Runtime.CreateObject("PlaybackRoot");
    TestPlayback Playback = [this]
    {
        TestPlayback playback;
        playback.RootObject = &PlaybackRoot;
        return playback;
    }();

    static ActionState Tick(AbstractActionInstance& action, IAttributeList& dest, int frame)
    {
        action.Tick(dest, static_cast<float>(frame));
        return action.State();
    }

    // A model template of one object with an animator, behind a copying factory.
    MeshModel MakeModel(const std::string& name, bool withAnimator = true)
    {
        auto model = std::make_shared<Engine::ObjectTemplate>(
            name,
            [name, withAnimator](Engine::Runtime& runtime) -> Engine::GameObject&
            {
                Engine::GameObject& made = runtime.CreateObject(name);
                if (withAnimator)
                    made.AddComponent<Engine::Animator>();
                return made;
            });
        Engine::GameObject& holder = Runtime.CreateObject(name + "Factory");
        auto& assembler = holder.AddComponent<Avatar::Mesh::SimpleMeshAssembler>();
        assembler.Mesh = model;
        return {holder.GetComponentShared<Avatar::Mesh::SimpleMeshAssembler>(), name};
    }

    // A mesh actor on its own object below the cutscene.
    MeshActor& MeshActorFor(const MeshModel& model, const std::string& objectName = "HeroActor")
    {
        Engine::GameObject& object = Runtime.CreateObject(objectName);
        object.GetTransform().SetParent(&Root.GetTransform());
        auto& actor = object.AddComponent<MeshActor>();
        actor._mesh = model.Assembler;
        actor.m_meshName = model.Name;
        Scene.AddActor(actor);
        return actor;
    }
};

} // namespace Ruvadi::Cinematics::Actors
