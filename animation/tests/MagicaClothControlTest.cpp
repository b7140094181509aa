/*
 * Checks level switching for cloth components that also carry a type, through which their
 * simulation amount can be changed at run time. A switch writes enabled states and amounts at
 * once, whereas an amount set by type waits for the runtime's next tick. The last test builds
 * components through AddClothComponent, where merging appends a cloth as a further level of an
 * existing component of its type. The fixture's cloths belong to the runtime, and the components
 * hold only weak references.
 */
#include "animation/api/MagicaClothControl.h"

#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation
{
namespace
{

using ClothType = MagicaClothControl::ClothType;

// A cape of three levels (simulation amount 0.3) and a belt of one (0.8).
class ClothLevels : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& model = m_runtime.CreateObject("Model");
        Control = &model.AddComponent<MagicaClothControl>();
        MagicaClothControl::ClothComponent cape{ClothType::Cape, {}, 0.3f, 0, 0.3f};
        for (int i = 0; i < 3; ++i)
            cape.clothBases.push_back(Engine::MakeWeakRef(&Cloth("Cape")));
        MagicaClothControl::ClothComponent belt{ClothType::WaistSash, {}, 0.8f, 0, 0.8f};
        belt.clothBases.push_back(Engine::MakeWeakRef(&Cloth("Belt")));
        // The empty third component makes each switch cope with a list that has no cloth to
        // enable.
        Control->clothComponents = {cape, belt, {}};
    }
    Engine::Cloth& Cloth(const std::string& name) { return m_runtime.CreateObject(name).AddComponent<Engine::Cloth>(); }
    [[nodiscard]] std::vector<bool> Enabled(std::size_t component) const
    {
        std::vector<bool> enabled;
        for (const auto& cloth : Control->clothComponents[component].clothBases)
            enabled.push_back(cloth.Get()->Enabled());
        return enabled;
    }
    [[nodiscard]] std::vector<float> Weights(std::size_t component) const
    {
        std::vector<float> weights;
        for (const auto& cloth : Control->clothComponents[component].clothBases)
            weights.push_back(cloth.Get()->BlendWeight());
        return weights;
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    MagicaClothControl* Control = nullptr;
};

TEST_F(ClothLevels, EnablesOnlyTheLevelsClothAndSetsTheSimulationAmountOnEvery)
{
    Control->SetCurrentLOD(1);
    EXPECT_EQ(Enabled(0), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Weights(0), (std::vector<float>{0.3f, 0.3f, 0.3f}));
    EXPECT_EQ(Control->clothComponents[0].ComponentLOD, 1);
    // The belt has one level: its only cloth stays on.
    EXPECT_EQ(Enabled(1), (std::vector<bool>{true}));
    EXPECT_EQ(Weights(1), (std::vector<float>{0.8f}));
    // Level 1 is beyond the belt's single cloth, so its component settles on 0 while the control
    // itself reports 1.
    EXPECT_EQ(Control->clothComponents[1].ComponentLOD, 0);
    EXPECT_EQ(Control->CurrentLOD(), 1);
}

TEST_F(ClothLevels, ALevelBeyondTheListTakesTheLastClothAndTheCurrentLevelDoesNothing)
{
    Control->SetCurrentLOD(7);
    EXPECT_EQ(Enabled(0), (std::vector<bool>{false, false, true}));
    // Two markers for the repeated call: a cloth switched on by hand and a new amount of 0.6. If
    // the second switch to 7 did any work, the cloth would go off and the weights would become
    // 0.6.
    Control->clothComponents[0].clothBases[0].Get()->SetEnabled(true);
    Control->clothComponents[0].simAmount = 0.6f;
    Control->SetCurrentLOD(7);
    EXPECT_EQ(Enabled(0), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Weights(0), (std::vector<float>{0.3f, 0.3f, 0.3f}));
}

TEST_F(ClothLevels, ALevelBelowZeroCountsAsZero)
{
    Control->SetCurrentLOD(-3);
    EXPECT_EQ(Enabled(0), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Control->clothComponents[0].ComponentLOD, 0);
}

TEST_F(ClothLevels, ATypesSimulationAmountReachesOnlyTheEnabledClothOnTheNextFrame)
{
    m_runtime.Tick();
    Control->SetCurrentLOD(1);
    // The new amount is only noted here, so the weights read directly afterwards are still 0.3.
    Control->SetTypeSimAmount(ClothType::Cape, 0);
    EXPECT_EQ(Weights(0), (std::vector<float>{0.3f, 0.3f, 0.3f}));
    m_runtime.Tick();
    // Level 1 is active, so the tick changes the middle cloth alone. The belt keeps 0.8 because
    // its type is WaistSash.
    EXPECT_EQ(Weights(0), (std::vector<float>{0.3f, 0.0f, 0.3f}));
    EXPECT_EQ(Weights(1), (std::vector<float>{0.8f}));
    // The other levels take it at the next switch.
    Control->SetCurrentLOD(2);
    EXPECT_EQ(Weights(0), (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST(MagicaClothControl, MergedClothsBecomeLevelsOfOneComponentAndLevelOneTakesEachComponentsOwn)
{
    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    auto& control = runtime.CreateObject("Model").AddComponent<MagicaClothControl>();
    std::vector<Engine::Cloth*> hair;
    auto& cape = runtime.CreateObject("Cape").AddComponent<Engine::Cloth>();
    // Merging is asked for, but there is no Cape component to join yet, so this call starts one.
    control.AddClothComponent(ClothType::Cape, &cape, true);
    for (int i = 0; i < 3; ++i)
    {
        hair.push_back(&runtime.CreateObject("Hair").AddComponent<Engine::Cloth>());
        control.AddClothComponent(ClothType::Hair, hair.back(), true);
    }
    auto& looseHair = runtime.CreateObject("Loose").AddComponent<Engine::Cloth>();
    // Without merging, the cloth gets a component of its own although Hair already exists. That
    // makes three: the cape, the merged hair with three levels and the loose hair.
    control.AddClothComponent(ClothType::Hair, &looseHair, false);

    ASSERT_EQ(control.clothComponents.size(), 3u);
    // With two Hair components the single lookup gives the first. The pointer leads into the
    // vector, so adding a component later may invalidate it.
    EXPECT_EQ(control.GetClothComponentByType(ClothType::Hair), &control.clothComponents[1]);
    EXPECT_EQ(control.GetClothComponentsByType(ClothType::Hair).size(), 2u);
    EXPECT_EQ(control.GetClothComponentByType(ClothType::Skirt), nullptr);
    // One cloth for each component, its first level; hair[1] and hair[2] are left out.
    EXPECT_EQ(control.GetAllBaseCloths(), (std::vector<Engine::Cloth*>{&cape, hair[0], &looseHair}));

    // Each component limits the level to its own list: the merged hair moves to its second cloth,
    // while the cape and the loose hair have one level and stay on.
    control.SetCurrentLOD(1);
    EXPECT_TRUE(cape.Enabled());
    EXPECT_EQ((std::vector<bool>{hair[0]->Enabled(), hair[1]->Enabled(), hair[2]->Enabled()}),
              (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(looseHair.Enabled());
}

} // namespace
} // namespace Ruvadi::Animation
