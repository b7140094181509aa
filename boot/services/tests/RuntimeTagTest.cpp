/*
 * Checks that runtime tags held by helper components can be looked up through a shared tag
 * manager, and that attach points of a model get their tags from an asset. Helpers are added to
 * objects in a test runtime, and the manager put in place of the singleton is then queried
 * directly. Two kinds of answer are told apart: the index of helpers by tag, and the transforms
 * found for a tag, which can still name an object whose index entry is gone. The binder tests also
 * count log lines, so a warning that repeats fails them.
 */
#include "avatar/mesh/AttachPointProvider.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "boot/services/RuntimeTagAttachPointBinder.h"
#include "boot/services/RuntimeTagAttachPoints.h"
#include "boot/services/RuntimeTagHelper.h"
#include "boot/services/RuntimeTagManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Services
{
namespace
{

using Avatar::Mesh::AttachPoint;

// Every line of the tag groups is written, so the tests see their warnings.
[[maybe_unused]] const Core::LogGroup& s_pointsLog =
    Core::LogGroup::Create("tag.runtime_tag_attach_points", Core::LogLevel::Trace);
// Bound at namespace scope, so the groups are created before the tests here run. Nothing reads the
// references afterwards, hence maybe_unused.
[[maybe_unused]] const Core::LogGroup& s_binderLog =
    Core::LogGroup::Create("tag.runtime_tag_attach_point_binder", Core::LogLevel::Trace);

// Gives each test a fresh tag manager behind the singleton, a runtime driven by a manual clock,
// and a log capture. Member order matters: later members are initialised from earlier ones.
class RuntimeTagTest : public testing::Test
{
protected:
    RuntimeTagTest() : m_tagsSwap(Core::Singleton<IRuntimeTagManager>::Temp(m_tags)) {}

    // Clears the scene name so that the runtime has no first scene to open and holds only the
    // objects a test creates.
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    // The tests query the manager straight after this call, without a tick, so authored tags must
    // be indexed by the time AddComponent returns.
    RuntimeTagHelper& Holder(const std::string& name, std::vector<std::string> tags = {})
    {
        return m_runtime.CreateObject(name).AddComponent<RuntimeTagHelper>(std::move(tags));
    }

    // Declared first, so it is in place before the runtime is built and still there when the
    // runtime is destroyed.
    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    std::shared_ptr<RuntimeTagManager> m_tags = std::make_shared<RuntimeTagManager>();
    // Must stay below m_tags, which the constructor passes to Temp. As the last member it is also
    // the first to be destroyed.
    Core::Singleton<IRuntimeTagManager>::Restore m_tagsSwap;
};

TEST_F(RuntimeTagTest, AuthoredTagsAreIndexedWhenTheObjectWakesAndDropWhenItGoes)
{
    auto& light = Holder("light", {"cinematic_light", "map_entity"});
    auto& other = Holder("other", {"map_entity"});
    // The order of the vector counts here: transforms come back in the order in which their
    // objects were created.
    EXPECT_EQ(m_tags->GetTransformsWithTag("map_entity"),
              (std::vector<Engine::Transform*>{&light.Owner().GetTransform(), &other.Owner().GetTransform()}));
    // The null check comes before the dereference because a tag that was never held answers with a
    // null pointer, not with an empty set.
    ASSERT_NE(m_tags->GetTagHelpersWithTag("cinematic_light"), nullptr);
    EXPECT_EQ(*m_tags->GetTagHelpersWithTag("cinematic_light"), RuntimeTagHolders{&light});
    m_runtime.Destroy(light.Owner());
    m_runtime.Tick();
    EXPECT_EQ(m_tags->GetTransformsWithTag("map_entity"),
              (std::vector<Engine::Transform*>{&other.Owner().GetTransform()}));
    ASSERT_NE(m_tags->GetTagHelpersWithTag("cinematic_light"), nullptr);
    EXPECT_TRUE(m_tags->GetTagHelpersWithTag("cinematic_light")->empty()); // its holders left: an empty set
}

// AddTag keeps duplicates, so the list goes from two entries to one and HasTag stays true. The
// index has no count per tag: one removal takes the helper out of it. Transform lookups still find
// the object while helper lookups do not, and code that uses both has to expect this difference.
TEST_F(RuntimeTagTest, ATagHeldTwiceAndRemovedOnceStaysInTheListButLeavesTheIndex)
{
    auto& holder = Holder("holder");
    holder.AddTag("target");
    holder.AddTag("target");
    holder.RemoveTag("target");
    EXPECT_TRUE(holder.HasTag("target"));
    EXPECT_EQ(m_tags->GetTransformsWithTag("target"),
              (std::vector<Engine::Transform*>{&holder.Owner().GetTransform()}));
    EXPECT_TRUE(m_tags->GetTagHelpersWithTag("target")->empty());
    EXPECT_EQ(m_tags->GetTagHelperWithUniqueTag("target"), nullptr);
}

TEST_F(RuntimeTagTest, HasTagsIsAnyOfAndANeverSeenTagGivesNone)
{
    auto& holder = Holder("holder", {"A"});
    const std::vector<std::string> ab = {"A", "B"};
    const std::vector<std::string> bc = {"B", "C"};
    EXPECT_TRUE(holder.HasTags(ab));
    EXPECT_FALSE(holder.HasTags(bc));
    // An empty query matches nothing, since no tag in it can be held.
    EXPECT_FALSE(holder.HasTags({}));
    EXPECT_EQ(m_tags->GetTagHelpersWithTag("never"), nullptr);
    EXPECT_TRUE(m_tags->GetTransformsWithTag("never").empty());
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("never"), nullptr);
    // Tag B has no holder at all; it must neither add an entry nor spoil the match on A.
    EXPECT_EQ(m_tags->GetTransformsWithTags(ab).size(), 1u);
    EXPECT_EQ(m_tags->GetTagHelpersWithTags(ab), RuntimeTagHolders{&holder});
}

TEST_F(RuntimeTagTest, AUniqueTagMovesToItsLastHolder)
{
    auto& first = Holder("first");
    auto& second = Holder("second");
    first.AddUniqueTag("current_target");
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("current_target"), &first.Owner().GetTransform());
    // Giving the unique tag to a second holder takes it from the first, with no RemoveTag call by
    // the test.
    second.AddUniqueTag("current_target");
    EXPECT_FALSE(first.HasTag("current_target"));
    EXPECT_TRUE(second.HasTag("current_target"));
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("current_target"), &second.Owner().GetTransform());
    EXPECT_EQ(m_tags->GetTagHelperWithUniqueTag("current_target"), &second);
    // Adding it again to the same holder leaves one entry, unlike AddTag, which would store a
    // second.
    second.AddUniqueTag("current_target");
    EXPECT_EQ(second.Tags(), std::vector<std::string>{"current_target"});
}

// Attach point provider whose answers the test fills in by hand. A point missing from the map
// answers null, as for a model without that point.
class Model final : public Avatar::Mesh::AttachPointProvider
{
public:
    // Borrowed pointers; the transforms belong to objects of the runtime.
    std::map<AttachPoint, Engine::Transform*> Points;
    Engine::Transform* QueryTransformComponent(AttachPoint point) override
    {
        const auto found = Points.find(point);
        return found != Points.end() ? found->second : nullptr;
    }
};

TEST_F(RuntimeTagTest, BindsTheFirstTagsToTheAttachPointsThereAreAndWarnsOnce)
{
    auto& root = m_runtime.CreateObject("hero");
    auto& body = m_runtime.CreateObject("body");
    // The provider sits on a child, so binding through the root's transform has to search below
    // it.
    body.GetTransform().SetParent(&root.GetTransform());
    auto& model = body.AddComponent<Model>();
    auto& head = m_runtime.CreateObject("head");
    auto& hand = m_runtime.CreateObject("hand");
    model.Points = {{AttachPoint::VFX_Head, &head.GetTransform()}, {AttachPoint::Prop_R_Hand, &hand.GetTransform()}};
    // Tags and points are paired by position: hero_head with the first, hero_hand with the second.
    // The third tag has no partner, so it stays unbound and causes the warning.
    RuntimeTagAttachPoints asset("hero_points", {"hero_head", "hero_hand", "hero_back"},
                                 {static_cast<int>(AttachPoint::VFX_Head), static_cast<int>(AttachPoint::Prop_R_Hand)});
    RuntimeTagAttachPointBinder::BindAttachPoints(&root.GetTransform(), &asset);
    // The second call repeats the first on purpose: it must add neither another warning nor
    // another helper on the head.
    RuntimeTagAttachPointBinder::BindAttachPoints(&root.GetTransform(), &asset);
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("hero_head"), &head.GetTransform());
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("hero_hand"), &hand.GetTransform());
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("hero_back"), nullptr);
    EXPECT_EQ(m_log.Containing("not enough attach points").size(), 1u);
    EXPECT_EQ(head.GetComponents<RuntimeTagHelper>().size(), 1u);

    // No provider exists here, so the binder can only log, naming both the asset and the
    // transform.
    auto& bare = m_runtime.CreateObject("bare");
    RuntimeTagAttachPointBinder::BindAttachPoints(&bare.GetTransform(), &asset);
    EXPECT_EQ(m_log.Containing("Could not bind runtime tag attach points hero_points to transform bare").size(), 1u);
    // The cast selects the provider overload, which a bare nullptr could not do. There is no
    // expectation; returning normally is the check.
    RuntimeTagAttachPointBinder::BindAttachPoints(static_cast<Avatar::Mesh::IAttachPointProvider*>(nullptr), &asset);
}

TEST_F(RuntimeTagTest, ATagGivenTwiceKeepsItsFirstAttachPoint)
{
    // The repeated grip still uses up its position, so Prop_R_Hand is dropped with it and crown
    // gets the third point, not the second.
    RuntimeTagAttachPoints asset("doubled", {"grip", "grip", "crown"},
                                 {static_cast<int>(AttachPoint::Prop_L_Hand),
                                  static_cast<int>(AttachPoint::Prop_R_Hand), static_cast<int>(AttachPoint::VFX_Head)});
    const auto& map = asset.TagToAttachPoint();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0], (std::pair<std::string, AttachPoint>{"grip", AttachPoint::Prop_L_Hand}));
    EXPECT_EQ(map[1], (std::pair<std::string, AttachPoint>{"crown", AttachPoint::VFX_Head}));
    EXPECT_EQ(m_log.Containing("tag grip is given twice").size(), 1u);
}

TEST_F(RuntimeTagTest, StoredNumbersNameTheModelsAttachPoints)
{
    // Assets store the numbers: 5 is the head's effect point, 23 the ground under the feet, 2048 no point at all.
    RuntimeTagAttachPoints asset("stored", {"fx_head", "fx_ground", "nowhere", "right_hand"}, {5, 23, 2048, 2});
    const auto& map = asset.TagToAttachPoint();
    // The unknown number 2048 keeps its entry and maps to None, so the count stays 4 and the tags
    // after it keep their own points.
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(map[0].second, AttachPoint::VFX_Head);
    EXPECT_EQ(map[1].second, AttachPoint::VFX_Ground);
    EXPECT_EQ(map[2].second, AttachPoint::None);
    EXPECT_EQ(map[3].second, AttachPoint::Prop_R_Hand);
    EXPECT_TRUE(Avatar::Mesh::IsJoint(AttachPoint::Bind_R_UpperLeg));
    EXPECT_FALSE(Avatar::Mesh::IsJoint(AttachPoint::None));
    EXPECT_FALSE(Avatar::Mesh::IsJoint(AttachPoint::_Use_Default));
}

TEST_F(RuntimeTagTest, AnAssembledCopySharesItsTemplatesTagList)
{
    auto& templateTags = Holder("template", {"npc"});
    auto& copy = m_runtime.CreateObject("copy");
    Avatar::Mesh::ObjectMeshInstance instance(copy);
    // Gives the copy a helper that shares the template's tag list. A change through either helper
    // is therefore seen by both.
    templateTags.SetInstanceData(instance);
    auto* copyTags = copy.GetComponent<RuntimeTagHelper>();
    ASSERT_NE(copyTags, nullptr);
    EXPECT_EQ(m_tags->GetTransformsWithTag("npc").size(), 2u);
    // Asked before the tag exists, so that the null answer is known to the manager when the tag is
    // added; a remembered answer would fail the query after AddTag.
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("quest_giver"), nullptr);
    templateTags.AddTag("quest_giver");
    EXPECT_TRUE(copyTags->HasTag("quest_giver"));
    // The answers follow every change of a list, also one made through the other helper of a shared list.
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("quest_giver"), &templateTags.Owner().GetTransform());
    copyTags->RemoveTag("quest_giver");
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("quest_giver"), nullptr);
    // Two objects hold npc through the shared list, and the unique lookup answers with the
    // template, the one created first.
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("npc"), &templateTags.Owner().GetTransform());
    // No tick follows, so the next lookup must pass over the destroyed template at once and answer
    // with the copy.
    m_runtime.Destroy(templateTags.Owner());
    EXPECT_EQ(m_tags->GetTransformWithUniqueTag("npc"), &copy.GetTransform());
}

} // namespace
} // namespace Ruvadi::Boot::Services
