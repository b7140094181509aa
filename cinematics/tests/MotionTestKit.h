#pragma once
// What the tests of the motion helpers, transform actions and the spline action share: a runtime whose objects
// carry the authored actors and actions, a playback context that knows their instances, actors whose instances keep
// every attribute written to them (optionally with a root object), and the running instance of an action, fixed
// up in that playback.
//
//     auto& hero = AddActor("Hero");
//     auto& walk = AddAction<SimpleSplineAction>(hero);
//     auto instance = Start(walk);
//     EXPECT_EQ(Step(*instance, Dest(hero), 0.0f), ActionState::Running);

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Vector3.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Ruvadi::Cinematics::Testing
{

inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The yaw of a rotation in degrees, within -180 to 180.
inline float Yaw(Engine::Quaternion rotation)
{
    const float y = rotation.EulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

// A plain actor instance whose root object is the one given (the actor's props and transform live there).
class RootedActorInstance final : public AbstractActorInstance
{
public:
    RootedActorInstance(const AbstractActor& actor, Engine::GameObject* root)
        : AbstractActorInstance(actor), m_root(root)
    {
    }
    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return m_root; }

private:
    Engine::GameObject* m_root;
};

class MotionTest : public ::testing::Test
{
protected:
    // An actor of the cutscene with its instance registered in the playback.
    PlainActor& AddActor(const std::string& name)
    {
        auto& object = Runtime.CreateObject(name);
        object.GetTransform().SetParent(&Cutscene.GetTransform());
        auto& actor = object.AddComponent<PlainActor>();
        auto instance = std::make_unique<PlainActorInstance>(actor);
        (void)Playback.AddActorInstance(actor, *instance);
        m_plain[&actor] = std::move(instance);
        return actor;
    }
    // An actor whose instance answers root as its root object; its attributes are not kept.
    PlainActor& AddRootedActor(const std::string& name, Engine::GameObject& root)
    {
        auto& object = Runtime.CreateObject(name);
        object.GetTransform().SetParent(&Cutscene.GetTransform());
        auto& actor = object.AddComponent<PlainActor>();
        m_rooted[&actor] = std::make_unique<RootedActorInstance>(actor, &root);
        (void)Playback.AddActorInstance(actor, *m_rooted[&actor]);
        return actor;
    }
    PlainActorInstance& Dest(const PlainActor& actor) { return *m_plain.at(&actor); }
    AbstractActorInstance& RootedDest(const PlainActor& actor) { return *m_rooted.at(&actor); }

    // The action on an object below the actor's, as a description builds it.
    template <class Action> Action& AddAction(PlainActor& actor, const std::string& name = "Action")
    {
        auto& object = Runtime.CreateObject(name);
        object.GetTransform().SetParent(&actor.Owner().GetTransform());
        auto& action = object.AddComponent<Action>();
        actor.AddAction(action);
        return action;
    }
    // The action's running instance, fixed up in the playback and registered there.
    std::unique_ptr<AbstractActionInstance> Start(const AbstractAction& action)
    {
        auto instance = action.InstantiateAction();
        (void)Playback.AddActionInstance(action, *instance);
        instance->Fixup(Playback);
        return instance;
    }

    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    Engine::GameObject& Cutscene = Runtime.CreateObject("Cutscene");
    TestPlaybackContext Playback{/*simulation=*/false};

private:
    std::map<const PlainActor*, std::unique_ptr<PlainActorInstance>> m_plain;
    std::map<const PlainActor*, std::unique_ptr<RootedActorInstance>> m_rooted;
};

} // namespace Ruvadi::Cinematics::Testing
