/*
 * Checks how a cloth control switches level of detail. A component's cloths are its levels in
 * order: a switch enables the cloth at the level's index, disables the others and writes the
 * component's simulation amount to them all. The fixture builds the components by hand, and the
 * tests read the cloths back.
 */
#include "animation/api/ClothControl.h"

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

// A cape of three levels (simulation amount 0.3) and a belt of one (0.8).
class ClothLevels : public testing::Test
{
protected:
    void SetUp() override
    {
        auto& model = m_runtime.CreateObject("Model");
        Control = &model.AddComponent<ClothControl>();
        ClothControl::ClothComponent cape{{}, 0.3f, 0};
        for (int i = 0; i < 3; ++i)
            cape.Cloths.push_back(Engine::MakeWeakRef(&m_runtime.CreateObject("Cape").AddComponent<Engine::Cloth>()));
        ClothControl::ClothComponent belt{{}, 0.8f, 0};
        belt.Cloths.push_back(Engine::MakeWeakRef(&m_runtime.CreateObject("Belt").AddComponent<Engine::Cloth>()));
        // The third component has no cloths, so every switch in these tests also passes over an
        // empty list, where there is no last cloth to fall back on.
        Control->ClothComponents = {cape, belt, {}};
    }
    [[nodiscard]] std::vector<bool> CapeEnabled() const
    {
        std::vector<bool> enabled;
        for (const auto& cloth : Control->ClothComponents[0].Cloths)
            enabled.push_back(cloth.Get()->Enabled());
        return enabled;
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    ClothControl* Control = nullptr;
};

TEST_F(ClothLevels, EnablesOnlyTheLevelsClothAndSetsTheSimulationAmountOnEvery)
{
    Control->SetCurrentLOD(1);
    EXPECT_EQ(CapeEnabled(), (std::vector<bool>{false, true, false}));
    for (const auto& cloth : Control->ClothComponents[0].Cloths)
        EXPECT_FLOAT_EQ(cloth.Get()->BlendWeight(), 0.3f);
    EXPECT_EQ(Control->ClothComponents[0].CurrentLOD, 1);
    // The belt has one level: its only cloth stays on.
    EXPECT_TRUE(Control->ClothComponents[1].Cloths[0].Get()->Enabled());
    EXPECT_FLOAT_EQ(Control->ClothComponents[1].Cloths[0].Get()->BlendWeight(), 0.8f);
    // The component stores the level it could use, 0, while the control keeps the requested 1.
    EXPECT_EQ(Control->ClothComponents[1].CurrentLOD, 0);
    EXPECT_EQ(Control->CurrentLOD(), 1);
}

TEST_F(ClothLevels, ALevelBeyondTheListTakesTheLastClothAndTheCurrentLevelDoesNothing)
{
    Control->SetCurrentLOD(7);
    EXPECT_EQ(CapeEnabled(), (std::vector<bool>{false, false, true}));
    // Switched on by hand as a marker: a second switch to 7 that did any work would turn it off
    // again.
    Control->ClothComponents[0].Cloths[0].Get()->SetEnabled(true);
    Control->SetCurrentLOD(7);
    EXPECT_EQ(CapeEnabled(), (std::vector<bool>{true, false, true}));
}

TEST_F(ClothLevels, ALevelBelowZeroCountsAsZero)
{
    Control->SetCurrentLOD(-3);
    // -3 is raised to 0 before it serves as an index, so the first cloth is chosen.
    EXPECT_EQ(CapeEnabled(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Control->ClothComponents[0].CurrentLOD, 0);
}

} // namespace
} // namespace Ruvadi::Animation
