/*
 * Exercises the object pools through the pooling manager, on a runtime whose clock the tests move
 * by hand. A test makes a template, creates a pool from it, runs frames so the filler can make its
 * copies, then takes copies out and gives them back while checking the pool's counters, the object
 * tree and the log. The runtime and the manager are installed as the global singletons for the
 * length of a test, since pooled objects may look for them there. Time passes just in Frame, so
 * fill steps and lifetimes can be counted exactly.
 */
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "avatar/mesh/SimpleAttachable.h"
#include "boot/services/PoolObject.h"
#include "boot/services/Pooler.h"
#include "boot/services/PoolingManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Services
{
namespace
{

// Every line of the pools' groups is written, so the tests see their warnings (the first creation of a name decides
// its level).
[[maybe_unused]] const Core::LogGroup& s_poolerLog = Core::LogGroup::Create("Pooler.Global", Core::LogLevel::Trace);
[[maybe_unused]] const Core::LogGroup& s_managerLog =
    Core::LogGroup::Create("manager.pooling_manager", Core::LogLevel::Trace);

// Counts its disposals and keeps its object, so the tests see each one the pools cause.
class Attachable final : public Avatar::Mesh::SimpleAttachable
{
public:
    void Dispose() override { ++Disposed; }
    int Disposed = 0;

protected:
    // The clone is a fresh object, so a copy's disposal count starts at 0 whatever the template's
    // is.
    std::shared_ptr<Engine::Component> Clone() const override { return std::make_shared<Attachable>(); }
};

// The member order matters: the clock comes before the runtime, the runtime before the manager,
// and each swap after the object it installs. Destruction runs the other way, so the former
// singletons are back before the test's own objects are released.
class PoolingTest : public testing::Test
{
protected:
    PoolingTest()
        : m_runtime(std::make_shared<Engine::Runtime>(m_clock, NoFirstScene(), Engine::DeviceInfo{})),
          m_runtimeSwap(Core::Singleton<Engine::Runtime>::Temp(m_runtime)),
          m_pools(std::make_shared<PoolingManager>(*m_runtime)),
          m_poolsSwap(Core::Singleton<IPoolingManager>::Temp(m_pools))
    {
        EXPECT_EQ(m_pools->Startup(0.0f), Core::RepeatCall::Done);
    }
    // Runs while all members are still alive, so the pools are taken down before the runtime that
    // owns their objects.
    ~PoolingTest() override { (void)m_pools->Shutdown(0.0f); }

    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // A template object with a PoolObject of that id and lifetime.
    PoolObject& Template(const std::string& name, float lifetime = 1.0f, std::string id = {})
    {
        auto& object = m_runtime->CreateObject(name);
        object.AddComponent<Attachable>();
        // Templates are switched off; TakeOut switches a copy on once it has left the pool.
        object.SetActive(false);
        return object.AddComponent<PoolObject>(std::move(id), lifetime);
    }
    // One step is 0.1 s unless a test says otherwise, so ten frames make one second of real time.
    void Frame(double seconds = 0.1)
    {
        m_clock->Advance(seconds);
        m_runtime->Tick();
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    [[nodiscard]] const Pooler::Pool* PoolOf(std::string_view id) const { return m_pools->Instance()->FindPool(id); }
    // Takes a copy out and uses it as a feature does.
    PoolObject* TakeOut(std::string_view id, float lifetime = -1.0f)
    {
        // A lifetime of -1 keeps the one the copy has from its template, 0 sets no timed return,
        // and a positive value replaces it. An empty pool still gives a copy, made on the spot,
        // while an unknown id gives null.
        PoolObject* copy = m_pools->GetPooledObject(id, lifetime);
        if (copy != nullptr)
        {
            copy->Owner().GetTransform().SetParent(nullptr);
            copy->Owner().SetActive(true);
            // Init comes last because the lifetime counts from it, on an object already detached
            // and active.
            copy->Init();
        }
        return copy;
    }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> m_runtime;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    std::shared_ptr<PoolingManager> m_pools;
    Core::Singleton<IPoolingManager>::Restore m_poolsSwap;
};

TEST_F(PoolingTest, TheFillerMakesOneCopyPerFrameUnderThePooler)
{
    PoolObject& spark = Template("spark");
    m_pools->CreatePoolType(spark, 3);
    EXPECT_EQ(spark.PoolTypeId(), "spark"); // an empty id becomes the template's name
    const auto* pool = PoolOf("spark");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->AvailableInstances(), 1); // the first copy in the start step
    EXPECT_TRUE(pool->IsFilling());
    // The call itself made copy 1 and these two frames make copies 2 and 3. The filler still
    // counts as running until a further frame finds nothing left to do.
    Frames(2);
    EXPECT_EQ(pool->AvailableInstances(), 3);
    EXPECT_TRUE(pool->IsFilling());
    Frame();
    EXPECT_FALSE(pool->IsFilling()); // on the frame after the last copy
    EXPECT_EQ(pool->NumInstantiated(), 3);
    const auto& children = m_pools->Instance()->Owner().GetTransform().Children();
    ASSERT_EQ(children.size(), 3u);
    for (const auto* child : children)
    {
        EXPECT_FALSE(child->Owner().ActiveSelf());
        ASSERT_NE(child->Owner().GetComponent<PoolObject>(), nullptr);
        EXPECT_EQ(child->Owner().GetComponent<PoolObject>()->PoolTypeId(), "spark");
        EXPECT_NE(child->Owner().GetComponent<Attachable>(), nullptr);
    }
}

TEST_F(PoolingTest, TwoCreationsAndOneDeletionKeepThePoolTheSecondRemovesItsIdleCopies)
{
    PoolObject& spark = Template("spark");
    m_pools->CreatePoolType(spark, 2);
    Frames(3);
    m_pools->CreatePoolType(spark, 1);
    Frames(3);
    EXPECT_EQ(PoolOf("spark")->AvailableInstances(), 3);
    // Creations are counted: the second one raised the pool from 2 to 3 copies and added a user,
    // so the first deletion just takes one user away.
    m_pools->DeletePoolType(spark);
    ASSERT_TRUE(m_pools->ContainsPoolType(spark));
    PoolObject* out = TakeOut("spark", 0.0f);
    ASSERT_NE(out, nullptr);
    m_pools->DeletePoolType(spark);
    EXPECT_FALSE(m_pools->ContainsPoolType(spark));
    Frame();
    // The two idle copies are gone; the third was moved out from under the pooler by TakeOut and
    // is still alive.
    EXPECT_TRUE(m_pools->Instance()->Owner().GetTransform().Children().empty());
    // The copy that was out meets no pool when it comes back.
    ASSERT_TRUE(m_runtime->Owns(&out->Owner()));
    m_pools->ReturnPooledObject(*out);
    EXPECT_EQ(m_log.Containing("No pool for object spark. Destroying particle pooltypeid spark").size(), 1u);
    Frame();
    // The returned copy is destroyed, but the template does not belong to the pool and stays.
    EXPECT_EQ(m_runtime->Find("spark"), &spark.Owner());
}

TEST_F(PoolingTest, ReturningACopyTwiceLeavesOneIdleEntry)
{
    PoolObject& spark = Template("spark");
    m_pools->CreatePoolType(spark, 1);
    Frames(2);
    PoolObject* copy = TakeOut("spark", 0.0f);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(PoolOf("spark")->AvailableInstances(), 0);
    // Moves the copy off the origin, to show that giving it back resets its local position.
    copy->Owner().GetTransform().LocalPosition = Engine::Vector3{5.0f, 0.0f, 0.0f};
    m_pools->ReturnPooledObject(*copy);
    // A second entry for the same object would let two callers take it at once, so the repeat must
    // change nothing.
    m_pools->ReturnPooledObject(*copy);
    EXPECT_EQ(PoolOf("spark")->AvailableInstances(), 1);
    EXPECT_FALSE(copy->Owner().ActiveSelf());
    EXPECT_EQ(copy->Owner().GetTransform().Parent(), &m_pools->Instance()->Owner().GetTransform());
    EXPECT_FLOAT_EQ(copy->Owner().GetTransform().LocalPosition.x, 0.0f);
}

TEST_F(PoolingTest, AnExpansionWhileTheFillerRunsIsIgnoredAndLaterMakesTheCopies)
{
    PoolObject& spark = Template("spark");
    m_pools->CreatePoolType(spark, 2);
    // The filler still has a copy to make, so this request is dropped and not queued: the target
    // stays at 2. The same request after the fill brings it to 2 + 3 = 5.
    m_pools->ExpandPoolSize(spark, 3);
    Frames(3);
    EXPECT_EQ(PoolOf("spark")->AvailableInstances(), 2);
    EXPECT_EQ(PoolOf("spark")->TargetSize(), 2);
    m_pools->ExpandPoolSize(spark, 3);
    Frames(4);
    EXPECT_EQ(PoolOf("spark")->AvailableInstances(), 5);
    PoolObject& unknown = Template("unknown");
    m_pools->ExpandPoolSize(unknown, 1);
    EXPECT_EQ(m_log.Containing("The pool you are trying to expand does not exist.").size(), 1u);
}

// Asked is the lifetime passed when taking the copy out, Expected the one it then reports. The
// template's own is 2.5 s, which is why -1 gives 2.5.
struct LifetimeCase
{
    const char* Name;
    float Asked;
    float Expected;
    bool ReturnsBy25; // back in the pool 2.5 game seconds after Init
    bool ReturnsBy20;
};

TEST_F(PoolingTest, TheLifetimeReturnsTheCopyInGameTime)
{
    for (const auto& c :
         {LifetimeCase{"KeepsItsOwn", -1.0f, 2.5f, true, false}, LifetimeCase{"Zero", 0.0f, 0.0f, false, false},
          LifetimeCase{"TwoAndAHalf", 2.5f, 2.5f, true, false}, LifetimeCase{"One", 1.0f, 1.0f, true, true}})
    {
        const std::string id = std::string("effect_") + c.Name;
        PoolObject& effect = Template(id, 2.5f);
        m_pools->CreatePoolType(effect, 1);
        Frames(2);
        PoolObject* copy = TakeOut(id, c.Asked);
        ASSERT_NE(copy, nullptr) << c.Name;
        EXPECT_FLOAT_EQ(copy->Lifetime(), c.Expected) << c.Name;
        auto* attachable = copy->Owner().GetComponent<Attachable>();
        // Four frames of 0.5 s reach 2.0 s, where the copy of 1 s is back and those of 2.5 s are
        // still out. The next frame reaches 2.5 s exactly, which is enough for them to return.
        for (int frame = 0; frame < 4; ++frame)
            Frame(0.5);
        EXPECT_EQ(PoolOf(id)->AvailableInstances() == 1, c.ReturnsBy20) << c.Name;
        Frame(0.5);
        EXPECT_EQ(PoolOf(id)->AvailableInstances() == 1, c.ReturnsBy25) << c.Name;
        // A timed return disposes the attachable once and keeps the object, so the pointer is
        // still valid; the copy with lifetime 0 stays out and disposes nothing.
        EXPECT_EQ(attachable->Disposed, c.ReturnsBy25 ? 1 : 0) << c.Name;
    }
}

TEST_F(PoolingTest, TheTimeScaleSlowsTheLifetime)
{
    PoolObject& effect = Template("slow", 1.0f);
    m_pools->CreatePoolType(effect, 1);
    Frames(2);
    ASSERT_TRUE(m_runtime->SetTimeScale(0.5f));
    PoolObject* copy = TakeOut("slow");
    ASSERT_NE(copy, nullptr);
    Frames(15); // 1.5 s of real time is 0.75 s of game time
    EXPECT_TRUE(copy->IsWaiting());
    // Now 2.1 s of real time have passed, 1.05 s of game time, just over the lifetime of 1 s.
    Frames(6);
    EXPECT_FALSE(copy->IsWaiting());
    EXPECT_EQ(PoolOf("slow")->AvailableInstances(), 1);
}

TEST_F(PoolingTest, AnEmptyPoolMakesCopiesOnDemandThatJoinItWhenReturned)
{
    PoolObject& spark = Template("spark");
    m_pools->CreatePoolType(spark, 1);
    Frames(2);
    PoolObject* first = TakeOut("spark", 0.0f);
    // The single idle copy went to the first call, so this one is made on demand.
    PoolObject* second = TakeOut("spark", 0.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Lifetime(), 0.0f);
    m_pools->ReturnPooledObject(*first);
    m_pools->ReturnPooledObject(*second);
    EXPECT_EQ(PoolOf("spark")->AvailableInstances(), 2);
    // Copies made on demand join the idle list without raising the target, so a pool can hold more
    // than it aims for.
    EXPECT_EQ(PoolOf("spark")->TargetSize(), 1);
    // Oldest idle first.
    EXPECT_EQ(m_pools->GetPooledObject("spark", -1.0f), first);
}

TEST_F(PoolingTest, CopiesTakenOnDemandWhileTheFillerRunsTakeThePlaceOfItsCopies)
{
    PoolObject& row = Template("row");
    m_pools->CreatePoolType(row, 4); // the filler makes its first copy at once
    std::vector<PoolObject*> taken;
    // The first call takes the filler's copy; the other three find the pool empty and make their
    // own before any frame has run.
    for (int i = 0; i < 4; ++i)
        taken.push_back(TakeOut("row"));
    ASSERT_EQ(std::count(taken.begin(), taken.end(), nullptr), 0);
    Frames(6);
    const auto* pool = PoolOf("row");
    EXPECT_FALSE(pool->IsFilling());
    EXPECT_EQ(pool->NumInstantiated(), 1);
    // The target of 4 is met by 1 copy from the filler and 3 made in its place. Without that count
    // the filler would go on and leave three spare copies.
    EXPECT_EQ(pool->MadeInPlaceOfTheFiller(), 3);
    EXPECT_EQ(pool->AvailableInstances(), 0); // no copies beyond the four in use
    for (PoolObject* copy : taken)
        m_pools->ReturnPooledObject(*copy);
    EXPECT_EQ(pool->AvailableInstances(), 4);

    m_pools->ExpandPoolSize(row, 1); // a later expansion still makes what it asks for
    Frames(3);
    EXPECT_EQ(pool->AvailableInstances(), 5);
    EXPECT_EQ(pool->TargetSize(), 5);
}

TEST_F(PoolingTest, AnUnknownIdGivesNoneAndAnUnknownGuidMakesItsPool)
{
    EXPECT_EQ(m_pools->GetPooledObject("nothing", -1.0f), nullptr);
    EXPECT_EQ(m_log.Containing("No such Pool Object nothing in the Pool").size(), 1u);
    // No asset loader here: the pool is made and waits for a template that never comes.
    EXPECT_FALSE(m_pools->HasInstantiatedPoolObject("0123456789abcdef0123456789abcdef"));
    // The question is answered with false, yet it creates the pool as a side effect. The pool is
    // then known but has nothing to copy from, so taking from it gives null.
    EXPECT_EQ(m_log.Containing("No pool for 0123456789abcdef0123456789abcdef").size(), 1u);
    EXPECT_TRUE(m_pools->ContainsPoolType("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(m_pools->GetPooledObject("0123456789abcdef0123456789abcdef", -1.0f), nullptr);
    m_pools->CreatePoolType("", 1);
    EXPECT_EQ(m_log.Containing("No asset GUID provided in create pool type").size(), 1u);
}

TEST_F(PoolingTest, HasInstantiatedPoolObjectExpandsAnEmptyPoolByOne)
{
    PoolObject& spark = Template("spark");
    m_pools->CreatePoolType(spark, 1);
    Frames(2);
    ASSERT_NE(TakeOut("spark", 0.0f), nullptr);
    // Asking changes the pool: its one copy is out, so the call raises the target from 1 to 2 and
    // the next taker need not wait for a copy.
    EXPECT_TRUE(m_pools->HasInstantiatedPoolObject("spark"));
    EXPECT_EQ(PoolOf("spark")->TargetSize(), 2);
}

TEST_F(PoolingTest, WithoutAPoolerCopiesGivenBackAreDestroyed)
{
    PoolObject& spark = Template("spark");
    m_pools->CreatePoolType(spark, 1);
    Frames(2);
    PoolObject* copy = TakeOut("spark", 0.0f);
    ASSERT_NE(copy, nullptr);
    (void)m_pools->Shutdown(0.0f);
    Frame();
    EXPECT_FALSE(m_pools->ContainsPoolType(spark));
    EXPECT_EQ(m_pools->GetPooledObject("spark", -1.0f), nullptr);
    m_pools->ReturnPooledObject(*copy);
    EXPECT_EQ(m_log.Containing("PoolerInstance null during spark. Destroying particle").size(), 1u);
    // The manager can start again after a shutdown, and the fixture's destructor then ends a
    // started one as in the other tests.
    EXPECT_EQ(m_pools->Startup(0.0f), Core::RepeatCall::Done);
}

// An assembler that builds its instance afresh, as a character's would.
class Assembler final : public Engine::Component, public Avatar::Mesh::IMeshAssembler
{
public:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                                                std::optional<int>) override
    {
        // Builds a new object under the parent it is given, taking nothing from the template, and
        // counts it so the test can tell assembling from copying.
        auto& made = GetRuntime().CreateObject("assembled");
        made.GetTransform().SetParent(data.Parent);
        auto instance = std::make_shared<Avatar::Mesh::ObjectMeshInstance>(made);
        ++Made;
        return instance;
    }
    int Made = 0;
};

TEST_F(PoolingTest, ATemplateWithAMeshAssemblerIsAssembledNotCopied)
{
    PoolObject& hero = Template("hero", 3.0f);
    // Must be added before the pool is created, because the filler makes its first copy within
    // that call.
    auto& assembler = hero.Owner().AddComponent<Assembler>();
    m_pools->CreatePoolType(hero, 1);
    Frames(2);
    EXPECT_EQ(assembler.Made, 1);
    const auto& children = m_pools->Instance()->Owner().GetTransform().Children();
    ASSERT_EQ(children.size(), 1u);
    auto* made = children[0]->Owner().GetComponent<PoolObject>();
    ASSERT_NE(made, nullptr);
    // The template's 3 s are not carried over, since its PoolObject was not copied: the filler's
    // instance holds -1, and one made on demand gets the default lifetime.
    EXPECT_FLOAT_EQ(made->Lifetime(), -1.0f);
    ASSERT_NE(TakeOut("hero"), nullptr);
    PoolObject* onDemand = m_pools->GetPooledObject("hero", -1.0f);
    ASSERT_NE(onDemand, nullptr);
    EXPECT_FLOAT_EQ(onDemand->Lifetime(), PoolObject::kDefaultLifetime);
    EXPECT_EQ(onDemand->PoolTypeId(), "hero");
    // One assembly by the filler and one on demand; taking the idle instance out in between built
    // nothing.
    EXPECT_EQ(assembler.Made, 2);
}

} // namespace
} // namespace Ruvadi::Boot::Services
