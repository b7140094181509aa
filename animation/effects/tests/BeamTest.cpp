/*
 * Drives beams through whole flights on a hand-advanced clock and checks what they leave behind.
 * The fixture swaps its own runtime and pooling manager into the singletons, places a source and a
 * target ten units apart and sets up one SpawnBeamAction with four counting actions. A test
 * usually builds a template with MakeBeam, calls Fire, then steps time with Run and reads the
 * counters, the transforms and the log. The tests of the Flamethrower, the Tethervault, the line
 * renderer and the headless beam skip the action and activate their objects themselves.
 */
#include "animation/effects/Beam.h"

#include "animation/effects/SpawnBeamAction.h"
#include "animation/events/IAnimEventContextList.h"
#include "animation/events/ProjectileTargetContext.h"
#include "avatar/mesh/IAttachable.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"
#include "engine/tween/AnimatorController.h"
#include "engine/tween/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Effects
{
namespace
{

// Creates the action's log group at Warning during static initialisation, before a test runs. The
// test for a missing context or target counts warnings in the captured log.
[[maybe_unused]] const Core::LogGroup& s_actionLog =
    Core::LogGroup::Create(SpawnBeamAction::LOG_GROUP, Core::LogLevel::Warning);

constexpr float kTolerance = 1e-3f;
// MakeBeam gives this id to the PoolObject and BeamPools compares requests with it, so both sides
// have to use the same constant; another id gets a null object.
constexpr const char* kPoolType = "beam_pool";

void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// Aim may be null, which is how a test plays a context that is present but has no target.
class FixedTarget final : public Events::ProjectileTargetContext
{
public:
    Engine::Transform* Aim = nullptr;
    [[nodiscard]] Engine::Transform* Target() const override { return Aim; }
};

// Holds a single context and does not own it: the context is a component on Foe's object.
class OneTargetList final : public Events::IAnimEventContextList
{
public:
    explicit OneTargetList(Events::IAnimEventContext* context) : m_context(context) {}

protected:
    // An exact lookup finds nothing here, so a caller reaches the context only through FindDerived
    // and its subtype test, which fits because FixedTarget is a subclass of
    // ProjectileTargetContext.
    [[nodiscard]] Events::IAnimEventContext* FindExact(std::type_index) const override { return nullptr; }
    [[nodiscard]] Events::IAnimEventContext* FindDerived(std::type_index, SubtypeTest isSubtype) const override
    {
        return m_context != nullptr && isSubtype(*m_context) ? m_context : nullptr;
    }

private:
    Events::IAnimEventContext* m_context;
};

// Counts its events and notes where the source was.
class CountingAction final : public Events::IAnimEventAction
{
public:
    // Mutable because OnEvent is const in the interface, yet has to record the call.
    mutable int Calls = 0;
    mutable Engine::Transform* LastSource = nullptr;
    void OnEvent(Engine::Transform* src, Events::IAnimEventContextList*, const Engine::FiredAnimationEvent*,
                 Avatar::Mesh::AttachPoint) const override
    {
        ++Calls;
        LastSource = src;
    }
};

// One pool of beams, each copy made on demand by the test; idle copies are the inactive ones.
class BeamPools final : public Boot::Services::IPoolingManager
{
public:
    // Must return an object that carries a PoolObject, as MakeBeam does when pooled is true:
    // GetPooledObject stores the component's pointer and dereferences it on the next request.
    std::function<Engine::GameObject&()> Make;
    std::vector<Boot::Services::PoolObject*> Copies;
    int Returns = 0;

    void Initialize() override {}
    void CreatePoolType(Boot::Services::PoolObject&, std::int32_t) override {}
    void CreatePoolType(std::string_view, std::int32_t) override {}
    void DeletePoolType(Boot::Services::PoolObject&) override {}
    void DeletePoolType(std::string_view) override {}
    // Hands out an inactive copy and leaves its activation to the caller. A copy counts as taken
    // only while it is active, so two requests without an activation in between return the same
    // one.
    [[nodiscard]] Boot::Services::PoolObject* GetPooledObject(std::string_view id, float) override
    {
        if (id != kPoolType)
            return nullptr;
        // Destroyed copies stay in the list, so they are skipped before their owner is asked for.
        for (Boot::Services::PoolObject* copy : Copies)
            if (!copy->IsDestroyed() && !copy->Owner().ActiveSelf())
                return copy;
        Engine::GameObject& object = Make();
        object.SetActive(false);
        Copies.push_back(object.GetComponent<Boot::Services::PoolObject>());
        return Copies.back();
    }
    // Deactivating the object is all it takes to make the copy free again, since GetPooledObject
    // looks at nothing else but destruction. Returns lets a test tell one return from none or
    // several.
    void ReturnPooledObject(Boot::Services::PoolObject& object) override
    {
        ++Returns;
        object.Owner().SetActive(false);
    }
    [[nodiscard]] bool ContainsPoolType(const Boot::Services::PoolObject&) const override { return true; }
    [[nodiscard]] bool ContainsPoolType(std::string_view id) const override { return id == kPoolType; }
    [[nodiscard]] bool HasInstantiatedPoolObject(std::string_view) override { return true; }
    void ExpandPoolSize(Boot::Services::PoolObject&, std::int32_t) override {}
    void ReturnToGlobalPool(Boot::Services::PoolObject&) override {}
};

// The numbers fit together: Hero stands at x = 0 and Foe at x = 10, and a flight lasts one second,
// so an end covers 10 units per second or 1 unit per default frame of 0.1 s.
class BeamTest : public testing::Test
{
protected:
    BeamTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime))
    {
        // Uses up the runtime's first tick here, so the frames that a test counts begin with the
        // second one.
        m_runtime->Tick();
        Hero = &Point("Hero", {0.0f, 0.0f, 0.0f});
        Foe = &Point("Foe", {10.0f, 0.0f, 0.0f});
        auto& aim = Foe->Owner().AddComponent<FixedTarget>();
        aim.Aim = Foe;
        Contexts = std::make_unique<OneTargetList>(&aim);
        // Pooled beams are built here and not cloned from the action's _beamToSpawn, so a change
        // that a test makes to its template does not reach them.
        Pools->Make = [this]() -> Engine::GameObject&
        {
            return MakeBeam<Beam>("PooledBeam", true);
        };
        Action = &m_runtime->CreateObject("Actions").AddComponent<SpawnBeamAction>();
        // With these times the head arrives at 1.0 s, the tail leaves at 0.5 s and arrives at 1.5
        // s. The Run lengths in the tests are chosen to step just past these moments, so changing
        // a time here means checking them all.
        Action->_headTravelTime = 1.0f;
        Action->_tailTravelTime = 1.0f;
        Action->_delayBeforeTailTravel = 0.5f;
        Action->ActionsToPerformOnHeadLaunch = {HeadLaunch};
        Action->ActionsToPerformOnHeadImpact = {HeadImpact};
        Action->ActionsToPerformOnTailLaunch = {TailLaunch};
        Action->ActionsToPerformOnTailImpact = {TailImpact};
    }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }
    Engine::Transform& Point(const std::string& name, Engine::Vector3 at, Engine::Transform* parent = nullptr)
    {
        auto& object = m_runtime->CreateObject(name);
        // The parent is set before the local position, so the given point is relative to that
        // parent whatever SetParent does to the position. Without a parent it is a world position.
        object.GetTransform().SetParent(parent);
        object.GetTransform().LocalPosition = at;
        return object.GetTransform();
    }
    // A beam object with head and tail projectiles (no arc) and a line whose material tiles.
    template <typename B> Engine::GameObject& MakeBeam(const std::string& name, bool pooled)
    {
        auto& object = m_runtime->CreateObject(name);
        // Stays inactive until the caller activates it or hands it to the action as a template,
        // which leaves time to set fields such as LifeTime before the beam starts.
        object.SetActive(false);
        if (pooled)
            object.AddComponent<Boot::Services::PoolObject>(kPoolType, 0.0f);
        auto& line = object.AddComponent<Engine::LineRenderer>();
        auto material = std::make_shared<Engine::Material>("BeamLine");
        // The two tile values differ, so a test that reads the core tile cannot pass on the halo's
        // value. The pooled test expects the core tile to be this 2.0 plus the beam's length.
        material->SetFloat(Beam::kCoreTile, 2.0f);
        material->SetFloat(Beam::kHaloTile, 0.5f);
        line.Materials = {material};
        line.SetPositionCount(2);
        for (const char* end : {"Head", "Tail"})
            Point(end, {}, &object.GetTransform()).Owner().AddComponent<Projectile>()._lookAtTarget = false;
        auto& beam = object.AddComponent<B>();
        beam._isPooled = pooled;
        beam.LifeTime = 5.0f; // a pooled copy takes the action's times instead
        return object;
    }
    // A nested action on an object of its own, as the template's actions are.
    std::shared_ptr<CountingAction> Nested()
    {
        auto& object = m_runtime->CreateObject("Nested");
        object.AddComponent<CountingAction>();
        // Returned as a shared pointer because the action's lists take shared pointers, while the
        // test keeps its own to read the counter.
        return object.GetComponentShared<CountingAction>();
    }
    // Sends the event with Hero as the source and no fired animation event. The context list is
    // the fixture's, so what the beam aims at is whatever FixedTarget's Aim holds at that moment.
    void Fire() { Action->OnEvent(Hero, Contexts.get(), nullptr, Avatar::Mesh::AttachPoint::None); }
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    void Run(double seconds, double step = 0.1)
    {
        // The quotient is rounded because truncation would lose frames: 0.6 / 0.1 comes out just
        // below 6 in double arithmetic and would give 5 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / step)); ++i)
            Frame(step);
    }
    static Engine::Vector3 At(const Projectile& end) { return end.Owner().GetTransform().Position(); }

    Core::Testing::LogCapture Log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    // Declared after m_runtime because its initialiser uses it; members are initialised in
    // declaration order, whatever the order in the constructor's list.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    std::shared_ptr<BeamPools> Pools = std::make_shared<BeamPools>();
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolSwap =
        Core::Singleton<Boot::Services::IPoolingManager>::Temp(Pools);
    Engine::Transform* Hero = nullptr;
    Engine::Transform* Foe = nullptr;
    std::unique_ptr<OneTargetList> Contexts;
    SpawnBeamAction* Action = nullptr;
    // Nested creates objects in m_runtime, so these four have to stay declared below it. They are
    // ready before the constructor's body puts them into the action's lists.
    std::shared_ptr<CountingAction> HeadLaunch = Nested();
    std::shared_ptr<CountingAction> HeadImpact = Nested();
    std::shared_ptr<CountingAction> TailLaunch = Nested();
    std::shared_ptr<CountingAction> TailImpact = Nested();
};

// Every beam made for an event is an attachable under a new GUID in its 36-character hyphenated form, from the
// template as from the pool.
TEST_F(BeamTest, EachMadeBeamIsAnAttachableUnderANewGuid)
{
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::vector<std::string> ids;
    // The two pooled rounds let the last comparison set two takes from one pool against each
    // other, while the first sets a template beam against a pooled one.
    for (const bool pooled : {false, true, true})
    {
        Action->_isPooled = pooled;
        Action->_beamToSpawn = &MakeBeam<Beam>("Template", pooled);
        const auto [attachable, beam] = Action->CreateBeam();
        ASSERT_NE(attachable, nullptr);
        ASSERT_NE(beam, nullptr);
        EXPECT_TRUE(std::regex_match(attachable->Id(), guid)) << attachable->Id();
        EXPECT_EQ(&attachable->AttachTransform(), &beam->Owner().GetTransform());
        ids.push_back(attachable->Id());
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
}

// Follows one pooled beam through its life: at 0.6 s the tail has left (0.5 s), at 1.1 s the head
// has arrived (1.0 s), at 1.6 s the tail has arrived (1.5 s), and at 2.6 s the lifetime of 1 + 1 +
// 0.5 = 2.5 s is over and the copy is back in the pool.
TEST_F(BeamTest, APooledBeamRunsItsTimelineAndGoesBackToItsPool)
{
    Action->_isPooled = true;
    Action->_beamToSpawn = &MakeBeam<Beam>("Template", true);
    Fire();
    Beam* beam = Action->LastBeam();
    ASSERT_NE(beam, nullptr);
    EXPECT_FLOAT_EQ(beam->LifeTime, 2.5f) << "head, tail and delay";
    EXPECT_EQ(HeadLaunch->Calls, 1);
    EXPECT_EQ(HeadLaunch->LastSource, Hero);
    Projectile& head = *beam->Head.Get();
    Projectile& tail = *beam->Tail.Get();
    EXPECT_TRUE(head._isPooled);
    Run(0.6);
    EXPECT_EQ(TailLaunch->Calls, 1);
    Run(0.5);
    EXPECT_EQ(HeadImpact->Calls, 1);
    // A launch action gets the beam's source as its source, an impact action the target that was
    // hit.
    EXPECT_EQ(HeadImpact->LastSource, Foe);
    ExpectNear(At(head), {10.0f, 0.0f, 0.0f});
    // The line material's tiling follows the beam's length.
    EXPECT_NEAR(beam->LineMaterial()->GetFloat(Beam::kCoreTile), beam->_beamLength + 2.0f, kTolerance);
    // Measured in the frame's update, before the flight step moved the tail on by one frame (1 unit).
    EXPECT_NEAR(beam->_beamLength, std::abs(At(head).x - At(tail).x), 1.05f);
    Run(0.5);
    EXPECT_EQ(TailImpact->Calls, 1);
    Run(1.0);
    EXPECT_EQ(Pools->Returns, 1);
    EXPECT_FALSE(beam->Owner().ActiveSelf());
    // The head has to be back where MakeBeam put it, under the beam at local zero, or the next
    // event to take this copy would start from the end of the last flight.
    EXPECT_EQ(head.Owner().GetTransform().Parent(), &beam->Owner().GetTransform());
    ExpectNear(head.Owner().GetTransform().LocalPosition, {});
}

TEST_F(BeamTest, ABeamTakenAgainFromItsPoolCarriesOnlyTheNewEventsListeners)
{
    Action->_isPooled = true;
    Action->_beamToSpawn = &MakeBeam<Beam>("Template", true);
    Fire();
    Beam* first = Action->LastBeam();
    // Four matches the action's four lists, each of which holds one nested action here.
    EXPECT_EQ(first->TrackedListenerCount(), 4u);
    Run(3.0);
    ASSERT_EQ(Pools->Returns, 1);
    EXPECT_EQ(first->TrackedListenerCount(), 0u);
    EXPECT_EQ(first->Head.Get()->OnLaunch.Count(), 0u);
    Fire();
    // The returned copy is inactive, so the pool finds it again before it makes a new one. Without
    // this the next check would look at a fresh beam and prove nothing about old listeners.
    ASSERT_EQ(Action->LastBeam(), first) << "the same copy again";
    // One call came from the first event and one from the second. A listener left over from the
    // first would make it three.
    EXPECT_EQ(HeadLaunch->Calls, 2) << "once per event, not once per listener ever added";
    Run(3.0);
    EXPECT_EQ(HeadImpact->Calls, 2);
    EXPECT_EQ(TailImpact->Calls, 2);
}

TEST_F(BeamTest, ReversedTheHeadFliesFromTheAimPointAndTheTailFollowsTheSameWay)
{
    Action->_reverseDirection = true;
    Action->_beamToSpawn = &MakeBeam<Beam>("Template", false);
    Fire();
    Beam* beam = Action->LastBeam();
    ASSERT_NE(beam, nullptr);
    Projectile& head = *beam->Head.Get();
    Projectile& tail = *beam->Tail.Get();
    // The tail is still waiting for its delay here and already stands at Foe, the start of the
    // reversed flight.
    ExpectNear(At(tail), {10.0f, 0.0f, 0.0f});
    EXPECT_EQ(head.Origin(), Foe);
    EXPECT_EQ(head.Target(), Hero);
    // Eleven frames bring the head to Hero and also pass the tail's 0.5 s delay, so the tail's
    // origin and target are read after its launch.
    Run(1.1);
    ExpectNear(At(head), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(tail.Origin(), Foe);
    EXPECT_EQ(tail.Target(), Hero);
}

TEST_F(BeamTest, EachEventAimsAtItsOwnWorldPointWhichGoesWithItsBeam)
{
    Action->_worldSpaceAim = true;
    Action->_targetPositionOffset = {0.0f, 0.0f, 4.0f};
    Action->_beamToSpawn = &MakeBeam<Beam>("Template", false);
    // An unpooled beam keeps its template's lifetime. At MakeBeam's 5 s the first beam would
    // outlive the 3.1 s that this test runs, and its aim object could not be seen to go.
    Action->_beamToSpawn->GetComponent<Beam>()->LifeTime = 2.5f;
    Fire();
    Beam* first = Action->LastBeam();
    ASSERT_NE(first, nullptr);
    Engine::GameObject* firstAim = first->EndObject();
    ASSERT_NE(firstAim, nullptr);
    ExpectNear(firstAim->GetTransform().Position(), {0.0f, 0.0f, 4.0f});
    // The offset is added to where the source stands when the event fires, so moving Hero to x = 1
    // makes the second aim (1, 0, 4).
    Hero->LocalPosition = {1.0f, 0.0f, 0.0f};
    Fire();
    Beam* second = Action->LastBeam();
    ASSERT_NE(second->EndObject(), nullptr);
    EXPECT_NE(second->EndObject(), firstAim);
    ExpectNear(second->EndObject()->GetTransform().Position(), {1.0f, 0.0f, 4.0f});
    ExpectNear(firstAim->GetTransform().Position(), {0.0f, 0.0f, 4.0f}); // the first aim did not move
    // Taken while the aim object still exists. The weak pointer can be asked later whether the
    // object is gone, without touching firstAim itself.
    const std::weak_ptr<const void> firstAimLife = firstAim->LifeToken();
    Run(1.1);
    ExpectNear(At(*first->Head.Get()), {0.0f, 0.0f, 4.0f});
    Run(2.0);
    EXPECT_TRUE(firstAimLife.expired()) << "destroyed with its beam";
}

TEST_F(BeamTest, TheTailWaitsOnTheUnscaledClockAndAZeroDelayLaunchesItRightAfterTheHead)
{
    struct Case
    {
        float Delay;
        float TimeScale;
        double Wait;
    };
    // The first case has no delay at normal speed. The second stops scaled time altogether, so its
    // wait of 0.5 s can end only if it is counted on the unscaled clock.
    for (const Case& c : {Case{0.0f, 1.0f, 0.0}, Case{0.5f, 0.0f, 0.5}})
    {
        TailLaunch->Calls = 0;
        Action->_delayBeforeTailTravel = c.Delay;
        Action->_beamToSpawn = &MakeBeam<Beam>("Template", false);
        ASSERT_TRUE(m_runtime->SetTimeScale(c.TimeScale));
        Fire();
        // Even without a delay the tail does not launch inside the event's own call.
        EXPECT_EQ(TailLaunch->Calls, 0);
        Run(0.2); // the wait starts with the frame after the event's
        if (c.Wait > 0.0)
        {
            EXPECT_EQ(TailLaunch->Calls, 0);
            Run(c.Wait);
        }
        EXPECT_EQ(TailLaunch->Calls, 1) << "delay " << c.Delay << " at time scale " << c.TimeScale;
        // Normal speed returns before the pause between cases, and three seconds are longer than
        // the one-second flights, so no flight of this case runs into the next.
        ASSERT_TRUE(m_runtime->SetTimeScale(1.0f));
        Run(3.0);
    }
}

TEST_F(BeamTest, ATailWaitThatEndsAfterTheBeamIsGoneLaunchesNothing)
{
    Action->_beamToSpawn = &MakeBeam<Beam>("Template", false);
    Fire();
    Beam* beam = Action->LastBeam();
    ASSERT_NE(beam, nullptr);
    // Destroys the beam right after the event, while the tail's 0.5 s wait is pending. The second
    // that follows runs past the end of that wait.
    m_runtime->Destroy(beam->Owner());
    Run(1.0);
    EXPECT_EQ(TailLaunch->Calls, 0);
    EXPECT_EQ(Action->LastBeam(), nullptr);
}

TEST_F(BeamTest, ImpactActionsNeedTheTargetContextStillThere)
{
    Action->_beamToSpawn = &MakeBeam<Beam>("Template", false);
    Fire();
    ASSERT_EQ(HeadLaunch->Calls, 1);
    // Only the context component goes; Foe's object and transform stay. Head and tail still have a
    // place to fly to, so the missing impact calls come from the missing context alone. The 2.5 s
    // pass both arrivals, at 1.0 s and 1.5 s.
    m_runtime->Destroy(*Foe->Owner().GetComponent<FixedTarget>());
    Run(2.5);
    EXPECT_EQ(HeadImpact->Calls, 0);
    EXPECT_EQ(TailImpact->Calls, 0);
    EXPECT_EQ(TailLaunch->Calls, 1) << "the launches need only the source";
}

TEST_F(BeamTest, MissingContextOrTargetIsAWarningAndNoFlight)
{
    Action->_beamToSpawn = &MakeBeam<Beam>("Template", false);
    Action->OnEvent(Hero, nullptr, nullptr, Avatar::Mesh::AttachPoint::None);
    EXPECT_EQ(Log.Containing("Skipping 'Hero' since target context missing").size(), 1u);
    EXPECT_EQ(Action->LastBeam(), nullptr);
    // The context is found this time but names no target, which gives a different warning from the
    // missing list above. Neither event may launch anything.
    Foe->Owner().GetComponent<FixedTarget>()->Aim = nullptr;
    Fire();
    EXPECT_EQ(Log.Containing("Skipping 'Hero' since target transform is missing").size(), 1u);
    EXPECT_EQ(HeadLaunch->Calls, 0);
}

TEST_F(BeamTest, AFlamethrowerAimsItsFlameAtTheHeadAndScalesTheParticleSpeedWithTheLength)
{
    auto& object = MakeBeam<Flamethrower>("Flames", false);
    auto& flamethrower = *object.GetComponent<Flamethrower>();
    Engine::Transform& flame = Point("Flame", {}, &object.GetTransform());
    auto& core = flame.Owner().AddComponent<Engine::ParticleSystem>();
    core.Main.StartSpeedMultiplier = 2.0f;
    flamethrower._flameThrower = TransformRef(&flame);
    flamethrower._core = Engine::MakeWeakRef(&core);
    flamethrower._speedAdjust = 0.5f;
    flamethrower.LifeTime = 3.0f;
    flamethrower._flamethrowerShutOffTime = 2.0f;
    object.SetActive(true);
    Projectile& head = *flamethrower.Head.Get();
    Projectile& tail = *flamethrower.Tail.Get();
    // Runs a frame without advancing the clock, so the component has started and updated once
    // while head and tail are still in one place.
    Frame(0.0);
    // The starting speed is kept apart from the multiplier, which the same frame has already set
    // to zero. Later speeds are computed from the kept value.
    EXPECT_FLOAT_EQ(flamethrower._initialPSSpeed, 2.0f);
    // Head and tail coincide: no speed.
    EXPECT_FLOAT_EQ(core.Main.StartSpeedMultiplier, 0.0f);

    // Moves the flame out of the beam object, so the last check of this test can see that shutting
    // off brings it back.
    flame.SetParent(Hero);
    flamethrower.MoveBeamHead(*Hero, *Foe, 1.0f, nullptr);
    Run(1.2); // the head has stood at the target for a whole frame
    const float length = Engine::Vector3::Distance(At(head), At(tail));
    EXPECT_GT(length, 9.0f);
    // Speed is the length times the starting speed times _speedAdjust; a length of 10 gives 10 * 2
    // * 0.5 = 10.
    EXPECT_NEAR(core.Main.StartSpeedMultiplier, length * 2.0f * 0.5f, kTolerance);
    ExpectNear(flame.Rotation() * Engine::Vector3(0.0f, 0.0f, 1.0f), (At(head) - flame.Position()).Normalized());
    EXPECT_TRUE(core.IsPlaying());
    // Brings the total to 2.2 s, past the shut-off at 2.0 s but before the lifetime of 3.0 s, so
    // the object still exists for the checks.
    Run(1.0);
    EXPECT_FALSE(core.IsEmitting()) << "shut off at two seconds";
    EXPECT_EQ(flame.Parent(), &object.GetTransform());
}

TEST_F(BeamTest, ATetherWithoutCommonJointsPinsNothingButStillStretches)
{
    struct Case
    {
        std::string ChainJoint;
        bool Pinned;
    };
    // The foe has a joint named Spine. In the first case the chain's joint has the same name and
    // gets pinned to it; in the second no name matches.
    for (const Case& c : {Case{"Spine", true}, Case{"Elsewhere", false}})
    {
        Engine::Transform& foeRoot = Point("FoeRoot", {10.0f, 0.0f, 0.0f});
        foeRoot.Owner().AddComponent<Engine::Animator>();
        Engine::Transform& spine = Point("Spine", {0.0f, 1.0f, 0.0f}, &foeRoot);
        Foe->Owner().GetComponent<FixedTarget>()->Aim = &spine;

        auto& object = MakeBeam<Tethervault>("Tether", false);
        auto& tether = *object.GetComponent<Tethervault>();
        Engine::Transform& chain = Point("Chain", {}, &object.GetTransform());
        Engine::Transform& joint = Point(c.ChainJoint, {}, &chain);
        tether.m_tetherVaulter = TransformRef(&chain);
        tether.LifeTime = 2.0f;
        object.SetActive(true);
        tether.MoveBeamHead(*Hero, spine, 1.0f, nullptr);
        Frame(0.0);
        // The chain's root counts as a joint too: root and child make two in both cases.
        EXPECT_EQ(tether.m_tethervaultJointList.size(), 2u);
        EXPECT_EQ(tether.m_matchedBoneList.size(), c.Pinned ? 1u : 0u);
        Run(1.1);
        EXPECT_EQ(joint.Parent() == &spine, c.Pinned) << c.ChainJoint;
        // The tail is at the origin and the spine at (10, 1, 0), about 10.05 apart, so the stretch
        // has to exceed 9 with or without a pinned joint.
        EXPECT_GT(chain.LocalScale.z, 9.0f) << "stretched from tail to head";
        EXPECT_FLOAT_EQ(chain.LocalScale.x, 0.01f);
        // Brings the total to 1.9 s, which is 0.95 of the 2 s lifetime. The tether itself still
        // exists, so the joint's new parent can be read.
        Run(0.8);
        EXPECT_EQ(joint.Parent(), &object.GetTransform()) << "released at 0.95 of the lifetime";
        // Both objects go before the next case builds its own under the same names, so the second
        // tether cannot meet the first foe's joints.
        m_runtime->Destroy(object);
        m_runtime->Destroy(foeRoot.Owner());
        Frame(0.0);
    }
}

TEST_F(BeamTest, TheTetherPlaysItsWebClipAndGivesTheJointsBackWhenDestroyed)
{
    auto& object = MakeBeam<Tethervault>("Tether", false);
    auto& tether = *object.GetComponent<Tethervault>();
    Engine::Transform& model = Point("Web", {}, &object.GetTransform());
    auto controller = std::make_shared<Engine::AnimatorController>("WebController");
    controller->States.push_back({"Idle", 1.0f, true});
    controller->States.push_back({"Web_Anim", 1.0f, false});
    auto& animator = model.Owner().AddComponent<Engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    Engine::Transform& chain = Point("Chain", {}, &object.GetTransform());
    tether.m_tetherVaulter = TransformRef(&chain);
    tether.webClip = std::make_shared<Engine::AnimationClip>("Web", 1.0f);
    object.SetActive(true);
    tether.MoveBeamHead(*Hero, *Foe, 1.0f, nullptr);
    Frame(0.0);
    EXPECT_EQ(animator.OverrideClip("Take 001_ANIM"), tether.webClip);
    // The clip override is already there after the zero-length frame; the state is read after one
    // more frame with real time in it.
    Frame();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().ShortNameHash, Engine::Animator::StringToHash("Web_Anim"));
    EXPECT_EQ(Log.Containing("no state").size(), 0u);
    Engine::Transform* tail = &tether.Tail.Get()->Owner().GetTransform();
    EXPECT_EQ(tail->Parent(), Hero) << "the tail hangs at the source";
    EXPECT_EQ(chain.Parent(), tail);
    // Destroys the component alone and keeps its object, so the checks can still read the chain's
    // parent and position and the animator's override.
    m_runtime->Destroy(tether);
    EXPECT_EQ(chain.Parent(), &object.GetTransform());
    ExpectNear(chain.LocalPosition, {});
    EXPECT_EQ(animator.OverrideClip("Take 001_ANIM"), nullptr);
}

TEST_F(BeamTest, TheLineFollowsTheTransformsThatStillExistWithoutChangingItsPointCount)
{
    auto& object = m_runtime->CreateObject("Line");
    auto& line = object.AddComponent<Engine::LineRenderer>();
    line.SetPositionCount(3);
    auto& between = object.AddComponent<LineRendererBetweenTransforms>();
    Engine::Transform& a = Point("A", {1.0f, 0.0f, 0.0f});
    Engine::Transform& gone = Point("Gone", {5.0f, 5.0f, 5.0f});
    Engine::Transform& b = Point("B", {0.0f, 2.0f, 0.0f});
    // The middle transform is destroyed before the line updates. The living ones close the gap, so
    // B moves from index 2 to index 1, and index 2 stays at zero while the count remains 3.
    between.positionsToConnect = {TransformRef(&a), TransformRef(&gone), TransformRef(&b)};
    m_runtime->Destroy(gone.Owner());
    Frame();
    ASSERT_EQ(line.PositionCount(), 3);
    ExpectNear(line.GetPosition(0), {1.0f, 0.0f, 0.0f});
    ExpectNear(line.GetPosition(1), {0.0f, 2.0f, 0.0f});
    ExpectNear(line.GetPosition(2), {});
}

TEST_F(BeamTest, ABeamWithoutItsHeadDestroysItself)
{
    auto& object = MakeBeam<Beam>("Headless", false);
    object.SetActive(true);
    Beam& beam = *object.GetComponent<Beam>();
    // Watches the whole object, since the beam is expected to remove its object and not just
    // itself. The beam reference must not be used after the frames below.
    const std::weak_ptr<const void> life = object.LifeToken();
    m_runtime->Destroy(beam.Head.Get()->Owner());
    Frame();
    Frame();
    EXPECT_TRUE(life.expired());
}

} // namespace
} // namespace Ruvadi::Animation::Effects
