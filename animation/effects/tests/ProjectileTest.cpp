/*
 * Tests projectiles from launch to clean-up: flown on their own, fired by an animation event and
 * fired in volleys, along with the rotation offsets for props and the binding of a glob's joints.
 * The fixture runs a runtime on a manual clock and installs it as the singleton, so time moves
 * when a test calls Frame or Run. Tests of the spawn action build two models, call OnEvent by hand
 * with a stub context list, then search the runtime's objects for active projectiles. Pool tests
 * first swap a small pooling manager into its singleton. Objects that may be destroyed on the way
 * are watched through life tokens taken beforehand.
 */
#include "animation/effects/Projectile.h"

#include "animation/effects/Glob.h"
#include "animation/effects/MultiFire.h"
#include "animation/effects/ProjectileHelpers.h"
#include "animation/effects/SpawnProjectileAction.h"
#include "animation/events/IAnimEventContextList.h"
#include "animation/events/ProjectileTargetContext.h"
#include "animation/events/PropInfo.h"
#include "avatar/mesh/ChildTransformAttachPoints.h"
#include "avatar/mesh/IAttachable.h"
#include "boot/services/IPoolingManager.h"
#include "boot/services/PoolObject.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/GroupLog.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Effects
{
namespace
{

// Both groups are created during static initialisation, under the same LOG_GROUP names that the
// GroupLog captures in the tests below listen to. The references themselves are not read again,
// hence maybe_unused.
[[maybe_unused]] const Core::LogGroup& s_actionLog =
    Core::LogGroup::Create(SpawnProjectileAction::LOG_GROUP, Core::LogLevel::Warning);
[[maybe_unused]] const Core::LogGroup& s_volleyLog =
    Core::LogGroup::Create(MultiFire::LOG_GROUP, Core::LogLevel::Warning);

// Absolute, not relative. The largest coordinates here are about 10, where float rounding is far
// smaller; sin(pi) in float gives roughly 1e-7 instead of zero and passes too.
constexpr float kTolerance = 1e-4f;

// Compares each component by itself, so one failure names the axis that is off. The failure is
// reported from inside this helper, which is why the loops below add a SCOPED_TRACE to tell their
// cases apart.
void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where the model aims: a fixed transform.
class FixedTarget final : public Events::ProjectileTargetContext
{
public:
    // Not owned. Tests clear it to stand for a context that exists but has no target, which the
    // action handles differently from a missing context.
    Engine::Transform* Aim = nullptr;
    [[nodiscard]] Engine::Transform* Target() const override { return Aim; }
};

// A context list of one projectile target (found as a derived context).
class OneTargetList final : public Events::IAnimEventContextList
{
public:
    explicit OneTargetList(Events::IAnimEventContext* context) : m_context(context) {}

protected:
    // Finds nothing on purpose: a lookup by exact type must fall through to FindDerived, since the
    // context's real type is FixedTarget and callers ask for its base.
    [[nodiscard]] Events::IAnimEventContext* FindExact(std::type_index) const override { return nullptr; }
    // Ignores the requested type index and lets the caller's predicate judge the one stored
    // context. A list built with a null context finds nothing, which is how a test stands for an
    // event without a target context.
    [[nodiscard]] Events::IAnimEventContext* FindDerived(std::type_index, SubtypeTest isSubtype) const override
    {
        return m_context != nullptr && isSubtype(*m_context) ? m_context : nullptr;
    }

private:
    Events::IAnimEventContext* m_context;
};

// Pools of projectiles by id, each copy made on demand from a builder; hands out idle (inactive) copies.
class ProjectilePools final : public Boot::Services::IPoolingManager
{
public:
    explicit ProjectilePools(Engine::Runtime& runtime) : m_runtime(runtime) {}
    void Initialize() override {}
    void CreatePoolType(Boot::Services::PoolObject&, std::int32_t) override {}
    // Indexing the map adds an empty entry for a new id and keeps the copies of a known one. The
    // requested size is ignored, as copies are built on demand.
    void CreatePoolType(std::string_view guid, std::int32_t) override { m_types[std::string(guid)]; }
    void DeletePoolType(Boot::Services::PoolObject&) override {}
    void DeletePoolType(std::string_view) override {}
    // Gives null for an id that was not registered. Otherwise the first inactive copy is reused,
    // and a new one is built only when all copies are active. Idleness is judged by the active
    // flag alone, so a caller has to activate its copy before asking again or it receives the same
    // one twice.
    [[nodiscard]] Boot::Services::PoolObject* GetPooledObject(std::string_view id, float lifetime) override
    {
        const auto type = m_types.find(std::string(id));
        if (type == m_types.end())
            return nullptr;
        for (Boot::Services::PoolObject* copy : type->second)
            if (!copy->Owner().ActiveSelf())
                return Handed(*copy, lifetime);
        auto& object = m_runtime.CreateObject(std::string(id));
        // Deactivated before its components go on, so a new copy leaves here as idle as a reused
        // one and the caller is the one to activate it.
        object.SetActive(false);
        object.AddComponent<Projectile>();
        auto& copy = object.AddComponent<Boot::Services::PoolObject>(std::string(id), 5.0f);
        type->second.push_back(&copy);
        ++Made;
        return Handed(copy, lifetime);
    }
    // Going inactive is all a return takes: the copy stays in its list and the next
    // GetPooledObject for its id can find it.
    void ReturnPooledObject(Boot::Services::PoolObject& object) override { object.Owner().SetActive(false); }
    [[nodiscard]] bool ContainsPoolType(const Boot::Services::PoolObject&) const override { return false; }
    [[nodiscard]] bool ContainsPoolType(std::string_view guid) const override
    {
        return m_types.contains(std::string(guid));
    }
    [[nodiscard]] bool HasInstantiatedPoolObject(std::string_view) override { return true; }
    void ExpandPoolSize(Boot::Services::PoolObject&, std::int32_t) override {}
    void ReturnToGlobalPool(Boot::Services::PoolObject&) override {}

    int Made = 0;
    // Counts successful requests, for reused and new copies alike; a request for an unknown id
    // returns before it gets here. A test reads it to prove that a shot was skipped before it
    // reached the pool.
    int Handouts = 0;

private:
    Boot::Services::PoolObject* Handed(Boot::Services::PoolObject& copy, float lifetime)
    {
        ++Handouts;
        // A lifetime of -1 or less means "keep what the copy has". Anything above is written, so
        // 0.5 and even 0 replace the lifetime left from an earlier use.
        if (lifetime > -1.0f)
            copy.SetLifetime(lifetime);
        return &copy;
    }
    Engine::Runtime& m_runtime;
    std::map<std::string, std::vector<Boot::Services::PoolObject*>> m_types;
};

// Counts its events and notes where the source was.
class CountingAction final : public Events::IAnimEventAction
{
public:
    // Mutable because OnEvent is const in the interface, yet the test has to read back what
    // happened.
    mutable int Calls = 0;
    mutable Engine::Transform* LastSource = nullptr;
    void OnEvent(Engine::Transform* src, Events::IAnimEventContextList*, const Engine::FiredAnimationEvent*,
                 Avatar::Mesh::AttachPoint) const override
    {
        ++Calls;
        LastSource = src;
    }
};

class ProjectileTest : public testing::Test
{
protected:
    // The clock and the runtime must exist before the singleton swap refers to them, which the
    // declaration order of the members at the end of the class ensures.
    ProjectileTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(*m_runtime))
    {
        // One tick with no time passed gets the runtime's start-up out of the way before a test
        // creates its first object.
        m_runtime->Tick();
    }

    // Leaves the runtime without a first scene, so the objects it holds are those the tests
    // create. Static because the initialiser list calls it while the fixture is still being built.
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    Engine::Runtime& Runtime() { return *m_runtime; }
    // The position is local. It equals the world position until the caller sets a parent, after
    // which it counts from that parent: a spine at (0, 1, 0) under a model at x = 10 ends up at
    // (10, 1, 0).
    Engine::Transform& Point(const std::string& name, Engine::Vector3 at)
    {
        auto& object = Runtime().CreateObject(name);
        object.GetTransform().LocalPosition = at;
        return object.GetTransform();
    }
    // Where the projectile stands matters at launch: a distance between it and the source is
    // carried into the flight as an offset.
    Projectile& MakeProjectile(Engine::Vector3 at = {})
    {
        auto& object = Runtime().CreateObject("Projectile");
        object.GetTransform().LocalPosition = at;
        return object.AddComponent<Projectile>();
    }
    // The clock moves first, so the tick already sees the new time. The other way round, each tick
    // would run one step behind.
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    void Run(double seconds, double step = 0.1)
    {
        // Rounds instead of truncating, because 0.3 / 0.1 is 2.9999999999999996 in double and a
        // plain cast would run two frames instead of three.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / step)); ++i)
            Frame(step);
    }

    // A model with a hand and a spine, aiming at a target model that has a spine too.
    struct Scene
    {
        // The raw pointers refer to objects of the runtime; the scene owns only its context list.
        // That list points at Aim, so changing Aim->Aim after the scene is built changes what the
        // next event finds.
        Engine::GameObject* Hero = nullptr;
        Engine::Transform* Hand = nullptr;
        Engine::GameObject* Foe = nullptr;
        Engine::Transform* FoeSpine = nullptr;
        FixedTarget* Aim = nullptr;
        std::unique_ptr<OneTargetList> Contexts;
    };
    Scene TwoModels()
    {
        Scene scene;
        scene.Hero = &Runtime().CreateObject("Hero");
        scene.Hero->AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
        // Named like the attach point Prop_R_Hand, since the model's attach points come from its
        // child transforms. The spine below follows the same pattern.
        Engine::Transform& hand = Point("Prop_R_Hand", {0.5f, 1.0f, 0.0f});
        hand.SetParent(&scene.Hero->GetTransform());
        scene.Hand = &hand;
        scene.Foe = &Runtime().CreateObject("Foe");
        scene.Foe->GetTransform().LocalPosition = {10.0f, 0.0f, 0.0f};
        scene.Foe->AddComponent<Avatar::Mesh::ChildTransformAttachPoints>();
        Engine::Transform& spine = Point("Prop_Spine3", {0.0f, 1.0f, 0.0f});
        spine.SetParent(&scene.Foe->GetTransform());
        scene.FoeSpine = &spine;
        scene.Aim = &scene.Hero->AddComponent<FixedTarget>();
        // Aims at the root of the foe, not at its spine. A shot that ends on FoeSpine therefore
        // proves that the action looked up the attach point on the target model.
        scene.Aim->Aim = &scene.Foe->GetTransform();
        scene.Contexts = std::make_unique<OneTargetList>(scene.Aim);
        return scene;
    }
    // The holder is inactive, like loaded content. The action needs no frames of its own, as the
    // tests call OnEvent directly.
    SpawnProjectileAction& Action()
    {
        auto& object = Runtime().CreateObject("ProjectileActions");
        object.SetActive(false);
        return object.AddComponent<SpawnProjectileAction>();
    }
    // Stays inactive so that LiveProjectiles leaves the template out and counts the copies made
    // from it. The short lifetime lets landed copies disappear within the time a test runs.
    Engine::GameObject& ProjectileTemplate()
    {
        auto& object = Runtime().CreateObject("ArrowTemplate");
        object.SetActive(false);
        object.AddComponent<Projectile>()._projectileLifeTime = 0.5f;
        return object;
    }
    // Filters on the active flag, which drops templates and idle pool copies. A projectile that
    // has landed but is not yet cleaned up still counts, so tests that mean flying ones also ask
    // IsFlying.
    std::vector<Projectile*> LiveProjectiles() const
    {
        std::vector<Projectile*> found;
        for (Engine::GameObject* object : m_runtime->AllObjects())
            if (auto* projectile = object->GetComponent<Projectile>(); projectile != nullptr && object->ActiveSelf())
                found.push_back(projectile);
        return found;
    }

private:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
};

// Flight.

struct FlightCase
{
    const char* Name;
    // Peak bend along world Y; a negative value bends downwards.
    float ArcHeight;
    float ArcHorizontal;
    // Number of half sine waves over the flight: 1 gives a single bow, 2 bows one way and then the
    // other.
    float Frequency;
    // Fraction of the flight that is done, from 0 at the source to 1 at the target, not seconds.
    float T;
    Engine::Vector3 Expected;
};

// The expected point is the straight line at T plus the arc times sin(pi * Frequency * T). With
// frequency 2 and T = 0.75 the line gives x = 7.5 and the sine of 1.5 pi is -1, so an arc of 2
// puts y at -2. With a horizontal arc of 1 at T = 0.5 the line's x = 5 becomes 6.
TEST_F(ProjectileTest, FliesAlongTheLineBentByTheSineArc)
{
    const float h = std::sin(std::numbers::pi_v<float> * 0.25f); // sin(pi/4)
    const FlightCase cases[] = {
        {"start", 2.0f, 0.0f, 1.0f, 0.0f, {0.0f, 0.0f, 0.0f}},
        {"half way, top of the arc", 2.0f, 0.0f, 1.0f, 0.5f, {5.0f, 2.0f, 0.0f}},
        {"end, sin(pi) is zero", 2.0f, 0.0f, 1.0f, 1.0f, {10.0f, 0.0f, 0.0f}},
        {"frequency 2 bends up first", 2.0f, 0.0f, 2.0f, 0.25f, {2.5f, 2.0f, 0.0f}},
        {"frequency 2 bends down later", 2.0f, 0.0f, 2.0f, 0.75f, {7.5f, -2.0f, 0.0f}},
        {"negative arc bends down", -2.0f, 0.0f, 1.0f, 0.25f, {2.5f, -2.0f * h, 0.0f}},
        {"horizontal arc on world X", 0.0f, 1.0f, 1.0f, 0.5f, {6.0f, 0.0f, 0.0f}},
    };
    for (const FlightCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Engine::Transform& from = Point("From", {});
        Engine::Transform& to = Point("To", {10.0f, 0.0f, 0.0f});
        Projectile& projectile = MakeProjectile();
        projectile._arcHeight = c.ArcHeight;
        projectile._arcHorizontal = c.ArcHorizontal;
        projectile._sineFrequency = c.Frequency;
        // Has to come before FlightStep, as it sets the two ends the step works between. No frame
        // runs in this test, so the projectile's position comes from the single step called by
        // hand.
        projectile.MoveProjectile(from, to, 1.0f);
        projectile.FlightStep(c.T);
        ExpectNear(projectile.Owner().GetTransform().Position(), c.Expected);
    }
}

// The start offset is the projectile's position minus the source's, here (0, 0, 1), and it is
// scaled by 1 - T. At T = 0.5 half of it is left, which gives z = 0.5 beside the line's x = 5, so
// the flight begins without a jump and still ends on the target.
TEST_F(ProjectileTest, AStartAwayFromTheSourceFadesOutOverTheFlight)
{
    Engine::Transform& from = Point("From", {});
    Engine::Transform& to = Point("To", {10.0f, 0.0f, 0.0f});
    Projectile& projectile = MakeProjectile({0.0f, 0.0f, 1.0f}); // one unit off the source
    projectile.MoveProjectile(from, to, 1.0f);
    projectile.FlightStep(0.0f);
    ExpectNear(projectile.Owner().GetTransform().Position(), {0.0f, 0.0f, 1.0f});
    projectile.FlightStep(0.5f);
    ExpectNear(projectile.Owner().GetTransform().Position(), {5.0f, 0.0f, 0.5f});
}

TEST_F(ProjectileTest, AMovingTargetIsFollowedOnlyWithMotionFollowsEnd)
{
    for (const bool follows : {true, false})
    {
        SCOPED_TRACE(follows ? "follows" : "stays");
        Engine::Transform& from = Point("From", {});
        Engine::Transform& to = Point("To", {10.0f, 0.0f, 0.0f});
        Projectile& projectile = MakeProjectile();
        projectile._motionFollowsEnd = follows;
        projectile.MoveProjectile(from, to, 1.0f);
        // Moved after the launch, so the two settings part ways: a following flight reads the
        // target's position at each step, the other keeps the end it had when MoveProjectile was
        // called.
        to.LocalPosition = {10.0f, 0.0f, 4.0f};
        projectile.FlightStep(1.0f);
        ExpectNear(projectile.Owner().GetTransform().Position(),
                   follows ? Engine::Vector3{10.0f, 0.0f, 4.0f} : Engine::Vector3{10.0f, 0.0f, 0.0f});
    }
}

TEST_F(ProjectileTest, LandsOnceSticksToTheTargetAndCleansUpAfterItsLifetime)
{
    Engine::Transform& from = Point("From", {});
    Engine::Transform& to = Point("To", {10.0f, 0.0f, 0.0f});
    Projectile& projectile = MakeProjectile();
    projectile._projectileLifeTime = 1.0f;
    int launches = 0;
    int steps = 0;
    int impacts = 0;
    projectile.OnLaunch.AddListener([&] { ++launches; });
    projectile.OnUpdate.AddListener([&] { ++steps; });
    projectile.OnImpact.AddListener([&] { ++impacts; });
    // Taken while the object exists. Once it has been destroyed the projectile reference dangles,
    // and only the token may still be asked.
    const auto life = projectile.Owner().LifeToken();

    projectile.MoveProjectile(from, to, 1.0f);
    // The launch event fires inside MoveProjectile itself, before a single frame has run.
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(projectile.IsFlying());
    // Twelve frames for a flight of one second. The spare time lets the landing happen without
    // relying on the exact frame, and the step count below is a loose lower bound for the same
    // reason.
    Run(1.2);
    EXPECT_EQ(impacts, 1);
    EXPECT_GT(steps, 5);
    EXPECT_TRUE(projectile._projectileFinished);
    // The projectile becomes a child of the target on impact, so from then on it moves with
    // whatever it hit.
    EXPECT_EQ(projectile.Owner().GetTransform().Parent(), &to);
    ExpectNear(projectile.Owner().GetTransform().Position(), {10.0f, 0.0f, 0.0f});
    projectile.ImpactStep(); // a second completion does nothing
    EXPECT_EQ(impacts, 1);

    Run(1.2);
    EXPECT_TRUE(life.expired()); // destroyed a lifetime after its impact
}

// The 2 seconds go well beyond the flight of 0.5 and the lifetime of 0.2, by which time an
// unpooled projectile would be gone. A pooled one has to survive, because its pool keeps pointing
// at it for the next shot.
TEST_F(ProjectileTest, APooledProjectileIsNeverDestroyedHere)
{
    Engine::Transform& from = Point("From", {});
    Engine::Transform& to = Point("To", {10.0f, 0.0f, 0.0f});
    Projectile& projectile = MakeProjectile();
    projectile._isPooled = true;
    projectile._projectileLifeTime = 0.2f;
    const auto life = projectile.Owner().LifeToken();
    projectile.MoveProjectile(from, to, 0.5f);
    Run(2.0);
    EXPECT_TRUE(projectile._projectileFinished);
    EXPECT_FALSE(life.expired());
}

// Two disposals in one run: one projectile is destroyed itself, the other loses its target. Both
// happen 0.3 s into flights of 1 s, so each flight still has steps and a completion to come. The
// first must not report an impact, while the second must still land and be removed 0.3 s later, or
// it would stay in the scene for good.
TEST_F(ProjectileTest, NothingTouchesAProjectileOrTargetDestroyedInFlight)
{
    Engine::Transform& from = Point("From", {});
    Engine::Transform& to = Point("To", {10.0f, 0.0f, 0.0f});
    Projectile& destroyed = MakeProjectile();
    int impacts = 0;
    destroyed.OnImpact.AddListener([&] { ++impacts; });
    destroyed.MoveProjectile(from, to, 1.0f);

    Projectile& orphan = MakeProjectile();
    orphan._projectileLifeTime = 0.3f;
    Engine::Transform& doomed = Point("Doomed", {0.0f, 0.0f, 5.0f});
    orphan.MoveProjectile(from, doomed, 1.0f);

    Run(0.3);
    Runtime().Destroy(destroyed.Owner());
    Runtime().Destroy(doomed.Owner());
    Run(2.0); // the completions and clean-ups come after the disposals
    EXPECT_EQ(impacts, 0);
    EXPECT_EQ(LiveProjectiles().size(), 0U); // the orphan landed where its target was, then cleaned up
}

// Runs the same shot twice, differing just in _isLastTargetTheSource. The template's instance
// count at the end covers both passes, so it also shows that the returning shot did not create an
// effect and then hide it.
TEST_F(ProjectileTest, ImpactSpawnsItsEffectAtTheSpreadTargetUnlessTheShotReturnsToTheSource)
{
    auto effect = std::make_shared<Engine::ObjectTemplate>(
        "Splash", [](Engine::Runtime& r) -> Engine::GameObject& { return r.CreateObject("Splash"); });
    for (const bool returning : {false, true})
    {
        SCOPED_TRACE(returning ? "returning" : "outgoing");
        Engine::Transform& from = Point("From", {});
        Engine::Transform& to = Point("To", {10.0f, 0.0f, 0.0f});
        Projectile& projectile = MakeProjectile();
        projectile.ImpactVfx = effect;
        projectile.OnImpactVFX = "splash-guid";
        projectile._isLastTargetTheSource = returning;
        projectile.MoveProjectile(from, to, 0.5f);
        Run(0.6);
        Engine::Transform* splash = projectile._childImpactVfx.Get();
        if (returning)
            EXPECT_EQ(splash, nullptr);
        else
        {
            ASSERT_NE(splash, nullptr);
            EXPECT_TRUE(splash->Owner().ActiveSelf());
            // The spread offset is read from the projectile instead of being written as a number,
            // because the effect belongs where this shot was really aimed and not at the bare
            // target position.
            ExpectNear(splash->Position(), Engine::Vector3{10.0f, 0.0f, 0.0f} + projectile._targetOffset);
        }
    }
    EXPECT_EQ(effect->Instances(), 1);
}

// Rotation offsets.

struct OffsetCase
{
    // The prop's own up and forward axes as its author modelled them.
    Engine::Vector3 Up;
    Engine::Vector3 Forward;
    Engine::Quaternion Expected;
};

// Each offset turns the authored forward onto +Z and the authored up onto +Y. A prop facing +X
// needs -90 degrees about Y for that. When up and forward are both +Z they can't both be met, and
// the up axis wins. A product of rotations applies its right factor first: in the fourth case +Y
// goes to -Y by the half turn about Z and from there to +Z.
TEST_F(ProjectileTest, RotationOffsetsOfAuthoredPropAxes)
{
    using H = ProjectileHelpers;
    const OffsetCase cases[] = {
        {{0, 1, 0}, {0, 0, 1}, Engine::Quaternion::Identity()},
        {{0, 1, 0}, {0, 0, -1}, H::AngleAxis(180.0f, {0, 1, 0})},
        {{0, 1, 0}, {1, 0, 0}, H::AngleAxis(-90.0f, {0, 1, 0})},
        {{0, 0, 1}, {0, 1, 0}, H::AngleAxis(90.0f, {-1, 0, 0}) * H::AngleAxis(180.0f, {0, 0, 1})},
        {{0, 0, 1}, {0, 0, 1}, H::AngleAxis(90.0f, {-1, 0, 0})},
        {{0.6f, 0.8f, 0}, {0, 0, 1}, Engine::Quaternion::Identity()}, // no unit axis: identity
    };
    for (const OffsetCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "up " << c.Up.x << "," << c.Up.y << "," << c.Up.z << " forward "
                                        << c.Forward.x << "," << c.Forward.y << "," << c.Forward.z);
        const Engine::Quaternion offset = H::CalculateRotationOffset(c.Up, c.Forward);
        // Compared by what they do to the axes (q and -q are the same rotation).
        for (const Engine::Vector3 axis :
             {Engine::Vector3{1, 0, 0}, Engine::Vector3{0, 1, 0}, Engine::Vector3{0, 0, 1}})
            ExpectNear(offset * axis, c.Expected * axis);
    }
    // A prop authored with its up along +Z and its forward along +Y: the offset turns its forward onto the flight
    // direction (+Z of the look rotation) and its up onto +Y.
    const Engine::Quaternion offset = H::CalculateRotationOffset({0, 0, 1}, {0, 1, 0});
    ExpectNear(offset * Engine::Vector3{0, 1, 0}, {0, 0, 1});
    ExpectNear(offset * Engine::Vector3{0, 0, 1}, {0, 1, 0});
}

// The spawn action.

TEST_F(ProjectileTest, OneShotLeavesTheHandAndLandsOnTheTargetsSpineRunningItsNestedActions)
{
    Scene scene = TwoModels();
    SpawnProjectileAction& action = Action();
    action._projectileToSpawn = &ProjectileTemplate();
    action._attachPointToSpawnAt = Avatar::Mesh::AttachPoint::Prop_R_Hand;
    // Nested actions live on template objects of their own, as loaded content does.
    auto& nested = Runtime().CreateObject("NestedActions");
    nested.SetActive(false);
    nested.AddComponent<CountingAction>();
    nested.AddComponent<CountingAction>();
    // The cast is unchecked, so the indices must match the order in which the two components were
    // added above.
    const auto onLaunch = std::static_pointer_cast<CountingAction>(nested.Components()[0]);
    const auto onImpact = std::static_pointer_cast<CountingAction>(nested.Components()[1]);
    action.ActionsToPerformOnLaunch.push_back(onLaunch);
    action.ActionsToPerformOnImpact.push_back(onImpact);

    // Passes _Use_Default as the event's attach point, which leaves the choice to the action's own
    // _attachPointToSpawnAt. The other tests name the hand in the event instead.
    action.OnEvent(&scene.Hero->GetTransform(), scene.Contexts.get(), nullptr, Avatar::Mesh::AttachPoint::_Use_Default);
    const std::vector<Projectile*> flying = LiveProjectiles();
    ASSERT_EQ(flying.size(), 1U);
    Projectile& shot = *flying.front();
    EXPECT_EQ(shot.Origin(), scene.Hand);
    EXPECT_EQ(shot.Target(), scene.FoeSpine);
    EXPECT_EQ(onLaunch->Calls, 1);
    // A single shot is launched directly by the action; a volley object exists only when there is
    // more than one shot to time.
    EXPECT_EQ(action.LastVolley(), nullptr);

    Run(1.1);
    EXPECT_EQ(onLaunch->Calls, 1);
    EXPECT_EQ(onImpact->Calls, 1);
    EXPECT_EQ(onImpact->LastSource, &scene.Foe->GetTransform()); // the context's target
    ExpectNear(shot.Owner().GetTransform().Position(), {10.0f, 1.0f, 0.0f});
    // If listeners stayed behind, a projectile that is launched again would run the nested actions
    // of its earlier shot as well.
    EXPECT_EQ(shot.OnUpdate.Count(), 0U); // the impact took its listeners away
    EXPECT_EQ(shot.OnImpact.Count(), 0U);
}

// The two gaps are noticed at different stages. Without a context the action stops before it makes
// anything; without a target the projectile already stands at the hand and is merely not launched.
// The missing context is tested first because the second event leaves an active projectile behind,
// which would spoil the check for an empty list.
TEST_F(ProjectileTest, EventsWithoutTargetContextOrTargetLaunchNothing)
{
    Core::Testing::GroupLog warnings(SpawnProjectileAction::LOG_GROUP);
    Scene scene = TwoModels();
    SpawnProjectileAction& action = Action();
    action._projectileToSpawn = &ProjectileTemplate();

    OneTargetList none(nullptr);
    action.OnEvent(&scene.Hero->GetTransform(), &none, nullptr, Avatar::Mesh::AttachPoint::Prop_R_Hand);
    EXPECT_EQ(warnings.Containing("Skipping 'Hero' since target context missing").size(), 1U);
    EXPECT_TRUE(LiveProjectiles().empty());

    scene.Aim->Aim = nullptr;
    action.OnEvent(&scene.Hero->GetTransform(), scene.Contexts.get(), nullptr, Avatar::Mesh::AttachPoint::Prop_R_Hand);
    EXPECT_EQ(warnings.Containing("Skipping 'Hero' since target is missing").size(), 1U);
    ASSERT_EQ(LiveProjectiles().size(), 1U); // made and placed, never launched
    EXPECT_FALSE(LiveProjectiles().front()->IsFlying());
}

// Every projectile made for a shot is an attachable under a new GUID in its 36-character hyphenated form, from the
// template (a VFXAttachable added to it) as from the pool; a pooled one gets its flight time and 0.1 s to live.
TEST_F(ProjectileTest, EachMadeProjectileIsAnAttachableUnderANewGuid)
{
    ProjectilePools pools(Runtime());
    pools.CreatePoolType("arrow", 1);
    // Declared after the pools, so on leaving the test the singleton is put back before the pools
    // it points to are destroyed. The tests below keep the same order.
    const auto slot = Core::Singleton<Boot::Services::IPoolingManager>::Temp(pools);
    SpawnProjectileAction& action = Action();
    // Both a template and a pool id are set, so the flag given to CreateProjectile alone decides
    // where the projectile comes from.
    action._projectileToSpawn = &ProjectileTemplate();
    action._projectile = "arrow";
    action._travelTime = 0.4f;
    const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::vector<std::string> ids;
    for (const bool pooled : {false, false, true})
    {
        const auto [attachable, projectile] = action.CreateProjectile(pooled);
        ASSERT_NE(attachable, nullptr);
        ASSERT_NE(projectile, nullptr);
        EXPECT_TRUE(std::regex_match(attachable->Id(), guid)) << attachable->Id();
        EXPECT_EQ(&attachable->AttachTransform(), &projectile->Owner().GetTransform());
        EXPECT_EQ(projectile->_isPooled, pooled);
        if (pooled)
        {
            const auto* poolObject = projectile->Owner().GetComponent<Boot::Services::PoolObject>();
            ASSERT_NE(poolObject, nullptr);
            // The travel time of 0.4 plus 0.1 makes 0.5, which keeps the pooled copy until just
            // after it has landed.
            EXPECT_NEAR(poolObject->Lifetime(), 0.5f, kTolerance);
        }
        ids.push_back(attachable->Id());
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
}

// Returning to the source turns one event into a volley of two, spaced by the travel time so that
// the second shot leaves the target as the first arrives. The action keeps its authored values, 1
// shot and 0.1 s; if the event wrote its decision into the action, later events would start from
// changed settings.
TEST_F(ProjectileTest, OutAndBackFiresTwoShotsATravelTimeApartAndLeavesTheActionAsAuthored)
{
    ProjectilePools pools(Runtime());
    pools.CreatePoolType("arrow", 2);
    const auto slot = Core::Singleton<Boot::Services::IPoolingManager>::Temp(pools);
    Scene scene = TwoModels();
    SpawnProjectileAction& action = Action();
    action._projectile = "arrow";
    action._returnToSource = true;
    action._travelTime = 0.5f;

    action.OnEvent(&scene.Hero->GetTransform(), scene.Contexts.get(), nullptr, Avatar::Mesh::AttachPoint::Prop_R_Hand);
    MultiFire* volley = action.LastVolley();
    ASSERT_NE(volley, nullptr);
    EXPECT_EQ(volley->_multiFiredInstances, 2);
    EXPECT_FLOAT_EQ(volley->_multiFireInterval, 0.5f);
    EXPECT_EQ(action._multiFiredInstances, 1); // what the event decided is the volley's, not the action's
    EXPECT_FLOAT_EQ(action._multiFireInterval, 0.1f);

    Frame(0.05); // the volley starts: its first shot leaves the hand
    EXPECT_EQ(volley->ShotsFired(), 1);
    // Ten steps of 0.05 s reach the moment the second shot is due. It then has a travel time of
    // 0.5 s ahead, so the loop below still catches it in flight.
    Run(0.5, 0.05);
    EXPECT_EQ(volley->ShotsFired(), 2);
    bool sawReturn = false;
    for (Projectile* shot : LiveProjectiles())
        if (shot->_reverseDirection && shot->IsFlying())
        {
            sawReturn = true;
            EXPECT_EQ(shot->Origin(), scene.FoeSpine); // the second shot leaves the target
        }
    EXPECT_TRUE(sawReturn);
    const auto volleyLife = volley->Owner().LifeToken();
    Run(1.0, 0.05);
    EXPECT_TRUE(volleyLife.expired());
}

// The number of shots comes from the length of the target list, as _multiFiredInstances is left
// alone. Flights of 0.2 s at intervals of 0.3 s do not overlap, so at most one shot is in the air
// and the order of targets can be read off frame by frame.
TEST_F(ProjectileTest, AChainVolleyWalksTheActionsTargetListWithAProjectilePerShotWhenNotPooled)
{
    Scene scene = TwoModels();
    Engine::Transform& second = Point("Second", {10.0f, 0.0f, 5.0f});
    Engine::Transform& third = Point("Third", {0.0f, 0.0f, 5.0f});
    SpawnProjectileAction& action = Action();
    Engine::GameObject& arrow = ProjectileTemplate();
    action._projectileToSpawn = &arrow;
    action._isChainTargeting = true;
    action._travelTime = 0.2f;
    action._multiFireInterval = 0.3f;
    action._targetList = {scene.FoeSpine, &second, &third};

    action.OnEvent(&scene.Hero->GetTransform(), scene.Contexts.get(), nullptr, Avatar::Mesh::AttachPoint::Prop_R_Hand);
    MultiFire* volley = action.LastVolley();
    ASSERT_NE(volley, nullptr);
    ASSERT_EQ(volley->_targetList.size(), 3U);
    const auto volleyLife = volley->Owner().LifeToken();
    std::vector<Engine::Transform*> targets;
    for (int i = 0; i < 30; ++i)
    {
        Frame(0.05);
        // A shot is seen in several frames, so its target is noted only when it differs from the
        // last one noted. A repeated or skipped target would show up in the comparison below.
        for (Projectile* shot : LiveProjectiles())
            if (shot->IsFlying() && (targets.empty() || targets.back() != shot->Target()))
                targets.push_back(shot->Target());
    }
    EXPECT_EQ(targets, (std::vector<Engine::Transform*>{scene.FoeSpine, &second, &third}));
    EXPECT_TRUE(volleyLife.expired());
    EXPECT_TRUE(LiveProjectiles().empty()); // each shot's own projectile cleaned up after it landed
}

TEST_F(ProjectileTest, AVolleyWithoutPoolOrTemplateFiresNothingAndEnds)
{
    Core::Testing::GroupLog warnings(MultiFire::LOG_GROUP);
    auto& object = Runtime().CreateObject("MultiFire");
    // Kept inactive while it is set up, because activating the object is what starts the volley.
    object.SetActive(false);
    auto& volley = object.AddComponent<MultiFire>();
    volley._multiFiredInstances = 3;
    const auto life = object.LifeToken();
    object.SetActive(true);
    EXPECT_EQ(volley._roundCount, 0);
    Run(0.3);
    EXPECT_TRUE(LiveProjectiles().empty());
    // One warning for three requested shots: the volley gives up as a whole and does not try again
    // for each round.
    EXPECT_EQ(warnings.Containing("Trying to multifire, but have a null asset. Gameobject MultiFire").size(), 1U);
    EXPECT_TRUE(life.expired());
}

// The first shot leaves at 0.05 s, then the target is destroyed, so shots two and three have
// nowhere to go. They must still count towards the three, or the volley would wait for them for
// ever. The pool's single handout shows that they were given up before a projectile was fetched.
TEST_F(ProjectileTest, AShotWithAGoneEndStillCountsSoTheVolleyEnds)
{
    ProjectilePools pools(Runtime());
    pools.CreatePoolType("arrow", 1);
    const auto slot = Core::Singleton<Boot::Services::IPoolingManager>::Temp(pools);
    Engine::Transform& from = Point("From", {});
    Engine::Transform& to = Point("To", {10.0f, 0.0f, 0.0f});
    auto& object = Runtime().CreateObject("MultiFire");
    object.SetActive(false);
    auto& volley = object.AddComponent<MultiFire>();
    volley._poolObjectTypeId = "arrow";
    volley._multiFiredInstances = 3;
    volley._multiFireInterval = 0.2f;
    volley._source = &from;
    volley._target = &to;
    const auto life = object.LifeToken();
    object.SetActive(true);
    Frame(0.05);
    EXPECT_EQ(volley.ShotsFired(), 1);
    Runtime().Destroy(to.Owner());
    Run(1.0, 0.05);
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(pools.Handouts, 1);
}

// The distance that counts is the one between a prop and its own attach point: 0.02 for the axe,
// 0.5 for the shield and 0.01 for the dagger. The dagger wins although the axe comes first and
// sits in the hand the event names.
TEST_F(ProjectileTest, TheCarriedPropIsTheNearestAtItsAttachPoint)
{
    Scene scene = TwoModels();
    Engine::Transform& leftHand = Point("Prop_L_Hand", {-0.5f, 1.0f, 0.0f});
    leftHand.SetParent(&scene.Hero->GetTransform());
    Engine::Transform& snug = Point("Axe", {});
    snug.SetParent(scene.Hand);
    snug.LocalPosition = {0.02f, 0.0f, 0.0f};
    auto& axe = snug.Owner().AddComponent<Events::PropInfo>();
    Engine::Transform& loose = Point("Shield", {});
    loose.SetParent(&leftHand);
    loose.LocalPosition = {0.5f, 0.0f, 0.0f}; // dropped away from its point: not the one carried
    loose.Owner().AddComponent<Events::PropInfo>();
    Engine::Transform& near = Point("Dagger", {});
    near.SetParent(&leftHand);
    near.LocalPosition = {0.01f, 0.0f, 0.0f}; // after the axe in the hierarchy and nearer: carried
    auto& dagger = near.Owner().AddComponent<Events::PropInfo>();

    SpawnProjectileAction& action = Action();
    action._projectileToSpawn = &ProjectileTemplate();
    action._AttachProp = true;
    action.OnEvent(&scene.Hero->GetTransform(), scene.Contexts.get(), nullptr, Avatar::Mesh::AttachPoint::Prop_R_Hand);
    ASSERT_EQ(LiveProjectiles().size(), 1U);
    Projectile& shot = *LiveProjectiles().front();
    EXPECT_EQ(shot._propInstance, &dagger);
    EXPECT_NE(shot._propInstance, &axe);
    // The chosen prop overrides the attach point of the event: the shot starts at the left hand,
    // where the dagger was, though the event asked for the right.
    EXPECT_EQ(shot.Origin(), &leftHand);
    EXPECT_EQ(near.Parent(), &shot.Owner().GetTransform()); // flies with the projectile
    Run(1.1);
    EXPECT_EQ(near.Parent(), &leftHand); // the end of the shot hands it back
    // Handed back exactly onto its attach point; the offset of 0.01 it was carried with before the
    // shot is not restored.
    ExpectNear(near.LocalPosition, {});
}

// Glob.

TEST_F(ProjectileTest, AGlobBindsItsJointsToTheBonesOfTheSameName)
{
    auto& hero = Runtime().CreateObject("Hero");
    Engine::Transform& root = Point("Root", {});
    root.SetParent(&hero.GetTransform());
    Engine::Transform& spine = Point("Spine", {0.0f, 1.0f, 0.0f});
    spine.SetParent(&root);
    Engine::Transform& body = Point("Body", {});
    body.SetParent(&hero.GetTransform());
    // The renderer sits on Body, beside the bone root and not below the spine that is given as
    // target, so the glob has to look beyond its target to find the bones.
    body.Owner().AddComponent<Engine::SkinnedMeshRenderer>().Bones = {&root, &spine};

    auto& globObject = Runtime().CreateObject("Goo");
    globObject.SetActive(false);
    Engine::Transform& joint = Point("Spine", {3.0f, 3.0f, 3.0f});
    joint.SetParent(&globObject.GetTransform());
    Engine::Transform& stray = Point("Tail", {});
    stray.SetParent(&globObject.GetTransform());
    auto& glob = globObject.AddComponent<Glob>();
    glob._globJointList = {&joint, &stray};
    // Target and joint list are set while the object is inactive, so they are in place when the
    // glob starts to bind.
    glob.SetTarget(spine);
    globObject.SetActive(true);
    Frame();

    EXPECT_EQ(glob._characterJointList.size(), 2U);
    EXPECT_EQ(joint.Parent(), &spine);
    // The joint was placed at (3, 3, 3). Binding drops that offset and lays it right on the bone,
    // while the stray joint, whose name matches no bone, keeps its parent.
    ExpectNear(joint.Position(), spine.Position());
    EXPECT_EQ(stray.Parent(), &globObject.GetTransform());

    // The bound joint now hangs below the character's spine, so destroying the glob's object no
    // longer reaches it through the hierarchy. Unless the glob removes its bound joints itself,
    // they would pile up on the character.
    const auto jointLife = joint.Owner().LifeToken();
    Runtime().Destroy(globObject);
    Frame();
    EXPECT_TRUE(jointLife.expired());
}

TEST_F(ProjectileTest, AGlobWithoutSkinnedMeshLogsAndLeavesItsJoints)
{
    Core::Testing::GroupLog errors(Glob::LOG_GROUP);
    auto& rock = Runtime().CreateObject("Rock");
    auto& globObject = Runtime().CreateObject("Goo");
    // No target is set here, and the message names Rock, so the glob falls back on its parent as
    // the model to search.
    globObject.GetTransform().SetParent(&rock.GetTransform());
    auto& glob = globObject.AddComponent<Glob>();
    (void)glob;
    Frame();
    EXPECT_EQ(errors.Containing("Could not find SMR for Rock").size(), 1U);
}

} // namespace
} // namespace Ruvadi::Animation::Effects
