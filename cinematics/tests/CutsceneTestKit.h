#pragma once
// Cutscenes built in code for the tests of the bases and the player: a frame loop the test passes by hand, a
// scripted action kind (running until a frame, optionally Ending from an earlier one, with a hook per step), and a
// builder of the cutscene's object tree (cutscene, actors below it, actions below their actors).

#include "cinematics/AbstractAction.h"
#include "cinematics/AbstractActionInstance.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "core/IUpdateManager.h"
#include "core/Singleton.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::Testing
{

// A runtime's app info that loads no first scene.
inline Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

// The update manager's pass, run by the test.
class TestFrameLoop final : public Engine::Component, public Core::IUpdateManager
{
public:
    void Add(Core::UpdateFunc f) override { m_impl.Add(f); }
    void Remove(Core::UpdateFunc f) override { m_impl.Remove(f); }
    [[nodiscard]] Engine::Component& GetMonoBehavior() override { return *this; }
    void Pass(float dt) { m_impl.Pass(dt); }
    [[nodiscard]] std::size_t Callbacks() const { return m_impl.Slots().size(); }

private:
    Core::UpdateManager::Impl m_impl;
};

class ScriptAction final : public AbstractAction
{
public:
    std::string Name = "ScriptAction";
    // Running until the frame reaches DoneAt, then Done; Ending from EndingAt on when set.
    float DoneAt = 0.0f;
    std::optional<float> EndingAt;
    bool Required = true;
    // What the instances answer to IsLoaded (the test flips it).
    bool Loaded = true;
    // Runs at every step with the playback context.
    std::function<void(IPlaybackContext&, IAttributeList&, float)> OnStep;
    // Runs when an instance is disposed.
    std::function<void()> OnDisposed;

    // What every playback's instances did, in order.
    mutable std::vector<float> Steps;
    mutable int Disposals = 0;

    [[nodiscard]] bool IsRequiredAction() const override { return Required; }
    [[nodiscard]] std::string ActionName() const override { return Name; }
    [[nodiscard]] std::unique_ptr<AbstractActionInstance> InstantiateAction() const override
    {
        return std::make_unique<Instance>(*this);
    }

private:
    class Instance final : public AbstractActionInstance
    {
    public:
        explicit Instance(const ScriptAction& action) : AbstractActionInstance(action), m_action(action) {}
        [[nodiscard]] bool IsLoaded() const override { return m_action.Loaded; }
        void Fixup(IPlaybackContext& context) override
        {
            AbstractActionInstance::Fixup(context);
            m_context = &context;
        }

    protected:
        ActionState DoTick(IAttributeList& dest, float frame) override
        {
            m_action.Steps.push_back(frame);
            if (m_action.OnStep && m_context != nullptr)
                m_action.OnStep(*m_context, dest, frame);
            if (frame >= m_action.DoneAt)
                return ActionState::Done;
            if (m_action.EndingAt && frame >= *m_action.EndingAt)
                return ActionState::Ending;
            return ActionState::Running;
        }
        void OnDispose() override
        {
            ++m_action.Disposals;
            if (m_action.OnDisposed)
                m_action.OnDisposed();
        }

    private:
        const ScriptAction& m_action;
        IPlaybackContext* m_context = nullptr;
    };
};

// The object tree of a cutscene made in code.
class CutsceneBuilder
{
public:
    explicit CutsceneBuilder(Engine::Runtime& runtime, const std::string& name = "cine_Test")
        : m_runtime(runtime), m_object(runtime.CreateObject(name)),
          Cutscene(m_object.AddComponent<Cinematics::Cutscene>())
    {
    }

    PlainActor& Actor(const std::string& name, int layerMask = -1)
    {
        auto& object = m_runtime.CreateObject(name);
        object.GetTransform().SetParent(&m_object.GetTransform());
        auto& actor = object.AddComponent<PlainActor>();
        actor.LayerMask(layerMask);
        Cutscene.AddActor(actor);
        return actor;
    }
    ScriptAction& Action(AbstractActor& actor, const std::string& name, int segment, int relStartFrame, float doneAt,
                         std::vector<const AbstractAction*> previous = {})
    {
        auto& object = m_runtime.CreateObject(name);
        object.GetTransform().SetParent(&actor.Owner().GetTransform());
        auto& action = object.AddComponent<ScriptAction>();
        action.Name = name;
        action.SegmentId(segment);
        action.RelStartFrame(relStartFrame);
        action.DoneAt = doneAt;
        action.SetPrevious(std::move(previous));
        actor.AddAction(action);
        return action;
    }
    [[nodiscard]] Engine::GameObject& Object() const { return m_object; }

private:
    Engine::Runtime& m_runtime;
    Engine::GameObject& m_object;

public:
    Cinematics::Cutscene& Cutscene;
};

} // namespace Ruvadi::Cinematics::Testing
