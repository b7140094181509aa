/*
 * Checks how a prop's guid and attach point become an id, how an attack category and a hand pick
 * an animation kit, and how prop infos and interaction contexts behave on instances and after
 * their objects are destroyed. The id and kit lookups run as tables of plain values, while the
 * WeaponKits tests build game objects on the runtime that PropTest swaps in. The kit tests share
 * the map from KitMap, whose entry order decides some of the expected results.
 */
#include "animation/events/PropInfo.h"

#include "animation/events/PropAttackInfo.h"
#include "animation/events/PropCategoryToAnimKitMap.h"
#include "animation/events/PropCharacterInteractionContext.h"
#include "animation/events/PropData.h"
#include "animation/events/tests/PropTestKit.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{
namespace
{

using Avatar::Mesh::AttachPoint;

// Nothing reads this reference; what counts is the Create call, which runs during static
// initialisation and gives the group its Error level.
[[maybe_unused]] const Core::LogGroup& s_kitLog = Core::LogGroup::Create("combat.animation", Core::LogLevel::Error);

// One row feeds both id functions. AddPoint reaches PropData only, so the two expected ids can
// differ for the same guid and point.
struct IdCase
{
    const char* Name;
    const char* Guid;
    AttachPoint Point;
    bool AddPoint;
    const char* PropId;  // PropData's id
    const char* ShortId; // GetAttachableId's
};

class AttachableIds : public testing::TestWithParam<IdCase>
{
};

TEST_P(AttachableIds, CarryThePointsEnumeratorNameWhenAsked)
{
    PropData prop;
    prop.PropId = GetParam().Guid;
    prop.AttachPointToAttachTo = GetParam().Point;
    prop.AddAttachPointToId = GetParam().AddPoint;
    EXPECT_EQ(prop.GetAttachableIdFromPropId(), GetParam().PropId);
    EXPECT_EQ(GetAttachableId(GetParam().Guid, GetParam().Point), GetParam().ShortId);
}

// The two functions differ on None: with the flag on, PropData appends it like any enumerator name
// and gives 3f2aNone, while GetAttachableId leaves 3f2a bare. With the flag off, PropData returns
// just the guid, yet GetAttachableId still adds the point. An empty guid with Prop_R_Hand gives an
// empty id, not a lone Prop_R_Hand.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttachableIds,
    testing::Values(IdCase{"LeftHand", "3f2a", AttachPoint::Prop_L_Hand, true, "3f2aProp_L_Hand", "3f2aProp_L_Hand"},
                    IdCase{"WithoutThePoint", "3f2a", AttachPoint::Prop_L_Hand, false, "3f2a", "3f2aProp_L_Hand"},
                    IdCase{"None", "3f2a", AttachPoint::None, true, "3f2aNone", "3f2a"},
                    IdCase{"NoReference", "", AttachPoint::Prop_R_Hand, false, "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// These tests tell kits apart by guid alone, so the second member is left value-initialised.
Boot::Content::AssetReference Kit(std::string guid)
{
    return Boot::Content::AssetReference{std::move(guid), {}};
}

// The arguments are the primary default, the secondary default and the searched list. The left bow
// stands before the right one on purpose: swapping them would change the BowBothHands result.
PropCategoryToAnimKitMap KitMap()
{
    return PropCategoryToAnimKitMap(
        AnimKitData{PropAttackCategory::None, CharacterHandedness::Right, Kit("primary")},
        AnimKitData{PropAttackCategory::None, CharacterHandedness::Right, Kit("secondary")},
        {AnimKitData{PropAttackCategory::Rifle, CharacterHandedness::Right, Kit("rifle_right")},
         AnimKitData{PropAttackCategory::Bow, CharacterHandedness::Left, Kit("bow_left")},
         AnimKitData{PropAttackCategory::Bow, CharacterHandedness::Right, Kit("bow_right")}});
}

struct KitCase
{
    const char* Name;
    PropAttackCategory Category;
    CharacterHandedness Hand;
    const char* Kit;
    // True expects exactly one fallback line in the log, false expects none.
    bool Error;
};

class AnimKits : public testing::TestWithParam<KitCase>
{
protected:
    // The fixture is built anew for each case, so the counts below cover that case's lookups only.
    Core::Testing::LogCapture m_log;
};

TEST_P(AnimKits, TheFirstEntryOfTheCategorySharingAHandWinsElseTheDefaultWithAnError)
{
    const PropCategoryToAnimKitMap map = KitMap();
    EXPECT_EQ(map.GetAnimationKit(GetParam().Category, GetParam().Hand).AssetGUID, GetParam().Kit);
    EXPECT_EQ(m_log.Containing("in AnimKitMap. Returning default kit.").size(), GetParam().Error ? 1u : 0u);
}

// A request for both hands at once. Entries match when they share a hand with the request, not
// when the values are equal, so this can match a left or a right entry.
constexpr auto kBoth = static_cast<CharacterHandedness>(3);

// For BowBothHands both bow entries share a hand with the request and the earlier one, bow_left,
// wins; BowRight passes over bow_left and reaches bow_right. NoHand shares a hand with no entry,
// so it falls back to primary although the category is listed twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimKits,
    testing::Values(KitCase{"RifleRight", PropAttackCategory::Rifle, CharacterHandedness::Right, "rifle_right", false},
                    KitCase{"RifleLeft", PropAttackCategory::Rifle, CharacterHandedness::Left, "primary", true},
                    KitCase{"BowBothHands", PropAttackCategory::Bow, kBoth, "bow_left", false},
                    KitCase{"BowRight", PropAttackCategory::Bow, CharacterHandedness::Right, "bow_right", false},
                    KitCase{"NoHand", PropAttackCategory::Bow, CharacterHandedness::None, "primary", true},
                    KitCase{"UnlistedCategory", PropAttackCategory::Whip, CharacterHandedness::Right, "primary", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AnimKits, TheRifleLeftErrorNamesTheCategoryAndTheHand)
{
    (void)KitMap().GetAnimationKit(PropAttackCategory::Rifle, CharacterHandedness::Left);
    EXPECT_EQ(m_log.Containing("Could not find prop attack category Rifle with Left handedness in AnimKitMap").size(),
              1u);
    // The fallback hands out the primary kit; the secondary default is reached through its own
    // getter.
    EXPECT_EQ(KitMap().GetDefaultSecondaryAnimationKit().AssetGUID, "secondary");
}

// GetAPSL starts from assembler pointers but needs the PropAttackInfo beside them, so the fake is
// also a component with an owning object. The kit choice needs no mesh, hence the null instance.
class WeaponAssembler final : public Engine::Component, public Avatar::Mesh::IMeshAssembler
{
public:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> CreateInstance(const Avatar::Mesh::AbstractMeshData&,
                                                                std::optional<int>) override
    {
        return nullptr;
    }
};

// Each test gets its own runtime from PropTest, so object names such as Sword can be reused
// between tests.
class WeaponKits : public PropTest
{
};

TEST_F(WeaponKits, TheFirstWeaponModelsCategoryChoosesTheKitForTheRightHand)
{
    const PropCategoryToAnimKitMap map = KitMap();
    auto& rifle = Runtime().CreateObject("Rifle01");
    auto& rifleAssembler = rifle.AddComponent<WeaponAssembler>();
    rifle.AddComponent<PropAttackInfo>(PropAttackCategory::Rifle);
    auto& bare = Runtime().CreateObject("Bare01");
    auto& bareAssembler = bare.AddComponent<WeaponAssembler>();

    // The second assembler has no PropAttackInfo, which does no harm because the first one
    // decides.
    const std::vector<Avatar::Mesh::IMeshAssembler*> rifleFirst{&rifleAssembler, &bareAssembler};
    const auto* kit = map.GetAPSL(rifleFirst);
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->AssetGUID, "rifle_right");

    // Unlike GetAnimationKit, these failures return null instead of the default kit, so a caller
    // has to check the pointer.
    EXPECT_EQ(map.GetAPSL({}), nullptr);
    EXPECT_EQ(Log.Containing("Could not acquire animation kit from an empty list of mesh assemblers.").size(), 1u);
    // A null in first place ends the lookup; the usable rifle behind it is not tried.
    const std::vector<Avatar::Mesh::IMeshAssembler*> missing{nullptr, &rifleAssembler};
    EXPECT_EQ(map.GetAPSL(missing), nullptr);
    EXPECT_EQ(Log.Containing("Could not acquire animation kit - mesh assembler is null.").size(), 1u);
    // The same two assemblers as in rifleFirst, swapped: now the object without PropAttackInfo
    // comes first and the rifle cannot rescue the lookup.
    const std::vector<Avatar::Mesh::IMeshAssembler*> bareFirst{&bareAssembler, &rifleAssembler};
    EXPECT_EQ(map.GetAPSL(bareFirst), nullptr);
    EXPECT_EQ(Log.Containing("could not get PropAttackInfo on Bare01").size(), 1u);
}

using Instance = Avatar::Mesh::ObjectMeshInstance;

TEST_F(WeaponKits, APropsInstanceSharesItsTemplatesTagsAndHand)
{
    auto& propTemplate = Runtime().CreateObject("SwordTemplate");
    auto& info =
        propTemplate.AddComponent<PropInfo>(std::vector<Core::TagCat>{{"Sword", "Weapon"}}, CharacterHandedness::Left);
    auto& sword = Runtime().CreateObject("Sword");
    Instance instance(sword);
    // Called on the template's component, this puts a PropInfo on the instance's object, which had
    // none before.
    info.SetInstanceData(instance);
    auto* made = sword.GetComponent<PropInfo>();
    ASSERT_NE(made, nullptr);
    // Compares the list pointers, not the contents: an equal copy would fail here, and the
    // template edit further down would not reach the instance.
    EXPECT_EQ(made->SharedTagCats().get(), info.SharedTagCats().get());
    EXPECT_EQ(made->WhichHand(), CharacterHandedness::Left);
    ASSERT_EQ(made->TagCats().size(), 1u);
    EXPECT_EQ(made->TagCats()[0].Tag, "Sword");
    // The authoring tools edit the template's list through the string-array wrapper: the instance sees the edit.
    IGetStringArrayWrapper& tools = info;
    EXPECT_EQ(tools.GetName(), "SwordTemplate");
    tools.GetTagCats().push_back({"Blade", "Weapon"});
    ASSERT_EQ(made->TagCats().size(), 2u);
    EXPECT_EQ(made->TagCats()[1].Tag, "Blade");
}

TEST_F(WeaponKits, TheInteractionContextGivesTheOwnerPropsTagsAndForgetsWhatGoes)
{
    auto& attacker = Runtime().CreateObject("Attacker").AddComponent<PropCharacterInteractionContext>();
    auto& target = Runtime().CreateObject("Target").AddComponent<PropCharacterInteractionContext>();
    EXPECT_TRUE(attacker.GetOwnerPropTags().empty());
    EXPECT_EQ(attacker.GetOpposingContext(), nullptr);

    auto& sword = Runtime().CreateObject("Sword");
    auto& info = sword.AddComponent<PropInfo>(std::vector<Core::TagCat>{{"Sword", "Weapon"}, {"Steel", "Material"}},
                                              CharacterHandedness::Right);
    attacker.SetOwnerPropInfo(&info);
    // Each side is given its opponent by its own call, and both links are checked below.
    attacker.SetOpposingContext(&target);
    target.SetOpposingContext(&attacker);
    ASSERT_EQ(attacker.GetOwnerPropTags().size(), 2u);
    EXPECT_EQ(attacker.GetOwnerPropTags()[1].Tag, "Steel");
    EXPECT_EQ(attacker.GetOpposingContext(), &target);
    EXPECT_EQ(target.GetOpposingContext(), &attacker);

    attacker.SetOwnerPropInfo(nullptr);
    EXPECT_TRUE(attacker.GetOwnerPropTags().empty());
    // Set again so that the empty result after Destroy comes from losing the sword and not from
    // the null passed just before.
    attacker.SetOwnerPropInfo(&info);
    Runtime().Destroy(sword);
    EXPECT_TRUE(attacker.GetOwnerPropTags().empty()); // the prop went with its object
    // The link must read as null once the opponent's object is gone, rather than point at a
    // destroyed context.
    Runtime().Destroy(target.Owner());
    EXPECT_EQ(attacker.GetOpposingContext(), nullptr);
}

TEST_F(WeaponKits, AnInstanceGetsAnInteractionContextOfItsOwn)
{
    auto& templateContext = Runtime().CreateObject("HeroTemplate").AddComponent<PropCharacterInteractionContext>();
    auto& hero = Runtime().CreateObject("Hero");
    Instance instance(hero);
    templateContext.SetInstanceData(instance);
    auto* made = hero.GetComponent<PropCharacterInteractionContext>();
    ASSERT_NE(made, nullptr);
    // Sharing the template's context would let one hero's owner prop and opponent overwrite
    // another's.
    EXPECT_NE(made, &templateContext);
}

} // namespace
} // namespace Ruvadi::Animation::Events::Testing
