#pragma once
// For tests of cutscene actors and actions without the player: a playback context with the player's maps (a
// second registration and an unknown lookup are refused and counted), a settable segment and simulation flag and
// the segment requests it was given; a plain actor kind whose instance keeps every attribute written to it; and
// Step, one tick of an action instance answering its new state.
//
//     Cinematics::Testing::TestPlaybackContext context(/*simulation=*/true);
//     auto& actor = object.AddComponent<Cinematics::Testing::PlainActor>();
//     Cinematics::Testing::PlainActorInstance dest(actor);
//     EXPECT_EQ(Cinematics::Testing::Step(*instance, dest, 0.0f), ActionState::Done);

#include "cinematics/AbstractActionInstance.h"
#include "cinematics/AbstractActor.h"
#include "cinematics/AbstractActorInstance.h"
#include "cinematics/api/IPlaybackContext.h"

#include <any>
#include <map>
#include <memory>
#include <vector>

namespace Ruvadi::Cinematics::Testing
{

class TestPlaybackContext final : public IPlaybackContext
{
public:
    explicit TestPlaybackContext(bool simulation = true, Engine::Transform* root = nullptr)
        : Simulation(simulation), RootTransform(root)
    {
    }

    [[nodiscard]] bool IsSimulation() const override { return Simulation; }
    [[nodiscard]] int SegmentId() const override { return Segment; }
    [[nodiscard]] Engine::Transform* Root() const override { return RootTransform; }
    Core::Result<void> AddActorInstance(const AbstractActor& actor, AbstractActorInstance& instance) override
    {
        if (!Actors.emplace(&actor, &instance).second)
        {
            ++Refusals;
            return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "actor registered twice");
        }
        Order.push_back(&instance);
        return Core::Result<void>::Ok();
    }
    AbstractActorInstance* GetActorInstance(const AbstractActor& actor) override
    {
        const auto found = Actors.find(&actor);
        if (found == Actors.end())
        {
            ++Refusals;
            return nullptr;
        }
        return found->second;
    }
    Core::Result<void> AddActionInstance(const AbstractAction& action, AbstractActionInstance& instance) override
    {
        if (!Actions.emplace(&action, &instance).second)
        {
            ++Refusals;
            return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "action registered twice");
        }
        return Core::Result<void>::Ok();
    }
    AbstractActionInstance* GetActionInstance(const AbstractAction& action) override
    {
        const auto found = Actions.find(&action);
        if (found == Actions.end())
        {
            ++Refusals;
            return nullptr;
        }
        return found->second;
    }
    AbstractActorInstance* EnumActors(int k) override
    {
        return k >= 0 && static_cast<std::size_t>(k) < Order.size() ? Order[static_cast<std::size_t>(k)] : nullptr;
    }
    void SetNextSegment(int nextSegmentId) override { NextSegments.push_back(nextSegmentId); }
    void EndSegment(int nextSegmentId) override { EndedSegments.push_back(nextSegmentId); }

    bool Simulation;
    Engine::Transform* RootTransform;
    int Segment = -1;
    std::map<const AbstractActor*, AbstractActorInstance*> Actors;
    std::map<const AbstractAction*, AbstractActionInstance*> Actions;
    std::vector<AbstractActorInstance*> Order;
    std::vector<int> NextSegments;
    std::vector<int> EndedSegments;
    int Refusals = 0;
};

// An actor instance that keeps what is written to it and answers it back (the defaults for the rest).
class PlainActorInstance final : public AbstractActorInstance
{
public:
    using AbstractActorInstance::AbstractActorInstance;

    [[nodiscard]] Engine::GameObject* GetRootGameObject() const override { return nullptr; }
    [[nodiscard]] float GetFloat(Attribute a) const override { return Find(Floats, a, 0.0f); }
    [[nodiscard]] Engine::Vector3 GetVector3(Attribute a) const override { return Find(Vectors3, a, {}); }
    [[nodiscard]] Engine::Vector4 GetVector4(Attribute a) const override { return Find(Vectors4, a, {}); }
    [[nodiscard]] Engine::Quaternion GetQuaternion(Attribute a) const override
    {
        return Find(Rotations, a, Engine::Quaternion::Identity());
    }
    [[nodiscard]] std::any GetObject(Attribute a) const override { return Find(Objects, a, std::any{}); }
    void Set(Attribute a, float value) override { Floats[a] = value; }
    void Set(Attribute a, Engine::Vector3 value) override { Vectors3[a] = value; }
    void Set(Attribute a, Engine::Vector4 value) override { Vectors4[a] = value; }
    void Set(Attribute a, Engine::Quaternion value) override { Rotations[a] = value; }
    void Set(Attribute a, const std::any& value) override { Objects[a] = value; }

    std::map<Attribute, float> Floats;
    std::map<Attribute, Engine::Vector3> Vectors3;
    std::map<Attribute, Engine::Vector4> Vectors4;
    std::map<Attribute, Engine::Quaternion> Rotations;
    std::map<Attribute, std::any> Objects;

private:
    template <class T> static T Find(const std::map<Attribute, T>& map, Attribute a, T fallback)
    {
        const auto found = map.find(a);
        return found != map.end() ? found->second : fallback;
    }
};

// An actor kind that shows nothing; its instances are PlainActorInstance.
class PlainActor final : public AbstractActor
{
public:
    [[nodiscard]] std::unique_ptr<AbstractActorInstance> DoInstantiate(IPlaybackContext& /*context*/) override
    {
        return std::make_unique<PlainActorInstance>(*this);
    }
};

// One tick; the instance's state after it.
inline ActionState Step(AbstractActionInstance& instance, IAttributeList& dest, float frame)
{
    instance.Tick(dest, frame);
    return instance.State();
}

} // namespace Ruvadi::Cinematics::Testing
