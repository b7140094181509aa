// The effect spawner: the pools of its template, pools added by event (and the events it ignores), failed loads, a
// spawner disabled or destroyed while a load is in flight, spawning on the spawner and giving everything back.

#include "ui/controls/VFXSpawner.h"

#include "boot/services/PoolObject.h"
#include "boot/services/Pooler.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "ui/controls/tests/EffectTestScene.h"
#include "ui/framework/api/EvtAddVFXPrefab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Boot::Services::PoolObject;
using Framework::EvtAddVFXPrefab;
using Strings = std::vector<std::string>;

// Runs a VFXSpawner together with the pooler, the content table and the event channel, and
// compares what each of them holds afterwards. Pools reach the spawner in two ways: from the list
// set before its first enabling, or from an EvtAddVFXPrefab whose prefab has to load first. Tests
// therefore send the event, step frames until the load ends, and then check the spawner's own
// list, the pooler's record and the callbacks. Disabling, disposing or destroying the spawner must
// undo both kinds. The log group here is created during static initialisation and its reference is
// not read again.
[[maybe_unused]] const Core::LogGroup& s_spawnerLog =
    Core::LogGroup::Create(VFXSpawner::kLogGroup, Core::LogLevel::Info);

constexpr const char* kSpawnerId = "Reward_Spawner";

class EffectSpawner : public testing::Test
{
protected:
    EffectSpawner()
    {
        auto& content = m_scene.Runtime().Content();
        // The address and the object's name differ: events ask for "vfx_confetti", while the
        // resulting pool is looked up as "confetti".
        content.Register("vfx_confetti",
                         [](Engine::Runtime& runtime) -> Engine::GameObject&
                         {
                             auto& object = runtime.CreateObject("confetti");
                             object.AddComponent<PoolObject>();
                             return object;
                         });
        // Loads without trouble but carries no PoolObject, so it covers a successful load that
        // cannot become a pool.
        content.Register("vfx_plain",
                         [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("plain"); });
        content.Register("vfx_broken",
                         [](Engine::Runtime& runtime) -> Engine::GameObject&
                         { return runtime.CreateObject("broken"); });
        // The address is registered but its load fails, which is a different path from an address
        // the table does not know, such as "vfx_nowhere".
        content.SetLoadBehaviour("vfx_broken", Engine::LoadBehaviour::Fail("corrupt bundle"));
    }

    // An inactive template object with a pooled component.
    PoolObject& Template(const std::string& name, float lifetime)
    {
        auto& object = m_scene.Object(name);
        object.SetActive(false);
        return object.AddComponent<PoolObject>(std::string(), lifetime);
    }
    // A spawner with the template's pools, enabled once its values are set.
    VFXSpawner& Spawner(std::vector<VFXPool> pools = {})
    {
        auto& object = m_scene.Object("spawner");
        // The listed pools are created at the first enabling and not at a later one, so the id and
        // the list have to be in place before the object becomes active.
        object.SetActive(false);
        auto& spawner = object.AddComponent<VFXSpawner>();
        spawner.SetId(kSpawnerId);
        spawner.SetPoolList(std::move(pools));
        object.SetActive(true);
        return spawner;
    }
    // Tests call this afresh after each change instead of keeping the pointer, because a pool
    // disappears when its last user lets go. Null means that the pooler has no pool under that id.
    [[nodiscard]] const Boot::Services::Pooler::Pool* PoolOf(std::string_view id)
    {
        return m_scene.Pools().Instance()->FindPool(id);
    }
    // Turns the list into text that can be compared in one step, such as "confetti x3" for a live
    // template with an amount of 3. An entry whose weak reference has gone empty still counts and
    // reads "gone", so a destroyed template can be told from a removed entry.
    static Strings Names(const VFXSpawner& spawner)
    {
        Strings names;
        for (const auto& pool : spawner.PoolList())
            names.push_back(pool.PoolObject.Get() != nullptr
                                ? pool.PoolObject.Get()->Owner().Name() + " x" + std::to_string(pool.Amount)
                                : std::string("gone"));
        return names;
    }
    // The callback captures the fixture and records the prefab it is given, so the length of
    // Callbacks tells how many loads reported back, whether they succeeded or not.
    EvtAddVFXPrefab Event(std::string spawnerId, std::string prefab, std::int32_t count)
    {
        return EvtAddVFXPrefab{.spawnerID = std::move(spawnerId),
                               .prefab = std::move(prefab),
                               .count = count,
                               .loadCallback = [this](const std::string& prefab)
                               {
                                   Callbacks.push_back(prefab);
                               }};
    }

    Testing::EffectScene m_scene;
    Testing::GroupLog m_log{VFXSpawner::kLogGroup};
    Strings Callbacks;
};

TEST_F(EffectSpawner, CreatesTheTemplatesPoolsAtTheFirstEnablingAndGivesThemBackWhenDisabled)
{
    PoolObject& spark = Template("spark", 1.0f);
    auto& spawner = Spawner({VFXPool{.PoolObject = Engine::MakeWeakRef(&spark), .Amount = 2}});
    ASSERT_NE(PoolOf("spark"), nullptr);
    // The spawner is the single user here, so the count is 1, while the target size comes from
    // Amount.
    EXPECT_EQ(PoolOf("spark")->PoolRefCount, 1);
    EXPECT_EQ(PoolOf("spark")->TargetSize(), 2);

    // Lowers the count from 1 to 0, which removes the pool from the pooler as well as from the
    // spawner's list.
    spawner.Owner().SetActive(false);
    EXPECT_EQ(PoolOf("spark"), nullptr);
    EXPECT_TRUE(spawner.PoolList().empty());

    spawner.Owner().SetActive(true);
    EXPECT_EQ(PoolOf("spark"), nullptr); // the template's pools come only with the first enabling
}

TEST_F(EffectSpawner, APoolSharedWithAnotherUserStaysWhenTheSpawnerLetsGo)
{
    PoolObject& spark = Template("spark", 1.0f);
    // Plays the part of the other user. The count is 1 after this call, 2 once the spawner is
    // enabled and 1 again after Dispose, so the pool outlives the spawner's use of it.
    m_scene.Pools().CreatePoolType(spark, 1);
    auto& spawner = Spawner({VFXPool{.PoolObject = Engine::MakeWeakRef(&spark), .Amount = 2}});
    EXPECT_EQ(PoolOf("spark")->PoolRefCount, 2);
    spawner.Dispose();
    ASSERT_NE(PoolOf("spark"), nullptr);
    EXPECT_EQ(PoolOf("spark")->PoolRefCount, 1);
    spawner.Dispose(); // a second time lowers nothing more
    EXPECT_EQ(PoolOf("spark")->PoolRefCount, 1);
}

struct GoneTemplateCase
{
    const char* Name;
    bool FromEvent; // else listed in the spawner's template

    // GoogleTest finds this through argument-dependent lookup and prints the case's name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const GoneTemplateCase& c, std::ostream* out) { *out << c.Name; }
};

class EffectSpawnerGoneTemplate : public EffectSpawner, public testing::WithParamInterface<GoneTemplateCase>
{
};

// When the spawner lets go, its weak reference is already empty, so the release has to work
// without asking the template object for anything. Both ways of adding a pool are covered, since a
// loaded template is also held by the content table.
TEST_P(EffectSpawnerGoneTemplate, LetsGoOfAPoolWhoseTemplateObjectWasDestroyedFirst)
{
    const char* poolId = GetParam().FromEvent ? "confetti" : "spark";
    VFXSpawner* spawner = nullptr;
    if (GetParam().FromEvent)
    {
        spawner = &Spawner();
        Core::StaticCh<EvtAddVFXPrefab>::Send(Event(kSpawnerId, "vfx_confetti", 2));
        // Gives the load time to end; without these frames the list would still be empty at the
        // size check below.
        m_scene.Frames(2);
    }
    else
    {
        PoolObject& spark = Template("spark", 1.0f);
        spawner = &Spawner({VFXPool{.PoolObject = Engine::MakeWeakRef(&spark), .Amount = 2}});
    }
    // Stops the test here if there is no pool, because the next step indexes the list and
    // dereferences its first template.
    ASSERT_EQ(spawner->PoolList().size(), 1u);
    ASSERT_NE(PoolOf(poolId), nullptr);

    m_scene.Runtime().Destroy(spawner->PoolList()[0].PoolObject.Get()->Owner());
    // The destruction is followed by a frame before the weak reference is expected to be empty.
    m_scene.Frame();
    // The entry itself stays in the list after its template has gone; the disabling below is what
    // clears it.
    ASSERT_EQ(Names(*spawner), Strings{"gone"});

    spawner->Owner().SetActive(false);
    EXPECT_EQ(PoolOf(poolId), nullptr);
    EXPECT_TRUE(spawner->PoolList().empty());
}

// The last argument names the instances. GoogleTest needs such names to be unique and free of
// spaces and punctuation, which is why the case names are written as single words.
INSTANTIATE_TEST_SUITE_P(Cases, EffectSpawnerGoneTemplate,
                         testing::Values(GoneTemplateCase{"ListedInTheTemplate", false},
                                         GoneTemplateCase{"AddedByEvent", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The defaults describe an event that is addressed to this spawner and asks for the good template,
// with nothing expected to come of it. A case states what differs from that, so its Pools,
// Callbacks and Logged have to be filled in whenever it should have an effect.
struct EventCase
{
    const char* Name;
    const char* SpawnerId = kSpawnerId;
    const char* Prefab = "vfx_confetti";
    Strings Pools{};              // the spawner's pools afterwards
    Strings Callbacks{};          // the load callbacks
    const char* Logged = nullptr; // a piece of the one line the spawner logs, if any
    bool CallbackThrows = false;

    friend void PrintTo(const EventCase& c, std::ostream* out) { *out << c.Name; }
};

class EffectSpawnerEvent : public EffectSpawner, public testing::WithParamInterface<EventCase>
{
};

// Sends one event with a count of 3 and compares every visible result with the case: pools,
// callbacks and log lines. The event goes out after the spawner is enabled, since a disabled one
// does not listen.
TEST_P(EffectSpawnerEvent, AddsAPoolOnlyForItsOwnIdAndALoadedPooledTemplate)
{
    const EventCase& c = GetParam();
    auto& spawner = Spawner();
    EvtAddVFXPrefab evt = Event(c.SpawnerId, c.Prefab, 3);
    if (c.CallbackThrows)
        evt.loadCallback = [this](const std::string& prefab)
        {
            // Records before it throws, so the case can still show that the callback was reached.
            Callbacks.push_back(prefab);
            throw std::runtime_error("caller broke");
        };
    Core::StaticCh<EvtAddVFXPrefab>::Send(evt);
    EXPECT_TRUE(Callbacks.empty()); // loads complete on a later frame
    m_scene.Frames(2);

    EXPECT_EQ(Names(spawner), c.Pools);
    EXPECT_EQ(Callbacks, c.Callbacks);
    if (c.Logged == nullptr)
    {
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty vector.
        EXPECT_TRUE(m_log.Lines.empty()) << m_log.Lines.front();
    }
    else
    {
        // Has to be an ASSERT, because the next check reads the first line and must not run
        // without one.
        ASSERT_EQ(m_log.Lines.size(), 1u);
        EXPECT_NE(m_log.Lines[0].find(c.Logged), std::string::npos) << m_log.Lines[0];
    }
    // A pool added by event is the pooling manager's, with its count; a template that gives none is let go.
    if (!c.Pools.empty())
    {
        ASSERT_NE(PoolOf("confetti"), nullptr);
        EXPECT_EQ(PoolOf("confetti")->TargetSize(), 3);
    }
    // Prefab is a plain character pointer, so it is wrapped in a string to compare the text and
    // not the addresses.
    if (std::string(c.Prefab) == "vfx_plain")
    {
        EXPECT_EQ(m_scene.Runtime().Content().CountsOf("vfx_plain").Live, 0);
    }
}

// An event for another id or without a prefab is dropped before any load, so there is no callback.
// Once a load has started, the callback comes even if the load fails or the template has no pooled
// component. A throwing callback is logged and the pool stays, as "confetti x3" shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectSpawnerEvent,
    testing::Values(EventCase{.Name = "ForThisSpawner", .Pools = {"confetti x3"}, .Callbacks = {"vfx_confetti"}},
                    EventCase{.Name = "ForAnotherSpawner", .SpawnerId = "Other_Spawner"},
                    EventCase{.Name = "WithoutAPrefab", .Prefab = ""},
                    EventCase{.Name = "AFailedLoad",
                              .Prefab = "vfx_broken",
                              .Callbacks = {"vfx_broken"},
                              .Logged = "UI VFX Spawner: Reward_Spawner could not load prefab from path vfx_broken"},
                    EventCase{.Name = "AnUnknownAddress",
                              .Prefab = "vfx_nowhere",
                              .Callbacks = {"vfx_nowhere"},
                              .Logged = "UI VFX Spawner: Reward_Spawner could not load prefab from path vfx_nowhere"},
                    EventCase{
                        .Name = "ATemplateWithoutAPooledObject", .Prefab = "vfx_plain", .Callbacks = {"vfx_plain"}},
                    EventCase{.Name = "ACallbackThatThrows",
                              .Pools = {"confetti x3"},
                              .Callbacks = {"vfx_confetti"},
                              .Logged = "the load callback of effect spawner Reward_Spawner",
                              .CallbackThrows = true}),
    [](const auto& info) { return std::string(info.param.Name); });

struct InFlightCase
{
    const char* Name;
    bool Destroy; // else disabled

    friend void PrintTo(const InFlightCase& c, std::ostream* out) { *out << c.Name; }
};

class EffectSpawnerInFlight : public EffectSpawner, public testing::WithParamInterface<InFlightCase>
{
};

// The load is still pending when the spawner goes away, so its completion meets a spawner that is
// disabled or no longer exists. The sender must still hear back, and the template that arrives
// late must be released instead of being kept for a pool nobody owns.
TEST_P(EffectSpawnerInFlight, ALoadThatEndsAfterTheSpawnerLetGoAddsNoPoolAndStillCallsBack)
{
    auto& spawner = Spawner();
    // Set before the event is sent so that it applies to this load. It takes three frames: one
    // passes before the spawner lets go, and the four afterwards carry it well past its end.
    m_scene.Runtime().Content().SetLoadBehaviour("vfx_confetti", Engine::LoadBehaviour::AfterFrames(3));
    Core::StaticCh<EvtAddVFXPrefab>::Send(Event(kSpawnerId, "vfx_confetti", 2));
    m_scene.Frame();
    if (GetParam().Destroy)
        m_scene.Runtime().Destroy(spawner.Owner());
    else
        spawner.Owner().SetActive(false);
    m_scene.Frames(4);

    EXPECT_EQ(Callbacks, Strings{"vfx_confetti"});
    EXPECT_EQ(PoolOf("confetti"), nullptr);
    EXPECT_EQ(m_scene.Runtime().Content().CountsOf("vfx_confetti").Live, 0); // the template was let go
    // After Destroy the spawner reference must not be used any more, so the checks on the spawner
    // itself belong to the disabled case.
    if (!GetParam().Destroy)
    {
        EXPECT_TRUE(spawner.PoolList().empty());
        // Enabled again, the spawner has nothing left over from the earlier period.
        spawner.Owner().SetActive(true);
        EXPECT_TRUE(spawner.PoolList().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectSpawnerInFlight,
                         testing::Values(InFlightCase{"Disabled", false}, InFlightCase{"Destroyed", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EffectSpawner, ThePoolsOfLoadedTemplatesGoWithTheSpawnerAndTheirTemplatesWithThem)
{
    auto& spawner = Spawner();
    Core::StaticCh<EvtAddVFXPrefab>::Send(Event(kSpawnerId, "vfx_confetti", 2));
    m_scene.Frames(2);
    ASSERT_NE(PoolOf("confetti"), nullptr);
    // One live template is held while the pool exists. It must fall to 0 with the pool, or the
    // loaded content would stay behind after its user.
    EXPECT_EQ(m_scene.Runtime().Content().CountsOf("vfx_confetti").Live, 1);

    spawner.Owner().SetActive(false);
    EXPECT_EQ(PoolOf("confetti"), nullptr);
    EXPECT_EQ(m_scene.Runtime().Content().CountsOf("vfx_confetti").Live, 0);
    // Disabled, the spawner hears no more events.
    Core::StaticCh<EvtAddVFXPrefab>::Send(Event(kSpawnerId, "vfx_confetti", 2));
    m_scene.Frames(2);
    // The single entry belongs to the first event; a second one would mean that the disabled
    // spawner had still reacted.
    EXPECT_EQ(Callbacks, Strings{"vfx_confetti"});
}

TEST_F(EffectSpawner, SpawnsAPooledCopyOnItselfAndTakesItBackToTheGlobalPoolWhenDisabled)
{
    PoolObject& spark = Template("spark", 2.0f);
    auto& spawner = Spawner({VFXPool{.PoolObject = Engine::MakeWeakRef(&spark), .Amount = 1}});
    auto& place = spawner.Owner().GetTransform();
    // Values other than the defaults, so that the copy's position and scale can be seen to come
    // from the spawner.
    place.LocalPosition = {1.0f, 2.0f, 3.0f};
    place.LocalScale = {2.0f, 2.0f, 2.0f};

    PoolObject* copy = spawner.SpawnVFX(&spark);
    ASSERT_NE(copy, nullptr);
    auto& transform = copy->Owner().GetTransform();
    EXPECT_EQ(transform.Parent(), &place);
    EXPECT_EQ(transform.Position(), (Engine::Vector3{1.0f, 2.0f, 3.0f}));
    // Equal to the spawner's own local scale, although the copy is already its child.
    EXPECT_EQ(transform.LocalScale, (Engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(copy->Owner().ActiveSelf());
    EXPECT_TRUE(copy->IsWaiting()); // started, with the template's lifetime
    EXPECT_FLOAT_EQ(copy->Lifetime(), 2.0f);

    EXPECT_EQ(spawner.SpawnVFX(nullptr), nullptr);
    // Has a PoolObject but was neither listed nor given to the pooler, so there is no pool to take
    // a copy from. The result is null, as for a null template, and no pool is made on demand.
    PoolObject& unpooled = Template("smoke", 1.0f);
    EXPECT_EQ(spawner.SpawnVFX(&unpooled), nullptr);

    spawner.Owner().SetActive(false);
    // The copy was still in use when the spawner was disabled. It has to be moved under the
    // pooler's object and still exist at this point, since its transform is read here.
    EXPECT_EQ(transform.Parent(), &m_scene.Pools().Instance()->Owner().GetTransform());
}

} // namespace
} // namespace Ruvadi::UI::Controls
