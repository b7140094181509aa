#pragma once
// What the actors' tests share: a runtime with a cutscene object, a playback root and a playback context (real or
// a simulation), models made by a copying model factory, and a tick that runs an action instance against an
// actor instance at a frame.

#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/actors/MeshActor.h"
#include "cinematics/api/AbstractActionInstance.h"
#include "cinematics/api/AbstractActorInstance.h"
#include "cinematics/api/IPlaybackContext.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Ruvadi::Cinematics::Actors
{

class TestPlayback final : public IPlaybackContext
{
public:
    bool Simulation = false;
    Engine::GameObject* RootObject = nullptr;

    [[nodiscard]] bool IsSimulation() const override { return Simulation; }
    [[nodiscard]] Engine::GameObject* Root() const override { return RootObject; }
};

struct MeshModel
{
    std::shared_ptr<Avatar::AbstractMeshAssembler> Assembler;
    std::string Name;
};

class ActorTest : public ::testing::Test
{
protected:
    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    // The authored cutscene's object, where actors and actions are components.
    Engine::GameObject& Root = Runtime.CreateObject("Cutscene");
    Engine::GameObject& PlaybackRoot = Runtime.CreateObject("PlaybackRoot");
    TestPlayback Playback = [this]
    {
        TestPlayback playback;
        playback.RootObject = &PlaybackRoot;
        return playback;
    }();

    static ActionState Tick(AbstractActionInstance& action, AbstractActorInstance& dest, int frame)
    {
        return action.Tick(dest, frame);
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
        actor._meshName = model.Name;
        return actor;
    }
};

} // namespace Ruvadi::Cinematics::Actors
