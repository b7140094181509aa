/*
 * Exercises attaching, detaching, lifetimes and disposal against a real runtime driven by a manual
 * clock. The fixture builds a small model and gives it a list provider, and props made of a
 * recording attachable write each callback to one shared event list. The tests compare that list
 * to pin the order of calls, and check parents, providers and counts for the resulting state. The
 * last two tests leave the model behind: one wires a static list by hand, the other goes through
 * assemblers and templates from creation to disposal.
 */
#include "avatar/mesh/AttachPointList.h"
#include "avatar/mesh/DefaultAttachment.h"
#include "avatar/mesh/SimpleAttachable.h"
#include "avatar/mesh/SimpleMeshAssembler.h"
#include "avatar/mesh/StaticAttachPointList.h"
#include "core/tests/LogCapture.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
namespace
{

// One list for the whole process, so that every Watched writes to the same sequence and the order
// between different props can be compared. It outlives each test, which is why the fixture clears
// it.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

// Records what the provider tells it.
class Watched final : public SimpleAttachable
{
public:
    void AfterAttached(IAttachPointProvider& provider) override
    {
        // Recorded before the base class runs, so the list shows the order in which calls arrive,
        // not the order in which they finish.
        Events().push_back("after " + Owner().Name());
        SimpleAttachable::AfterAttached(provider);
    }
    void BeforeDetached(IAttachPointProvider& provider) override
    {
        Events().push_back("before " + Owner().Name());
        SimpleAttachable::BeforeDetached(provider);
    }
    void Dispose() override
    {
        // Recorded even when the base class returns early because disposal is already under way,
        // so a repeated call would show up as a second entry.
        Events().push_back("dispose " + Owner().Name());
        SimpleAttachable::Dispose();
    }
};

// Gives each test its own runtime, clock and empty event list. Objects are created outside a
// frame; time passes only when a test advances the clock and ticks.
class AttachPointsTest : public testing::Test
{
protected:
    AttachPointsTest() { Events().clear(); }

    // A model root "Hero" with Root/Spine/R_Hand and Root/L_Hand, its list provider set up from the entries.
    AttachPointListInstance& Hero(std::vector<AttachPointEntry> entries)
    {
        // World positions add up down the tree: Root (0,1,0), Spine (0,2,0), R_Hand (1,2,0) and
        // L_Hand (-1,1,0). The offset test relies on the R_Hand sum.
        Engine::GameObject& hero = m_runtime.CreateObject("Hero");
        Engine::Transform& root = Child(hero.GetTransform(), "Root", {0, 1, 0});
        Engine::Transform& spine = Child(root, "Spine", {0, 1, 0});
        Child(spine, "R_Hand", {1, 0, 0});
        Child(root, "L_Hand", {-1, 0, 0});
        auto& provider = hero.AddComponent<AttachPointListInstance>();
        // The nodes have to exist by now: Setup resolves the entries' paths and logs those it
        // can't find.
        provider.Setup(entries);
        return provider;
    }

    Engine::Transform& Child(Engine::Transform& parent, const char* name, Engine::Vector3 position)
    {
        Engine::Transform& child = m_runtime.CreateObject(name).GetTransform();
        child.SetParent(&parent);
        // Set after parenting, so the value is the offset from the parent whatever SetParent does
        // to the pose.
        child.LocalPosition = position;
        return child;
    }

    // A fresh object with no parent, so a null parent later means the prop is detached.
    Watched& Prop(const char* name) { return m_runtime.CreateObject(name).AddComponent<Watched>(); }

    static std::vector<AttachPointEntry> HandEntries()
    {
        AttachPointEntry right;
        right.Type = AttachPoint::Prop_R_Hand;
        // Paths start below the model's root object, so "Hero" is not part of them.
        right.Transform = "Root/Spine/R_Hand";
        AttachPointEntry left;
        left.Type = AttachPoint::Prop_L_Hand;
        left.Transform = "Root/L_Hand";
        return {right, left};
    }

    // Declared before the runtime because members are initialised in this order and the runtime is
    // built from the clock.
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

// A repeated attach to the same point does nothing: a detach and new attach would add "before
// Sword" and a second "after Sword" to the list.
TEST_F(AttachPointsTest, AttachingTwiceToOnePointKeepsOnePair)
{
    auto& provider = Hero(HandEntries());
    Watched& sword = Prop("Sword");
    provider.Attach(AttachPoint::Prop_R_Hand, sword);
    provider.Attach(AttachPoint::Prop_R_Hand, sword);
    EXPECT_EQ(Events(), (std::vector<std::string>{"after Sword"}));
    EXPECT_EQ(provider.AttachedCount(), 1U);
    EXPECT_EQ(sword.Owner().GetTransform().Parent(), provider.QueryTransformComponent(AttachPoint::Prop_R_Hand));
    EXPECT_EQ(sword.Provider(), &provider);
}

// An attachable hangs on one point at a time, so the second attach first takes it off the left
// hand. The "before" between the two "after" events shows that order.
TEST_F(AttachPointsTest, ReattachingMovesFromThePreviousPoint)
{
    auto& provider = Hero(HandEntries());
    Watched& sword = Prop("Sword");
    provider.Attach(AttachPoint::Prop_L_Hand, sword);
    provider.Attach(AttachPoint::Prop_R_Hand, sword);
    EXPECT_EQ(Events(), (std::vector<std::string>{"after Sword", "before Sword", "after Sword"}));
    EXPECT_TRUE(provider.GetAttachablesFromAttachPoint(AttachPoint::Prop_L_Hand).empty());
    EXPECT_EQ(provider.GetAttachablesFromAttachPoint(AttachPoint::Prop_R_Hand), (std::vector<IAttachable*>{&sword}));
    EXPECT_TRUE(provider.HasAttached(AttachPoint::Prop_R_Hand, sword));
}

// Attaching to a point without a node is no silent no-op: the attachable is still taken off the
// point it held and ends up with no parent and no provider.
TEST_F(AttachPointsTest, AttachingToAMissingPointLeavesTheAttachableDetached)
{
    AttachPointEntry broken;
    broken.Type = AttachPoint::Prop_Head;
    broken.Transform = "Root/Neck/Head";
    auto entries = HandEntries();
    entries.push_back(broken);
    // Has to exist before Hero is called, since the unresolved path is logged during setup.
    Core::Testing::LogCapture capture;
    auto& provider = Hero(entries);
    ASSERT_EQ(capture.Lines.size(), 1U);
    EXPECT_NE(capture.Lines[0].Text.find("Can't find Root/Neck/Head for Prop_Head in Hero"), std::string::npos);

    Watched& cap = Prop("Cap");
    provider.Attach(AttachPoint::Prop_L_Hand, cap);
    struct Case
    {
        const char* What;
        AttachPoint Point;
    };
    const Case cases[] = {
        {"a path that did not resolve", AttachPoint::Prop_Head},
        {"a point with no entry", AttachPoint::VFX_Ground},
        {"a value past the table", AttachPoint::None},
    };
    for (const Case& c : cases)
    {
        // Each round begins from an attached cap; without this the later cases would pass simply
        // because the first one had already detached it.
        provider.Attach(AttachPoint::Prop_L_Hand, cap);
        provider.Attach(c.Point, cap);
        EXPECT_FALSE(provider.Has(c.Point)) << c.What;
        EXPECT_EQ(cap.Owner().GetTransform().Parent(), nullptr) << c.What;
        EXPECT_EQ(cap.Provider(), nullptr) << c.What;
        EXPECT_EQ(provider.AttachedCount(), 0U) << c.What;
        // The query still answers with the model's own node, so a caller looking for a pose gets
        // one even though nothing can be attached there.
        EXPECT_EQ(provider.QueryTransformComponent(c.Point), &provider.Owner().GetTransform()) << c.What;
    }
}

// An offset costs no extra node until something is attached; the node is then made once and shared
// by later attachables of that point.
TEST_F(AttachPointsTest, AnOffsetBecomesOneNodeAtTheFirstAttach)
{
    AttachPointEntry muzzle;
    muzzle.Type = AttachPoint::VFX_Muzzle01;
    muzzle.Transform = "Root/Spine/R_Hand";
    muzzle.TransformOffset = {0, 0, 2};
    auto& provider = Hero({muzzle});
    Engine::Transform* hand = provider.Owner().GetTransform().Find("Root/Spine/R_Hand");
    ASSERT_NE(hand, nullptr);

    // Before any attach the offset is in Query only.
    EXPECT_FLOAT_EQ(provider.Query(AttachPoint::VFX_Muzzle01).Position.z, 2.0f);
    // The original joint leaves the offset out, so z is 0 here while Query already gives 2.
    EXPECT_FLOAT_EQ(provider.QueryOriginalJoint(AttachPoint::VFX_Muzzle01).Position.z, 0.0f);
    EXPECT_EQ(provider.QueryTransformComponent(AttachPoint::VFX_Muzzle01), hand);

    Watched& flash = Prop("Flash");
    Watched& smoke = Prop("Smoke");
    provider.Attach(AttachPoint::VFX_Muzzle01, flash);
    provider.Attach(AttachPoint::VFX_Muzzle01, smoke);
    // Two attaches, one child: the second reuses the node made by the first.
    ASSERT_EQ(hand->Children().size(), 1U);
    Engine::Transform* node = hand->Children().front();
    EXPECT_EQ(node->Owner().Name(), "a.VFX_Muzzle01");
    EXPECT_EQ(flash.Owner().GetTransform().Parent(), node);
    EXPECT_EQ(smoke.Owner().GetTransform().Parent(), node);
    EXPECT_EQ(provider.QueryTransformComponent(AttachPoint::VFX_Muzzle01), node);
    // Once the node exists it is the point's transform, so both queries give the same pose: the
    // hand at (1,2,0) plus the offset (0,0,2) makes (1,2,2).
    for (const auto& pose :
         {provider.Query(AttachPoint::VFX_Muzzle01), provider.QueryOriginalJoint(AttachPoint::VFX_Muzzle01)})
    {
        EXPECT_FLOAT_EQ(pose.Position.x, 1.0f);
        EXPECT_FLOAT_EQ(pose.Position.y, 2.0f);
        EXPECT_FLOAT_EQ(pose.Position.z, 2.0f);
    }
    // The prop sits on the offset node with no displacement of its own along z.
    EXPECT_FLOAT_EQ(flash.Owner().GetTransform().Position().z, 2.0f);
}

// Lookups by id ignore case both when listing and when detaching, and the stored id keeps the case
// it was given.
TEST_F(AttachPointsTest, IdsMatchIgnoringLetterCase)
{
    auto& provider = Hero(HandEntries());
    Watched& sword = Prop("Sword");
    sword.SetId("3F2A-Prop_R_Hand");
    Watched& torch = Prop("Torch");
    provider.Attach(AttachPoint::Prop_R_Hand, sword);
    provider.Attach(AttachPoint::Prop_L_Hand, torch);
    EXPECT_EQ(provider.GetAttachablesWithId("3f2a-prop_r_hand"), (std::vector<IAttachable*>{&sword}));
    EXPECT_TRUE(provider.GetAttachablesWithId("other").empty());
    EXPECT_EQ(provider.DetachAndGetFirstAttachableWithId("3F2A-PROP_R_HAND"), &sword);
    EXPECT_EQ(sword.Owner().GetTransform().Parent(), nullptr);
    // The first call took the sword off the provider, so the same id no longer finds anything.
    EXPECT_EQ(provider.DetachAndGetFirstAttachableWithId("3f2a-prop_r_hand"), nullptr);
    // The list provider lets an empty id match an empty request; the static one never does.
    EXPECT_EQ(provider.GetAttachablesWithId(""), (std::vector<IAttachable*>{&torch}));
}

// The lifetime follows scaled time, detaches before it disposes, and ends quietly when the object
// is destroyed early.
TEST_F(AttachPointsTest, ALifetimeRunsInGameTimeAndStopsWithTheAttachable)
{
    auto& provider = Hero(HandEntries());
    Watched& flash = Prop("Flash");
    provider.Attach(AttachPoint::Prop_R_Hand, flash);
    // Held in place of the reference, because flash is freed once its lifetime ends and must not
    // be read after that.
    const auto life = flash.Owner().LifeToken();
    flash.DestroyAfterLifetime(&provider, 2.0f);
    // Frames of a tenth of a second (the engine caps a frame's time step).
    const auto frames = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_clock->Advance(0.1);
            m_runtime.Tick();
        }
    };
    // 16 frames of 0.1 s use 1.6 of the 2.0 s, leaving about 0.4.
    frames(16);
    m_runtime.SetTimeScale(0.0f); // paused: game time stands still
    // Five seconds of clock time at scale 0 take nothing off the lifetime; unscaled time would
    // have ended it here.
    frames(50);
    EXPECT_FALSE(life.expired());
    m_runtime.SetTimeScale(1.0f);
    // Two more frames bring the total to about 1.8 s, still short of 2.0.
    frames(2);
    EXPECT_FALSE(life.expired());
    // Four more reach about 2.2 s; the surplus keeps rounding in the summed steps from deciding
    // the result.
    frames(4);
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(provider.AttachedCount(), 0U);
    // "before" comes ahead of "dispose" because Update detaches from the given provider first.
    // There is no second "before", as Dispose then finds no provider.
    EXPECT_EQ(Events(), (std::vector<std::string>{"after Flash", "before Flash", "dispose Flash"}));

    // Destroyed before its time: the lifetime ends with it.
    Watched& smoke = Prop("Smoke");
    // A null provider is allowed: the lifetime then goes straight to disposal.
    smoke.DestroyAfterLifetime(nullptr, 1.0f);
    EXPECT_TRUE(smoke.LifetimeRunning());
    Events().clear();
    m_runtime.Destroy(smoke.Owner());
    // Three seconds pass, well beyond the 1 s lifetime, so an expiry that still ran would record
    // "dispose Smoke".
    frames(30);
    EXPECT_EQ(Events(), (std::vector<std::string>{}));
}

// The order runs backwards through the attaches across all points, not point by point: C and A
// share the right hand, yet B on the left is disposed between them.
TEST_F(AttachPointsTest, DisposingAProviderDisposesTheLastAttachedFirst)
{
    auto& provider = Hero(HandEntries());
    Watched& a = Prop("A");
    Watched& b = Prop("B");
    Watched& c = Prop("C");
    provider.Attach(AttachPoint::Prop_R_Hand, a);
    provider.Attach(AttachPoint::Prop_L_Hand, b);
    provider.Attach(AttachPoint::Prop_R_Hand, c);
    // Drops the three "after" events, so that the comparison covers the disposal alone.
    Events().clear();
    provider.Dispose();
    // Each "dispose" precedes its own "before" because the attachable records the call and then
    // detaches itself from the provider.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{"dispose C", "before C", "dispose B", "before B", "dispose A", "before A"}));
    EXPECT_EQ(provider.AttachedCount(), 0U);
}

// Covers what differs from the list provider: entries are scanned in order, and an empty id never
// matches.
TEST_F(AttachPointsTest, StaticListUsesItsFirstEntryAndSkipsEmptyIds)
{
    Engine::GameObject& prop = m_runtime.CreateObject("Blaster");
    Engine::Transform& muzzle = Child(prop.GetTransform(), "Muzzle", {0, 0, 1});
    Engine::Transform& other = Child(prop.GetTransform(), "Other", {0, 0, 5});
    auto& points = prop.AddComponent<StaticAttachPointList>();
    // Asking before any entry is wired gives an empty result.
    EXPECT_TRUE(points.GetAttachablesFromAttachPoint(AttachPoint::VFX_Muzzle01).empty());
    points.Entries = {{AttachPoint::VFX_Muzzle01, &muzzle}, {AttachPoint::VFX_Muzzle01, &other}};
    EXPECT_TRUE(points.Has(AttachPoint::VFX_Muzzle01));
    EXPECT_FALSE(points.Has(AttachPoint::VFX_Head));
    // The first entry's node is at z 1 and the second's at z 5, so the value tells which one was
    // used.
    EXPECT_FLOAT_EQ(points.Query(AttachPoint::VFX_Muzzle01).Position.z, 1.0f);

    Watched& flash = Prop("Flash");
    points.Attach(AttachPoint::VFX_Muzzle01, flash);
    EXPECT_EQ(flash.Owner().GetTransform().Parent(), &muzzle);
    // flash is attached and has an empty id, yet the empty request finds nothing.
    EXPECT_TRUE(points.GetAttachablesWithId("").empty());
    // No entry names this point, so the attach finds no node and only takes flash off the muzzle.
    points.Attach(AttachPoint::VFX_Head, flash);
    EXPECT_EQ(flash.Owner().GetTransform().Parent(), nullptr);
    EXPECT_EQ(points.AttachedCount(), 0U);
}

// Runs the whole chain: the assembler copies the hero template, and the helpers beside it install
// the provider and attach a sword made by a second assembler.
TEST_F(AttachPointsTest, AssembledModelsGetTheirPointsAndDefaultProp)
{
    auto sword = std::make_shared<Engine::ObjectTemplate>(
        "SwordModel", [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("Sword"); });
    auto& swordAssembler = m_runtime.CreateObject("SwordAssembler").AddComponent<SimpleMeshAssembler>();
    swordAssembler.Mesh = sword;

    auto hero = std::make_shared<Engine::ObjectTemplate>("HeroModel",
                                                         [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                         {
                                                             // The template's function builds a fresh tree on
                                                             // each call, so every instance gets its own nodes.
                                                             Engine::GameObject& root = runtime.CreateObject("Hero");
                                                             Engine::GameObject& hand = runtime.CreateObject("R_Hand");
                                                             hand.GetTransform().SetParent(&root.GetTransform());
                                                             return root;
                                                         });
    Engine::GameObject& holder = m_runtime.CreateObject("HeroAssembler");
    auto& assembler = holder.AddComponent<SimpleMeshAssembler>();
    assembler.Mesh = hero;
    // The helpers sit on the assembler's object, not on the template, and have to be set up before
    // CreateInstance is called.
    auto& list = holder.AddComponent<AttachPointList>();
    AttachPointEntry hand;
    hand.Type = AttachPoint::Prop_R_Hand;
    hand.Transform = "R_Hand";
    list.Entries = {hand};
    auto& defaults = holder.AddComponent<DefaultAttachment>();
    defaults.Type = AttachPoint::Prop_R_Hand;
    defaults.MeshAssembler = &swordAssembler;

    const auto instance = assembler.CreateInstance(AbstractMeshData({}, {}, nullptr), std::nullopt);
    ASSERT_NE(instance, nullptr);
    auto* provider = instance->Mesh()->GetComponent<AttachPointListInstance>();
    ASSERT_NE(provider, nullptr);
    const auto held = provider->GetAttachablesFromAttachPoint(AttachPoint::Prop_R_Hand);
    ASSERT_EQ(held.size(), 1U);
    // The prop's life is watched through a token, since the object itself is gone after the
    // disposal below.
    const auto propLife = held.front()->AttachTransform().Owner().LifeToken();
    EXPECT_EQ(held.front()->AttachTransform().Owner().Name(), "Sword");

    // Disposing the model disposes its provider, and with it the prop.
    dynamic_cast<SimpleMeshInstance&>(*instance).Dispose();
    // No frame is running, so the destruction takes effect at once and no tick is needed before
    // the check.
    EXPECT_TRUE(propLife.expired());
}

} // namespace
} // namespace Ruvadi::Avatar::Mesh
