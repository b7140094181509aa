/*
 * Checks how the gameplay values are filled: defaults without a template, a plain copy with one,
 * and references resolved through the template store. SetUp puts two modules and a curve in a
 * store that holds the manager's singleton slot while a test runs, and the tests build the values
 * from a null or hand-made template. References are looked up while the values are being
 * constructed, so the store has to be filled before that.
 */
#include "activities/riftrescue/RiftRescueGameplayValues.h"

#include "core/Singleton.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/heroes/RiftRescueGameplay.msg.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

class RiftRescueGameplayValuesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<Protos::Gmt::RuvadiGMTProto> templates;
        auto module = [&templates](const std::string& id, const std::string& address)
        {
            Protos::Gmt::RuvadiGMTProto envelope;
            envelope.TemplateId = id;
            envelope.MutableRiftRescueGameplayModule().ModulePrefabAddress = address;
            templates.push_back(std::move(envelope));
        };
        module("RRGM_Pendulum", "RRGM_PendulumPrefab");
        module("RRGM_Shield", "RRGM_ShieldPrefab");
        Protos::Gmt::RuvadiGMTProto curve;
        curve.TemplateId = "VC_Linear";
        // A non-zero output marks this curve, so a copied curve can be told from an empty one.
        curve.MutableValueCurve().MutableCurve().Output1 = 1.0f;
        templates.push_back(std::move(curve));
        Gmt.SetTemplates(std::move(templates));
    }

    State::Rules::GmtStore Gmt;
    // Declared after Gmt, so the singleton lets go of the store before it is destroyed.
    Core::Singleton<State::IGmtManager>::Restore m_slot = Core::Singleton<State::IGmtManager>::Temp(Gmt);
};

TEST_F(RiftRescueGameplayValuesTest, WithoutATemplateKeepsEveryDefault)
{
    const RiftRescueGameplayValues values(nullptr);
    EXPECT_EQ(values.ThreeStarMaxMisses, 0);
    EXPECT_EQ(values.TwoStarMaxMisses, 0);
    EXPECT_FLOAT_EQ(values.StartingStability, 1.0f);
    EXPECT_EQ(values.MissesUntilLoss, 5);
    EXPECT_FLOAT_EQ(values.MinTimeToChangePosition, 3.0f);
    EXPECT_FLOAT_EQ(values.MaxTimeToChangePosition, 5.0f);
    EXPECT_FLOAT_EQ(values.XMovementRange, 3.5f);
    EXPECT_FLOAT_EQ(values.YMovementRange, 2.25f);
    EXPECT_FLOAT_EQ(values.ZMovementRange, 3.0f);
    EXPECT_FLOAT_EQ(values.SpeedToNewLocation, 1.0f);
    EXPECT_FALSE(values.MovementCurve.has_value());
    EXPECT_EQ(values.MonsterHealth, 1);
    EXPECT_TRUE(values.ModuleAddresses.empty());
    EXPECT_EQ(values.MonsterPrefabAddress, "");
}

TEST_F(RiftRescueGameplayValuesTest, CopiesTheTemplateWithUnsetFieldsAsZero)
{
    Gmt::RiftRescueGameplayProto gameplay;
    gameplay.MonsterHealth = 3;
    gameplay.MissesUntilLoss = 3;
    gameplay.TwoStarMaxMisses = 1;
    gameplay.StartingStability = 1.0f;
    gameplay.MonsterPrefabAddress = "Monster";
    // Found as VC_Linear: the lookup puts the kind's prefix before the reference.
    gameplay.RefVcMovementCurve = "Linear";
    const RiftRescueGameplayValues values(&gameplay);
    EXPECT_EQ(values.MonsterHealth, 3);
    EXPECT_EQ(values.MissesUntilLoss, 3);
    // This is 0 by default too, so it is the fields with non-zero defaults further down that tell
    // a copy from a default.
    EXPECT_EQ(values.ThreeStarMaxMisses, 0);
    EXPECT_EQ(values.TwoStarMaxMisses, 1);
    EXPECT_FLOAT_EQ(values.SpeedToNewLocation, 0.0f); // unset: 0, not the default
    EXPECT_FLOAT_EQ(values.XMovementRange, 0.0f);
    EXPECT_EQ(values.MonsterPrefabAddress, "Monster");
    ASSERT_TRUE(values.MovementCurve.has_value());
    EXPECT_FLOAT_EQ(values.MovementCurve->Curve().Output1, 1.0f);
}

TEST_F(RiftRescueGameplayValuesTest, ListsModuleAddressesInOrderAndSkipsAnIdWithoutATemplate)
{
    Gmt::RiftRescueGameplayProto gameplay;
    // The order differs from SetUp, where the pendulum came first, so the result must follow this
    // list. The missing id leaves no empty entry behind: three references give two addresses.
    gameplay.RefRrgmModule = {"Shield", "Missing", "Pendulum"}; // refs name templates without their kind prefix
    // A named curve without a template ends up like no curve at all.
    gameplay.RefVcMovementCurve = "Missing";
    const RiftRescueGameplayValues values(&gameplay);
    EXPECT_EQ(values.ModuleAddresses, (std::vector<std::string>{"RRGM_ShieldPrefab", "RRGM_PendulumPrefab"}));
    EXPECT_FALSE(values.MovementCurve.has_value());
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
